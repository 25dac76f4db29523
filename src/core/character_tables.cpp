#include "core/character_tables.h"

#include <algorithm>

#include "core/debug_log.h"
#include "core/number_readers.h"
#include "platform/files.h"

int dobbAnims[kDobbAnims][kDobbSlots];
int dobbCollisionImage = 0;
int monsterType = 0;
int imgEye = 0;
int monsterEyeX = 0, monsterEyeY = 0;
int monsterAnims[kMonsterAnims][kMonsterSlots];

namespace {

bool IsDataLine(const std::string& line) {
  return !line.empty() && line[0] >= '0' && line[0] <= '9';
}

bool NextLine(platform::FileStream& file, std::string& line) {
  if (file.Eof()) return false;
  line = file.ReadLine();
  return true;
}

// Copies a parsed data line into a row: the delay, then the values up to and
// including the first negative one after it. False when the line holds no
// end mark within the row's slots.
bool CopyRow(const std::string& line, int* row, int slots) {
  const int count = std::min(GetConfigParas(line), kTempVars);
  row[0] = tempVars[0];
  for (int i = 1; i < count && i < slots; ++i) {
    row[i] = tempVars[i];
    if (tempVars[i] < 0) return true;
  }
  return false;
}

bool ReadTables(platform::FileStream& file) {
  std::string line;
  for (int r = 0; r < kDobbAnims;) {
    if (!NextLine(file, line)) return false;
    LogLine("  Dobb: " + line);
    if (!IsDataLine(line)) continue;
    if (!CopyRow(line, dobbAnims[r], kDobbSlots)) return false;
    ++r;
  }

  if (!NextLine(file, line)) return false;
  GetConfigParas(line);
  dobbCollisionImage = tempVars[0];

  for (;;) {
    if (!NextLine(file, line)) return false;
    LogLine("  Getting monster details: " + line);
    if (IsDataLine(line)) break;
  }
  // Values a short details line lacks read as 0, never as leftovers.
  int count = GetConfigParas(line);
  auto value = [&](int i) { return i < count ? tempVars[i] : 0; };
  monsterType = value(0);
  imgEye = value(1);
  monsterEyeX = value(2);
  monsterEyeY = value(3);

  for (int r = 0; r < kMonsterAnims;) {
    if (!NextLine(file, line)) return false;
    LogLine("  Nasties: " + line + " - " + std::to_string(r));
    if (!IsDataLine(line)) continue;
    if (!CopyRow(line, monsterAnims[r], kMonsterSlots)) return false;
    r = (r < 5 && monsterType == 1) ? 5 : r + 1;
  }
  return true;
}

}  // namespace

bool ReadCharacterAnims(const std::string& path) {
  for (auto& row : dobbAnims) std::fill(std::begin(row), std::end(row), 0);
  for (auto& row : monsterAnims) std::fill(std::begin(row), std::end(row), 0);
  platform::StreamRef file = platform::OpenRead(path);
  if (!file) return false;
  const bool ok = ReadTables(*file);
  file->Close();
  return ok;
}

