// Validation of the edit level: the fourteen rules, their messages and the
// check window.
#pragma once
#include <memory>
#include <string>

#include "levels/level_set.h"
#include "ui/dialogue.h"

namespace Editor {

constexpr int kMaxErrors = 20;
extern int numErrors;                         // messages of the last check
extern std::string errorMsg[kMaxErrors];      // entries 0 to numErrors - 1
extern std::shared_ptr<TDialogue> errDialogue;  // the check window, or null

// Runs the rules on a level as it stands (no trimming); the messages in
// rule order go into numErrors and errorMsg.
void CheckRules(const TLevel& lv);
// Trims the edit level into the top-left corner, then runs the rules on it.
int CheckLevel();
// Opens the check window with the last check's messages.
int CreateCheckDialogue();
int CloseCheckDialogue();
// Sub-state kCheckWindow, one tick.
int CheckWindowTick();

}  // namespace Editor
