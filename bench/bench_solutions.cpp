// Replaying every recorded solution of the supplied sets headless, as the
// solution tests do but within one process: the game time replayed and the
// wall time it took, set by set and in all.
//
//   bench_solutions [ROUNDS]   (default 3; the figures are per round)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "sim/replay.h"
#include "solutions.h"

int main(int argc, char** argv) {
  const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
  long long allTicks = 0;
  double allSeconds = 0;
  int allLevels = 0;
  for (const ShippedSet& set : kShippedSets) {
    std::vector<std::string> problems;
    const std::vector<Solution> solutions = LoadSolutions(BV_SOURCE_DIR, set, problems);
    for (const std::string& p : problems) std::fprintf(stderr, "bench_solutions: %s\n", p.c_str());
    long long ticks = 0;
    int levels = 0, completed = 0;
    const auto start = std::chrono::steady_clock::now();
    for (int round = 0; round < rounds; ++round) {
      for (const Solution& s : solutions) {
        if (!s.found) continue;
        ReplayOptions o;
        o.set = std::string(BV_DATA_DIR) + set.file;
        o.level = s.level;
        o.movesText = s.moves;
        o.haveMovesText = true;
        ReplayResult r;
        std::string error;
        if (!RunReplay(o, r, error)) {
          std::fprintf(stderr, "bench_solutions: %s level %d: %s\n", set.source, s.level,
                       error.c_str());
          return 1;
        }
        ticks += r.ticks;
        if (round == 0) {
          ++levels;
          completed += r.outcome == "completed";
        }
      }
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / rounds;
    ticks /= rounds;
    std::printf("bench_solutions: %-12s %3d levels (%d completed): %8.1f game s in %.3f wall s, "
                "%.0f ticks per second\n",
                set.source, levels, completed, ticks / 200.0, seconds, double(ticks) / seconds);
    allTicks += ticks;
    allSeconds += seconds;
    allLevels += levels;
  }
  std::printf("bench_solutions: all %d levels: %.1f game s in %.3f wall s (%.0f times real time)\n",
              allLevels, allTicks / 200.0, allSeconds, allTicks / 200.0 / allSeconds);
  return 0;
}
