// Start-up, memory and idle cost of the built game on a private X server:
// each run starts the game on the same user folders, skips the intro with a
// left click as soon as it starts, and times exec to "*** END LOG ***". The
// run then stays on the title for a while: its peak memory (VmHWM) is read
// there, its private memory by whose it is (from /proc's smaps), and its
// CPU time over a few idle seconds.
//
//   bench_startup [RUNS]   (default 10)
//
// When the game is held up by something else than itself (a loaded
// machine), every figure grows: the load average is printed beside them.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "bench_figures.h"
#include "support/harness.h"

namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

std::string LoadAverage() {
  std::ifstream in("/proc/loadavg");
  std::string one, five, fifteen;
  in >> one >> five >> fifteen;
  return one + " " + five + " " + fifteen;
}

// A figure of a process's /proc status in kB ("VmHWM:", the peak resident
// memory); -1 when unknown.
long StatusKb(pid_t pid, const std::string& key) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(in, line))
    if (line.rfind(key, 0) == 0) return std::atol(line.c_str() + key.size());
  return -1;
}

// The private memory of a process (pages no other process shares), in kB,
// by whose it is: the game's own (its heap, its anonymous mappings, its
// stack and its executable), the GL driver's libraries (the software
// renderer, LLVM behind it, the GL dispatch), and the other libraries.
// What the driver allocates on the game's heap (textures, compiled
// shaders) counts as the game's own: smaps cannot tell it apart.
struct PrivateMemory {
  long own = 0, driver = 0, libraries = 0;
};

PrivateMemory PrivateKb(pid_t pid, const std::string& exe) {
  PrivateMemory m;
  std::ifstream in("/proc/" + std::to_string(pid) + "/smaps");
  std::string line;
  long* into = &m.own;
  auto isDriver = [](const std::string& name) {
    for (const char* part : {"libLLVM", "_dri.so", "libgallium", "libglapi", "libGLX", "libGL.so",
                             "libGLdispatch", "libEGL", "libdrm", "libz3"})
      if (name.find(part) != std::string::npos) return true;
    return false;
  };
  while (std::getline(in, line)) {
    const size_t colon = line.find(':');
    const bool header = colon == std::string::npos || line.find(' ') < colon;
    if (header) {
      // "start-end perms offset dev inode   name"
      std::istringstream fields(line);
      std::string range, perms, offset, dev, inode, name;
      fields >> range >> perms >> offset >> dev >> inode;
      std::getline(fields, name);
      name.erase(0, name.find_first_not_of(' '));
      if (name.empty() || name[0] == '[' || name == exe) {
        into = &m.own;
      } else if (isDriver(name)) {
        into = &m.driver;
      } else {
        into = &m.libraries;
      }
    } else if (line.rfind("Private_Clean:", 0) == 0 || line.rfind("Private_Dirty:", 0) == 0) {
      *into += std::atol(line.c_str() + colon + 1);
    }
  }
  return m;
}

// User and system time of a process, in seconds; -1 when unknown.
double CpuSeconds(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const size_t close = stat.rfind(')');
  if (close == std::string::npos) return -1;
  std::istringstream fields(stat.substr(close + 2));
  std::string field;
  // After the name: state is field 3; utime and stime are fields 14 and 15.
  long long utime = 0, stime = 0;
  for (int n = 3; n <= 15 && fields >> field; ++n) {
    if (n == 14) utime = std::atoll(field.c_str());
    if (n == 15) stime = std::atoll(field.c_str());
  }
  return double(utime + stime) / double(::sysconf(_SC_CLK_TCK));
}

struct Milestone {
  const char* line;
  std::vector<double> ms;
};

struct Stats {
  double median, low, high;
};

Stats Of(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  if (v.empty()) return {0, 0, 0};
  const size_t n = v.size();
  const double median = n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
  return {median, v.front(), v.back()};
}

}  // namespace

