// Makes the seed corpora of the fuzz targets: files of the game's data
// folder, files written by the game's own writers, and a few small files of
// each kind that the data does not show (other PNG colour types, WAV sample
// formats, Ogg rates and a chained stream).
//   bv_fuzz_seeds <corpus folder> <game data folder> <data source folder>
#include <png.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/paths.h"
#include "core/settings.h"
#include "levels/level_set.h"
#include "levels/profile.h"
#include "sim/replay.h"
#include "solutions.h"
#include "startup/config.h"
#include "support/ogg_tone.h"

namespace fs = std::filesystem;

namespace {

// Builds a seed corpus folder from scratch, with one subfolder for each fuzz target. `out` is the
// root that both Put functions write below, so main sets it before any step runs. The steps read
// game files, call the game's writers or assemble small files themselves, then hand the bytes to
// Put, where a later file of the same target and name replaces an earlier one. Configs and
// Pictures work through a scratch folder inside the root, because their writers produce files on
// disk; main makes that folder first and removes it last.
fs::path out;

void Put(const std::string& target, const std::string& name, const std::vector<uint8_t>& bytes) {
  fs::create_directories(out / target);
  std::ofstream f(out / target / name, std::ios::binary | std::ios::trunc);
  f.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// Copies the characters by iterator, so a zero byte inside the text is kept; the play_moves seeds
// have one as their third byte.
void Put(const std::string& target, const std::string& name, const std::string& text) {
  Put(target, name, std::vector<uint8_t>(text.begin(), text.end()));
}

// A file that cannot be opened gives an empty vector and no error, so a seed copied by name, such
// as Demo.dat in main, then becomes an empty file.
std::vector<uint8_t> Read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The files of a data folder with the extension, up to `largest` bytes each.
void CopyData(const std::string& target, const fs::path& folder, const std::string& ext,
              uintmax_t largest) {
  // With the error code, a missing folder gives an empty range in place of an exception, and the
  // run goes on with the next step.
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(folder, error)) {
    if (!entry.is_regular_file() || entry.path().extension() != ext) continue;
    if (entry.file_size() > largest) continue;
    Put(target, entry.path().filename().string(), Read(entry.path()));
  }
}

void LevelSets(const fs::path& data) {
  std::vector<fs::path> files;
  for (const fs::path& folder : {data / "Levels", data / "Levels" / "Trainers"}) {
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error))
      if (entry.is_regular_file() && entry.path().extension() == ".BVXL") files.push_back(entry.path());
  }
  // One written here: a small level of every kind of link.
  TLevelSet set;
  set.title = "Seed";
  set.creator = "Seeds";
  set.numLevels = 1;
  auto level = std::make_shared<TLevel>();
  level->width = 5, level->height = 4, level->timeLimit = 300, level->version = 7;
  // The remainder keeps the codes within 0 to kMaxCellCode. Cell (2, 1), for example, starts from
  // 2 * 7 + 1 * 3 = 17.
  for (int x = 0; x < 5; ++x)
    for (int y = 0; y < 4; ++y) level->map[x][y] = (x * 7 + y * 3) % (kMaxCellCode + 1);
  level->numTrans = 1;
  level->trans[0][0] = 1, level->trans[0][1] = 1, level->trans[0][2] = 3, level->trans[0][3] = 2;
  level->numPads = 1;
  level->pads[0][0] = 2, level->pads[0][1] = 3, level->pads[0][2] = 4, level->pads[0][3] = 0;
  set.levels.push_back(level);
  set.hiNames[0] = "Ace";
  set.hiScores[0] = 1234;
  const platform::Bank written = set.ToBytes();
  Put("level_set", "written.BVXL", written.Bytes());
  // The written set has to be the first entry, because the walked seed at the end is built from
  // all.front().
  std::vector<std::pair<std::string, platform::Bank>> all = {{"written.BVXL", written}};
  for (const fs::path& file : files) {
    platform::Bank bank;
    bank.Bytes() = Read(file);
    Put("level_set", file.filename().string(), bank.Bytes());
    all.emplace_back(file.filename().string(), bank);
  }
  // The reference matters: Encode changes the banks held in `all`, so both targets below and the
  // walked seed get the converted bytes. The files as stored were put out before this loop.
  for (auto& [name, bank] : all) {
    Encode(bank, bank.PeekByte(77), bank.Size());  // back to the plain body
    Put("level_set_plain", name, bank.Bytes());
    Put("play_level_set", name, bank.Bytes());
  }
  // A set followed by the hero's decisions.
  std::string moves, error;
  if (MovesFromText("R2 D1 L2 U1 N9 R4", moves, error)) {
    std::vector<uint8_t> walked = all.front().second.Bytes();
    walked.insert(walked.end(), moves.begin(), moves.end());
    Put("play_level_set", "written-walked.BVXL", walked);
  }
}

