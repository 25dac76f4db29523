// The replay engine behind bvreplay, the planner, the content checks, the
// benchmarks and the simulation tests: a level started as the first level
// of a normal game (StartGame, sim/simulation.h) and played tick by tick
// (PlayTick) without a screen, the hero's decisions taken from a recording
// and any other control pressed where a test says.
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "cave/game_recorder.h"
#include "core/tick_input.h"

struct ReplayOptions {
  // A level-set file (".BVXL"), "<DEMO>" or "<TUTS>", or a level source in
  // the level compiler's text format (content checks off).
  std::string set;
  // When not empty, a level source given as text instead of `set`.
  std::string sourceText;
  int level = 1;  // counted from 1
  // Decisions: a demo-recording file, or text such as "R4 N10 D2". With
  // neither the hero stands; "<DEMO>" without moves plays the demo
  // recording.
  std::string movesFile;
  std::string movesText;
  bool haveMovesText = false;
  // When not empty, the decisions as demo-recording bytes (tests).
  std::string movesBytes;
  // Controls pressed at ticks of the run (counted from 1, as the trace
  // counts them), for the tests: what an entry sets is in that tick's
  // record, a press for the first hero tick that reads it.
  std::map<long long, TickInput> controls;
  // Called once the level is started, before its first tick: the tests
  // give the hero or the game what the start does not (a score, lives, the
  // tutorial's game state).
  std::function<void()> started;
  long long ticks = -1;  // -1: until the level ends (capped)
  uint32_t seed = 0;
  bool squareMasks = false;
  bool trace = false;
  // With trace: where each line goes as it is made; unset, the lines are
  // kept in the result.
  std::function<void(const std::string&)> traceLine;
  std::string recordFile;  // where the decisions taken go, "" nowhere
  std::string dataFolder;  // the game data, ending in "/"; "" the build's
};

struct ReplaySound {
  long long tick;
  std::string fx;
  float volume;
  float x;
};

struct ReplayResult {
  std::string outcome;  // "completed", "died", "timeout" or "running"
  long long ticks = 0;
  int score = 0, lives = 0, time = 0, mTime = 0;
  int numTasks = 0, initialTasks = 0, numGems = 0, numEarth = 0;
  int numMonsters = 0, numPulsators = 0, numTrans = 0, exitOpen = 0, gameScreen = 0;
  int x = 0, y = 0, mapX = 0, mapY = 0, oldMapX = 0, oldMapY = 0;
  int dying = 0, teleport = 0, teleCount = 0, stepCount = 0;
  int tempVars[10] = {};
  std::vector<std::vector<int>> occupancy;  // [row][column]
  std::vector<std::vector<int>> items;
  std::vector<ReplaySound> sounds;
  std::vector<std::string> trace;  // one line a tick with --trace, unless streamed

  int Occupancy(int cx, int cy) const { return occupancy.at(size_t(cy)).at(size_t(cx)); }
  int Item(int cx, int cy) const { return items.at(size_t(cy)).at(size_t(cx)); }
  // Sounds named fx ("fxGem" ...), in order.
  std::vector<ReplaySound> Sounds(const std::string& fx) const;
};

constexpr long long kReplayTickCap = 200LL * 3600;

// The controls of a headless run: the hero's decisions taken from a
// recording, one each time the directions are read, until `playing` drops
// to 0 when it is used up; and whatever `script` sets at the tick `tick`
// (a direction it sets overrides the recording's on its axis).
class ScriptedInput : public InputServices {
 public:
  std::shared_ptr<TGameRecorder> moves;
  int playing = 1;
  std::map<long long, TickInput> script;
  long long tick = 0;  // the tick running, counted from 1
  void Read(TickInput::Part part, TickInput& input) override;
};

// Runs; false with a one-line reason on bad input (a missing or corrupt
// set, a level out of range, bad moves).
bool RunReplay(const ReplayOptions& options, ReplayResult& result, std::string& error);

// Prepares the level as RunReplay does (the game data, the set, a new hero,
// cave and recorder, then StartGame) without running it or installing any
// seam; the caller plays it with PlayTick.
bool PrepareReplayLevel(const ReplayOptions& options, std::string& error);

// "N", "U", "D", "L", "R" each with an optional run length ("R4 N10 D2")
// into demo-recording bytes ending in the end mark; false on a bad word.
bool MovesFromText(const std::string& text, std::string& bytes, std::string& error);

// The result as one JSON object.
std::string ReplayJson(const ReplayResult& result);
