// Drawing the cave on an offscreen screen with the game's art: what shows
// through an empty cell, what stands outside the cave, and the drawing state
// the frame leaves behind.
#include <gtest/gtest.h>

#include "cave/collision_masks.h"
#include "cave/game_level.h"
#include "cave/player.h"
#include "cave/tile_anims.h"
#include "core/character_tables.h"
#include "core/paths.h"
#include "core/settings.h"
#include "levels/level_source.h"
#include "media/media_loader.h"
#include "platform/display.h"
#include "platform/draw.h"

namespace {

class CaveDraw : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    savedAnims = tileAnims;
    savedAnimList = TAnim::animList;
    savedWidth = scrWidth;
    savedHeight = scrHeight;
    scrWidth = 1024;
    scrHeight = 768;
    screen = platform::OpenScreen(scrWidth, scrHeight, 0, 0);
    if (!screen) return;
    pathGameData = BV_DATA_DIR;
    ASSERT_EQ(LoadMedia(1), nullptr);
    ASSERT_TRUE(ReadCharacterAnims(pathGameData + "Gfx/animData.ini"));
    ASSERT_TRUE(LoadCollisionMasks(pathGameData));
    ASSERT_TRUE(TAnim::ReadFile(pathGameData + "Gfx/tileData.ini"));
  }
  // The tests after these find the program-wide tables as they were.
  static void TearDownTestSuite() {
    if (screen) platform::CloseScreen();
    tileAnims = savedAnims;
    TAnim::animList = savedAnimList;
    scrWidth = savedWidth;
    scrHeight = savedHeight;
    showDust = 1;
  }
  void SetUp() override {
    if (!screen) GTEST_SKIP() << "no offscreen screen";
    // The hero at the left edge of a cave of empty cells with a wall cell
    // two to his right.
    LevelSource src = ParseLevelSource("level T\ntime 100\nmap\n@.#...\n......\nend\n", "t", false);
    ASSERT_TRUE(src.set);
    player = std::make_shared<TPlayer>();
    level = std::make_shared<TGameLevel>();
    level->lastLevel = -1;
    level->PrepareFrom(*src.set->levels[0], 0, 1);
    showDust = 0;
  }
  // The screen pixel at an offset from the centre.
  static uint32_t Pixel(int dx, int dy) {
    return platform::ReadScreenPixels(scrWidth / 2 + dx, scrHeight / 2 + dy, 1, 1)[0];
  }
  static void BackdropOnly() {
    platform::Cls();
    platform::SetColor(255, 255, 255);
    platform::SetAlpha(1);
    platform::SetOrigin(float(scrWidth / 2), float(scrHeight / 2));
    platform::TileImage(imgBacks, 0, 0, level->background);
    platform::SetOrigin(0, 0);
  }
  static bool screen;
  static std::vector<std::shared_ptr<TAnim>> savedAnims, savedAnimList;
  static int savedWidth, savedHeight;
};
bool CaveDraw::screen = false;
std::vector<std::shared_ptr<TAnim>> CaveDraw::savedAnims, CaveDraw::savedAnimList;
int CaveDraw::savedWidth = 0, CaveDraw::savedHeight = 0;

TEST_F(CaveDraw, EmptyCellsShowTheBackdropAndTheCaveIsWalledIn) {
  // Points inside an empty cell (one below the hero), the wall cell and
  // beyond the cave's left edge, away from the cells' borders.
  const int emptyX = 8, emptyY = 64 + 8, wallX = 128 + 8, wallY = 8, outX = -64 - 8, outY = 8;
  BackdropOnly();
  const uint32_t backEmpty = Pixel(emptyX, emptyY), backWall = Pixel(wallX, wallY),
                 backOut = Pixel(outX, outY);
  platform::Cls();
  platform::SetColor(255, 255, 255);
  level->Draw(0, 0, 0);
  EXPECT_EQ(Pixel(emptyX, emptyY), backEmpty);
  EXPECT_NE(Pixel(wallX, wallY), backWall);
  EXPECT_NE(Pixel(outX, outY), backOut);
}

TEST_F(CaveDraw, AFrameLeavesTheDrawingStateAsItFoundIt) {
  level->doorTime = 5;
  level->map[kLayerItem][3][0] = level->map[kLayerOccupancy][3][0] = 25;  // an open door
  level->bubble = 1;
  level->bubbleTime = 50;
  showDust = 1;
  platform::Cls();
  platform::SetColor(128, 128, 128);
  platform::SetAlpha(1);
  level->Draw(player->x, player->y, 1);
  int r, g, b;
  platform::GetColor(r, g, b);
  EXPECT_EQ(std::make_tuple(r, g, b), std::make_tuple(128, 128, 128));
  EXPECT_EQ(std::make_tuple(level->curRed, level->curGreen, level->curBlue),
            std::make_tuple(128, 128, 128));
  EXPECT_FLOAT_EQ(platform::GetAlpha(), 1.0f);
  EXPECT_FLOAT_EQ(platform::GetRotation(), 0.0f);
  float ox, oy;
  platform::GetOrigin(ox, oy);
  EXPECT_EQ(std::make_pair(ox, oy), std::make_pair(0.0f, 0.0f));
}

}  // namespace
