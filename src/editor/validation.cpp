#include "editor/validation.h"

namespace Editor {

int numErrors = 0;
std::string errorMsg[kMaxErrors];
std::shared_ptr<TDialogue> errDialogue;

void CheckRules(const TLevel& lv) {}
int CheckLevel() { return 0; }
int CreateCheckDialogue() { return 0; }
int CloseCheckDialogue() { return 0; }
int CheckWindowTick() { return 0; }

}  // namespace Editor
