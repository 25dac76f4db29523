// Replay throughput: game ticks per second of the headless replay, on the
// demo with its recording and on each level of the default set with the
// hero standing until the level ends.
//
//   bench_replay [ROUNDS]   (default 20)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "bench_figures.h"
#include "sim/replay.h"

int main(int argc, char** argv) {
  const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20;
  auto measure = [&](const ReplayOptions& o, int times, const char* what) {
    long long ticks = 0;
    ReplayResult r;
    std::string error;
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < times; ++i) {
      if (!RunReplay(o, r, error)) {
        std::fprintf(stderr, "bench_replay: %s: %s\n", what, error.c_str());
        std::exit(1);
      }
      ticks += r.ticks;
    }
    const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("bench_replay: %-28s %9lld ticks, %.0f ticks per second (%s)\n", what, ticks,
                double(ticks) / s, r.outcome.c_str());
    return std::make_pair(ticks, s);
  };
  ReplayOptions demo;
  demo.set = "<DEMO>";
  demo.level = 1;
  const auto [demoTicks, demoSeconds] = measure(demo, rounds, "demo with its recording");
  bench::Figure("replay of the demo", double(demoTicks) / demoSeconds / 1e6, "M ticks/s",
                "at least 1");
  long long total = 0;
  double seconds = 0;
  for (int level = 1; level <= 8; ++level) {
    ReplayOptions o;
    o.set = std::string(BV_DATA_DIR) + "Levels/Brimvale XL.BVXL";
    o.level = level;
    char what[64];
    std::snprintf(what, sizeof what, "Brimvale XL level %d, standing", level);
    auto [t, s] = measure(o, std::max(1, rounds / 10), what);
    total += t;
    seconds += s;
  }
  std::printf("bench_replay: default set overall: %.0f ticks per second\n", double(total) / seconds);
  return 0;
}
