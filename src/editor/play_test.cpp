#include "editor/play_test.h"

namespace Editor {

int StoreLevel() { return 0; }
int PlayTest() { return 0; }
int TestDone() { return 0; }
std::string TestResultText() { return ""; }
int EditBoxTick() { return 0; }
int LeavingEditScreenTick() { return 0; }

}  // namespace Editor
