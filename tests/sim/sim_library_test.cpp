// The simulation library on its own: this program links nothing else, so it
// builds only while the level codec, the cave, the creatures and the ground
// below them need neither SDL nor anything of the game above them.
#include <gtest/gtest.h>

#include <string>

#include "core/game_state.h"
#include "core/number_readers.h"
#include "core/paths.h"
#include "levels/level_set.h"

namespace {

TEST(SimLibrary, ReadsTheShippedDemoSetAndRoundTripsIt) {
  pathLevelsBackup = std::string(BV_DATA_DIR) + "Levels/";
  const auto demo = TLevelSet::Load("<DEMO>");
  ASSERT_TRUE(demo);
  ASSERT_GE(demo->numLevels, 1);

  const auto again = TLevelSet::FromBytes(demo->ToBytes(), "copy");
  ASSERT_TRUE(again);
  EXPECT_EQ(again->title, demo->title);
  EXPECT_EQ(again->hiScores, demo->hiScores);
  ASSERT_EQ(again->levels.size(), demo->levels.size());
  for (size_t n = 0; n < demo->levels.size(); ++n) {
    const TLevel& a = *demo->levels[n];
    const TLevel& b = *again->levels[n];
    ASSERT_EQ(b.width, a.width) << "level " << n;
    ASSERT_EQ(b.height, a.height) << "level " << n;
    for (int x = 0; x < a.width; ++x)
      for (int y = 0; y < a.height; ++y) ASSERT_EQ(b.map[x][y], a.map[x][y]) << n << ": " << x << "," << y;
  }
}

TEST(SimLibrary, CoreReadersAndClockWork) {
  EXPECT_EQ(GetConfigParas("3,-1,70"), 3);
  EXPECT_EQ(tempVars[1], -1);
  EXPECT_EQ(tempVars[2], 70);
  EXPECT_EQ(ParseInt("$ff"), 255);
  ResetTime();
  EXPECT_EQ(gameTime, systemTime);
  EXPECT_EQ(frameCount, 0);
}

}  // namespace
