#include "editor/set_details.h"

namespace Editor {

std::string setFilename, setTitle, setCreators;
const char* const kFilenameChars =
    "abcdefghijklmnopqrstuvwyxzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 &()_-";

std::string SafeSetFilename(const std::string& text) { return text; }
std::string DefaultSetFilename(const std::string& profileName) { return "Levels by " + profileName; }
int CreateCreateSetDialogue() { return 0; }
int CreateSetDetailsDialogue() { return 0; }
int CreateSet(const std::string& filename, const std::string& title, const std::string& creator) {
  return 0;
}
int CreatingSetTick() { return 0; }
int SetDetailsTick() { return 0; }

}  // namespace Editor
