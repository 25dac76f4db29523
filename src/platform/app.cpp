// Application services: title, arguments, the executable's path, message
// boxes, the window system's requests and ending the program.
#include "platform/app.h"

#include <SDL.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/audio.h"
#include "platform/event_state.h"
#include "platform/sdl_internal.h"

namespace platform {

namespace {

// A static inside the function is built on first use, so the title works even from another file's
// static initialiser.
std::string& Title() {
  static std::string title;
  return title;
}

std::vector<std::string>& Args() {
  static std::vector<std::string> args;
  return args;
}

// A message box needs a window system to draw on. Headless drivers have
// none, and SDL would otherwise try X11 behind their back.
bool CanShowMessageBox() {
  const char* driver = SDL_GetCurrentVideoDriver();
  // Until SDL's video is running it names no driver, so the environment's choice is consulted
  // instead.
  if (!driver) driver = std::getenv("SDL_VIDEODRIVER");
  if (driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0 ||
                 std::strcmp(driver, "evdev") == 0))
    return false;
  const char* x11 = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  // A variable that is set but empty counts as no display.
  return (x11 && *x11) || (wayland && *wayland);
}

}  // namespace

void SetAppTitle(const std::string& title) {
  Title() = title;
  // Without a window the title is only stored, which is still enough for Notify.
  if (SDL_Window* window = internal::Window()) SDL_SetWindowTitle(window, title.c_str());
}

const std::string& AppTitle() { return Title(); }

const std::vector<std::string>& AppArgs() { return Args(); }

void SetAppArgs(std::vector<std::string> args) { Args() = std::move(args); }

std::string AppFile() {
  std::string path(4096, '\0');
  const ssize_t n = ::readlink("/proc/self/exe", path.data(), path.size());
  // readlink cuts a long path without an error, so a result that fills all 4096 bytes is treated
  // as cut, and the first argument stands in for it.
  if (n <= 0 || size_t(n) >= path.size()) return Args().empty() ? std::string() : Args()[0];
  path.resize(size_t(n));
  return path;
}

std::string AppDir() {
  const std::string file = AppFile();
  const size_t slash = file.rfind('/');
  if (slash == std::string::npos) return ".";
  // "/run" gives "/" rather than an empty string; "/opt/game/run" gives "/opt/game".
  if (slash == 0) return "/";
  return file.substr(0, slash);
}

void Notify(const std::string& text) {
  internal::EnsureVideo();
  // SDL returns 0 when the box was shown; any other result falls through to the error output.
  if (CanShowMessageBox() &&
      SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, Title().c_str(), text.c_str(),
                               internal::Window()) == 0)
    return;
  std::fprintf(stderr, "%s: %s\n", Title().c_str(), text.c_str());
  std::fflush(stderr);
}

void PollSystem() { internal::ProcessEvents(); }

bool AppSuspended() {
  // Pending events are handled first, so the flag reflects what has just arrived.
  internal::ProcessEvents();
  return internal::Events().suspended;
}

bool AppTerminate() {
  internal::ProcessEvents();
  return internal::Events().terminate;
}

void ClearAppTerminate() { internal::Events().terminate = false; }

void EndProgram(int status) {
  // Audio goes before SDL_Quit, since CloseAudio still needs SDL to wait for a running callback.
  // std::exit then runs static destructors, but not those of locals in the calling functions.
  CloseAudio();
  internal::ReleaseVideo();
  SDL_Quit();
  std::fflush(stdout);
  std::fflush(stderr);
  std::exit(status);
}

}  // namespace platform
