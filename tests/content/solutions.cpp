/*
 * Pairs each level of a compiled source with the move file its name leads to. LoadSolutions
 * compiles the source, derives each path through SolutionFileName, filters the text through
 * SolutionMoves, and then lists the folder to find move files without a level. That last check
 * needs the owners map complete, so it follows the level loop.
 */
#include "solutions.h"

#include <cctype>
#include <map>
#include <sstream>

#include "levels/level_set.h"
#include "levels/level_source.h"
#include "platform/files.h"

const ShippedSet kShippedSets[3] = {
    {"tutorial", "Levels/Trainers/Tutorial.BVXL"},
    {"brimvale_xl", "Levels/Brimvale XL.BVXL"},
    {"demo", "Levels/Trainers/Demo.BVXL"},
};

std::string SolutionFileName(const std::string& levelName) {
  std::string out;
  bool gap = false;
  // Unsigned, because isalnum and tolower are undefined for negative char values.
  for (unsigned char c : levelName) {
    if (std::isalnum(c)) {
      // The underscore waits for the next letter or digit, so runs at either end leave none: "
      // Doors, Doors!  " gives doors_doors.
      if (gap && !out.empty()) out += '_';
      out += char(std::tolower(c));
      gap = false;
    } else {
      gap = true;
    }
  }
  return out + ".moves";
}

std::string SolutionMoves(const std::string& text) {
  std::istringstream in(text);
  std::string line, moves;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    // The space keeps the last word of one line apart from the first of the next.
    moves += line + " ";
  }
  return moves;
}

std::vector<Solution> LoadSolutions(const std::string& sourceRoot, const ShippedSet& set,
                                    std::vector<std::string>& problems) {
  std::vector<Solution> out;
  const std::string source = sourceRoot + "/data/levels/" + set.source + ".lvl";
  const std::string folder = sourceRoot + "/data/solutions/" + set.source + "/";
  LevelSource src = ReadLevelSource(source, true);
  if (!src.set) {
    problems.push_back(source + " does not compile" +
                       (src.errors.empty() ? std::string() : ": " + src.errors.front()));
    return out;
  }
  std::map<std::string, int> owners;  // solution file -> level
  for (size_t i = 0; i < src.set->levels.size(); ++i) {
    const TLevel& lv = *src.set->levels[i];
    Solution s;
    s.level = int(i) + 1;
    s.name = i < src.names.size() ? src.names[i] : std::string();
    const std::string file = SolutionFileName(s.name);
    s.path = folder + file;
    // emplace keeps the first owner, so it->second is the earlier level; the later one is reported
    // but still loaded.
    if (auto [it, fresh] = owners.emplace(file, s.level); !fresh) {
      problems.push_back(std::string(set.source) + " levels " + std::to_string(it->second) +
                         " and " + std::to_string(s.level) + " share the solution file " + file);
    }
    // One matching cell is enough; later cells cannot clear the flag.
    for (int y = 0; y < lv.height; ++y)
      for (int x = 0; x < lv.width; ++x) s.pulsators |= lv.map[x][y] == 105;
    if (std::unique_ptr<platform::Bank> bank = platform::LoadBank(s.path, 1u << 20)) {
      s.found = true;
      s.moves = SolutionMoves(
          std::string(reinterpret_cast<const char*>(bank->Data()), bank->Size()));
    }
    out.push_back(std::move(s));
  }
  if (auto listing = platform::ListDir(folder)) {
    for (const std::string& entry : *listing) {
      if (platform::ExtractExt(entry) == "moves" && !owners.count(entry))
        problems.push_back(folder + entry + " belongs to no level of " + source);
    }
  }
  return out;
}