// The stored solution of every supplied level, as the play_moves target
// reads it: the level's number over the three sets, seed 0, the decisions.
void Solutions(const fs::path& repository) {
  size_t first = 0;
  for (const ShippedSet& shipped : kShippedSets) {
    std::vector<std::string> problems;
    const std::vector<Solution> solutions = LoadSolutions(repository.string(), shipped, problems);
    for (const Solution& solution : solutions) {
      std::string moves, error;
      if (!solution.found || !MovesFromText(solution.moves, moves, error)) continue;
      // Levels count from 1 within a set, the index from 0 over all sets. After a first set of 30
      // solutions, level 5 of the next one gets 30 + 5 - 1 = 34.
      const size_t index = first + size_t(solution.level) - 1;
      // The index takes two bytes, low byte first, so 300 becomes 0x2C 0x01. The brace list keeps
      // the closing zero as a real character, which makes three bytes before the moves.
      std::string input = {char(index & 0xFF), char(index >> 8), '\0'};
      const std::string name = platform::StripExt(SolutionFileName(solution.name));
      Put("play_moves", std::string(shipped.source) + "-" + name + ".dat", input + moves);
    }
    // Counts the levels skipped above as well; without them the indices of the later sets would
    // shift.
    first += solutions.size();
  }
}

void Profiles() {
  TProfile plain;
  plain.name = "Plain";
  Put("profile", "plain.profile", TProfile::FileText(plain));
  TProfile full;
  full.name = "Ace's #1";
  full.autoplay = 2;
  full.controller = 1;
  full.dev = 1;
  // Device 0 gets 37, 38, 39 and so on. The other devices repeat -1, 0, 1, which puts negative
  // numbers into the file too.
  for (int d = 0; d < kDevices; ++d)
    for (int c = 0; c < kControls; ++c) full.controllerConfig[d][c] = d == 0 ? 37 + c : c % 3 - 1;
  full.setList.emplace();
  for (const char* name : {"Brimvale XL", "Empty", "My Levels"}) {
    auto record = std::make_shared<TProfileSet>();
    record->name = name;
    if (std::strcmp(name, "Empty") != 0)
      for (int i = 0; i < kProgressLevels; i += 7) record->played[size_t(i)] = 2100 + i;
    full.setList->push_back(record);
  }
  Put("profile", "full.profile", TProfile::FileText(full));
}

void Configs(const fs::path& scratch) {
  // Joining an empty part adds the trailing separator to the path. Both paths must be set before
  // SaveConfig, whose config.ini is read back from the scratch folder.
  pathCommonData = (scratch / "").string();
  pathProfiles = (scratch / "").string();
  SaveConfig();
  Put("config", "defaults.ini", Read(scratch / "config.ini"));
  TProfile::Load("Zed");
  // These are globals and keep their new values, so the defaults had to be saved first. The second
  // SaveConfig replaces the same config.ini.
  scrWidth = 1920, scrHeight = 1200, scrDepth = 24, scrHertz = 0, fullscreen = 1, musicCache = 1,
  musicSeq = 1, HUDalpha = 0.5f;
  SaveConfig();
  Put("config", "changed.ini", Read(scratch / "config.ini"));
  Put("config", "driver.ini", std::string("[bvxl_prefs]\r\n[gfx_driver]\r\n0\r\n[cpu_save]\r\n1\r\n"));
}

