// Character animation tables ("Gfx/animData.ini"): tables that are read are
// written back as data lines and read again to the same tables.
#include <string>

#include "fuzz_support.h"
#include "media/character_anims.h"

namespace {

// A number as the line parser reads it: digits, then "-" for a negative
// value, so that every data line begins with a digit.
std::string Number(int value) {
  const uint32_t magnitude = value < 0 ? 0u - uint32_t(value) : uint32_t(value);
  std::string text = std::to_string(magnitude);
  if (value < 0) text.push_back('-');
  return text;
}

// A row up to and including its end mark.
std::string Row(const int* row, int slots) {
  std::string line = Number(row[0]);
  for (int i = 1; i < slots; ++i) {
    line.append(",").append(Number(row[i]));
    if (row[i] < 0) break;
  }
  return line.append("\r\n");
}

struct Tables {
  int dobb[kDobbAnims][kDobbSlots];
  int monsters[kMonsterAnims][kMonsterSlots];
  int collision, type, eye, eyeX, eyeY;
  static Tables Take() {
    Tables t;
    std::copy(&dobbAnims[0][0], &dobbAnims[0][0] + kDobbAnims * kDobbSlots, &t.dobb[0][0]);
    std::copy(&monsterAnims[0][0], &monsterAnims[0][0] + kMonsterAnims * kMonsterSlots,
              &t.monsters[0][0]);
    t.collision = dobbCollisionImage, t.type = monsterType, t.eye = imgEye;
    t.eyeX = monsterEyeX, t.eyeY = monsterEyeY;
    return t;
  }
  bool Same(const Tables& o) const {
    return std::equal(&dobb[0][0], &dobb[0][0] + kDobbAnims * kDobbSlots, &o.dobb[0][0]) &&
           std::equal(&monsters[0][0], &monsters[0][0] + kMonsterAnims * kMonsterSlots,
                      &o.monsters[0][0]) &&
           collision == o.collision && type == o.type && eye == o.eye && eyeX == o.eyeX &&
           eyeY == o.eyeY;
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string path = bvfuzz::Scratch() + "animData.ini";
  bvfuzz::WriteFile(path, data, size);
  if (!ReadCharacterAnims(path)) return 0;
  const Tables read = Tables::Take();
  std::string text = "; written again\r\n";
  for (int r = 0; r < kDobbAnims; ++r) text += Row(read.dobb[r], kDobbSlots);
  text.append(Number(read.collision)).append("\r\n");
  text.append(Number(read.type)).append(",").append(Number(read.eye)).append(",");
  text.append(Number(read.eyeX)).append(",").append(Number(read.eyeY)).append("\r\n");
  for (int r = 0; r < kMonsterAnims; ++r) {
    if (read.type == 1 && r >= 1 && r <= 4) continue;  // rows 0 and 5 only
    text += Row(read.monsters[r], kMonsterSlots);
  }
  bvfuzz::WriteFile(path, text);
  BV_FUZZ_CHECK(ReadCharacterAnims(path));
  BV_FUZZ_CHECK(Tables::Take().Same(read));
  return 0;
}
