// Black-box harness: runs the real game executable as a separate process in
// a sandbox of its own and drives it from outside.
//
// A Sandbox is a fresh temporary folder (removed again, with everything in
// it, when the Sandbox goes) holding the game's HOME, XDG_DATA_HOME and
// XDG_DOCUMENTS_DIR, plus the display the game runs on: SDL's offscreen
// driver, or a private Xvfb server started for this sandbox alone (safe when
// tests run in parallel). A sandbox can launch the game several times, one
// after the other, so a test can run it, kill it and start it again on the
// same user folders.
//
//   bvtest::Sandbox box(bvtest::Sandbox::kXvfb);
//   ASSERT_TRUE(box.Ok()) << box.Error();
//   auto game = box.Launch({.args = {"My Set.BVXL"}});
//   ASSERT_TRUE(game->WaitForWindow(10000));
//   game->Key("Return");
//   ASSERT_TRUE(box.WaitForText(box.UserData() + "/DebugLog", "*** END LOG ***", 10000));
//   bvtest::Image shot = game->WindowScreenshot();
//   game->Key("Escape");
//   bvtest::ExitStatus st = game->WaitExit(10000);
//   EXPECT_TRUE(st.Exited(0)) << st.Describe() << game->Stderr();
//
// A GameCopy is a copy of the game, made to be damaged: the executable and
// its data folder copied beside it into a temporary folder of its own.
//
//   bvtest::GameCopy copy;
//   ASSERT_TRUE(copy.Ok()) << copy.Error();
//   ASSERT_TRUE(copy.Remove("Gfx/ktrLogoIntro.png"));
//   auto game = box.Launch({.exe = copy.Exe()});
//
// Xvfb tests start with BV_SKIP_WITHOUT_XVFB(); which skips the test when
// Xvfb, xdotool, xwd or xrandr is missing. Every timeout is in milliseconds.
// Nothing here throws; failures are reported by return values.
#pragma once
#include <sys/types.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "support/temp_dir.h"

namespace bvtest {

// Pixels of a screenshot, row by row from the top, 0xAARRGGBB with alpha 255.
struct Image {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> pixels;
  bool Empty() const { return pixels.empty(); }
  // 0 outside the image.
  uint32_t At(int x, int y) const;
  // The rectangle (x, y, w, h) clipped to the image.
  Image Crop(int x, int y, int w, int h) const;
};

// How a process ended.
struct ExitStatus {
  bool exited = false;    // ended by exit(); `code` holds the status
  int code = -1;
  int signal = 0;         // the signal that ended it, else 0
  bool timedOut = false;  // did not end in time and was killed by the harness
  bool Exited(int expected) const { return exited && code == expected; }
  std::string Describe() const;  // e.g. "exit status 0", "killed by signal 9"
};

// How much longer than usual a test should allow the game for what it waits
// on: BV_TEST_TIME_SCALE (a whole number from 1 to 20, default 1), which
// the sanitizer build's environment raises. Use it for the bounds of polls,
// never to lengthen a fixed sleep.
int TimeScale();
// ms times TimeScale().
int Scaled(int ms);

// True when Xvfb, xdotool, xwd and xrandr are all on the PATH.
bool XvfbAvailable();
#define BV_SKIP_WITHOUT_XVFB()                                                   \
  do {                                                                           \
    if (!::bvtest::XvfbAvailable()) GTEST_SKIP() << "Xvfb/xdotool/xwd/xrandr missing"; \
  } while (0)

// Runs a command (argv[0] looked up on the PATH) with extra environment
// variables, waits for it (killing it after the timeout) and gives its
// standard output; stderr is dropped. Used for the X tools, handy elsewhere.
ExitStatus RunCommand(const std::vector<std::string>& argv,
                      const std::vector<std::pair<std::string, std::string>>& env = {},
                      std::string* output = nullptr, int timeoutMs = 10000);

// Reads a whole file; empty when missing.
std::string ReadText(const std::string& path);
// Waits until `path` exists (as anything); false after the timeout.
bool WaitForFile(const std::string& path, int timeoutMs);
// Waits until the file at `path` contains `text`; false after the timeout.
bool WaitForText(const std::string& path, const std::string& text, int timeoutMs);

// A private Xvfb server: `Xvfb -displayfd <fd> -noreset -screen 0
// 1920x1200x24`, its display number read from the pipe. Start() also adds
// 60 Hz modes 1024x768, 1280x720, 1280x800, 1920x1080 and 1920x1200 with
// xrandr where the server allows. Stopped (SIGTERM, then SIGKILL) on
// destruction.
class XServer {
 public:
  XServer() = default;
  ~XServer();
  XServer(const XServer&) = delete;
  XServer& operator=(const XServer&) = delete;

