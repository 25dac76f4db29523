// The high-score table's entry of a finished game.
#include "levels/level_set.h"
#include "levels/profile.h"

int TLevelSet::CheckScore(int state, int score, int startLevel, int currentLevel,
                          bool* notWritten) {
  if (notWritten) *notWritten = false;
  if (state != 0 || !profile) return 0;
  if (score <= hiScores[kHiScoreEntries - 1]) return 0;
  int p = 0;
  while (hiScores[p] >= score) ++p;
  for (int i = kHiScoreEntries - 2; i >= p; --i) {
    hiScores[i + 1] = hiScores[i];
    hiNames[i + 1] = hiNames[i];
    hiFirst[i + 1] = hiFirst[i];
    hiLast[i + 1] = hiLast[i];
  }
  hiScores[p] = score;
  hiNames[p] = profile->name;
  hiFirst[p] = startLevel + 1;
  hiLast[p] = currentLevel < numLevels ? currentLevel + 1 : currentLevel;
  // A set with unsaved editor changes keeps the entry for the editor's
  // next save; any other set is written now.
  const bool toWrite = saved == 1;
  if (Save(0) == 0 && toWrite && notWritten) *notWritten = true;
  return p + 1;
}
