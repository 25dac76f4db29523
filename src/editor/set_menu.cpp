#include "editor/set_menu.h"

namespace Editor {

int levelVersions[kSetMaxLevels] = {};
int editLevels = 0;

int InitEditorMenu() { return 0; }
std::string EditButtonLabel() { return "Edit level"; }
int NextLevel(int direction) { return 0; }
int GetVersions() { return 0; }
int Editable(int index) { return 0; }
int StoreVersions() { return 0; }
bool AllEditable() { return false; }
bool SetSaved() { return true; }
int SetMenuCommands() { return 0; }
void RunSetCommand(const std::string& command) {}

}  // namespace Editor