int main(int argc, char** argv) {
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10;
  if (!bvtest::XvfbAvailable()) {
    std::printf("bench_startup: skipped (Xvfb, xdotool, xwd or xrandr missing)\n");
    return 0;
  }
  const char* exe = std::getenv("BV_EXE");
  std::string game = exe && *exe ? exe : std::string(BV_BINARY_DIR) + "/brimvale";
  // A 1024 x 768 screen, on which the game opens a window of its size (the
  // smallest mode there is) when the configuration asks for a window.
  bvtest::Sandbox box(bvtest::Sandbox::kXvfb, "tester", "1024x768x24");
  if (!box.Ok()) {
    std::fprintf(stderr, "bench_startup: %s\n", box.Error().c_str());
    return 1;
  }
  std::filesystem::create_directories(box.UserData());
  {
    std::ofstream config(box.UserData() + "/config.ini", std::ios::binary);
    config << "[bvxl_prefs]\r\n[fullscreen]\r\n0\r\n";
  }
  const std::string log = box.UserData() + "/DebugLog";
  // A click in the middle of the screen hits the window.
  box.X()->Xdotool({"mousemove", "512", "384"});
  std::string screenLine;

  Milestone milestones[] = {
      {"Starting graphics...", {}},         {"Playing intro sequence...", {}},
      {"Loading audio...", {}},             {"Initialising global data...", {}},
      {"Initialising menu...", {}},         {"Starting menu music...", {}},
      {"*** END LOG ***", {}},
  };
  std::vector<double> total, peakMb, ownMb, driverMb, librariesMb, idleCores;
  const std::string loadBefore = LoadAverage();
  // Run 0 makes the user folders and copies the level sets: not counted.
  for (int run = 0; run <= runs; ++run) {
    std::filesystem::remove(log);
    bvtest::LaunchOptions options;
    options.exe = game;
    const Clock::time_point start = Clock::now();
    auto process = box.Launch(options);
    if (!process) {
      std::fprintf(stderr, "bench_startup: the game did not start\n");
      return 1;
    }
    std::vector<double> seen(std::size(milestones), -1);
    Clock::time_point lastClick{};
    bool ended = false;
    while (!ended && process->Running() && Clock::now() - start < std::chrono::seconds(60)) {
      const std::string text = bvtest::ReadText(log);
      const double now = Ms(Clock::now() - start);
      for (size_t m = 0; m < std::size(milestones); ++m)
        if (seen[m] < 0 && text.find(milestones[m].line) != std::string::npos) seen[m] = now;
      ended = seen.back() >= 0;
      // Click while the intro runs, again now and then in case a click went
      // before the intro's flush.
      const bool inIntro = seen[1] >= 0 && text.find("Loading audio...") == std::string::npos &&
                           text.find("  Success") == std::string::npos;
      if (inIntro && Clock::now() - lastClick > std::chrono::milliseconds(150)) {
        box.X()->Xdotool({"click", "1"});
        lastClick = Clock::now();
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    if (!ended) {
      std::fprintf(stderr, "bench_startup: run %d did not reach the title\n%s\n", run,
                   process->Stderr().c_str());
      return 1;
    }
    {
      const std::string text = bvtest::ReadText(log);
      const size_t at = text.find("Starting graphics...\r\n");
      if (at != std::string::npos) {
        const size_t from = at + 22, to = text.find("\r\n", from);
        screenLine = text.substr(from, to == std::string::npos ? std::string::npos : to - from);
      }
    }
    // On the title: memory, then a few idle seconds of CPU.
    std::this_thread::sleep_for(std::chrono::milliseconds(1000));
    const long peak = StatusKb(process->Pid(), "VmHWM:");
    const PrivateMemory priv = PrivateKb(process->Pid(), std::filesystem::canonical(game).string());
    const double cpu0 = CpuSeconds(process->Pid());
    const Clock::time_point idle0 = Clock::now();
    std::this_thread::sleep_for(std::chrono::milliseconds(3000));
    const double cpu1 = CpuSeconds(process->Pid());
    const double idleSeconds = Ms(Clock::now() - idle0) / 1000;
    process->Kill();
    if (run == 0) continue;
    for (size_t m = 0; m < std::size(milestones); ++m) milestones[m].ms.push_back(seen[m]);
    total.push_back(seen.back());
    peakMb.push_back(double(peak) / 1024);
    ownMb.push_back(double(priv.own) / 1024);
    driverMb.push_back(double(priv.driver) / 1024);
    librariesMb.push_back(double(priv.libraries) / 1024);
    idleCores.push_back((cpu1 - cpu0) / idleSeconds);
    std::fprintf(stderr, "  run %d: %.0f ms\n", run, seen.back());
  }
  const std::string loadAfter = LoadAverage();

  const Stats t = Of(total), mem = Of(peakMb), idle = Of(idleCores);
  std::printf("bench_startup: %d runs, exec to \"*** END LOG ***\" (intro skipped by a click): "
              "median %.0f ms (%.0f-%.0f)\n",
              runs, t.median, t.low, t.high);
  std::printf("  the screen:%s\n", screenLine.c_str());
  std::printf("  when each log line appeared (median ms from exec):");
  for (const Milestone& m : milestones) std::printf(" \"%s\" %.0f;", m.line, Of(m.ms).median);
  std::printf("\n");
  std::printf("  peak memory at the title (VmHWM): median %.1f MB (%.1f-%.1f)\n", mem.median,
              mem.low, mem.high);
  std::printf("  private memory there: the game's own (heap, anonymous mappings, executable) "
              "%.1f MB, the GL driver's libraries %.1f MB, other libraries %.1f MB\n",
              Of(ownMb).median, Of(driverMb).median, Of(librariesMb).median);
  std::printf("  idle on the title: median %.3f of a core (%.3f-%.3f)\n", idle.median, idle.low,
              idle.high);
  std::printf("  load average before: %s, after: %s\n", loadBefore.c_str(), loadAfter.c_str());
  bench::Figure("start-up to the title", t.median, "ms");
  bench::Figure("peak memory at the title", mem.median, "MB", "at most 120");
  bench::Figure("the game's own private memory", Of(ownMb).median, "MB", "at most 50");
  bench::Figure("the GL driver's private memory", Of(driverMb).median, "MB");
  bench::Figure("title with the demo 1024x768, on X", idle.median, "cores", "at most 1.2");
  return 0;
}
