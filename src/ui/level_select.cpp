/*
 * Lets the player pick a starting level, or explains in a message box why there is none to pick.
 * CreateLevelSelectDialogue opens either the grid as dialogue or a dialogueBox;
 * CheckLevelSelectScreen serves whichever is open, looking at dialogue first, and closes it on an
 * answer. Level buttons carry their 1-based number as id, which LevelNumber turns back into the
 * choice.
 */
#include "ui/level_select.h"

#include <algorithm>
#include <string>

#include "cave/game_level.h"
#include "core/game_state.h"
#include "levels/level_set.h"
#include "levels/profile.h"
#include "media/input_reading.h"
#include "media/music.h"
#include "platform/input.h"
#include "ui/dialogue.h"
#include "ui/dialogue_box.h"
#include "ui/menu.h"
#include "ui/menu_tables.h"


namespace {

constexpr int kPerRow = 10;

// The levels the grid shows: the set's count, never more than it holds.
int LevelCount() {
  return std::clamp(std::min(levelSet->numLevels, static_cast<int>(levelSet->levels.size())), 0,
                    kSetMaxLevels);
}

// A level button's id as its number, 0 for any other answer.
int LevelNumber(const std::string& id) {
  // With at most three characters the number cannot overflow. "12" gives 1 * 10 + 2 = 12, while
  // "OK" and "X" fail the digit test.
  if (id.empty() || id.size() > 3) return 0;
  int n = 0;
  for (char c : id) {
    if (c < '0' || c > '9') return 0;
    n = n * 10 + (c - '0');
  }
  return n;
}

}  // namespace

void CreateLevelSelectDialogue() {
  // The set is tested first because LevelCount reads through levelSet.
  if (!levelSet) {
    TDialogueBox::Create("ERR",
                         "There is currently no level set loaded.  Please load a set to play from "
                         "the Extras menu.",
                         "Back", 1, 320);
    return;
  }
  if (!profile) {
    TDialogueBox::Create("ERR", "Please create or load a player profile before starting a game.",
                         "Back", 1, 280);
    return;
  }
  const int n = LevelCount();
  if (n == 0) {
    TDialogueBox::Create("ERR", "There are no levels in the currently loaded set.", "Back", 1, 280);
    return;
  }
  const int m = profile->MaxLevel();
  // Ten columns of 64, less the last gap of 16, plus 24 at each side make 672. The lower limit of
  // 320 is what the two bottom buttons need: 24 + 128 + 16 + 128 + 24.
  const int w = n >= kPerRow ? 672 : std::max(60 * n + 52, 320);
  // A row that is only partly filled counts as a whole one: 23 levels take three rows, 96 + 80 +
  // 40 - 16 = 200.
  const int h = 96 + 40 * (n / kPerRow) + (n % kPerRow > 0 ? 40 : 0) - 16;
  dialogue = TDialogue::Create(w, h, 1);
  for (int i = 0; i < n; ++i) {
    const int c = i % kPerRow, r = i / kPerRow;
    const std::string number = std::to_string(i + 1);
    // i counts from 0, so a MaxLevel of 3 gives buttons for levels 1 to 4.
    if (i <= m) {
      dialogue->AddGadget(number, Button, 24 + 64 * c, 24 + 40 * r, 48, 24, 0, number, 0, {});
    } else {
      // The number is centred where the button would be: 24 + 48 / 2 = 48 across and 24 + 24 / 2 =
      // 36 down.
      dialogue->AddLabel(number, 48 + 64 * c, 36 + 40 * r, 0, 0);
    }
  }
  dialogue->AddGadget("OK", Button, w / 2 - 136, h - 48, 128, 24, 0, "Start on 1", 0, {});
  dialogue->AddGadget("X", Button, w / 2 + 8, h - 48, 128, 24, 0, "Back", 0, {});
}

int CheckLevelSelectScreen() {
  int choice = 0;
  bool done = false, back = false;
  if (dialogue) {
    const std::string answer = dialogue->Check();
    if (answer.empty()) {
      if (GetFireButton() == 0) {
        choice = 1;
        done = true;
      } else if (KeyHit(platform::KEY_ESCAPE) > 0) {
        back = true;
      }
    } else if (answer == "OK") {
      choice = 1;
      done = true;
    } else if (answer == "X") {
      back = true;
    } else if (const int number = LevelNumber(answer); number > 0) {
      choice = number;
      done = true;
    }
  } else if (dialogueBox) {
    const std::string answer = dialogueBox->Check();
    if (!answer.empty() || KeyHit(platform::KEY_ESCAPE) > 0 || KeyHit(platform::KEY_ENTER) > 0) back = true;
  } else {
    // With neither a dialogue nor a box open, the answer is level 1.
    choice = 1;
    done = true;
  }
  if (!done && !back) return 0;
  if (dialogue) dialogue.reset();
  else dialogueBox.reset();
  if (back) {
    menu = TMenu::Create(MENU_START, 8, 8, -1, -1);
    gameState = GS_START_MENU;
    fadeRequest = 0.0f;
    if (level) level->active = 1;
    TMusic::Play(kMenuTune, 1);
    // 0 tells the caller that no level was chosen; the new gameState is what shows the return.
    choice = 0;
  }
  MouseRelease();
  return choice;
}
