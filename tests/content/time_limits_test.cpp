// Time limits a person can meet. Each level's limit is set against the time
// its recorded solution needs: a person plays slower than a recorded route,
// so the limit leaves room (limit ÷ time needed), but not so much that the
// clock stops mattering. In a level with clocks every stretch between two
// clocks (and from the start to the first, and from the last to the exit)
// must fit in the limit with that room; the longest stretch sets it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "levels/level_set.h"
#include "levels/level_source.h"
#include "replay_tool.h"
#include "solutions.h"

namespace {

constexpr double kNoMost = 0;  // the clock may be as generous as it likes

struct Room {
  const char* set;    // the source's stem
  const char* level;  // the level's name in the source
  double least, most;
};

// A row per level, in the order of the sets. The lessons have generous
// clocks; the default set starts loose, tightens after its first five levels
// and is tightest over its last ten.
const Room kRooms[] = {
    {"tutorial", "Gems and the exit", 2, kNoMost},
    {"tutorial", "The exit switch", 2, kNoMost},
    {"tutorial", "Boulders", 2, kNoMost},
    {"tutorial", "Rounded tops", 2, kNoMost},
    {"tutorial", "The map", 2, kNoMost},
    {"tutorial", "Safes and keys", 2, kNoMost},
    {"tutorial", "Safe colours", 2, kNoMost},
    {"tutorial", "Transporter order", 2, kNoMost},
    {"tutorial", "Blocked destination", 2, kNoMost},
    {"tutorial", "One way", 2, kNoMost},
    {"tutorial", "Arrow trap", 2, kNoMost},
    {"tutorial", "Time doors", 2, kNoMost},
    {"tutorial", "Through the door", 2, kNoMost},
    {"tutorial", "Closing doors", 2, kNoMost},
    {"tutorial", "Eggs", 2, kNoMost},
    {"tutorial", "Two eggs", 2, kNoMost},
    {"tutorial", "Doors and eggs", 2, kNoMost},
    {"tutorial", "Pulsators", 2, kNoMost},
    {"tutorial", "The right cage", 2, kNoMost},
    {"tutorial", "Dizzy", 2, kNoMost},
    {"tutorial", "Hidden blockades", 2, kNoMost},
    {"tutorial", "Blockade below", 2, kNoMost},
    {"tutorial", "Pressure pads", 2, kNoMost},
    {"tutorial", "Pad on pad", 2, kNoMost},
    {"tutorial", "Egg on the bomb", 2, kNoMost},
    {"tutorial", "Gloop", 2, kNoMost},
    {"tutorial", "Gloop and a monster", 2, kNoMost},
    {"tutorial", "Skulls", 2, kNoMost},
    {"tutorial", "The gem gate", 2, kNoMost},
    {"tutorial", "The safe gate", 2, kNoMost},
    {"tutorial", "The transporter gate", 2, kNoMost},
    {"tutorial", "The monster gate", 2, kNoMost},
    {"tutorial", "The pulsator gate", 2, kNoMost},
    {"tutorial", "Clocks", 2, kNoMost},
    {"tutorial", "Bonus letters", 2, kNoMost},
    {"tutorial", "A heart", 2, kNoMost},
    {"tutorial", "The last lesson", 2, kNoMost},
    {"brimvale_xl", "Into the Earth", 1.8, kNoMost},
    {"brimvale_xl", "Heavy Ceiling", 1.8, kNoMost},
    {"brimvale_xl", "Pit Stop", 1.8, kNoMost},
    {"brimvale_xl", "The Key Cupboard", 1.8, kNoMost},
    {"brimvale_xl", "Gem Gate", 1.8, kNoMost},
    {"brimvale_xl", "Door Dash", 1.8, 4},
    {"brimvale_xl", "One-Way System", 1.8, 4},
    {"brimvale_xl", "Burnt Bridges", 1.8, 4},
    {"brimvale_xl", "Skull Rock", 1.8, 4},
    {"brimvale_xl", "Hatchery", 1.8, 4},
    {"brimvale_xl", "Beam Me Across", 1.8, 4},
    {"brimvale_xl", "Demolition", 1.8, 4},
    {"brimvale_xl", "The Green Tide", 1.8, 4},
    {"brimvale_xl", "Pulse Loop", 1.8, 4},
    {"brimvale_xl", "Spell It Out", 1.8, 4},
    {"brimvale_xl", "Safecracker", 1.8, 4},
    {"brimvale_xl", "Monster Mash", 1.8, 4},
    {"brimvale_xl", "Transit Maze", 1.8, 4},
    {"brimvale_xl", "Shepherd", 1.8, 4},
    {"brimvale_xl", "Gloop Garden", 1.8, 4},
    {"brimvale_xl", "Cage Match", 1.8, 2.5},
    {"brimvale_xl", "The Vault", 1.8, 2.5},
    {"brimvale_xl", "Egg Drop", 1.8, 2.5},
    {"brimvale_xl", "Keys in the Tide", 1.8, 2.5},
    {"brimvale_xl", "Drop Zone", 1.8, 2.5},
    {"brimvale_xl", "Island Hopping", 1.8, 2.5},
    {"brimvale_xl", "Gauntlet", 1.8, 2.5},
    {"brimvale_xl", "Rewire", 1.8, 2.5},
    {"brimvale_xl", "Borrowed Time", 1.8, 2.5},
    {"brimvale_xl", "Brimvale Deep", 1.8, 2.5},
    {"demo", "Demo", 1.8, kNoMost},
};

std::string Ordinal(size_t n) {
  const char* suffix = n % 10 == 1 && n % 100 != 11   ? "st"
                       : n % 10 == 2 && n % 100 != 12 ? "nd"
                       : n % 10 == 3 && n % 100 != 13 ? "rd"
                                                      : "th";
  return std::to_string(n) + suffix;
}

// The stretch from mark `from` to mark `from` + 1, where mark 0 is the start,
// marks 1 to n the n clocks and mark n + 1 the exit.
std::string Stretch(size_t from, size_t clocks) {
  const std::string a = from == 0 ? "the start" : "the " + Ordinal(from) + " clock";
  const std::string b = from == clocks ? "the exit" : "the " + Ordinal(from + 1) + " clock";
  return "from " + a + " to " + b;
}

std::string Seconds(double s) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.1f s", s);
  return buf;
}

