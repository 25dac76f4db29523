// A full 1920 x 1200 frame of the heaviest cave in play (cells, earth,
// objects, creatures, gloop, effects, the hero and the dust), drawn with the
// game's art: median milliseconds per frame, the drawing waited for.
//
//   bench_frame [FRAMES]   (default 200)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "cave/game_level.h"
#include "cave/player.h"
#include "core/paths.h"
#include "core/settings.h"
#include "heavy_cave.h"
#include "media/media_loader.h"
#include "platform/display.h"
#include "platform/draw.h"
#include "sim/replay.h"
#include "sim/simulation.h"

int main(int argc, char** argv) {
  const int frames = argc > 1 ? std::max(1, std::atoi(argv[1])) : 200;
  scrWidth = 1920;
  scrHeight = 1200;
  if (!platform::OpenScreen(scrWidth, scrHeight, 0, 0)) {
    std::fprintf(stderr, "bench_frame: cannot open a 1920 x 1200 screen\n");
    return 1;
  }
  ReplayOptions o;
  o.sourceText = HeavyCaveSource();
  std::string error;
  if (!PrepareReplayLevel(o, error)) {
    std::fprintf(stderr, "bench_frame: %s\n", error.c_str());
    return 1;
  }
  LoadMedia(1);
  showDust = 1;
  // Into play: boulders falling, eggs hatching, gloop spreading.
  for (int t = 0; t < 300; ++t) {
    PlayTick();
  }
  const int camX = 32 * 64, camY = 24 * 64;
  std::vector<double> ms;
  for (int f = 0; f < frames; ++f) {
    const auto start = std::chrono::steady_clock::now();
    platform::Cls();
    platform::SetColor(255, 255, 255);
    platform::SetAlpha(1);
    level->Draw(camX + (f % 64), camY, 1);
    platform::Flip(platform::kSyncOff);
    platform::ReadScreenPixels(0, 0, 1, 1);  // waits for the drawing
    ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    PlayTick();
  }
  platform::CloseScreen();
  std::sort(ms.begin(), ms.end());
  std::printf("bench_frame: %d frames of 1920 x 1200: median %.2f ms, worst %.2f ms\n", frames,
              ms[ms.size() / 2], ms.back());
  return 0;
}
