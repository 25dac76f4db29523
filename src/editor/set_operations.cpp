#include "editor/set_operations.h"

namespace Editor {

int SaveSet() { return 0; }
int SortLevels() { return 0; }
int DeleteLevel(int index) { return 0; }
bool DeleteSetFile() { return false; }
std::string ExportPathText(const std::string& path) { return path; }
int SetOperationTick() { return 0; }

}  // namespace Editor