std::string Times(double r) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.2f", r);
  return buf;
}

// The longest stretch of a completed run; false when the run did not
// complete (the solutions test reports why).
bool LongestStretch(const std::string& json, long long& ticks, std::string& which) {
  if (Outcome(json) != "completed") return false;
  std::vector<long long> marks = SoundTicks(json, "fxClock");
  const size_t clocks = marks.size();
  marks.insert(marks.begin(), 0);
  marks.push_back(Field(json, "ticks"));
  ticks = -1;
  for (size_t i = 0; i + 1 < marks.size(); ++i) {
    if (marks[i + 1] - marks[i] > ticks) {
      ticks = marks[i + 1] - marks[i];
      which = Stretch(i, clocks);
    }
  }
  return true;
}

void CheckSet(const ShippedSet& set) {
  const std::string source = std::string(BV_SOURCE_DIR) + "/data/levels/" + set.source + ".lvl";
  const LevelSource src = ReadLevelSource(source, true);
  ASSERT_TRUE(src.set) << source;
  std::vector<std::string> problems;
  const std::vector<Solution> solutions = LoadSolutions(BV_SOURCE_DIR, set, problems);
  ASSERT_EQ(solutions.size(), src.set->levels.size()) << source;

  std::vector<const Room*> rows;
  for (const Room& r : kRooms)
    if (std::string(r.set) == set.source) rows.push_back(&r);
  EXPECT_EQ(rows.size(), solutions.size()) << set.source << ": a row per level, no more";

  for (size_t i = 0; i < solutions.size(); ++i) {
    const Solution& s = solutions[i];
    const std::string who =
        std::string(set.source) + " level " + std::to_string(s.level) + " \"" + s.name + "\"";
    if (i >= rows.size() || s.name != rows[i]->level) {
      std::string row = "missing";
      if (i < rows.size()) row = std::string(1, '"').append(rows[i]->level).append(1, '"');
      problems.push_back(who + ": the row in its place is " + row);
      continue;
    }
    if (!s.found) continue;  // the solutions test names it
    const Room& room = *rows[i];
    const int limit = src.set->levels[i]->timeLimit;
    long long worst = -1;
    std::string which;
    for (unsigned long seed : kReplaySeeds) {
      if (seed != 0 && !s.pulsators) break;
      const ToolRun run = Replay({std::string(BV_DATA_DIR) + set.file, std::to_string(s.level),
                                  "--moves-text", s.moves, "--seed", std::to_string(seed)});
      long long ticks = 0;
      std::string stretch;
      if (run.status != 0 || !LongestStretch(run.out, ticks, stretch)) {
        worst = -1;
        break;
      }
      if (ticks > worst) {
        worst = ticks;
        which = stretch;
      }
    }
    if (worst <= 0) continue;  // not completed: the solutions test names it
    const double needed = double(worst) / 200.0;
    const double r = limit / needed;
    const std::string said = who + ": its limit of " + std::to_string(limit) + " s is " +
                             Times(r) + " times the " + Seconds(needed) + " its solution needs " +
                             which;
    if (r < room.least) problems.push_back(said + "; at least " + Times(room.least) + " wanted");
    if (room.most != kNoMost && r > room.most)
      problems.push_back(said + "; at most " + Times(room.most) + " wanted");
  }
  std::string lines;
  for (const std::string& p : problems) lines += "\n  " + p;
  EXPECT_TRUE(problems.empty()) << lines;
}

TEST(TimeLimits, TheLessonsLeaveRoom) { CheckSet(kShippedSets[0]); }
TEST(TimeLimits, TheDefaultSetClimbs) { CheckSet(kShippedSets[1]); }
TEST(TimeLimits, TheDemoLeavesRoom) { CheckSet(kShippedSets[2]); }

}  // namespace
