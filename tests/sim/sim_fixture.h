// Tiny caves for the simulation tests: a few rows of the level compiler's
// legend played through the replay library, as the replay tool plays them.
#pragma once
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "cave/game_level.h"
#include "cave/player.h"
#include "core/game_state.h"
#include "sim/replay.h"

namespace simtest {

struct Cave {
  std::vector<std::string> rows;  // the map, one string a row
  std::string extra;              // further level lines: "door 1", "pad 1 0 3 0" ...
  int time = 100;                 // the level's time limit in seconds
  int levels = 1;                 // the set holds the cave this many times
  int level = 1;                  // the one played, counted from 1
};

// The level source of a cave.
inline std::string Source(const Cave& cave) {
  std::string s = "title Test\n";
  for (int i = 0; i < cave.levels; ++i) {
    s += "level Test\ntime " + std::to_string(cave.time) + "\n";
    s += cave.extra;
    if (!cave.extra.empty() && cave.extra.back() != '\n') s += "\n";
    s += "map\n";
    for (const std::string& row : cave.rows) s += row + "\n";
    s += "end\n";
  }
  return s;
}

// What the game holds at the start of play beyond what a new game gives:
// unset values stay as the start made them.
struct Preset {
  std::optional<int> score;
  std::optional<int> lives;
  std::optional<int> gameState;  // GS_GAME or GS_TUTORIAL
  void Apply() const {
    if (score) player->score = *score;
    if (lives) player->lives = *lives;
    if (gameState) ::gameState = *gameState;
  }
};

// Plays a cave with text moves for at most `ticks` ticks (the run also ends
// when the level is completed or the hero dies), with opaque square masks,
// the controls pressed at the ticks given and the preset applied before
// the first tick.
inline ReplayResult Play(const Cave& cave, const std::string& moves, long long ticks,
                         std::string* error = nullptr,
                         const std::map<long long, TickInput>& controls = {},
                         const Preset& preset = {}) {
  ReplayOptions o;
  o.controls = controls;
  o.started = [preset] { preset.Apply(); };
  o.sourceText = Source(cave);
  o.level = cave.level;
  o.movesText = moves;
  o.haveMovesText = true;
  o.ticks = ticks;
  o.squareMasks = true;
  ReplayResult r;
  std::string e;
  if (!RunReplay(o, r, e)) r.outcome = "error: " + e;
  if (error) *error = e;
  return r;
}

// Ticks at which an effect sounded.
inline std::vector<long long> SoundTicks(const ReplayResult& r, const std::string& fx) {
  std::vector<long long> ticks;
  for (const ReplaySound& s : r.Sounds(fx)) ticks.push_back(s.tick);
  return ticks;
}

struct CellIs {
  int x, y, occupancy, item;
};

struct SoundAt {
  std::string fx;
  std::vector<long long> ticks;
  std::vector<float> xs = {};  // checked when given
};

// A cave, the hero's moves (and other controls pressed at given ticks) and
// a tick limit, and what must hold when the run stops; unset expectations
// are not checked.
struct Case {
  const char* name;
  Cave cave;
  std::string moves;
  long long ticks;
  std::map<long long, TickInput> controls;
  Preset preset;
  std::string outcome;
  std::optional<long long> endTick;
  std::optional<std::pair<int, int>> heroCell;
  std::optional<std::pair<int, int>> heroPixel;
  std::optional<std::pair<int, int>> oldCell;
  std::optional<int> teleport;
  std::optional<int> score;
  std::optional<int> lives;
  std::optional<int> tasks;
  std::optional<int> time;
  std::optional<int> percentLeft;  // the share of time carried to the next level
  std::optional<int> monsters;
  std::optional<int> pulsators;
  std::optional<int> gameScreen;
  std::optional<int> newLife;    // the score of the next extra life
  std::optional<int> mapBonus;
  std::map<int, int> tallies;    // tempVars slots and what they hold
  std::vector<CellIs> cells;
  std::vector<SoundAt> sounds;
};

// Plays the case and checks what it states.
inline void Check(const Case& c) {
  SCOPED_TRACE(c.name);
  const ReplayResult r = Play(c.cave, c.moves, c.ticks, nullptr, c.controls, c.preset);
  ASSERT_EQ(r.outcome.rfind("error", 0), std::string::npos) << r.outcome;
  if (!c.outcome.empty()) { EXPECT_EQ(r.outcome, c.outcome); }
  if (c.endTick) { EXPECT_EQ(r.ticks, *c.endTick); }
  if (c.heroCell) { EXPECT_EQ(std::make_pair(r.mapX, r.mapY), *c.heroCell); }
  if (c.heroPixel) { EXPECT_EQ(std::make_pair(r.x, r.y), *c.heroPixel); }
  if (c.oldCell) { EXPECT_EQ(std::make_pair(r.oldMapX, r.oldMapY), *c.oldCell); }
  if (c.teleport) { EXPECT_EQ(r.teleport, *c.teleport); }
  if (c.score) { EXPECT_EQ(r.score, *c.score); }
  if (c.lives) { EXPECT_EQ(r.lives, *c.lives); }
  if (c.tasks) { EXPECT_EQ(r.numTasks, *c.tasks); }
  if (c.time) { EXPECT_EQ(r.time, *c.time); }
  if (c.percentLeft) { EXPECT_EQ(r.tempVars[9], *c.percentLeft); }
  if (c.monsters) { EXPECT_EQ(r.numMonsters, *c.monsters); }
  if (c.pulsators) { EXPECT_EQ(r.numPulsators, *c.pulsators); }
  if (c.gameScreen) { EXPECT_EQ(r.gameScreen, *c.gameScreen); }
  // The run leaves the cave and the hero as they ended.
  if (c.newLife) { EXPECT_EQ(level->newLife, *c.newLife); }
  if (c.mapBonus) { EXPECT_EQ(player->mapBonus, *c.mapBonus); }
  for (const auto& [slot, value] : c.tallies) EXPECT_EQ(r.tempVars[slot], value) << "slot " << slot;
  for (const CellIs& cell : c.cells) {
    EXPECT_EQ(r.Occupancy(cell.x, cell.y), cell.occupancy) << "occupancy at " << cell.x << "," << cell.y;
    EXPECT_EQ(r.Item(cell.x, cell.y), cell.item) << "item at " << cell.x << "," << cell.y;
  }
  for (const SoundAt& s : c.sounds) {
    EXPECT_EQ(SoundTicks(r, s.fx), s.ticks) << s.fx;
    if (s.xs.empty()) continue;
    std::vector<float> xs;
    for (const ReplaySound& played : r.Sounds(s.fx)) xs.push_back(played.x);
    EXPECT_EQ(xs, s.xs) << s.fx;
  }
}

}  // namespace simtest