// Small pictures of the colour types the game's own sheets do not use.
void Pictures(const fs::path& scratch) {
  struct Kind { const char* name; int type, depth, interlace; bool trns; };
  const Kind kinds[] = {
      {"gray8.png", PNG_COLOR_TYPE_GRAY, 8, PNG_INTERLACE_NONE, false},
      {"gray-alpha16.png", PNG_COLOR_TYPE_GRAY_ALPHA, 16, PNG_INTERLACE_NONE, false},
      {"rgb16-interlaced.png", PNG_COLOR_TYPE_RGB, 16, PNG_INTERLACE_ADAM7, false},
      {"palette4-trns.png", PNG_COLOR_TYPE_PALETTE, 4, PNG_INTERLACE_NONE, true},
      {"rgb-trns.png", PNG_COLOR_TYPE_RGB, 8, PNG_INTERLACE_NONE, true},
      {"rgba64x64.png", PNG_COLOR_TYPE_RGBA, 8, PNG_INTERLACE_NONE, false},
  };
  for (const Kind& k : kinds) {
    // Nine pixels of 4 bits take 36 bits, so each row of the palette picture ends in a half-used
    // fifth byte.
    const int w = k.type == PNG_COLOR_TYPE_RGBA ? 64 : 9, h = k.type == PNG_COLOR_TYPE_RGBA ? 64 : 7;
    const fs::path path = scratch / k.name;
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) continue;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng reports an error by jumping back to this point, where setjmp then returns nonzero.
    // That picture is dropped and the loop goes on with the next.
    if (setjmp(png_jmpbuf(png))) {
      png_destroy_write_struct(&png, &info);
      std::fclose(f);
      continue;
    }
    png_init_io(png, f);
    png_set_IHDR(png, info, png_uint_32(w), png_uint_32(h), k.depth, k.type, k.interlace,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_color palette[16];
    for (int i = 0; i < 16; ++i) palette[i] = {png_byte(i * 16), png_byte(255 - i * 16), png_byte(i * 5)};
    if (k.type == PNG_COLOR_TYPE_PALETTE) png_set_PLTE(png, info, palette, 16);
    if (k.trns) {
      // For a palette, alpha is listed by entry: entry 0 is clear, entry 1 about half transparent
      // and the rest opaque by default. The RGB picture instead names one transparent colour, here
      // black.
      png_byte alpha[2] = {0, 128};
      png_color_16 colour{};
      if (k.type == PNG_COLOR_TYPE_PALETTE) png_set_tRNS(png, info, alpha, 2, nullptr);
      else png_set_tRNS(png, info, nullptr, 0, &colour);
    }
    png_write_info(png, info);
    const size_t rowBytes = png_get_rowbytes(png, info);
    std::vector<png_byte> row(rowBytes);
    const int passes = png_set_interlace_handling(png);
    // Adam7 takes 7 passes, the other pictures 1. In each pass libpng wants all rows at full width
    // and picks its pixels itself, so the pattern depends only on `i` and `y` and is the same
    // every time.
    for (int pass = 0; pass < passes; ++pass)
      for (int y = 0; y < h; ++y) {
        for (size_t i = 0; i < rowBytes; ++i) row[i] = png_byte((i * 37 + size_t(y) * 11) & 0xFF);
        png_write_row(png, row.data());
      }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    // Closing flushes the buffered output; Read opens the file anew and could otherwise miss its
    // end.
    std::fclose(f);
    Put("png", k.name, Read(path));
  }
}

std::vector<uint8_t> Wav(int format, int channels, int rate, int bits, const std::vector<uint8_t>& data,
                         bool extensible = false) {
  std::vector<uint8_t> b;
  auto put16 = [&](uint32_t v) { b.push_back(uint8_t(v)); b.push_back(uint8_t(v >> 8)); };
  auto put32 = [&](uint32_t v) { put16(v & 0xFFFF); put16(v >> 16); };
  auto tag = [&](const char* t) { b.insert(b.end(), t, t + 4); };
  const uint32_t fmtSize = extensible ? 40 : 16;
  tag("RIFF");
  // Counts what follows this field. For 64 bytes of data in the plain format that is 4 + 8 + 16 +
  // 8 + 64 = 100, in a file of 108 bytes. An odd data size adds a pad byte here, but not in the
  // data chunk's own size.
  put32(uint32_t(4 + 8 + fmtSize + 8 + data.size() + (data.size() & 1)));
  tag("WAVE");
  tag("fmt ");
  put32(fmtSize);
  put16(extensible ? 0xFFFE : uint32_t(format));
  put16(uint32_t(channels));
  put32(uint32_t(rate));
  put32(uint32_t(rate * channels * bits / 8));
  put16(uint32_t(channels * bits / 8));
  put16(uint32_t(bits));
  if (extensible) {
    // The bytes after this field are 2 + 4 + 2 + 14 = 22. With the field itself they extend the 16
    // common bytes to the 40 of fmtSize.
    put16(22);
    put16(uint32_t(bits));
    put32(3);
    put16(uint32_t(format));
    for (int i = 0; i < 14; ++i) b.push_back(0);
  }
  tag("data");
  put32(uint32_t(data.size()));
  b.insert(b.end(), data.begin(), data.end());
  if (data.size() & 1) b.push_back(0);
  return b;
}

