// One tick of play (the hero's tick, then the cave's) in the heaviest cave:
// median and 99th-percentile microseconds over the first ticks, from the
// first falls through the hatching to the chase.
//
//   bench_tick [TICKS]   (default 4000)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "bench_figures.h"
#include "cave/game_level.h"
#include "cave/player.h"
#include "heavy_cave.h"
#include "sim/replay.h"
#include "sim/simulation.h"

int main(int argc, char** argv) {
  const int ticks = argc > 1 ? std::max(1, std::atoi(argv[1])) : 4000;
  ReplayOptions o;
  o.sourceText = HeavyCaveSource();
  std::string error;
  if (!PrepareReplayLevel(o, error)) {
    std::fprintf(stderr, "bench_tick: %s\n", error.c_str());
    return 1;
  }
  const int monsters = level->numMonsters;
  std::vector<double> us;
  us.reserve(size_t(ticks));
  for (int t = 0; t < ticks; ++t) {
    const auto start = std::chrono::steady_clock::now();
    PlayTick();
    us.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
  }
  // Where the time goes: the median and the worst of each 500 ticks.
  for (size_t b = 0; b < us.size(); b += 500) {
    std::vector<double> block(us.begin() + long(b), us.begin() + long(std::min(us.size(), b + 500)));
    std::sort(block.begin(), block.end());
    std::printf("  ticks %5zu-%5zu: median %7.1f us, worst %8.1f us\n", b + 1, b + block.size(),
                block[block.size() / 2], block.back());
  }
  std::vector<double> sorted = us;
  std::sort(sorted.begin(), sorted.end());
  const double median = sorted[sorted.size() / 2];
  const double p99 = sorted[std::min(sorted.size() - 1, sorted.size() * 99 / 100)];
  std::printf("bench_tick: %d ticks of a 64 x 64 cave (%d eggs and monsters, hero %s): "
              "median %.1f us, 99th percentile %.1f us, worst %.1f us per tick\n",
              ticks, monsters, player->dying ? "dead" : "alive", median, p99, sorted.back());
  bench::Figure("tick of the heaviest cave, median", median, "us", "at most 10");
  bench::Figure("tick of the heaviest cave, 99th percentile", p99, "us", "at most 30");
  return 0;
}
