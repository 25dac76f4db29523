// bvreplay: plays one level of a set without a screen and prints its
// outcome as one JSON object.
//
//   bvreplay SET LEVEL [--moves FILE | --moves-text "R4 N10 D2"] [--ticks N]
//            [--seed S] [--square-masks] [--trace] [--record FILE]
//
// SET is a ".BVXL" file, "<DEMO>", "<TUTS>" or a level source; LEVEL counts
// from 1. --trace writes one line a tick to the error stream. Bad input
// gives a one-line error and exit status 2.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "printable.h"
#include "sim/replay.h"

namespace {

int Fail(const std::string& what) {
  std::fprintf(stderr, "bvreplay: %s\n", Printable(what).c_str());
  return 2;
}

bool ParseCount(const std::string& text, long long& out) {
  if (text.empty() || text.size() > 18) return false;
  for (char c : text)
    if (c < '0' || c > '9') return false;
  out = std::stoll(text);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  ReplayOptions o;
  int positional = 0;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    auto value = [&](std::string& out) {
      if (i + 1 >= argc) return false;
      out = argv[++i];
      return true;
    };
    std::string v;
    long long n = 0;
    if (arg == "--moves") {
      if (!value(o.movesFile)) return Fail("--moves needs a file");
    } else if (arg == "--moves-text") {
      if (!value(o.movesText)) return Fail("--moves-text needs the moves");
      o.haveMovesText = true;
    } else if (arg == "--ticks") {
      if (!value(v) || !ParseCount(v, n) || n < 1) return Fail("--ticks needs a positive number");
      o.ticks = n;
    } else if (arg == "--seed") {
      if (!value(v) || !ParseCount(v, n) || n > 0xFFFFFFFFLL)
        return Fail("--seed needs a number from 0 to 4294967295");
      o.seed = uint32_t(n);
    } else if (arg == "--square-masks") {
      o.squareMasks = true;
    } else if (arg == "--trace") {
      o.trace = true;
    } else if (arg == "--record") {
      if (!value(o.recordFile)) return Fail("--record needs a file");
    } else if (arg.size() > 2 && arg.compare(0, 2, "--") == 0) {
      return Fail("unknown option " + arg);
    } else if (positional == 0) {
      o.set = arg;
      ++positional;
    } else if (positional == 1) {
      if (!ParseCount(arg, n) || n < 1 || n > 100000) return Fail("LEVEL must be a number from 1");
      o.level = int(n);
      ++positional;
    } else {
      return Fail("unexpected argument " + arg);
    }
  }
  if (positional != 2)
    return Fail("usage: bvreplay SET LEVEL [--moves FILE | --moves-text TEXT] [--ticks N] "
                "[--seed S] [--square-masks] [--trace] [--record FILE]");
  if (!o.movesFile.empty() && o.haveMovesText) return Fail("give --moves or --moves-text, not both");
  // Each trace line goes out as it is made: a long run keeps none of them.
  if (o.trace) o.traceLine = [](const std::string& line) { std::fprintf(stderr, "%s\n", line.c_str()); };
  ReplayResult result;
  std::string error;
  if (!RunReplay(o, result, error)) return Fail(error);
  std::printf("%s\n", ReplayJson(result).c_str());
  return 0;
}
