/*
 * Gives each drawing test the same starting point in the game's globals and clears it away
 * afterwards. SetUp fixes the screen size, zeroes the fades, makes a hero and a cave, and hands
 * the recorder to the game last, when the images and layer names are ready.
 */
#include "frame_recorder.h"

#include "cave/game_level.h"
#include "cave/player.h"
#include "core/game_state.h"
#include "core/settings.h"
#include "game/counters.h"
#include "game/hud.h"
#include "media/media_loader.h"

namespace frametest {

void FrameTest::SetUp() {
  scrWidth = kW;
  scrHeight = kH;
  HUDalpha = 0.7f;
  gameState = 0;
  gameScreen = -1;
  mainMenus = 0;
  fadeLevel = fadeRequest = textFade = textFadeRequest = 0.0f;
  gameTime = 0;
  player = std::make_shared<TPlayer>();
  level = std::make_shared<TGameLevel>();
  // The images the game's own drawing uses, with the sizes of their frames.
  images_ = std::make_unique<bvtest::StandInImages>(
      std::initializer_list<bvtest::StandInImages::StandIn>{
          {&imgGameIcons, "icons", 64, 64, 7},
          {&imgProgressBars, "bars", 48, 8, 3},
          {&imgBacks, "backs", 256, 256, 4},
          {&imgGameLogo, "logo", 600, 200, 1},
          {&imgLogoSmall, "ktr", 120, 60, 1},
          {&imgTheEnd, "theend", 800, 600, 1},
          {&imgTiles, "tiles", 64, 64, 190},
      },
      rec);
  rec.layerNames = {"cave", "border", "death", "position", "intro", "bonus", "map", "endseq",
                    "loading", "menu", "dialogue", "editor", "box", "input", "mouse"};
  TCounters::Init();
  THUD::hud.reset();
  SetFramePainter(&rec);
}

void FrameTest::TearDown() {
  // The painter is taken out first: rec belongs to the fixture, and the global pointer would
  // otherwise outlive it.
  SetFramePainter(nullptr);
  images_.reset();
  THUD::hud.reset();
  player.reset();
  level.reset();
}

}  // namespace frametest
