// The commands of the editor's level-set menu: its buttons and keys and
// each command's guards.
#pragma once
#include <string>

namespace Editor {

// One tick of the live menu: a click or a key, then the command.
int SetMenuCommands();
// Runs one menu command by its id.
void RunSetCommand(const std::string& command);

}  // namespace Editor
