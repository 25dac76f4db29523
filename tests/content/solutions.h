// The recorded solutions of the supplied level sets. Each level of a set
// compiled from data/levels/<set>.lvl has its solution in
// data/solutions/<set>/<file>.moves, where <file> is the level's name (the
// text after "level" in the source) in lower case with every run of other
// characters than letters and digits turned into one "_": "First Dig" is
// first_dig.moves. A solution holds the hero's decisions as move words
// ("R4 N10 D2": N stands, U, D, L, R step, with run lengths); lines that
// begin with "#" are notes. A new level or solution needs no code: the
// checks and the benchmark walk the sources and the folders.
#pragma once
#include <string>
#include <vector>

struct ShippedSet {
  const char* source;  // stem of the source in data/levels/ and of its solutions folder
  const char* file;    // the compiled set below the game data folder
};

// The tutorial, the default set and the demo.
extern const ShippedSet kShippedSets[3];

struct Solution {
  int level = 0;          // from 1
  std::string name;       // the level's name in the source
  std::string path;       // where its solution lives
  bool found = false;     // whether that file could be read
  std::string moves;      // the move words, notes left out
  bool pulsators = false;  // the level starts with pulsators
};

// "First Dig" -> "first_dig.moves".
std::string SolutionFileName(const std::string& levelName);
// The move words of a solution file's text, the note lines left out.
std::string SolutionMoves(const std::string& text);

// Reads the set's source below sourceRoot (the repository) and every
// level's solution. Problems (a source that does not compile, two levels
// whose solutions would share a file, a solution file no level owns) are
// added to problems, one line each; missing solutions are left with found
// false for the caller to report.
std::vector<Solution> LoadSolutions(const std::string& sourceRoot, const ShippedSet& set,
                                    std::vector<std::string>& problems);
