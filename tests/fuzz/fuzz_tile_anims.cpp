// Tile animation tables ("Gfx/tileData.ini"): the animations that are read
// are written back as data lines and read again to the same animations.
#include <string>

#include "cave/object_tables.h"
#include "cave/tile_anims.h"
#include "core/collision.h"
#include "fuzz_support.h"

namespace {

// A number as the line parser reads it: digits, then "-" for a negative
// value, so that every data line begins with a digit.
std::string Number(int value) {
  const uint32_t magnitude = value < 0 ? 0u - uint32_t(value) : uint32_t(value);
  std::string text = std::to_string(magnitude);
  if (value < 0) text.push_back('-');
  return text;
}

bool Same(const TAnim& a, const TAnim& b) {
  return a.obj == b.obj && a.frameDelay == b.frameDelay && a.numFrames == b.numFrames &&
         a.frameTime == b.frameTime && a.anim == b.anim;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  animTileFrames = 48;  // the frames of the game's animated tile sheet
  const std::string path = bvfuzz::Scratch() + "tileData.ini";
  bvfuzz::WriteFile(path, data, size);
  TAnim::animList.clear();
  const bool read = TAnim::ReadFile(path);
  const auto list = TAnim::animList;
  const auto table = tileAnims;
  std::string text = "; written again\r\n";
  for (const auto& a : list) {
    text.append(Number(a->obj)).append(",").append(Number(a->frameDelay)).append(",");
    text.append(Number(a->numFrames));
    for (int f : a->anim) text.append(",").append(Number(f));
    text.append("\r\n");
  }
  bvfuzz::WriteFile(path, text);
  TAnim::animList.clear();
  BV_FUZZ_CHECK(TAnim::ReadFile(path) == read);
  BV_FUZZ_CHECK(TAnim::animList.size() == list.size());
  for (size_t i = 0; i < list.size(); ++i) BV_FUZZ_CHECK(Same(*TAnim::animList[i], *list[i]));
  BV_FUZZ_CHECK(tileAnims.size() == table.size());
  for (size_t c = 0; c < table.size(); ++c)
    BV_FUZZ_CHECK(bool(tileAnims[c]) == bool(table[c]) && (!table[c] || Same(*tileAnims[c], *table[c])));
  TAnim::animList.clear();
  return 0;
}
