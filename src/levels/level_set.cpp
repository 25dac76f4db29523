/*
 * Reads, checks, writes and lists level-set files. Load picks the path and passes the file image
 * to FromBytes, which checks the plain header, unscrambles a copy of the image and builds the set
 * record by record, giving up the whole set at the first bad value. Save goes the other way:
 * ToBytes lays out and scrambles an image, FromBytes has to accept it, and only then is the file
 * replaced. Both directions depend on the same offsets and on Encode drawing the same random
 * sequence.
 */
#include "levels/level_set.h"

#include <algorithm>
#include <cstring>

#include "platform/clock.h"
#include "platform/files.h"
#include "core/paths.h"
#include "core/random.h"

// These are null until a set is assigned, so test them before use.
std::shared_ptr<TLevelSet> levelSet;
std::shared_ptr<TLevelSet> demoSet;
std::shared_ptr<TLevelSet> tutLevels;
int TLevelSet::count = 0;
std::vector<std::string> TLevelSet::dirList;

namespace {

const char kSetTag[] = "[bvxl_levfile]";
constexpr size_t kTagBytes = 14;
constexpr size_t kTitleOffset = 14;
constexpr size_t kCreatorOffset = 46;
constexpr size_t kCountOffset = 77;
// A score of 4 bytes, first and last level of 1 byte each, and a 32-byte name field: 4 + 1 + 1 +
// 32 = 38. Twenty entries after the 78-byte header end at 838, which is kSetTableEnd.
constexpr size_t kEntryBytes = 38;
constexpr size_t kRecordHead = 12;

// The body scrambler's constants. Every level-set file ever written depends
// on them: changing any of them makes every player's sets unreadable.
constexpr int32_t kScrambleKey = 1264860757;
constexpr int32_t kDrawLo = 0;
constexpr int32_t kDrawHi = 255;
constexpr int32_t kReseedBelow = 9;
constexpr int32_t kReseedLo = 1;
constexpr int32_t kReseedHi = 2000000000;

// Limits a value instead of letting it wrap: 300 in a one-byte field is stored as 255, not 44, and
// -5 as 0.
int ClampField(int value, int top) { return std::clamp(value, 0, top); }

// One byte per cell and four per link: a 20 x 15 level with 2 transporters and 1 pad takes 12 +
// 300 + 12 = 324 bytes.
size_t RecordBytes(int width, int height, int numTrans, int numPads) {
  return kRecordHead + size_t(width) * size_t(height) + 4 * size_t(numTrans + numPads);
}

// A row holds two x, y pairs, and both must lie in the level; in a level 20 wide, x may be 0 to
// 19.
bool LinkInside(const int row[4], int width, int height) {
  for (int k = 0; k < 4; k += 2) {
    if (row[k] < 0 || row[k] >= width || row[k + 1] < 0 || row[k + 1] >= height) return false;
  }
  return true;
}

}  // namespace

// The cast matters where char is signed: bytes from 128 up would be negative, and names with
// accented UTF-8 letters would be refused.
bool IsControlChar(char c) { return static_cast<unsigned char>(c) < 32 || c == 127; }

bool IsSafeSetName(const std::string& name) {
  if (name.empty() || name == "." || name == "..") return false;
  for (char c : name) {
    if (c == '/' || c == '\\' || IsControlChar(c)) return false;
  }
  return true;
}

// XORs the body with a seeded random sequence, so a second run with the same numLevels and length
// restores it. The number and order of draws must not change.
void Encode(platform::Bank& buffer, int numLevels, size_t length) {
  if (numLevels < 1) numLevels = 1;
  length = std::min(length, buffer.Size());
  // The level count is part of the seed, so it must equal the count in the plain header: for 2
  // levels the seed is 1264860757 / 2 = 632430378. The lower limit of 1 above prevents a division
  // by zero.
  SeedRand(uint32_t(kScrambleKey / numLevels));
  uint8_t* bytes = buffer.Data();
  for (size_t i = kSetHeaderBytes; i < length; ++i) {
    int32_t d = RandRange(kDrawLo, kDrawHi);
    bytes[i] = uint8_t(bytes[i] ^ d);
    // The test uses the draw, not the byte, because both directions see the same draws but
    // different bytes.
    if (d < kReseedBelow) SeedRand(uint32_t(RandRange(kReseedLo, kReseedHi)));
  }
  // Otherwise later random draws in the game would continue the sequence fixed by the file.
  SeedRand(uint32_t(platform::Millisecs()));
}

