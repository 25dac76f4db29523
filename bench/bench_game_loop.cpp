// The game's own frames on a 1920 x 1200 screen (offscreen on the software
// renderer where there is no display):
//   - a frame of play in the heaviest cave with the heads-up display and
//     the task counters shown: median milliseconds of Render, the drawing
//     waited for;
//   - the idle cost of the main loop, frame-paced as the game runs it: CPU
//     time per second of wall time on the title screen with the demo
//     playing behind it, and on the pause screen.
//
//   bench_game_loop [FRAMES] [SECONDS]   (defaults 200 and 5)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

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
  std::vector<double> ms, caveMs;
  auto timed = [](auto draw) {
    const auto start = std::chrono::steady_clock::now();
    draw();
    platform::ReadScreenPixels(0, 0, 1, 1);  // waits for the drawing
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
  };
  for (int f = 0; f < frames; ++f) {
    ms.push_back(timed([] { Render(0); }));
    caveMs.push_back(timed([] {
      platform::Cls();
      level->Draw(player->x, player->y, 1);
      platform::Flip(platform::kSyncOff);
    }));
    PlayTick();
  }
  std::sort(ms.begin(), ms.end());
  std::sort(caveMs.begin(), caveMs.end());
  std::printf("bench_game_loop: frame of play, HUD and counters, 1920 x 1200: median %.2f ms, "
              "worst %.2f ms (%d frames); the cave alone: median %.2f ms\n",
              ms[ms.size() / 2], ms.back(), frames, caveMs[caveMs.size() / 2]);
  vSync = saved;

  // The title with the demo behind it.
  demoSet = TLevelSet::Load("<DEMO>");
  bufferDemo = TGameRecorder::Init(1);
  if (!demoSet) {
    std::fprintf(stderr, "bench_game_loop: no demo set\n");
    return 1;
  }
  gameState = GS_TITLE;
  mainMenus = 1;
  gameScreen = -1;
  fadeLevel = fadeRequest = 0;
  InitMenuGame();
  int n = 0;
  double cost = IdleCost(seconds, &n);
  std::printf("bench_game_loop: title with the demo: %.3f s of CPU per second (%.0f frames a "
              "second)\n",
              cost, n / seconds);

  // The pause screen of a game.
  levelSet = demoSet;
  InitGame(0, GS_GAME);
  gameScreen = -1;
  fadeLevel = fadeRequest = textFade = textFadeRequest = 0;
  PauseGame();
  cost = IdleCost(seconds, &n);
  std::printf("bench_game_loop: pause screen: %.3f s of CPU per second (%.0f frames a second)\n",
              cost, n / seconds);
  platform::CloseScreen();
  return 0;
}