  bool Start(int timeoutMs = 10000);
  // The screen's size and depth ("1920x1200x24" unless set before Start).
  void SetScreen(const std::string& geometry) { screen_ = geometry; }
  void Stop();
  bool Running() const { return pid_ > 0; }
  // ":N" once started.
  const std::string& Display() const { return display_; }
  // Runs `xdotool args...` on this display; its output in *output.
  bool Xdotool(const std::vector<std::string>& args, std::string* output = nullptr);
  // The whole screen (xwd -root), empty on failure.
  Image Screenshot();
  // Output of `xrandr` (the mode list), empty on failure.
  std::string Modes();

 private:
  pid_t pid_ = -1;
  std::string display_;
  std::string screen_ = "1920x1200x24";
};

// A copy of the game in a fresh temporary folder, removed with everything in
// it when the object goes: the executable as Root()/brimvale and, beside it,
// the whole of brimvale.app (the data folder and all) copied file by file,
// symbolic links followed. Nothing in the copy refers back to the real data
// folder, so a test may delete or rewrite any file of it.
class GameCopy {
 public:
  // `exe` is the game to copy (its brimvale.app lies beside it); default $BV_EXE.
  explicit GameCopy(const std::string& exe = "");
  GameCopy(const GameCopy&) = delete;
  GameCopy& operator=(const GameCopy&) = delete;

  // False when the copy could not be made; Error() says why.
  bool Ok() const { return error_.empty(); }
  const std::string& Error() const { return error_; }

  const std::string& Root() const { return root_; }
  const std::string& Exe() const { return exe_; }  // Root()/brimvale
  // Root()/brimvale.app/Contents/Resources/Data/, ending in "/".
  const std::string& Data() const { return data_; }

  // Deletes a file of the copy's data folder, `name` relative to Data()
  // ("Gfx/tileData.ini"); false when it was not there. Names that are
  // absolute or climb out with ".." are refused.
  bool Remove(const std::string& name);
  // Creates or replaces a file of the copy's data folder; false on failure
  // and for the names Remove refuses.
  bool Write(const std::string& name, const std::string& bytes);

 private:
  std::string error_;
  std::string root_, exe_, data_;
  std::unique_ptr<TempDir> dir_;
};

struct LaunchOptions {
  std::vector<std::string> args;  // arguments after argv[0]
  // Extra variables; they override the sandbox's own (HOME, USER, ...).
  std::vector<std::pair<std::string, std::string>> env;
  std::vector<std::string> unsetEnv;  // variables removed from the environment
  std::string exe;                    // the program; default $BV_EXE
  std::string workDir;                // current folder; default the sandbox root
};

class GameProcess;

class Sandbox {
 public:
  enum DisplayKind { kOffscreen, kXvfb };
  // `user` becomes USER (and LOGNAME) of every launch; `screen` the private
  // X server's size and depth (XServer::SetScreen), empty for its default.
  explicit Sandbox(DisplayKind display = kOffscreen, const std::string& user = "tester",
                   const std::string& screen = "");
  ~Sandbox();
  Sandbox(const Sandbox&) = delete;
  Sandbox& operator=(const Sandbox&) = delete;

