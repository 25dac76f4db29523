// Level sets: the level record, the ".BVXL" level-set file with its
// scrambled body and high-score table, and the three sets in play.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/files.h"

constexpr int kLevelMaxSize = 64;       // a level is at most 64 x 64 cells
constexpr int kLevelMaxLinks = 64;      // transporter / pad records per level
constexpr int kSetMaxLevels = 100;      // levels per set
constexpr int kHiScoreEntries = 20;
constexpr int kMaxCellCode = 168;       // highest object code a cell may hold
constexpr size_t kSetHeaderBytes = 78;  // plain header: tag, title, creator, count
constexpr size_t kSetTableEnd = 838;    // header + 20 high-score entries
constexpr size_t kSetMaxFileBytes = 462838;  // 100 levels of 64 x 64, full links
constexpr int kTitleChars = 31;
constexpr int kCreatorChars = 30;
constexpr int kHiNameChars = 31;

// One stored level. map is indexed [x][y]; cells outside width x height and
// link rows at and beyond the counts stay 0.
struct TLevel {
  int width = 0;
  int height = 0;
  int map[kLevelMaxSize][kLevelMaxSize] = {};
  int timeLimit = 0;
  int numTrans = 0;
  int trans[kLevelMaxLinks][4] = {};  // transporter x, y, destination x, y
  int numPads = 0;
  int pads[kLevelMaxLinks][4] = {};   // pad x, y, bomb cell x, y
  int gloopSpeed = 0;
  int doorDelay = 0;
  int monsterDelay = 0;
  int difficulty = 0;
  int version = 0;
};

class TLevelSet {
 public:
  std::string filename;  // name without folder and extension; "<DEMO>", "<TUTS>"
  std::string title;
  std::string creator;
  int numLevels = 0;
  std::array<std::string, kHiScoreEntries> hiNames{};
  std::array<int, kHiScoreEntries> hiScores{};
  std::array<int, kHiScoreEntries> hiFirst{};  // 1-based; 0 in the default table
  std::array<int, kHiScoreEntries> hiLast{};
  int saved = 0;  // 1 while the set in memory equals its file
  std::vector<std::shared_ptr<TLevel>> levels;

  // The listing of the user's level-set folder (TLevelSet::Init).
  static int count;
  static std::vector<std::string> dirList;

  static void Init();
  // "<DEMO>" and "<TUTS>" read the training sets among the game data, any
  // other (safe) name the user's set of that name. Null when refused.
  static std::shared_ptr<TLevelSet> Load(const std::string& name);
  // Decodes a whole file image; null (and no partial set) when it is refused.
  static std::shared_ptr<TLevelSet> FromBytes(const platform::Bank& file, const std::string& name);

  // The file image: plain header and scrambled body. Values wider than
  // their one-byte field are stored as 255.
  platform::Bank ToBytes() const;
  // Writes the set to its file in the user's level-set folder; 1 when
  // written. Only while saved is 1, unless force is not 0.
  int Save(int force);
  void Kill();
  // Enters a finished game's score in the table and saves the set unless it
  // holds unsaved editor changes; the 1-based place, or 0 when it does not
  // enter (or state is not a normal game, or there is no current profile).
  // state is gameState; startLevel and currentLevel are the player's 0-based
  // level indices. notWritten, when given, is set to whether the entry was
  // to be written and could not be (the file then stays as it was).
  int CheckScore(int state, int score, int startLevel, int currentLevel,
                 bool* notWritten = nullptr);
  void ResetScores();
};

extern std::shared_ptr<TLevelSet> levelSet;   // the current set
extern std::shared_ptr<TLevelSet> demoSet;    // plays behind the menus
extern std::shared_ptr<TLevelSet> tutLevels;  // the lessons

// A character below 32 or 127: one that a name kept as a line of a file
// (a set's name in a profile, a profile's own name) may not hold.
bool IsControlChar(char c);
// A set name that may be joined to a folder and written as a line of a
// profile: not empty, not "." or "..", without "/" or "\", and without
// control characters (NUL and line breaks among them).
bool IsSafeSetName(const std::string& name);

// Scrambles (or unscrambles: it is its own inverse) bytes 78 to length - 1.
// Leaves the shared random generator seeded from the clock.
void Encode(platform::Bank& buffer, int numLevels, size_t length);
// The text at offset: stops at a zero byte, at end (0: no limit; the byte at
// end is not read) or at the end of the buffer.
std::string PeekString(const platform::Bank& buffer, size_t offset, size_t end);
// Stores at most fieldSize - 1 characters and a terminating zero at offset.
void PokeString(platform::Bank& buffer, size_t offset, const std::string& text, size_t fieldSize);
