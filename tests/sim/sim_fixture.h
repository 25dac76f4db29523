// Tiny caves for the simulation tests: a few rows of the level compiler's
// legend played through the replay library, as the replay tool plays them.
#pragma once
#include <string>
#include <vector>

#include "replay.h"

namespace simtest {

struct Cave {
  std::vector<std::string> rows;  // the map, one string a row
  std::string extra;              // further level lines: "door 1", "pad 1 0 3 0" ...
  int time = 100;                 // the level's time limit in seconds
};

// The level source of a cave.
inline std::string Source(const Cave& cave) {
  std::string s = "title Test\nlevel Test\ntime " + std::to_string(cave.time) + "\n";
  s += cave.extra;
  if (!cave.extra.empty() && cave.extra.back() != '\n') s += "\n";
  s += "map\n";
  for (const std::string& row : cave.rows) s += row + "\n";
  s += "end\n";
  return s;
}

// Plays a cave with text moves for at most `ticks` ticks (the run also ends
// when the level is completed or the hero dies), with opaque square masks.
inline ReplayResult Play(const Cave& cave, const std::string& moves, long long ticks,
                         std::string* error = nullptr) {
  ReplayOptions o;
  o.sourceText = Source(cave);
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

}  // namespace simtest