  // False when the folders or the X server could not be set up; Error() says why.
  bool Ok() const { return error_.empty(); }
  const std::string& Error() const { return error_; }

  const std::string& Root() const { return root_; }      // the temporary folder
  const std::string& Home() const { return home_; }      // HOME = Root()/home
  const std::string& DataHome() const { return data_; }  // XDG_DATA_HOME = Home()/.local/share
  const std::string& Documents() const { return docs_; } // XDG_DOCUMENTS_DIR = Home()/Documents
  // The game's user-data folder: DataHome()/KTR Software/Brimvale XL.
  std::string UserData() const { return data_ + "/KTR Software/Brimvale XL"; }
  const std::string& User() const { return user_; }
  void SetUser(const std::string& user) { user_ = user; }
  DisplayKind Kind() const { return kind_; }
  XServer* X() { return kind_ == kXvfb ? &x_ : nullptr; }

  // Starts the program; null when it cannot be started (no BV_EXE, no X).
  // Its stdout and stderr go to files in Root().
  std::unique_ptr<GameProcess> Launch(const LaunchOptions& options = {});

  bool WaitForFile(const std::string& path, int timeoutMs) const {
    return bvtest::WaitForFile(path, timeoutMs);
  }
  bool WaitForText(const std::string& path, const std::string& text, int timeoutMs) const {
    return bvtest::WaitForText(path, text, timeoutMs);
  }

 private:
  DisplayKind kind_;
  std::string user_;
  std::string error_;
  std::string root_, home_, data_, docs_;
  std::unique_ptr<TempDir> dir_;
  XServer x_;
  int launches_ = 0;
};

// One run of the program. Destroying it kills the process if it still runs.
// It refers to its Sandbox's X server: destroy it before the Sandbox.
class GameProcess {
 public:
  ~GameProcess();
  GameProcess(const GameProcess&) = delete;
  GameProcess& operator=(const GameProcess&) = delete;

  pid_t Pid() const { return pid_; }
  bool Running();
  // Waits for the end; after the timeout the process is killed (SIGKILL)
  // and the status has timedOut set. Later calls return the same status.
  ExitStatus WaitExit(int timeoutMs);
  // SIGKILL now (a simulated crash) and reap it; returns the status.
  ExitStatus Kill();

  std::string Stdout() const;  // everything written so far
  std::string Stderr() const;
  // Waits for `text` on stdout or stderr.
  bool WaitForOutput(const std::string& text, int timeoutMs) const;

  // --- Xvfb only (false / empty on the offscreen driver) ---
  // Waits for a visible window of the process (found by its _NET_WM_PID,
  // which SDL sets) and gives it the focus. Call it again after the game
  // reopens its screen: the window is then a new one.
  bool WaitForWindow(int timeoutMs);
  // The window id found by WaitForWindow, 0 before.
  unsigned long Window() const { return window_; }
  // Window position on the screen and size; false when unknown.
  bool WindowGeometry(int* x, int* y, int* w, int* h);
  // X key names (keysyms): "Return", "Escape", "Left", "a", "F1", "ctrl+s".
  bool Key(const std::string& keys);
  bool KeyDown(const std::string& key);
  bool KeyUp(const std::string& key);
  bool Type(const std::string& text);
  // Pointer to window coordinates (screen coordinates before a window is known).
  bool MoveMouse(int x, int y);
  // Buttons: 1 left, 2 middle, 3 right, 4/5 wheel.
  bool Click(int button);
  bool ClickAt(int x, int y, int button = 1);
  bool MouseDown(int button);
  bool MouseUp(int button);
  Image Screenshot();        // the whole screen
  Image WindowScreenshot();  // the window's area of the screen

 private:
  friend class Sandbox;
  GameProcess() = default;
  ExitStatus Reap(bool block);

  pid_t pid_ = -1;
  std::optional<ExitStatus> status_;
  std::string stdoutPath_, stderrPath_;
  XServer* x_ = nullptr;
  unsigned long window_ = 0;
};

}  // namespace bvtest
