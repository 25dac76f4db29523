// The replay tool as the content tests run it: bvreplay of the build, one
// process a run, its JSON outcome read back field by field.
#pragma once
#include <string>
#include <vector>

// The seeds a level with pulsators is replayed with (a pulsator's size may
// come from the generator); other levels are replayed with the first only.
extern const unsigned long kReplaySeeds[5];

struct ToolRun {
  int status = -1;
  std::string out;  // the JSON outcome, or the error line
};

// Runs bvreplay with the arguments, its error stream joined to its output.
ToolRun Replay(const std::vector<std::string>& args);

// The number after the first "key": of the JSON text, or -1.
long long Field(const std::string& json, const std::string& key);

// The text of the "outcome" field, or "".
std::string Outcome(const std::string& json);

// The ticks at which the sound effect fx ("fxClock" ...) was played, in order.
std::vector<long long> SoundTicks(const std::string& json, const std::string& fx);
