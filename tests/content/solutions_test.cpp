// Every level of the supplied sets is proven by its recorded solution: the
// replay tool plays each one on the real art's collision masks, and the
// level must be completed with the hero alive and time on the clock. Levels
// with pulsators are played with several seeds of the generator as well,
// since a pulsator's size may come from it.
#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "replay_tool.h"
#include "solutions.h"

namespace {

// The last tick of a traced run at which the hero's pixel position changed,
// and his cell then ("tick N x X y Y cell CX,CY ..." lines).
std::string LastMove(const std::string& trace) {
  std::istringstream in(trace);
  std::string line, last, where;
  long long tick = 0, x = -1, y = -1;
  while (std::getline(in, line)) {
    long long t, nx, ny;
    int cx, cy;
    const char* format = "tick %lld x %lld y %lld cell %d,%d";
    if (std::sscanf(line.c_str(), format, &t, &nx, &ny, &cx, &cy) != 5) continue;
    if (nx != x || ny != y) {
      tick = t;
      where = std::to_string(cx) + "," + std::to_string(cy);
    }
    x = nx;
    y = ny;
  }
  if (where.empty()) return "";
  return "; the hero last moved at tick " + std::to_string(tick) + ", to " + where;
}

// What went wrong in a run that should have completed the level; a run
// that ran out of time is traced again to find where the hero stopped.
std::string Verdict(const std::string& json, const std::vector<std::string>& args) {
  const std::string outcome = Outcome(json);
  const long long time = Field(json, "time");
  if (outcome == "completed" && Field(json, "dying") == 0 && time > 0) return "";
  std::string what = outcome == "completed" ? "completed with no time left" : outcome;
  what += " at tick " + std::to_string(Field(json, "ticks")) + ", hero at " +
          std::to_string(Field(json, "mapX")) + "," + std::to_string(Field(json, "mapY")) + ", " +
          std::to_string(Field(json, "numTasks")) + " task(s) left, " + std::to_string(time) +
          " s on the clock";
  if (outcome != "died") {
    std::vector<std::string> traced = args;
    traced.push_back("--trace");
    what += LastMove(Replay(traced).out);
  }
  return what;
}

std::string Join(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& l : lines) out += "\n  " + l;
  return out;
}

void CheckSet(const ShippedSet& set) {
  std::vector<std::string> problems;
  const std::vector<Solution> solutions = LoadSolutions(BV_SOURCE_DIR, set, problems);
  const std::string compiled = std::string(BV_DATA_DIR) + set.file;
  for (const Solution& s : solutions) {
    const std::string who = std::string(set.source) + " level " + std::to_string(s.level) +
                            " \"" + s.name + "\"";
    if (!s.found) {
      problems.push_back(who + ": no solution in " + s.path);
      continue;
    }
    for (unsigned long seed : kReplaySeeds) {
      if (seed != 0 && !s.pulsators) break;
      const std::vector<std::string> args = {compiled, std::to_string(s.level), "--moves-text",
                                             s.moves, "--seed", std::to_string(seed)};
      const ToolRun run = Replay(args);
      const std::string where = who + (s.pulsators ? " (seed " + std::to_string(seed) + ")" : "");
      if (run.status != 0) {
        problems.push_back(where + ": the replay tool refused it: " + run.out);
      } else if (const std::string verdict = Verdict(run.out, args); !verdict.empty()) {
        problems.push_back(where + ": " + verdict);
      }
    }
  }
  EXPECT_FALSE(solutions.empty()) << set.source;
  EXPECT_TRUE(problems.empty()) << Join(problems);
}

TEST(Solutions, EveryTutorialLessonIsCompleted) { CheckSet(kShippedSets[0]); }
TEST(Solutions, EveryLevelOfTheDefaultSetIsCompleted) { CheckSet(kShippedSets[1]); }
TEST(Solutions, TheDemoLevelIsCompleted) { CheckSet(kShippedSets[2]); }

// The solution files: their names and the move words kept from their text.
TEST(Solutions, FileNamesAndMoveWords) {
  const struct {
    const char* name;
    const char* file;
  } names[] = {
      {"First Dig", "first_dig.moves"},
      {"  Doors, Doors!  ", "doors_doors.moves"},
      {"Lesson 12: time doors", "lesson_12_time_doors.moves"},
  };
  for (const auto& n : names) EXPECT_EQ(SolutionFileName(n.name), n.file) << n.name;
  EXPECT_EQ(SolutionMoves("# note\r\nR4 N10\r\n\r\n#D9\nD2\n"), "R4 N10 D2 ");
}

}  // namespace
