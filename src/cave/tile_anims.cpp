/*
 * Loads looping tile animations from a text file and steps them once per tick. Each animation is
 * shared by two lists: tileAnims finds it by object code, animList drives the ticking, so a step
 * made through one shows through the other.
 */
#include "cave/tile_anims.h"

#include "cave/object_tables.h"
#include "core/collision.h"
#include "core/debug_log.h"
#include "core/number_readers.h"
#include "core/paths.h"
#include "platform/files.h"

std::vector<std::shared_ptr<TAnim>> tileAnims;
std::vector<std::shared_ptr<TAnim>> TAnim::animList;

namespace {

constexpr int kMaxFrames = 125;

// The animation of a data line, or null when the line lies outside the
// format's limits.
std::shared_ptr<TAnim> FromValues(const std::vector<int>& v) {
  if (v.size() < 3) return nullptr;
  const int code = v[0], count = v[2];
  if (code < 0 || code >= kObjectCodes || count < 1 || count > kMaxFrames) return nullptr;
  // The count must match exactly: code, delay and count, then that many frames, so a count of 4
  // needs 7 values.
  if (v.size() != size_t(count) + 3) return nullptr;
  auto a = std::make_shared<TAnim>();
  a->obj = code;
  a->frame = 0;
  a->frameDelay = v[1];
  a->numFrames = count;
  a->frameTime = a->frameDelay;
  a->anim.assign(v.begin() + 3, v.end());
  // animTileFrames must be set before reading; at its initial 0 every frame value is refused.
  for (int f : a->anim)
    if (f < 0 || f >= animTileFrames) return nullptr;
  return a;
}

}  // namespace

bool TAnim::ReadFile(const std::string& path) {
  tileAnims.assign(kObjectCodes, nullptr);
  LogLine("Reading tile animation data...");
  platform::StreamRef file = platform::OpenRead(path);
  if (!file) {
    LogLine("  Failed to open tile animation file");
    return false;
  }
  while (!file->Eof()) {
    const std::string line = file->ReadLine();
    LogLine("  " + line);
    if (line.empty() || line[0] < '0' || line[0] > '9') continue;
    std::shared_ptr<TAnim> a = FromValues(ConfigValues(line));
    if (!a) {
      LogLine("  Line skipped: outside the limits of a tile animation");
      continue;
    }
    animList.push_back(a);
    // A later line for the same code takes over this entry, while the earlier animation stays in
    // animList.
    tileAnims[size_t(a->obj)] = a;
  }
  file->Close();
  if (!tileAnims[objGloop] || !tileAnims[objPadTarget]) {
    LogLine("  Missing tile animation for code 21 or 167");
    return false;
  }
  LogLine("  Done");
  return true;
}

bool TAnim::Init() { return ReadFile(pathGameData + "Gfx/tileData.ini"); }

void TAnim::Update() {
  for (const auto& a : animList) {
    // With frameDelay 3 the frame changes on every third call, wrapping to 0 after the last.
    if (--a->frameTime == 0) {
      a->frameTime = a->frameDelay;
      if (++a->frame == a->numFrames) a->frame = 0;
    }
  }
}
