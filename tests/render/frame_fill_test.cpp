// The game's own frames, drawn through Render with its art on an offscreen
// screen, come out pixel for pixel the same whether or not the renderer
// leaves out what cannot show: the title with the demo behind it, a frame
// of the watched demo with its counters and heads-up display, the pause
// screen and the game-over screen, at two screen sizes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cave/collision_masks.h"
#include "cave/game_level.h"
#include "cave/game_recorder.h"
#include "cave/player.h"
#include "cave/tile_anims.h"
#include "core/character_tables.h"
#include "core/game_state.h"
#include "core/paths.h"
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
#include "platform/gl_render.h"
#include "ui/menu_tables.h"

namespace {

void Ticks(int n) {
  for (int i = 0; i < n; ++i) {
    LogicTick();
    gameTime += kTickMs;
  }
}

// The screen drawn by Render with and without fill saving; how many
// pixels differ.
size_t PixelsThatDiffer() {
  std::vector<uint32_t> pictures[2];
  for (int saving : {1, 0}) {
    platform::internal::SetFillSaving(saving != 0);
    Render(0);
    pictures[saving] = platform::ReadScreenPixels(0, 0, scrWidth, scrHeight);
  }
  platform::internal::SetFillSaving(true);
  size_t differ = 0;
  for (size_t i = 0; i < pictures[0].size(); ++i) differ += pictures[0][i] != pictures[1][i];
  return differ;
}

TEST(FrameFillTest, TheGamesFramesAreTheSameWithoutWhatCannotShow) {
  pathGameData = BV_DATA_DIR;
  pathLevelsBackup = pathGameData + "Levels/";
  ASSERT_TRUE(ReadCharacterAnims(pathGameData + "Gfx/animData.ini"));
  ASSERT_TRUE(LoadCollisionMasks(pathGameData));
  ASSERT_TRUE(TAnim::ReadFile(pathGameData + "Gfx/tileData.ini"));
  demoSet = TLevelSet::Load("<DEMO>");
  ASSERT_TRUE(demoSet);
  levelSet = demoSet;
  bufferDemo = TGameRecorder::Init(1);
  bufferGame = TGameRecorder::Init(0);
  player = std::make_shared<TPlayer>();
  level = std::make_shared<TGameLevel>();
  vSync = 0;
  showDust = 1;
  bool loaded = false;
  for (auto [w, h] : {std::pair{1024, 768}, std::pair{1920, 1200}}) {
    SCOPED_TRACE(testing::Message() << w << " x " << h);
    scrWidth = w;
    scrHeight = h;
    if (!platform::OpenScreen(w, h, 0, 0)) GTEST_SKIP() << "no offscreen screen";
    if (!loaded) {
      ASSERT_EQ(LoadMedia(1), nullptr);
      BuildMenuTables();
      InstallSimServices();
      TCounters::Init();
      loaded = true;
    }
    SeedRand(1);
    // The title, a few seconds into the demo.
    gameState = GS_TITLE;
    mainMenus = 1;
    gameScreen = SCR_NONE;
    fadeLevel = fadeRequest = textFade = textFadeRequest = 0;
    InitMenuGame();
    Ticks(1200);
    EXPECT_EQ(PixelsThatDiffer(), 0u) << "the title";
    // The demo watched, its counters and display in place.
    InitGame(0, GS_DEMO);
    fadeLevel = fadeRequest = 0;
    gameScreen = SCR_NONE;
    THUD::Show();
    TCounters::Show();
    Ticks(1500);
    EXPECT_EQ(PixelsThatDiffer(), 0u) << "a frame of play";
    PauseGame();
    Ticks(10);
    EXPECT_EQ(PixelsThatDiffer(), 0u) << "the pause screen";
    UnpauseGame();
    // The game-over screen, its counters and display on their way out and
    // its picture read again from its file.
    gameScreen = SCR_GAME_OVER;
    screenDelay = 1000;
    deathMessage = 3;
    level->active = 0;
    THUD::Hide(0);
    TCounters::Hide(0);
    Ticks(20);
    EXPECT_EQ(PixelsThatDiffer(), 0u) << "the game-over screen";
    platform::CloseScreen();
  }
}

}  // namespace
