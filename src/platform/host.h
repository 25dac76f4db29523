// What the program learns from the system it runs on, and tells it, without
// a window: environment variables, the user's folders and login name, and
// the error output.
#pragma once
#include <optional>
#include <string>

namespace platform {

// The value of an environment variable; nullopt when it is not set.
std::optional<std::string> EnvironmentValue(const std::string& name);

// User folders, without a trailing "/": the application-support folder
// ($XDG_DATA_HOME, default ~/.local/share) and the documents folder
// ($XDG_DOCUMENTS_DIR, default ~/Documents); a variable that is empty or not
// an absolute path counts as unset. The login name from USER, or "".
std::string AppSupportFolder();
std::string DocumentsFolder();
std::string LoginName();

// Writes the line and a line feed to the error output at once.
void WriteErrorLine(const std::string& line);

}  // namespace platform
