// Every level of the supplied sets passes the level editor's check, as it
// would before the editor stores it: the content already sits in the
// top-left corner and fills the level's size, and none of the check's rules
// is broken.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "levels/level_set.h"
#include "levels/level_source.h"
#include "editor/validation.h"
#include "solutions.h"

namespace {

// Whether the editor's trimming would leave the level as it is: some
// non-empty cell in its last column and in its last row.
bool Trimmed(const TLevel& lv) {
  bool lastColumn = false, lastRow = false;
  for (int y = 0; y < lv.height; ++y) lastColumn |= lv.map[lv.width - 1][y] != 0;
  for (int x = 0; x < lv.width; ++x) lastRow |= lv.map[x][lv.height - 1] != 0;
  return lastColumn && lastRow;
}

TEST(EditorCheck, EverySuppliedLevelPasses) {
  for (const ShippedSet& set : kShippedSets) {
    const std::string source = std::string(BV_SOURCE_DIR) + "/data/levels/" + set.source + ".lvl";
    LevelSource src = ReadLevelSource(source, true);
    ASSERT_TRUE(src.set) << source;
    for (size_t i = 0; i < src.set->levels.size(); ++i) {
      const TLevel& lv = *src.set->levels[i];
      const std::string who = std::string(set.source) + " level " + std::to_string(i + 1) + " \"" +
                              (i < src.names.size() ? src.names[i] : "") + "\"";
      EXPECT_TRUE(Trimmed(lv)) << who << ": the editor would trim it";
      Editor::CheckRules(lv);
      std::string messages;
      for (int e = 0; e < Editor::numErrors; ++e) messages += "\n  " + Editor::errorMsg[e];
      EXPECT_EQ(Editor::numErrors, 0) << who << ":" << messages;
    }
  }
}

}  // namespace
