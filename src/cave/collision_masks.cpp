/*
 * Turns the art's image files into the global mask sheets one by one, going on past a failure so
 * that the others still fill.
 */
#include "cave/collision_masks.h"

#include "core/collision.h"
#include "platform/pixmap.h"

namespace {

bool LoadSheet(const std::string& path, MaskSheet& sheet, int* frames) {
  std::unique_ptr<platform::Pixmap> px = platform::LoadPixmap(path);
  if (!px) {
    sheet = MaskSheet{};
    if (frames) *frames = 0;
    return false;
  }
  sheet = SheetFromPixels(px->width, px->height, px->pixels.data(), 64, 64);
  if (frames) *frames = sheet.Frames();
  return true;
}

}  // namespace

bool LoadCollisionMasks(const std::string& dataFolder) {
  bool ok = LoadSheet(dataFolder + "Gfx/dobb.png", masksDobb, nullptr);
  ok &= LoadSheet(dataFolder + "Gfx/nasties.png", masksNasties, nullptr);
  ok &= LoadSheet(dataFolder + "Gfx/map64.png", masksTiles, nullptr);
  // These masks are dropped on return; only the frame count is kept, 0 when the file cannot be
  // read.
  MaskSheet anim;
  ok &= LoadSheet(dataFolder + "Gfx/mapAnim.png", anim, &animTileFrames);
  return ok;
}
