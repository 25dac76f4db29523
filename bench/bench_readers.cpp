// Peak memory of each file reader on the largest file of its kind that the
// game takes: each file is made in a child process, then read in another,
// whose growth of peak resident memory over its start is reported.
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <png.h>

#include "cave/game_recorder.h"
#include "cave/tile_anims.h"
#include "core/collision.h"
#include "core/debug_log.h"
#include "core/paths.h"
#include "levels/level_set.h"
#include "levels/level_source.h"
#include "levels/profile.h"
#include "media/character_anims.h"
#include "media/display_modes.h"
#include "media/keymap.h"
#include "platform/audio.h"
#include "platform/image.h"
#include "platform/mixer.h"
#include "platform/pixmap.h"
#include "startup/config.h"
#include "support/ogg_tone.h"

namespace fs = std::filesystem;

namespace {

// Scratch folder with a trailing slash, so file names are simply appended. It is set once in main
// before the first fork, so each child inherits it and the lambdas reach it without a capture.
std::string dir;

// Creates the parent folders first, since some kinds go into subfolders such as Layouts/ and
// Trainers/. Binary mode and truncation leave exactly these bytes in the file.
void Save(const std::string& path, const std::string& bytes) {
  fs::create_directories(fs::path(path).parent_path());
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// On Linux ru_maxrss is in kB and is a high-water mark that does not fall when memory is freed. A
// reader's peak therefore still shows after its result has been released.
long PeakKb() {
  struct rusage use;
  getrusage(RUSAGE_SELF, &use);
  return use.ru_maxrss;
}

// Runs `body` in a child process; its result is the child's exit status.
int InChild(const std::function<bool()>& body) {
  const pid_t pid = fork();
  // _exit skips the exit handlers and the flush of stdio buffers copied from the parent; with a
  // plain exit, table lines still buffered there could be printed twice.
  if (pid == 0) _exit(body() ? 0 : 1);
  int status = 0;
  waitpid(pid, &status, 0);
  // 0 means the body returned true, 1 that it returned false, and 2 that the child ended without
  // exiting, for example by a signal.
  return WIFEXITED(status) ? WEXITSTATUS(status) : 2;
}

// One row of the table. make and read run in separate children and share nothing but the files
// under dir, so both must name the same path; read returns whether the reader accepted the file.
struct Kind {
  const char* name;
  std::function<void()> make;
  std::function<bool()> read;
};

std::string LevelSetFile() {
  TLevelSet set;
  set.title = std::string(31, 'T');
  set.creator = std::string(30, 'C');
  set.numLevels = kSetMaxLevels;
  for (int n = 0; n < kSetMaxLevels; ++n) {
    auto lv = std::make_shared<TLevel>();
    lv->width = lv->height = kLevelMaxSize;
    lv->version = 32000;
    for (int x = 0; x < 64; ++x)
      for (int y = 0; y < 64; ++y) lv->map[x][y] = (x + y) % 20;
    // Every link slot is used, and link r holds r in all four of its values.
    lv->numTrans = lv->numPads = kLevelMaxLinks;
    for (int r = 0; r < kLevelMaxLinks; ++r)
      for (int k = 0; k < 4; ++k) lv->trans[r][k] = lv->pads[r][k] = r;
    set.levels.push_back(lv);
  }
  const platform::Bank bank = set.ToBytes();
  return std::string(bank.Bytes().begin(), bank.Bytes().end());
}

std::string ProfileFile() {
  TProfile p;
  p.name = std::string(64, 'P');
  p.dev = 1;
  p.setList.emplace();
  for (size_t s = 0; s < kMaxProgressSets; ++s) {
    auto record = std::make_shared<TProfileSet>();
    // The number in front keeps the names distinct: set 12 is "12" followed by 245 letters, 247
    // characters in all.
    record->name = std::to_string(s).append(245, 'n');
    // The largest 32-bit signed value, which also takes the most decimal digits, ten.
    record->played.fill(2147483647);
    p.setList->push_back(record);
  }
  return TProfile::FileText(p);
}

std::string SourceFile() {
  std::string text = "title Largest\ncreator Bench\n";
  for (int n = 0; n < kSetMaxLevels; ++n) {
    text.append("level ").append(std::to_string(n)).append("\ntime 999\nversion 32000\nmap\n");
    // Even rows are all '*' and odd rows all ':'.
    for (int y = 0; y < 64; ++y) text.append(64, y % 2 ? ':' : '*').append("\n");
    text += "end\n";
    // The links follow the map's "end" line; for r = 5 the line is "trans 5 1 5 3".
    for (int r = 0; r < 64; ++r)
      text.append("trans ").append(std::to_string(r)).append(" 1 ").append(std::to_string(r)).append(" 3\n");
  }
  return text;
}

std::string WavFile(int seconds) {
  const uint32_t frames = uint32_t(platform::kMixRate) * uint32_t(seconds);
  std::string b;
  // Both helpers write the low byte first, as WAV requires, whatever the byte order of the
  // machine.
  auto put16 = [&](uint32_t v) { b.push_back(char(v)); b.push_back(char(v >> 8)); };
  auto put32 = [&](uint32_t v) { put16(v & 0xFFFF); put16(v >> 16); };
  b += "RIFF";
  // The RIFF size counts what follows its own field: 4 bytes of "WAVE", 24 of format chunk and 8
  // of data header make 36, plus 4 bytes a frame.
  put32(36 + frames * 4);
  b += "WAVEfmt ";
  // In order: chunk size 16, PCM, two channels, sample rate, bytes a second, 4 bytes a frame, 16
  // bits a sample.
  put32(16), put16(1), put16(2), put32(platform::kMixRate), put32(platform::kMixRate * 4), put16(4), put16(16);
  b += "data";
  put32(frames * 4);
  b.reserve(b.size() + size_t(frames) * 4);
  for (uint32_t i = 0; i < frames; ++i) {
    const int16_t s = int16_t(8000 * std::sin(i * 0.05));
    put16(uint16_t(s)), put16(uint16_t(s));
  }
  return b;
}

std::string OggFile(int seconds) {
  const std::vector<uint8_t> ogg =
      bvtest::EncodeOggTone(2, platform::kMixRate, long(platform::kMixRate) * seconds, -0.1f, 1,
                            [](long i) { return 0.3f * std::sin(float(i) * 0.05f); });
  return std::string(ogg.begin(), ogg.end());
}

// The largest picture as RGB (masked by the default mode), a smooth
// gradient so that its file stays within the file cap.
void PngFile(const std::string& path) {
  const int side = 4096;
  std::vector<uint8_t> rows(size_t(side) * side * 3);
  for (int y = 0; y < side; ++y)
    for (int x = 0; x < side; ++x) {
      uint8_t* p = &rows[(size_t(y) * side + x) * 3];
      // The shifts bring each channel into a byte without wrapping: 4095 >> 4 is 255, and the
      // largest sum, 8190 >> 5, is 255 too.
      p[0] = uint8_t(x >> 4), p[1] = uint8_t(y >> 4), p[2] = uint8_t((x + y) >> 5);
    }
  std::FILE* f = std::fopen(path.c_str(), "wb");
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  png_init_io(png, f);
  png_set_IHDR(png, info, side, side, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < side; ++y) png_write_row(png, &rows[size_t(y) * side * 3]);
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  std::fclose(f);
}

}  // namespace

int main() {
  // An array rather than a pointer to a literal, because mkdtemp writes the chosen name over the X
  // characters.
  char pattern[] = "/tmp/bvbench-XXXXXX";
  if (!mkdtemp(pattern)) return 1;
  dir = std::string(pattern) + "/";
  // Readers given a bare name such as "Big" look in these folders, so all of them must point at
  // the scratch folder before the children fork.
  pathProfiles = pathLevels = pathCommonData = dir;
  pathLevelsBackup = dir;
  // The one mode listed is the same as the display line written to config.ini below.
  gfxModes = {{1024, 768, 32, 60}};
  gfxCntModes = 1;
  const std::string longName(platform::kMaxLineChars, 'n');
  const std::vector<Kind> kinds = {
      {"level set (100 levels of 64 x 64, all links)", [] { Save(dir + "Big.BVXL", LevelSetFile()); },
       [] { return TLevelSet::Load("Big") != nullptr; }},
      {"level source (100 levels of 64 x 64)", [] { Save(dir + "big.lvl", SourceFile()); },
       [] { return ReadLevelSource(dir + "big.lvl", false).set != nullptr; }},
      {"profile (20,000 sets of 100 levels)", [] { Save(dir + "Big.profile", ProfileFile()); },
       [] { return TProfile::LoadProfile("Big.profile") != nullptr; }},
      {"config.ini (4,096-character profile name)",
       [&] {
         Save(dir + "config.ini", std::string("[bvxl_prefs]\r\n[display]\r\n1024,768,32,60\r\n[last_profile]\r\n")
                                      .append(longName).append("\r\n"));
       },
       [] { LoadConfig(); return profile != nullptr; }},
      {"keyboard layout (255 names of 4,096 characters)",
       [&] {
         std::string text;
         for (int c = 0; c < 255; ++c) text.append(std::to_string(c)).append("\r\n").append(longName).append("\r\n");
         Save(dir + "Layouts/United Kingdom.keymap", text);
       },
       [] {
         // The folder is given relative to the working directory behind a slash: run from /tmp, it
         // becomes "/bvbench-XXXXXX/Layouts" with the real suffix.
         KM_mapFolder = std::string("/").append(fs::relative(dir + "Layouts", fs::current_path()).string());
         return TKeymap::Init() == 1;
       }},
      {"character animations (every row full)",
       [] {
         std::string text;
         for (int r = 0; r < kDobbAnims + 1 + 1 + kMonsterAnims; ++r) {
           // Two slots are left for the leading 5 and the closing -1, so a row has exactly as many
           // entries as slots.
           const int frames = r < kDobbAnims ? kDobbSlots - 2 : kMonsterSlots - 2;
           std::string line = r == kDobbAnims + 1 ? "0,10,20,20" : "5";
           if (r != kDobbAnims + 1)
             for (int i = 0; i < frames; ++i) line.append(",").append(std::to_string(1000 + i));
           text.append(line).append(",-1\r\n");
         }
         Save(dir + "animData.ini", text);
       },
       [] { return ReadCharacterAnims(dir + "animData.ini"); }},
      {"tile animations (169 codes of 125 frames)",
       [] {
         std::string text;
         for (int c = 0; c < 169; ++c) {
           text.append(std::to_string(c)).append(",4,125");
           // Frame numbers run from 0 to 47, below the animTileFrames of 48 that the reading child
           // sets first.
           for (int i = 0; i < 125; ++i) text.append(",").append(std::to_string(i % 48));
           text.append("\r\n");
         }
         Save(dir + "tileData.ini", text);
       },
       [] { animTileFrames = 48; return TAnim::ReadFile(dir + "tileData.ini"); }},
      {"demo recording (6,000 records)", [] { Save(dir + "Trainers/Demo.dat", std::string(30000, '\x01')); },
       [] { return TGameRecorder::Init(1) != nullptr; }},
      {"PNG picture (4096 x 4096, no alpha channel)", [] { PngFile(dir + "big.png"); },
       [] { return platform::LoadImage(dir + "big.png") != nullptr; }},
      {"WAV sound (15 minutes, 44,100 Hz stereo)", [] { Save(dir + "big.wav", WavFile(900)); },
       [] { return platform::LoadSound(dir + "big.wav") != nullptr; }},
      {"Ogg sound (15 minutes, 44,100 Hz stereo)", [] { Save(dir + "big.ogg", OggFile(900)); },
       [] { return platform::LoadSound(dir + "big.ogg") != nullptr; }},
  };
  std::printf("%-52s %12s %14s\n", "largest file of each kind", "file bytes", "peak memory");
  for (const Kind& k : kinds) {
    // Built in a child of its own so that the memory it takes does not enlarge the parent, from
    // which the reading child is forked.
    if (InChild([&] { k.make(); return true; }) != 0) return 1;
    // The growth goes through a file because the child's memory is its own and an exit status
    // holds only eight bits.
    const std::string pipe = dir + "result";
    const int status = InChild([&] {
      const long before = PeakKb();
      const bool ok = k.read();
      const long after = PeakKb();
      std::ofstream(pipe) << (after - before);
      return ok;
    });
    // Sums subfolders too, leaving out the result file, which is not input to the reader.
    uintmax_t bytes = 0;
    for (const auto& e : fs::recursive_directory_iterator(dir))
      if (e.is_regular_file() && e.path().filename() != "result") bytes += e.file_size();
    std::ifstream in(pipe);
    // Stays 0 if the child died before writing its result; the row is then marked as refused by
    // the status.
    long kb = 0;
    in >> kb;
    std::printf("%-52s %12ju %11.1f MB%s\n", k.name, bytes, kb / 1024.0, status == 0 ? "" : "  (refused!)");
    // Empties the folder but keeps it, so that the next kind's byte count covers its own files
    // alone.
    for (const auto& e : fs::directory_iterator(dir)) fs::remove_all(e.path());
  }
  fs::remove_all(dir);
  return 0;
}
