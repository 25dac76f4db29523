// Creating a level set and viewing or changing its details.
#pragma once
#include <string>

namespace Editor {

// The create dialogue's working values.
extern std::string setFilename, setTitle, setCreators;

// The characters a level-set file name may hold.
extern const char* const kFilenameChars;
constexpr int kSetTextChars = 29;  // longest file name, title or creator typed

// A text reduced to a file name the "F" box could have given: characters
// outside kFilenameChars dropped, blanks trimmed, at most 29 characters;
// "" when nothing usable is left (empty or starting with ".").
std::string SafeSetFilename(const std::string& text);
// The new set's default file name for a profile name; never "".
std::string DefaultSetFilename(const std::string& profileName);

// Opens the create dialogue with the defaults.
int CreateCreateSetDialogue();
// Opens the details dialogue for the current set.
int CreateSetDetailsDialogue();
// Makes a new, empty set current (unsaved) and selects no level.
int CreateSet(const std::string& filename, const std::string& title, const std::string& creator);
// Sub-state kCreatingSet, one tick.
int CreatingSetTick();
// Sub-state kSetDetails, one tick.
int SetDetailsTick();

}  // namespace Editor