void Sounds() {
  std::vector<uint8_t> bytes8, bytes16, bytes24, floats;
  for (int i = 0; i < 64; ++i) {
    const double v = std::sin(i * 0.3) * 0.8;
    // 8-bit WAV samples are unsigned with 128 as silence: sample 5 is about 0.798 and is stored as
    // 229. The wider integer formats are signed.
    bytes8.push_back(uint8_t(128 + v * 127));
    const int16_t s = int16_t(v * 32767);
    bytes16.push_back(uint8_t(s)), bytes16.push_back(uint8_t(s >> 8));
    bytes24.push_back(0), bytes24.push_back(uint8_t(s)), bytes24.push_back(uint8_t(s >> 8));
    const float f = float(v);
    uint8_t fb[4];
    std::memcpy(fb, &f, 4);
    floats.insert(floats.end(), fb, fb + 4);
  }
  Put("wav", "pcm8-mono-22050.wav", Wav(1, 1, 22050, 8, bytes8));
  // The stereo files use the same 64 values as 32 frames, so neighbouring values go left and right
  // in turn.
  Put("wav", "pcm16-stereo-48000.wav", Wav(1, 2, 48000, 16, bytes16));
  Put("wav", "pcm24-mono-11025.wav", Wav(1, 1, 11025, 24, bytes24));
  Put("wav", "float32-stereo-extensible.wav", Wav(3, 2, 44100, 32, floats, true));
}

// A short tone as Ogg Vorbis; `serial` tells the logical streams of a chain apart.
std::vector<uint8_t> Ogg(int channels, int rate, int frames, int serial) {
  return bvtest::EncodeOggTone(channels, rate, frames, 0.1f, serial, [=](long i) {
    return 0.5f * std::sin(6.2831853f * 440.0f * float(i) / float(rate));
  });
}

void Tunes() {
  Put("ogg", "mono-8000.ogg", Ogg(1, 8000, 2000, 1));
  Put("ogg", "stereo-44100.ogg", Ogg(2, 44100, 3000, 2));
  Put("ogg", "mono-48000.ogg", Ogg(1, 48000, 2500, 3));
  std::vector<uint8_t> chain = Ogg(2, 22050, 1500, 4);
  const std::vector<uint8_t> second = Ogg(2, 22050, 1200, 5);
  // A chain is complete streams one after the other, and Ogg wants their serial numbers to differ,
  // hence 4 and 5.
  chain.insert(chain.end(), second.begin(), second.end());
  Put("ogg", "chained.ogg", chain);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: bv_fuzz_seeds <corpus folder> <game data folder> <data source folder>\n");
    return 2;
  }
  out = argv[1];
  const fs::path data = argv[2];
  const fs::path scratch = out / ".scratch";
  // Empties the whole corpus folder, with whatever an earlier run or a person left in it, so this
  // has to come before the scratch folder is made.
  fs::remove_all(out);
  fs::create_directories(scratch);
  LevelSets(data);
  Profiles();
  Configs(scratch);
  CopyData("keymap", data / "Key Maps" / "Mac", ".keymap", 64 << 10);
  Put("char_anims", "animData.ini", Read(data / "Gfx" / "animData.ini"));
  Put("tile_anims", "tileData.ini", Read(data / "Gfx" / "tileData.ini"));
  Put("demo", "Demo.dat", Read(data / "Levels" / "Trainers" / "Demo.dat"));
  CopyData("level_source", fs::path(argv[3]) / "levels", ".lvl", 256 << 10);
  // The argument must come without a trailing slash: the parent of `repo/data` is `repo`, but that
  // of `repo/data/` is `repo/data`.
  Solutions(fs::path(argv[3]).parent_path());
  CopyData("png", data / "Gfx", ".png", 16 << 10);
  // On a case-sensitive file system this is a different folder from the one above; elsewhere the
  // same files are written again.
  CopyData("png", data / "GfX", ".png", 16 << 10);
  Pictures(scratch);
  CopyData("wav", data / "Sfx", ".wav", 40 << 10);
  Sounds();
  Tunes();
  fs::remove_all(scratch);
  return 0;
}