std::string PeekString(const platform::Bank& buffer, size_t offset, size_t end) {
  std::string text;
  for (size_t i = offset; i < buffer.Size(); ++i) {
    if (end != 0 && i >= end) break;
    int byte = buffer.PeekByte(i);
    if (byte == 0) break;
    text.push_back(char(byte));
  }
  return text;
}

void PokeString(platform::Bank& buffer, size_t offset, const std::string& text, size_t fieldSize) {
  if (fieldSize == 0) return;
  // One byte is kept for the terminator: a field of 32 holds 31 characters, and longer text is
  // cut.
  size_t n = std::min(text.size(), fieldSize - 1);
  for (size_t i = 0; i < n; ++i) buffer.PokeByte(offset + i, uint8_t(text[i]));
  buffer.PokeByte(offset + n, 0);
}

std::shared_ptr<TLevelSet> TLevelSet::FromBytes(const platform::Bank& file, const std::string& name) {
  const size_t length = file.Size();
  // The limits come first so that the header and the score table can be read without further
  // length checks.
  if (length < kSetTableEnd || length > kSetMaxFileBytes) return nullptr;
  if (PeekString(file, 0, kTagBytes) != kSetTag) return nullptr;
  const int numLevels = file.PeekByte(kCountOffset);
  if (numLevels < 1 || numLevels > kSetMaxLevels) return nullptr;

  auto set = std::make_shared<TLevelSet>();
  set->filename = name;
  set->title = PeekString(file, kTitleOffset, kTitleOffset + kTitleChars);
  set->creator = PeekString(file, kCreatorOffset, kCreatorOffset + kCreatorChars);
  set->numLevels = numLevels;

  // Unscrambling works in place, so it is done on a copy and the caller's image stays as it was.
  platform::Bank body = file;
  Encode(body, numLevels, length);
  for (int i = 0; i < kHiScoreEntries; ++i) {
    size_t at = kSetHeaderBytes + kEntryBytes * size_t(i);
    set->hiScores[i] = body.PeekInt(at);
    set->hiFirst[i] = body.PeekByte(at + 4);
    set->hiLast[i] = body.PeekByte(at + 5);
    set->hiNames[i] = PeekString(body, at + 6, at + 6 + kHiNameChars);
  }

  size_t at = kSetTableEnd;
  set->levels.reserve(size_t(numLevels));
  for (int n = 0; n < numLevels; ++n) {
    // The 12-byte head must fit before its sizes can be read; the test further down then covers
    // the cells and links those sizes call for.
    if (at + kRecordHead > length) return nullptr;
    auto lv = std::make_shared<TLevel>();
    lv->width = body.PeekByte(at);
    lv->height = body.PeekByte(at + 1);
    lv->timeLimit = body.PeekShort(at + 2);
    lv->numTrans = body.PeekByte(at + 4);
    lv->numPads = body.PeekByte(at + 5);
    lv->gloopSpeed = body.PeekByte(at + 6);
    lv->doorDelay = body.PeekByte(at + 7);
    lv->monsterDelay = body.PeekByte(at + 8);
    lv->difficulty = body.PeekByte(at + 9);
    lv->version = body.PeekShort(at + 10);
    // Checked before the loops below, which use these sizes to index the fixed arrays of TLevel.
    if (lv->width < 1 || lv->width > kLevelMaxSize || lv->height < 1 || lv->height > kLevelMaxSize ||
        lv->numTrans > kLevelMaxLinks || lv->numPads > kLevelMaxLinks) {
      return nullptr;
    }
    if (at + RecordBytes(lv->width, lv->height, lv->numTrans, lv->numPads) > length) return nullptr;
    size_t p = at + kRecordHead;
    for (int y = 0; y < lv->height; ++y) {
      for (int x = 0; x < lv->width; ++x) {
        int code = body.PeekByte(p++);
        if (code > kMaxCellCode) return nullptr;
        lv->map[x][y] = code;
      }
    }
    for (int r = 0; r < lv->numTrans; ++r) {
      for (int k = 0; k < 4; ++k) lv->trans[r][k] = body.PeekByte(p++);
      if (!LinkInside(lv->trans[r], lv->width, lv->height)) return nullptr;
    }
    for (int r = 0; r < lv->numPads; ++r) {
      for (int k = 0; k < 4; ++k) lv->pads[r][k] = body.PeekByte(p++);
      if (!LinkInside(lv->pads[r], lv->width, lv->height)) return nullptr;
    }
    // The next record starts right where this one ended; bytes after the last record are ignored.
    at = p;
    set->levels.push_back(std::move(lv));
  }
  set->saved = 1;
  return set;
}

