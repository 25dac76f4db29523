// Application and system services: title, arguments, paths of the program,
// message boxes, window-system events and ending the program.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// The game's own entry, defined by the start-up code. The platform's real
// main() collects the arguments, makes the folder that holds the executable
// the working directory and then calls it. It never returns.
[[noreturn]] void GameMain();

void SetAppTitle(const std::string& title);
const std::string& AppTitle();

// Element 0 is the executable's own path (from /proc/self/exe), the
// command-line arguments follow.
const std::vector<std::string>& AppArgs();
void SetAppArgs(std::vector<std::string> args);  // used by the entry and by tests

// Absolute path of the executable, read from /proc/self/exe.
std::string AppFile();
// Folder that holds the executable, without a trailing "/".
std::string AppDir();

// Modal message box with an OK button, titled with AppTitle(). Where no box
// can be shown the text goes to the error output.
void Notify(const std::string& text);

// Lets the window system deliver pending events (input, focus, close).
void PollSystem();

// True while the application is in the background (the window lost focus).
bool AppSuspended();
// True once the user asked to quit: the window's close request, or Ctrl+Q
// (standing for Command-Q). Reading it does not clear it.
bool AppTerminate();
void ClearAppTerminate();

// From the call on, a termination signal of the system (SIGTERM, SIGHUP,
// as at logout or shutdown) no longer ends the program at once: it is noted
// for the game, which then runs its own exit.
void WatchTerminationSignals();
// True once such a signal has arrived.
bool TerminationSignalled();

// Bytes of heap memory in use.
int64_t MemoryInUse();
// Gives the heap's free memory back to the system: worth it once after
// work that allocated and freed much, on several threads.
void ReleaseFreeMemory();

// Ends the program: closes the screen and the audio device and exits.
[[noreturn]] void EndProgram(int status);

}  // namespace platform
