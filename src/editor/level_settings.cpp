#include "editor/level_settings.h"

std::shared_ptr<TDialogue> editDialogue;

namespace Editor {

int CreateDetailsDialogue() { return 0; }
int LevelSettingsTick() { return 0; }
std::string TimeText(int) { return ""; }
int ParseTime(const std::string&) { return 0; }

}  // namespace Editor
