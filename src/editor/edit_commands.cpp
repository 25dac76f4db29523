#include "editor/edit_commands.h"

namespace Editor {

int showDest = 3;
int showCursor = 1;

int EditScreenCommands() { return 0; }
bool EditScreenBusy() { return false; }

}  // namespace Editor