std::shared_ptr<TLevelSet> TLevelSet::Load(const std::string& name) {
  std::string path;
  // The two bracketed names choose fixed files among the game data; other names must pass
  // IsSafeSetName before they become part of a path.
  if (name == "<DEMO>") {
    path = pathLevelsBackup + "Trainers/Demo.BVXL";
  } else if (name == "<TUTS>") {
    path = pathLevelsBackup + "Trainers/Tutorial.BVXL";
  } else {
    if (!IsSafeSetName(name)) return nullptr;
    path = pathLevels + name + ".BVXL";
  }
  if (platform::FileType(path) != platform::kFileFile) return nullptr;
  auto bank = platform::LoadBank(path, kSetMaxFileBytes);
  if (!bank) return nullptr;
  return FromBytes(*bank, name);
}

// Works in two passes, first adding up the length and then filling the bank. Both must clamp sizes
// and link counts alike, or the writes would not match the space reserved.
platform::Bank TLevelSet::ToBytes() const {
  const int n = std::clamp(numLevels, 0, std::min(kSetMaxLevels, int(levels.size())));
  size_t length = kSetTableEnd;
  for (int i = 0; i < n; ++i) {
    const TLevel& lv = *levels[size_t(i)];
    length += RecordBytes(std::clamp(lv.width, 0, kLevelMaxSize), std::clamp(lv.height, 0, kLevelMaxSize),
                          std::clamp(lv.numTrans, 0, kLevelMaxLinks), std::clamp(lv.numPads, 0, kLevelMaxLinks));
  }
  platform::Bank bank(length);
  // Copies the 14 characters without their terminator, as the title begins at byte 14.
  std::memcpy(bank.Data(), kSetTag, kTagBytes);
  PokeString(bank, kTitleOffset, title, kTitleChars + 1);
  PokeString(bank, kCreatorOffset, creator, kCreatorChars + 1);
  bank.PokeByte(kCountOffset, n);
  for (int i = 0; i < kHiScoreEntries; ++i) {
    size_t at = kSetHeaderBytes + kEntryBytes * size_t(i);
    bank.PokeInt(at, hiScores[i]);
    bank.PokeByte(at + 4, ClampField(hiFirst[i], 255));
    bank.PokeByte(at + 5, ClampField(hiLast[i], 255));
    PokeString(bank, at + 6, hiNames[i], kHiNameChars + 1);
  }
  size_t at = kSetTableEnd;
  for (int i = 0; i < n; ++i) {
    const TLevel& lv = *levels[size_t(i)];
    const int w = std::clamp(lv.width, 0, kLevelMaxSize), h = std::clamp(lv.height, 0, kLevelMaxSize);
    const int nt = std::clamp(lv.numTrans, 0, kLevelMaxLinks), np = std::clamp(lv.numPads, 0, kLevelMaxLinks);
    bank.PokeByte(at, w);
    bank.PokeByte(at + 1, h);
    bank.PokeShort(at + 2, ClampField(lv.timeLimit, 65535));
    bank.PokeByte(at + 4, nt);
    bank.PokeByte(at + 5, np);
    bank.PokeByte(at + 6, ClampField(lv.gloopSpeed, 255));
    bank.PokeByte(at + 7, ClampField(lv.doorDelay, 255));
    bank.PokeByte(at + 8, ClampField(lv.monsterDelay, 255));
    bank.PokeByte(at + 9, ClampField(lv.difficulty, 255));
    bank.PokeShort(at + 10, ClampField(lv.version, 65535));
    size_t p = at + kRecordHead;
    for (int y = 0; y < h; ++y) {
      // Clamping only makes the code fit its byte. A cell of 200 is stored as 200, and FromBytes
      // refuses it when Save reads the image back.
      for (int x = 0; x < w; ++x) bank.PokeByte(p++, ClampField(lv.map[x][y], 255));
    }
    for (int r = 0; r < nt; ++r) {
      for (int k = 0; k < 4; ++k) bank.PokeByte(p++, ClampField(lv.trans[r][k], 255));
    }
    for (int r = 0; r < np; ++r) {
      for (int k = 0; k < 4; ++k) bank.PokeByte(p++, ClampField(lv.pads[r][k], 255));
    }
    at = p;
  }
  Encode(bank, std::max(n, 1), length);
  return bank;
}

