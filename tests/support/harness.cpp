/*
 * Starts programs as child processes, waits for them against a deadline and reads what they leave
 * in pipes, files and on a private X display. A launch builds its environment with BuildEnv, forks
 * in Spawn and ends as an ExitStatus through WaitOrKill or Reap. XServer runs the X tools through
 * RunCommand, and a Sandbox lends its XServer to its GameProcess by plain pointer. Once a child is
 * reaped its pid may belong to another process, so XServer forgets the pid and GameProcess keeps
 * the status, which stops further signals and waits.
 */
#include "support/harness.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <thread>

#include "support/temp_dir.h"

extern char** environ;

namespace bvtest {
namespace {

using Clock = std::chrono::steady_clock;
using Env = std::vector<std::pair<std::string, std::string>>;

// A negative timeout counts as 0, which still lets the wait loops check once before they give up.
// The steady clock keeps a change of the system time from stretching or cutting a wait.
Clock::time_point Deadline(int timeoutMs) {
  return Clock::now() + std::chrono::milliseconds(timeoutMs < 0 ? 0 : timeoutMs);
}

void Pause() { std::this_thread::sleep_for(std::chrono::milliseconds(10)); }

bool OnPath(const std::string& name) {
  const char* path = std::getenv("PATH");
  const std::string dirs = path ? path : "/usr/bin:/bin";
  // The <= lets an empty last entry be tried too: for "/bin:" the second round starts at 5, the
  // length, and looks for "./name"; start then becomes 6 and the loop ends.
  for (size_t start = 0; start <= dirs.size();) {
    size_t colon = dirs.find(':', start);
    if (colon == std::string::npos) colon = dirs.size();
    // An empty entry stands for the current folder.
    const std::string file =
        colon == start ? "./" + name : dirs.substr(start, colon - start) + "/" + name;
    if (::access(file.c_str(), X_OK) == 0) return true;
    start = colon + 1;
  }
  return false;
}

// This process's environment with `set` applied and `unset` removed, as
// "NAME=value" strings.
std::vector<std::string> BuildEnv(const Env& set, const std::vector<std::string>& unset) {
  std::vector<std::string> out;
  // Inherited entries named in either list are dropped, so a variable in `set` replaces the old
  // one instead of standing beside it: HOME=/a with HOME set to /b leaves just HOME=/b.
  auto overridden = [&](const std::string& entry) {
    std::string name = entry.substr(0, entry.find('='));
    for (const auto& [k, v] : set)
      if (k == name) return true;
    for (const std::string& u : unset)
      if (u == name) return true;
    return false;
  };
  for (char** e = environ; e && *e; e++)
    if (!overridden(*e)) out.emplace_back(*e);
  for (const auto& [k, v] : set) {
    bool removed = false;
    // A name in both lists is left out, so `unset` wins over `set`.
    for (const std::string& u : unset) removed = removed || u == k;
    if (!removed) out.push_back(k + "=" + v);
  }
  return out;
}

// The pointers lead into the strings' own buffers: `strings` must outlive the result and stay
// unchanged while it is in use. The closing null is the end mark exec needs.
std::vector<char*> CStrings(std::vector<std::string>& strings) {
  std::vector<char*> out;
  for (std::string& s : strings) out.push_back(s.data());
  out.push_back(nullptr);
  return out;
}

// What Spawn needs for one child. The descriptors are only borrowed: Spawn leaves them open in the
// parent, and the caller closes its own copies afterwards.
struct SpawnSpec {
  std::vector<std::string> argv;
  std::vector<std::string> env;
  std::string workDir;
  int stdoutFd = -1;  // -1: /dev/null
  int stderrFd = -1;
  int passFd = -1;  // handed to the child as descriptor 3
};

// Forks and executes; -1 when the fork fails. An exec failure ends the
// child with status 127.
pid_t Spawn(SpawnSpec spec) {
  // Both arrays are built before the fork, because allocating in the child could hang on a heap
  // lock that another thread held at that moment.
  std::vector<char*> argv = CStrings(spec.argv);
  std::vector<char*> envp = CStrings(spec.env);
  pid_t parent = ::getpid();
  pid_t pid = ::fork();
  if (pid != 0) return pid;
  // Child: only async-signal-safe calls from here on.
  ::prctl(PR_SET_PDEATHSIG, SIGKILL);  // never outlive the test program
  // If the parent died before prctl took effect, the death signal would not come any more. The
  // child then has a new parent, which this comparison with the pid taken before the fork shows.
  if (::getppid() != parent) ::_exit(127);
  int null = ::open("/dev/null", O_RDWR);
  ::dup2(null, 0);
  ::dup2(spec.stdoutFd >= 0 ? spec.stdoutFd : null, 1);
  ::dup2(spec.stderrFd >= 0 ? spec.stderrFd : null, 2);
  // dup2 gives the copy no close-on-exec flag, so a pipe opened with O_CLOEXEC survives the exec
  // as descriptor 3. When it already is 3, dup2 would change nothing, and the flag has to be
  // cleared by hand.
  if (spec.passFd >= 0) {
    if (spec.passFd == 3)
      ::fcntl(3, F_SETFD, 0);
    else
      ::dup2(spec.passFd, 3);
  }
  // The folder changes before the exec, so a relative program path with a slash in it is resolved
  // from workDir and not from the test's own folder.
  if (!spec.workDir.empty() && ::chdir(spec.workDir.c_str()) != 0) ::_exit(127);
  ::signal(SIGPIPE, SIG_DFL);
  ::execvpe(argv[0], argv.data(), envp.data());
  ::_exit(127);
}

// Splits a raw wait status: 256 becomes exit code 1, and 9 becomes signal 9. Anything else keeps
// the defaults, which Describe calls "no status".
ExitStatus FromWaitStatus(int status) {
  ExitStatus st;
  if (WIFEXITED(status)) {
    st.exited = true;
    st.code = WEXITSTATUS(status);
  } else if (WIFSIGNALED(status)) {
    st.signal = WTERMSIG(status);
  }
  return st;
}

// Waits for `pid` until the deadline, then kills it.
ExitStatus WaitOrKill(pid_t pid, Clock::time_point deadline) {
  int status = 0;
  for (;;) {
    // The child is asked before the clock is read, so one that has already ended gives its real
    // status even when the deadline has passed.
    pid_t r = ::waitpid(pid, &status, WNOHANG);
    if (r == pid) return FromWaitStatus(status);
    // Any other error, such as no such child, cannot get better by waiting, so an empty status is
    // returned.
    if (r < 0 && errno != EINTR) return ExitStatus{};
    if (Clock::now() >= deadline) break;
    Pause();
  }
  ::kill(pid, SIGKILL);
  // SIGKILL cannot be caught or ignored, so this blocking wait collects the child and leaves no
  // zombie; it is repeated only when a signal interrupts it.
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  ExitStatus st = FromWaitStatus(status);
  // A child that ended by itself just before the kill keeps its own exit code here and is still
  // marked as timed out.
  st.timedOut = true;
  return st;
}

// Reads four bytes, high byte first; the caller makes sure that at + 3 lies inside `b`. The step
// through uint8_t stops a negative char from filling the upper bits with ones.
uint32_t Big32(const std::string& b, size_t at) {
  return uint32_t(uint8_t(b[at])) << 24 | uint32_t(uint8_t(b[at + 1])) << 16 |
         uint32_t(uint8_t(b[at + 2])) << 8 | uint32_t(uint8_t(b[at + 3]));
}

// Takes one colour out of a pixel and stretches it to 0..255; the mask's bits must be adjacent.
// With mask 0xf800 the shift is 11 and max is 31, so a stored 31 gives 255 and 16 gives 16 * 255 /
// 31 = 131. A zero mask leaves early because counting its trailing zeros is undefined.
uint32_t Channel(uint32_t pixel, uint32_t mask) {
  if (mask == 0) return 0;
  int shift = __builtin_ctz(mask);
  int bits = __builtin_popcount(mask);
  uint32_t v = (pixel & mask) >> shift;
  uint32_t max = bits >= 32 ? 0xffffffffu : (1u << bits) - 1;
  return bits == 8 ? v : static_cast<uint32_t>(uint64_t(v) * 255 / max);
}

// Decodes an X window dump (true-colour ZPixmap, 16, 24 or 32 bits per pixel).
Image ParseXwd(const std::string& b) {
  Image img;
  // The last header field used lies at 76 to 79, so 100 bytes cover all the reads below. Every
  // rejected dump comes back as an empty image.
  if (b.size() < 100) return img;
  uint32_t headerSize = Big32(b, 0), version = Big32(b, 4), format = Big32(b, 8);
  uint32_t width = Big32(b, 16), height = Big32(b, 20), byteOrder = Big32(b, 28);
  uint32_t bpp = Big32(b, 44), stride = Big32(b, 48);
  uint32_t rmask = Big32(b, 56), gmask = Big32(b, 60), bmask = Big32(b, 64);
  uint32_t ncolors = Big32(b, 76);
  if (version != 7 || format != 2 || (bpp != 16 && bpp != 24 && bpp != 32)) return img;
  if (width == 0 || height == 0 || width > 16384 || height > 16384 || ncolors > 65536) return img;
  // The pixels follow the header and a colour table of 12 bytes an entry. The sums are done in 64
  // bits, so large header values cannot wrap round and slip past the size check.
  uint64_t offset = uint64_t(headerSize) + uint64_t(ncolors) * 12;
  uint32_t bytes = bpp / 8;
  // A row may be padded beyond its pixels, but a shorter one would make the loop read into the
  // next row.
  if (uint64_t(stride) < uint64_t(width) * bytes) return img;
  if (offset + uint64_t(stride) * height > b.size()) return img;
  img.width = static_cast<int>(width);
  img.height = static_cast<int>(height);
  img.pixels.resize(size_t(width) * height);
  for (uint32_t y = 0; y < height; y++) {
    const uint8_t* row = reinterpret_cast<const uint8_t*>(b.data() + offset + uint64_t(stride) * y);
    for (uint32_t x = 0; x < width; x++) {
      const uint8_t* p = row + x * bytes;
      uint32_t v = 0;
      // Byte order 0 puts the low byte first: the bytes 34 12 (hex) give 0x1234, while any other
      // order gives 0x3412.
      for (uint32_t i = 0; i < bytes; i++)
        v |= uint32_t(p[i]) << (8 * (byteOrder == 0 ? i : bytes - 1 - i));
      img.pixels[size_t(y) * width + x] = 0xff000000u | Channel(v, rmask) << 16 |
                                          Channel(v, gmask) << 8 | Channel(v, bmask);
    }
  }
  return img;
}

// A mode for `xrandr --newmode`: the pixel clock in MHz, four horizontal and four vertical
// numbers, then the sync flags. The refresh rate is the clock over both totals: 63.50 MHz / (1328
// * 798) is about 59.9 Hz.
struct ModeLine {
  const char* name;
  const char* timing;
};
// CVT timings at 60 Hz.
const ModeLine kModes[] = {
    {"1024x768_60.00", "63.50 1024 1072 1176 1328 768 771 775 798 -hsync +vsync"},
    {"1280x720_60.00", "74.50 1280 1344 1472 1664 720 723 728 748 -hsync +vsync"},
    {"1280x800_60.00", "83.50 1280 1352 1480 1680 800 803 809 831 -hsync +vsync"},
    {"1920x1080_60.00", "173.00 1920 2048 2248 2576 1080 1083 1088 1120 -hsync +vsync"},
    {"1920x1200_60.00", "193.25 1920 2056 2256 2592 1200 1203 1209 1245 -hsync +vsync"},
};

}  // namespace

uint32_t Image::At(int x, int y) const {
  // ParseXwd gives its pixels alpha 255, so in a screenshot 0 can only mean a point outside, not
  // black.
  if (x < 0 || y < 0 || x >= width || y >= height) return 0;
  return pixels[size_t(y) * width + x];
}

Image Image::Crop(int x, int y, int w, int h) const {
  Image out;
  // Clipping moves the origin: on a 100 x 100 image Crop(-10, 5, 30, 20) covers columns 0 to 19
  // and rows 5 to 24, so the result is 20 x 20 and its left edge is column 0, not -10.
  int x0 = std::max(x, 0), y0 = std::max(y, 0);
  int x1 = std::min(x + w, width), y1 = std::min(y + h, height);
  if (x1 <= x0 || y1 <= y0) return out;
  out.width = x1 - x0;
  out.height = y1 - y0;
  out.pixels.reserve(size_t(out.width) * out.height);
  for (int yy = y0; yy < y1; yy++)
    for (int xx = x0; xx < x1; xx++) out.pixels.push_back(At(xx, yy));
  return out;
}

std::string ExitStatus::Describe() const {
  std::string s;
  if (exited)
    s = "exit status " + std::to_string(code);
  else if (signal)
    s = "killed by signal " + std::to_string(signal);
  else
    s = "no status";
  if (timedOut) s += " (timed out)";
  return s;
}

int TimeScale() {
  // Read once and kept, so changing the variable later in the same process has no effect. Text
  // that is no number gives 0 and becomes 1, and 50 becomes 20.
  static const int scale = [] {
    const char* v = std::getenv("BV_TEST_TIME_SCALE");
    const int n = v ? std::atoi(v) : 1;
    return n < 1 ? 1 : n > 20 ? 20 : n;
  }();
  return scale;
}

int Scaled(int ms) { return ms * TimeScale(); }

bool XvfbAvailable() {
  return OnPath("Xvfb") && OnPath("xdotool") && OnPath("xwd") && OnPath("xrandr");
}

ExitStatus RunCommand(const std::vector<std::string>& argv, const Env& env, std::string* output,
                      int timeoutMs) {
  // Cleared before anything can fail, so the caller does not mistake old text for this command's
  // output.
  if (output) output->clear();
  if (argv.empty()) return ExitStatus{};
  int fds[2];
  if (::pipe2(fds, O_CLOEXEC) != 0) return ExitStatus{};
  SpawnSpec spec;
  spec.argv = argv;
  spec.env = BuildEnv(env, {});
  spec.stdoutFd = fds[1];
  // Right after the fork the parent has to close its write end; while that stayed open, the loop
  // below would see no end of file and would run until the deadline.
  pid_t pid = Spawn(spec);
  ::close(fds[1]);
  if (pid < 0) {
    ::close(fds[0]);
    return ExitStatus{};
  }
  // Drain the output until it closes or the time is up.
  Clock::time_point deadline = Deadline(timeoutMs);
  char buffer[65536];
  for (;;) {
    // Worked out anew each round, so a command that keeps printing cannot push its deadline back.
    int left = static_cast<int>(
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count());
    if (left <= 0) break;
    struct pollfd p = {fds[0], POLLIN, 0};
    int r = ::poll(&p, 1, left);
    if (r < 0 && errno == EINTR) continue;
    if (r <= 0) break;
    ssize_t n = ::read(fds[0], buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    // The pipe is emptied even when nobody wants the output, since a full pipe would block the
    // command.
    if (output) output->append(buffer, static_cast<size_t>(n));
  }
  ::close(fds[0]);
  // The same deadline goes on: a command that closed its output early has the remaining time to
  // end, and one that used it all up gets a last check and is killed.
  return WaitOrKill(pid, deadline);
}

std::string ReadText(const std::string& path) { return ReadFileBytes(path); }

bool WaitForFile(const std::string& path, int timeoutMs) {
  Clock::time_point deadline = Deadline(timeoutMs);
  struct stat st;
  for (;;) {
    // lstat does not follow links, so a symbolic link counts even when its target is missing.
    if (::lstat(path.c_str(), &st) == 0) return true;
    if (Clock::now() >= deadline) return false;
    Pause();
  }
}

bool WaitForText(const std::string& path, const std::string& text, int timeoutMs) {
  Clock::time_point deadline = Deadline(timeoutMs);
  for (;;) {
    // The whole file is read again each round, so text that arrives in several writes is still
    // found.
    if (ReadFileBytes(path).find(text) != std::string::npos) return true;
    if (Clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

// ---- XServer ----

XServer::~XServer() { Stop(); }

bool XServer::Start(int timeoutMs) {
  if (pid_ > 0) return true;
  int fds[2];
  if (::pipe2(fds, O_CLOEXEC) != 0) return false;
  SpawnSpec spec;
  // The 3 after -displayfd is the descriptor on which Spawn places passFd. The server picks a free
  // display number itself, so servers running side by side do not clash.
  spec.argv = {"Xvfb", "-displayfd", "3", "-noreset", "-nolisten", "tcp", "-screen", "0", screen_};
  spec.env = BuildEnv({}, {"DISPLAY"});
  spec.passFd = fds[1];
  pid_ = Spawn(spec);
  ::close(fds[1]);
  if (pid_ < 0) {
    ::close(fds[0]);
    return false;
  }
  // Xvfb writes the display number and a newline once it accepts clients.
  std::string number;
  Clock::time_point deadline = Deadline(timeoutMs);
  bool done = false;
  while (!done) {
    int left = static_cast<int>(
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count());
    if (left <= 0) break;
    struct pollfd p = {fds[0], POLLIN, 0};
    int r = ::poll(&p, 1, left);
    if (r < 0 && errno == EINTR) continue;
    if (r <= 0) break;
    char c;
    ssize_t n = ::read(fds[0], &c, 1);
    if (n < 0 && errno == EINTR) continue;
    // End of file here means the server went away without reporting, so the wait ends at once
    // instead of using up the timeout.
    if (n <= 0) break;
    if (c == '\n')
      done = true;
    else
      number.push_back(c);
  }
  ::close(fds[0]);
  // Only a complete line of digits counts: "99" and a newline become ":99". Otherwise Stop() ends
  // and reaps the server, so no process stays behind and Start can be tried again.
  if (!done || number.empty() || number.find_first_not_of("0123456789") != std::string::npos) {
    Stop();
    return false;
  }
  display_ = ":" + number;

  // Extra modes for full-screen tests; an output that refuses them is fine.
  std::string list = Modes();
  std::string output = "screen";
  std::istringstream lines(list);
  std::string line;
  while (std::getline(lines, line)) {
    // The output's name is what stands before " connected", as in "screen connected
    // 1920x1200+0+0". The leading space keeps "disconnected" from matching.
    size_t at = line.find(" connected");
    if (at != std::string::npos && at > 0) {
      output = line.substr(0, at);
      break;
    }
  }
  Env env = {{"DISPLAY", display_}};
  for (const ModeLine& m : kModes) {
    std::vector<std::string> args = {"xrandr", "--newmode", m.name};
    std::istringstream timing(m.timing);
    std::string word;
    while (timing >> word) args.push_back(word);
    RunCommand(args, env);
    RunCommand({"xrandr", "--addmode", output, m.name}, env);
  }
  return true;
}

void XServer::Stop() {
  if (pid_ <= 0) return;
  ::kill(pid_, SIGTERM);
  // The server has three seconds to obey SIGTERM before WaitOrKill uses SIGKILL. Clearing pid_
  // afterwards makes a second Stop, such as the destructor's, do nothing.
  WaitOrKill(pid_, Deadline(3000));
  pid_ = -1;
  display_.clear();
}

bool XServer::Xdotool(const std::vector<std::string>& args, std::string* output) {
  if (pid_ <= 0) return false;
  std::vector<std::string> argv = {"xdotool"};
  argv.insert(argv.end(), args.begin(), args.end());
  return RunCommand(argv, {{"DISPLAY", display_}}, output).Exited(0);
}

Image XServer::Screenshot() {
  if (pid_ <= 0) return Image{};
  std::string dump;
  if (!RunCommand({"xwd", "-root", "-silent"}, {{"DISPLAY", display_}}, &dump).Exited(0))
    return Image{};
  return ParseXwd(dump);
}

std::string XServer::Modes() {
  if (pid_ <= 0) return std::string();
  std::string out;
  if (!RunCommand({"xrandr"}, {{"DISPLAY", display_}}, &out).Exited(0)) return std::string();
  return out;
}

// ---- GameCopy ----

namespace {

// A path inside `folder` for a name relative to it; empty for names that
// are absolute or lead out of it.
std::string Inside(const std::string& folder, const std::string& name) {
  // Normalising first judges where the name really leads: "Gfx/../a.ini" becomes "a.ini" and is
  // accepted, "Gfx/../../a.ini" becomes "../a.ini" and is refused. Only the text is looked at, and
  // `folder` must end in "/" because the two are simply joined.
  const std::filesystem::path rel = std::filesystem::path(name).lexically_normal();
  if (name.empty() || rel.is_absolute() || rel.empty() || *rel.begin() == "..") return "";
  return folder + rel.string();
}

}  // namespace

GameCopy::GameCopy(const std::string& exe) {
  namespace fs = std::filesystem;
  std::string from = exe;
  if (from.empty()) {
    const char* e = std::getenv("BV_EXE");
    from = e ? e : "";
  }
  // A non-empty error_ is what makes Ok() false, so each failing step sets it and returns before
  // the next one builds on it.
  if (from.empty()) {
    error_ = "no game to copy: BV_EXE is not set";
    return;
  }
  const fs::path app = fs::path(from).parent_path() / "brimvale.app";
  std::error_code ec;
  if (!fs::is_regular_file(from, ec)) {
    error_ = "no game at " + from;
    return;
  }
  if (!fs::is_directory(app, ec)) {
    error_ = "no brimvale.app beside " + from;
    return;
  }
  try {
    dir_ = std::make_unique<TempDir>("bvcopy");
  } catch (const std::exception& e) {
    error_ = e.what();
    return;
  }
  root_ = dir_->Path();
  exe_ = root_ + "/brimvale";
  data_ = root_ + "/brimvale.app/Contents/Resources/Data/";
  if (!fs::copy_file(from, exe_, ec)) {
    error_ = "cannot copy " + from + ": " + ec.message();
    return;
  }
  fs::copy(app, root_ + "/brimvale.app", fs::copy_options::recursive, ec);
  if (ec) error_ = "cannot copy " + app.string() + ": " + ec.message();
}

bool GameCopy::Remove(const std::string& name) {
  const std::string path = Inside(data_, name);
  // The Ok() test matters beyond reporting: after an early failure data_ is empty, and the name
  // alone would point into the test's current folder.
  if (!Ok() || path.empty()) return false;
  return ::unlink(path.c_str()) == 0;
}

bool GameCopy::Write(const std::string& name, const std::string& bytes) {
  const std::string path = Inside(data_, name);
  if (!Ok() || path.empty()) return false;
  return WriteFileBytes(path, bytes);
}

// ---- Sandbox ----

Sandbox::Sandbox(DisplayKind display, const std::string& user, const std::string& screen)
    : kind_(display), user_(user) {
  // Has to come before Start, which puts the size on the server's command line.
  if (!screen.empty()) x_.SetScreen(screen);
  try {
    dir_ = std::make_unique<TempDir>("bvgame");
  } catch (const std::exception& e) {
    error_ = e.what();
    return;
  }
  root_ = dir_->Path();
  home_ = root_ + "/home";
  data_ = home_ + "/.local/share";
  docs_ = home_ + "/Documents";
  // Parents stand before their children in this list, since mkdir creates a single level.
  for (const std::string& d : {home_, home_ + "/.local", data_, docs_}) {
    if (::mkdir(d.c_str(), 0755) != 0) {
      error_ = "cannot create " + d + ": " + std::strerror(errno);
      return;
    }
  }
  if (kind_ == kXvfb && !x_.Start()) error_ = "Xvfb did not start";
}

Sandbox::~Sandbox() { x_.Stop(); }  // dir_ then removes the folder

std::unique_ptr<GameProcess> Sandbox::Launch(const LaunchOptions& options) {
  if (!Ok()) return nullptr;
  std::string exe = options.exe;
  if (exe.empty()) {
    const char* e = std::getenv("BV_EXE");
    exe = e ? e : "";
  }
  if (exe.empty()) return nullptr;
  if (kind_ == kXvfb && !x_.Running()) return nullptr;

  Env env = {{"HOME", home_},
             {"XDG_DATA_HOME", data_},
             {"XDG_DOCUMENTS_DIR", docs_},
             {"USER", user_},
             {"LOGNAME", user_},
             {"SDL_AUDIODRIVER", "dummy"}};
  std::vector<std::string> unset = {"WAYLAND_DISPLAY"};
  if (kind_ == kXvfb) {
    env.push_back({"SDL_VIDEODRIVER", "x11"});
    env.push_back({"DISPLAY", x_.Display()});
  } else {
    env.push_back({"SDL_VIDEODRIVER", "offscreen"});
    unset.push_back("DISPLAY");
  }
  // Replacing in place avoids two entries of one name: BuildEnv would pass on both, and a lookup
  // in the child would normally find the sandbox's value first.
  for (const auto& [k, v] : options.env) {
    bool replaced = false;
    for (auto& entry : env)
      if (entry.first == k) entry.second = v, replaced = true;
    if (!replaced) env.push_back({k, v});
  }
  // Since BuildEnv lets `unset` win, a name given here is removed even if options.env sets it.
  for (const std::string& u : options.unsetEnv) unset.push_back(u);

  // The constructor is private and open to Sandbox as a friend; make_unique could not call it.
  auto process = std::unique_ptr<GameProcess>(new GameProcess());
  // Numbering the launches gives each run its own output files, run1.stdout, run2.stdout and so
  // on, so a restart does not overwrite what an earlier run wrote.
  int n = ++launches_;
  process->stdoutPath_ = root_ + "/run" + std::to_string(n) + ".stdout";
  process->stderrPath_ = root_ + "/run" + std::to_string(n) + ".stderr";
  process->x_ = kind_ == kXvfb ? &x_ : nullptr;
  int out = ::open(process->stdoutPath_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  int err = ::open(process->stderrPath_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (out < 0 || err < 0) {
    if (out >= 0) ::close(out);
    if (err >= 0) ::close(err);
    return nullptr;
  }
  SpawnSpec spec;
  spec.argv.push_back(exe);
  spec.argv.insert(spec.argv.end(), options.args.begin(), options.args.end());
  spec.env = BuildEnv(env, unset);
  spec.workDir = options.workDir.empty() ? root_ : options.workDir;
  spec.stdoutFd = out;
  spec.stderrFd = err;
  process->pid_ = Spawn(spec);
  ::close(out);
  ::close(err);
  // Null here means the fork failed. A program that cannot be executed still gives a GameProcess,
  // which then ends with status 127.
  if (process->pid_ < 0) return nullptr;
  return process;
}

// ---- GameProcess ----

GameProcess::~GameProcess() {
  if (pid_ > 0 && !status_) Kill();
}

// Collects the status once and keeps it. Without `block` a process that still runs leaves status_
// empty, and the result is then a default ExitStatus.
ExitStatus GameProcess::Reap(bool block) {
  if (status_ || pid_ <= 0) return status_.value_or(ExitStatus{});
  int status = 0;
  pid_t r;
  do {
    r = ::waitpid(pid_, &status, block ? 0 : WNOHANG);
  } while (r < 0 && errno == EINTR);
  if (r == pid_) status_ = FromWaitStatus(status);
  return status_.value_or(ExitStatus{});
}

bool GameProcess::Running() {
  // Reaping first matters because an ended child that nobody has waited for still holds its pid
  // and would look alive.
  Reap(false);
  return pid_ > 0 && !status_;
}

ExitStatus GameProcess::WaitExit(int timeoutMs) {
  if (pid_ <= 0) return ExitStatus{};
  if (!status_) status_ = WaitOrKill(pid_, Deadline(timeoutMs));
  return *status_;
}

ExitStatus GameProcess::Kill() {
  if (pid_ <= 0) return ExitStatus{};
  if (!status_) {
    ::kill(pid_, SIGKILL);
    // A process that had already ended by itself gives its own exit status here, not signal 9.
    Reap(true);
  }
  return status_.value_or(ExitStatus{});
}

std::string GameProcess::Stdout() const { return ReadFileBytes(stdoutPath_); }
std::string GameProcess::Stderr() const { return ReadFileBytes(stderrPath_); }

bool GameProcess::WaitForOutput(const std::string& text, int timeoutMs) const {
  Clock::time_point deadline = Deadline(timeoutMs);
  for (;;) {
    // Each stream is searched by itself, so text split between the two is not found. The end of
    // the process does not cut this wait short.
    if (Stdout().find(text) != std::string::npos || Stderr().find(text) != std::string::npos)
      return true;
    if (Clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

bool GameProcess::WaitForWindow(int timeoutMs) {
  if (!x_) return false;
  Clock::time_point deadline = Deadline(timeoutMs);
  for (;;) {
    std::string out;
    if (x_->Xdotool({"search", "--onlyvisible", "--pid", std::to_string(pid_)}, &out)) {
      // The search prints one window id a line; strtoul stops at the first line's end and so takes
      // the first window.
      unsigned long id = std::strtoul(out.c_str(), nullptr, 10);
      if (id != 0) {
        window_ = id;
        x_->Xdotool({"windowfocus", std::to_string(window_)});
        return true;
      }
    }
    // Once the process has ended no window can come, so the wait stops before its timeout.
    if (Clock::now() >= deadline || !Running()) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
}

bool GameProcess::WindowGeometry(int* x, int* y, int* w, int* h) {
  if (!x_ || window_ == 0) return false;
  std::string out;
  if (!x_->Xdotool({"getwindowgeometry", "--shell", std::to_string(window_)}, &out)) return false;
  // -1 marks a value that was not printed. The lines look like "WIDTH=1280", and a name counts
  // only at the start of its line.
  int values[4] = {-1, -1, -1, -1};
  const char* names[4] = {"X=", "Y=", "WIDTH=", "HEIGHT="};
  std::istringstream lines(out);
  std::string line;
  while (std::getline(lines, line))
    for (int i = 0; i < 4; i++)
      if (line.rfind(names[i], 0) == 0) values[i] = std::atoi(line.c_str() + std::strlen(names[i]));
  // Only the size is tested, because a window partly off the screen can have a negative position.
  // The caller's variables are written only on success.
  if (values[2] < 0 || values[3] < 0) return false;
  *x = values[0];
  *y = values[1];
  *w = values[2];
  *h = values[3];
  return true;
}

bool GameProcess::Key(const std::string& keys) {
  if (!x_) return false;
  std::vector<std::string> args = {"key", "--delay", "30"};
  // Spaces separate the presses: "Down Down Return" sends three keys one after the other, while
  // "ctrl+s" stays one chord.
  std::istringstream words(keys);
  std::string word;
  while (words >> word) args.push_back(word);
  return x_->Xdotool(args);
}

bool GameProcess::KeyDown(const std::string& key) { return x_ && x_->Xdotool({"keydown", key}); }
bool GameProcess::KeyUp(const std::string& key) { return x_ && x_->Xdotool({"keyup", key}); }
bool GameProcess::Type(const std::string& text) {
  return x_ && x_->Xdotool({"type", "--delay", "30", text});
}

bool GameProcess::MoveMouse(int x, int y) {
  if (!x_) return false;
  if (window_ != 0)
    return x_->Xdotool(
        {"mousemove", "--window", std::to_string(window_), std::to_string(x), std::to_string(y)});
  return x_->Xdotool({"mousemove", std::to_string(x), std::to_string(y)});
}

bool GameProcess::Click(int button) {
  return x_ && x_->Xdotool({"click", std::to_string(button)});
}
// A failed move skips the click, which would otherwise land wherever the pointer was.
bool GameProcess::ClickAt(int x, int y, int button) { return MoveMouse(x, y) && Click(button); }
bool GameProcess::MouseDown(int button) {
  return x_ && x_->Xdotool({"mousedown", std::to_string(button)});
}
bool GameProcess::MouseUp(int button) {
  return x_ && x_->Xdotool({"mouseup", std::to_string(button)});
}

Image GameProcess::Screenshot() { return x_ ? x_->Screenshot() : Image{}; }

Image GameProcess::WindowScreenshot() {
  int x, y, w, h;
  if (!WindowGeometry(&x, &y, &w, &h)) return Image{};
  // The area is cut out of a picture of the whole screen, so whatever covers the window shows too,
  // and a window reaching past the edge gives an image smaller than w x h.
  return Screenshot().Crop(x, y, w, h);
}

}  // namespace bvtest
