// Frames of the game as it draws them, through its own Render, on a
// 1024 x 768 and a 1920 x 1200 screen:
//   - the title with the demo playing behind it (the front end's layers
//     over the cave, the dust and the border);
//   - a frame of play: the demo watched from the menus, with its task
//     counters, heads-up display and notice.
// The game runs between frames as it does at 60 frames a second (three or
// four ticks a frame), so that every frame is a new one. For each: the
// median wall time and CPU time of a frame (the process with all the
// renderer's threads, the drawing waited for), and what the renderer was
// asked for: draw calls, quads and screens of pixels filled, all of them
// and the blended ones.
//
//   bench_frame [FRAMES]   (default 240)
//
// The renderer's threads take every core they are given: a loaded machine
// adds to the wall time more than to the CPU time.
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
#include "core/random.h"
#include "core/settings.h"
#include "game/counters.h"
#include "game/front_end.h"
#include "game/game_flow.h"
#include "game/hud.h"
#include "game/main_loop.h"
#include "game/render.h"
#include "game/screen_machine.h"
#include "game/sim_services.h"
#include "levels/level_set.h"
#include "media/media_loader.h"
#include "platform/display.h"
#include "platform/draw.h"
#include "sim/replay.h"
#include "ui/menu_tables.h"

namespace {

double CpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

// The game's ticks of one frame at 60 frames a second.
int tickClock = 0;
void RunFrameOfTicks() {
  const int until = (tickClock + 1) * 200 / 60, from = tickClock * 200 / 60;
  for (int t = from; t < until; ++t) {
    LogicTick();
    gameTime += kTickMs;
  }
  ++tickClock;
}

void RunTicks(int ticks) {
  for (int t = 0; t < ticks; ++t) {
    LogicTick();
    gameTime += kTickMs;
  }
}

void StartTitle() {
  gameState = GS_TITLE;
  mainMenus = 1;
  gameScreen = SCR_NONE;
  fadeLevel = fadeRequest = textFade = textFadeRequest = 0;
  InitMenuGame();
  gameTime = 0;  // what blinks does so on the same frames every run
}

// The demo watched from the extras menu, once its fade is over.
void StartWatchedDemo() {
  InitGame(0, GS_DEMO);
  fadeLevel = fadeRequest = 0;
  gameScreen = SCR_NONE;
  THUD::Show();
  TCounters::Show();
  gameTime = 0;
}

void Measure(const char* what, int frames) {
  std::vector<double> wall, cpu;
  platform::FrameCost cost;
  double screens = 0, blended = 0;
  int draws = 0, quads = 0;
  for (int f = 0; f < frames; ++f) {
    RunFrameOfTicks();
    const double cpu0 = CpuSeconds();
    const auto start = std::chrono::steady_clock::now();
    Render(0);
    platform::ReadScreenPixels(0, 0, 1, 1);  // waits for the drawing
    wall.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    cpu.push_back((CpuSeconds() - cpu0) * 1000);
    cost = platform::LastFrameCost();
    screens += cost.screens;
    blended += cost.blendedScreens;
    draws += cost.drawCalls;
    quads += cost.quads;
  }
  const double n = frames;
  std::printf("bench_frame: %-6s %4d x %4d: median %6.2f ms wall, %6.2f ms CPU a frame; "
              "%.0f draw calls, %.0f quads, %.2f screens filled, %.2f of them blended\n",
              what, scrWidth, scrHeight, Median(wall), Median(cpu), draws / n, quads / n,
              screens / n, blended / n);
  const std::string key = std::string(what) + " " + std::to_string(scrWidth) + "x" + std::to_string(scrHeight);
  const bool titleTarget = std::string(what) == "title" && scrWidth == 1024;
  const bool playTarget = std::string(what) == "play" && scrWidth == 1920;
  bench::Figure("frame CPU, " + key, Median(cpu), "ms",
                titleTarget ? "about 20" : playTarget ? "at most 40" : "");
  bench::Figure("frame wall, " + key, Median(wall), "ms");
  bench::Figure("screens filled, " + key, screens / n, "screens");
}

}  // namespace

int main(int argc, char** argv) {
  const int frames = argc > 1 ? std::max(1, std::atoi(argv[1])) : 240;
  ReplayOptions o;
  o.set = "<DEMO>";
  std::string error;
  if (!PrepareReplayLevel(o, error)) {
    std::fprintf(stderr, "bench_frame: %s\n", error.c_str());
    return 1;
  }
  demoSet = levelSet;
  bufferDemo = TGameRecorder::Init(1);
  const int saved = vSync;
  vSync = 0;  // the drawing alone, not the wait for the display
  showDust = 1;
  bool mediaLoaded = false;
  for (auto [w, h] : {std::pair{1024, 768}, std::pair{1920, 1200}}) {
    scrWidth = w;
    scrHeight = h;
    if (!platform::OpenScreen(w, h, 0, 0)) {
      std::fprintf(stderr, "bench_frame: cannot open a %d x %d screen\n", w, h);
      return 1;
    }
    if (!mediaLoaded) {
      LoadMedia(1);
      BuildMenuTables();
      InstallSimServices();
      TCounters::Init();
      mediaLoaded = true;
    }
    // The same frames at each size: the same start, the same ticks.
    SeedRand(1);
    tickClock = 0;
    StartTitle();
    RunTicks(1000);
    Measure("title", frames);
    StartWatchedDemo();
    RunTicks(1000);
    Measure("play", frames);
    platform::CloseScreen();
  }
  vSync = saved;
  return 0;
}
