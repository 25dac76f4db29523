// The game's own frames (offscreen on the software renderer where there is
// no display):
//   - a frame of play in the heaviest cave on a 1920 x 1200 screen with the
//     heads-up display and the task counters shown: median wall and CPU
//     milliseconds of Render, the drawing waited for;
//   - the main loop as the game runs it in a window of a 60 Hz mode, its
//     frames paced to the display's rate: CPU time per second of wall time
//     and frames a second on the title screen with the demo playing behind
//     it, at 1024 x 768 and at 1920 x 1080, and on the pause screen.
//
//   bench_game_loop [FRAMES] [SECONDS]   (defaults 200 and 5)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "bench_figures.h"
#include "cave/game_level.h"
#include "cave/game_recorder.h"
#include "cave/player.h"
#include "core/game_state.h"
#include "core/settings.h"
#include "game/counters.h"
#include "game/front_end.h"
#include "game/game_flow.h"
#include "game/hud.h"
#include "game/main_loop.h"
#include "game/render.h"
#include "game/sim_services.h"
#include "heavy_cave.h"
#include "levels/level_set.h"
#include "media/media_loader.h"
#include "platform/display.h"
#include "platform/draw.h"
#include "sim/replay.h"
#include "sim/simulation.h"
#include "ui/menu_tables.h"

namespace {

double CpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// Runs the main loop's frames for a while; CPU seconds per wall second.
double IdleCost(double seconds, int* frames) {
  using Clock = std::chrono::steady_clock;
  const Clock::time_point end =
      Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
  const Clock::time_point start = Clock::now();
  const double cpu = CpuSeconds();
  *frames = 0;
  while (Clock::now() < end) {
    MainLoopFrame();
    ++*frames;
  }
  const double wall = std::chrono::duration<double>(Clock::now() - start).count();
  return (CpuSeconds() - cpu) / wall;
}

}  // namespace

int main(int argc, char** argv) {
  const int frames = argc > 1 ? std::max(1, std::atoi(argv[1])) : 200;
  const double seconds = argc > 2 ? std::max(1.0, std::atof(argv[2])) : 5.0;
  scrWidth = 1920;
  scrHeight = 1200;
  if (!platform::OpenScreen(scrWidth, scrHeight, 0, 0)) {
    std::fprintf(stderr, "bench_game_loop: cannot open a 1920 x 1200 screen\n");
    return 1;
  }
  ReplayOptions o;
  o.sourceText = HeavyCaveSource();
  std::string error;
  if (!PrepareReplayLevel(o, error)) {
    std::fprintf(stderr, "bench_game_loop: %s\n", error.c_str());
    return 1;
  }
  LoadMedia(1);
  BuildMenuTables();
  InstallSimServices();
  showDust = 1;

  // Play, started again now that the game's services are there: the
  // counters and the display in their places, the cave busy.
  TCounters::Init();
  StartGame(0, GS_GAME);
  THUD::Init();
  TCounters::Show();
  THUD::Show();
  for (int t = 0; t < 300; ++t) {
    PlayTick();
  }
  const int saved = vSync;
  vSync = 0;  // the drawing alone, not the wait for the display
  // Whole frames, and for comparison the cave alone, interleaved so that
  // both meet the same load of the machine.
  struct Times {
    double wall, cpu;
  };
  auto timed = [](auto draw) {
    const double cpu = CpuSeconds();
    const auto start = std::chrono::steady_clock::now();
    draw();
    platform::ReadScreenPixels(0, 0, 1, 1);  // waits for the drawing
    return Times{std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                     .count(),
                 (CpuSeconds() - cpu) * 1000};
  };
  std::vector<double> ms, cpuMs, caveMs;
  for (int f = 0; f < frames; ++f) {
    const Times frame = timed([] { Render(0); });
    ms.push_back(frame.wall);
    cpuMs.push_back(frame.cpu);
    caveMs.push_back(timed([] {
                       platform::Cls();
                       level->Draw(player->x, player->y, 1);
                       platform::Flip(platform::kSyncOff);
                     }).wall);
    PlayTick();
  }
  std::sort(ms.begin(), ms.end());
  std::sort(cpuMs.begin(), cpuMs.end());
  std::sort(caveMs.begin(), caveMs.end());
  std::printf("bench_game_loop: frame of play in the heaviest cave, HUD and counters, 1920 x 1200: "
              "median %.2f ms wall, %.2f ms CPU, worst %.2f ms wall (%d frames); the cave alone: "
              "median %.2f ms wall\n",
              ms[ms.size() / 2], cpuMs[cpuMs.size() / 2], ms.back(), frames,
              caveMs[caveMs.size() / 2]);
  bench::Figure("heaviest cave, frame CPU 1920x1200", cpuMs[cpuMs.size() / 2], "ms");
  vSync = saved;
  platform::CloseScreen();

  // The title with the demo behind it.
  demoSet = TLevelSet::Load("<DEMO>");
  bufferDemo = TGameRecorder::Init(1);
  if (!demoSet) {
    std::fprintf(stderr, "bench_game_loop: no demo set\n");
    return 1;
  }
  int n = 0;
  double cost = 0;
  for (auto [w, h] : {std::pair{1024, 768}, std::pair{1920, 1080}}) {
    scrWidth = w;
    scrHeight = h;
    if (!platform::OpenScreen(w, h, 0, 60)) {
      std::fprintf(stderr, "bench_game_loop: cannot open a %d x %d window\n", w, h);
      return 1;
    }
    gameState = GS_TITLE;
    mainMenus = 1;
    gameScreen = -1;
    fadeLevel = fadeRequest = 0;
    InitMenuGame();
    cost = IdleCost(seconds, &n);
    std::printf("bench_game_loop: title with the demo, %d x %d: %.3f s of CPU per second (%.0f "
                "frames a second)\n",
                w, h, cost, n / seconds);
    const std::string size = std::to_string(w) + "x" + std::to_string(h);
    bench::Figure("title with the demo " + size + ", paced", cost, "cores",
                  w == 1024 ? "at most 1.2" : "");
    bench::Figure("title with the demo " + size + ", paced", n / seconds, "frames/s", "60");
  }

  // The pause screen of a game.
  levelSet = demoSet;
  InitGame(0, GS_GAME);
  gameScreen = -1;
  fadeLevel = fadeRequest = textFade = textFadeRequest = 0;
  PauseGame();
  cost = IdleCost(seconds, &n);
  std::printf("bench_game_loop: pause screen, 1920 x 1080: %.3f s of CPU per second (%.0f frames "
              "a second)\n",
              cost, n / seconds);
  platform::CloseScreen();
  return 0;
}