// 0 covers a set held back for unsaved changes as well as a refused or failed write, so a caller
// that needs the difference must look at saved before calling.
int TLevelSet::Save(int force) {
  if (saved != 1 && force == 0) return 0;
  // ToBytes would quietly write fewer levels than numLevels claims; here such a set is refused
  // instead.
  if (numLevels < 1 || numLevels > kSetMaxLevels || size_t(numLevels) > levels.size()) return 0;
  if (!IsSafeSetName(filename)) return 0;
  platform::Bank bank = ToBytes();
  // A set that would not read back is not written over the player's file.
  if (!FromBytes(bank, filename)) return 0;
  std::string bytes(reinterpret_cast<const char*>(bank.Data()), bank.Size());
  if (!platform::WriteFileAtomic(pathLevels + filename + ".BVXL", bytes, 0666)) return 0;
  // Set only after the write succeeded, so a failed forced save still leaves the set marked as
  // changed.
  saved = 1;
  return 1;
}

// Nothing to free by hand: the levels are held by shared pointers and go with the set.
void TLevelSet::Kill() {}

// Scores fall from 1000000 to 50000 in the last entry. The descending order is needed by
// CheckScore, which compares a new score with the last entry first. saved is left alone.
void TLevelSet::ResetScores() {
  for (int i = 0; i < kHiScoreEntries; ++i) {
    hiScores[i] = 1000000 - 50000 * i;
    hiNames[i] = "KTR Software";
    hiFirst[i] = 0;
    hiLast[i] = 0;
  }
}

void TLevelSet::Init() {
  auto entries = platform::ListDir(pathLevels);
  // When the folder cannot be listed, the previous dirList and count stay in force.
  if (!entries) return;
  std::vector<std::string> names;
  for (const std::string& entry : *entries) {
    if (platform::ExtractExt(entry) != "BVXL") continue;
    std::string name = platform::StripAll(entry);
    if (!IsSafeSetName(name)) continue;
    std::string path = pathLevels + entry;
    // Opening the file only shows that it can be read. Its contents are not checked, so Load may
    // still refuse a listed set.
    if (platform::FileType(path) != platform::kFileFile || !platform::OpenRead(path)) continue;
    names.push_back(name);
  }
  // The new list replaces the old one as a whole, and count follows it so that the two agree.
  dirList = std::move(names);
  count = int(dirList.size());
}
