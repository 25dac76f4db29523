/*
 * Stores the working level into the set, starts a play-test and handles the boxes that follow.
 * StoreLevel copies field by field and gives both copies a fresh version number. PlayTest raises
 * the test flag, which the editor's next tick answers with TestDone; EditBoxTick then waits for
 * the result box to be closed. The tick functions do nothing until their box gives an answer, then
 * return control to the screen through menuActive.
 */
#include "editor/play_test.h"

#include <algorithm>
#include <memory>

#include "cave/game_level.h"
#include "cave/player.h"
#include "core/game_state.h"
#include "core/random.h"
#include "editor/editor_state.h"
#include "editor/painting.h"
#include "editor/set_menu.h"
#include "game/game_flow.h"
#include "levels/level_set.h"
#include "media/fonts.h"
#include "media/input_reading.h"
#include "ui/dialogue.h"
#include "ui/dialogue_box.h"

namespace Editor {

int StoreLevel() {
  if (!levelSet || !editLevel) return 0;
  if (newLevel == 1) {
    // The new-level command keeps a full set from getting here.
    if (levelSet->numLevels >= kSetMaxLevels) return 0;
    // The new level takes the index just past the last one: with 12 levels it becomes index 12 and
    // the count 13. The resize first makes the vector's length match the count, so push_back lands
    // on that index.
    currentEditLevel = levelSet->numLevels;
    levelSet->levels.resize(size_t(levelSet->numLevels));
    levelSet->levels.push_back(std::make_shared<TLevel>());
    levelSet->numLevels += 1;
    editLevels += 1;
    // Storing again now overwrites this slot instead of adding another level.
    newLevel = 0;
  }
  if (currentEditLevel < 0 || currentEditLevel >= levelSet->numLevels ||
      size_t(currentEditLevel) >= levelSet->levels.size()) {
    return 0;
  }
  auto& stored = levelSet->levels[size_t(currentEditLevel)];
  if (!stored) stored = std::make_shared<TLevel>();
  const TLevel& from = *editLevel;
  TLevel& to = *stored;
  to.width = std::clamp(from.width, 0, kLevelMaxSize);
  to.height = std::clamp(from.height, 0, kLevelMaxSize);
  to.timeLimit = from.timeLimit;
  to.difficulty = from.difficulty;
  to.doorDelay = from.doorDelay;
  to.gloopSpeed = from.gloopSpeed;
  to.monsterDelay = from.monsterDelay;
  to.numPads = std::clamp(from.numPads, 0, kLevelMaxLinks);
  to.numTrans = std::clamp(from.numTrans, 0, kLevelMaxLinks);
  // Just the cells inside the level's width and height are copied; the stored map keeps its former
  // content beyond them.
  for (int x = 0; x < to.width; ++x)
    for (int y = 0; y < to.height; ++y) to.map[x][y] = from.map[x][y];
  for (int i = 0; i < to.numTrans; ++i)
    for (int k = 0; k < 4; ++k) to.trans[i][k] = from.trans[i][k];
  for (int i = 0; i < to.numPads; ++i)
    for (int k = 0; k < 4; ++k) to.pads[i][k] = from.pads[i][k];

  int version = 0;
  // Draws again until the number differs from the previous one, so a stored change always shows as
  // a new version. The range must hold at least two values or the loop would not end.
  do {
    version = RandRange(kVersionLow, kVersionHigh);
  } while (version == editLevel->version);
  editLevel->version = version;
  to.version = version;
  levelVersions[currentEditLevel] = version;

  // The two flags differ: the working copy now matches the set, while the set itself has gained a
  // change not yet saved.
  saved = 1;
  levelSet->saved = 0;
  return 0;
}

int PlayTest() {
  InitGame(currentEditLevel, GS_PLAY_TEST);
  test = 1;
  return 0;
}

std::string TestResultText() {
  // The exit is tested before the clock, so reaching it with 0 seconds left still counts as
  // completed.
  if (player && level && player->mapX == level->exitX && player->mapY == level->exitY) {
    return "Level completed in a total of " + std::to_string(level->totalTime) + " seconds with " +
           std::to_string(level->time) + " remaining.";
  }
  if (level && level->time == 0) return "Ran out of time during the test.";
  return "Level test was aborted or you died during the test.";
}

int TestDone() {
  const std::string text = TestResultText();
  // The box is made 48 pixels wider than the text, which varies in length.
  TDialogueBox::Create("PL", text, "OK", 1, GetMainFontWidth(text) + 48);
  menuActive = kPlayTesting;
  test = 0;
  return 0;
}

int EditBoxTick() {
  if (!dialogueBox) return 0;
  if (dialogueBox->Check().empty()) return 0;
  dialogueBox.reset();
  if (dialogue) dialogue->active = 1;
  menuActive = kLive;
  MouseRelease();
  FlushAll();
  return 0;
}

int LeavingEditScreenTick() {
  if (!dialogueBox) return 0;
  const std::string answer = dialogueBox->Check();
  if (answer.empty()) return 0;
  dialogueBox.reset();
  if (answer == "OK" || answer == "BUT1") {
    // Leaving drops the unstored changes, so the flag is set back before the level-set menu opens.
    // Any other answer returns to the edit screen with the changes still pending.
    saved = 1;
    InitEditorMenu();
  } else if (dialogue) {
    dialogue->active = 1;
  }
  menuActive = kLive;
  MouseRelease();
  FlushAll();
  return 0;
}

}  // namespace Editor
