// The comma-separated line parser and the number readers and writer shared
// by every text file of the game.
#pragma once
#include <string>
#include <vector>

constexpr int kTempVars = 128;
extern int tempVars[kTempVars];  // program-wide scratch values

// The slots of tempVars that more than one module writes or reads.
enum TempVarSlot : int {
  // The level-complete tally: written when the hero reaches the open exit,
  // shown and counted into the score by the bonus screen.
  kTallyTime = 0,  // 100 points a second left
  kTallyMap = 1,
  kTallyLife = 2,
  kTallyTotal = 3,
  kTallyLevel = 5,       // the level completed, from 1
  kTallyLevelsToGo = 6,  // levels of the set after it
  // The share of the time left at the exit (percent), which the next
  // level's preparation turns into its extra seconds; 0 at a new game and
  // after a death.
  kExtraTime = 9,
  // The completion bonus after the last level.
  kCompletionLevels = 0,
  kCompletionLives = 1,
  kCompletionTotal = 2,
};

// The comma-separated integers of a line, every one of them: digits
// accumulate (wrapping at 32 bits), "-" negates, a comma ends a value, other
// characters are skipped, and a tab, LF or CR ends the line.
std::vector<int> ConfigValues(const std::string& line);
// Reads the comma-separated integers of a line into tempVars, stopping at a
// tab, LF or CR; stores at most kTempVars values and returns how many it read.
int GetConfigParas(const std::string& line);

// Text read as a number: the readers used by every text file of the game.
int ParseInt(const std::string& text);
float ParseFloat(const std::string& text);
// A float written with nine significant digits (0.7 is "0.699999988").
std::string FormatFloat(float value);
