// The generated sound data: effect WAV files the loader accepts, tunes that
// decode, last a minute and loop without a jump, keyboard layouts in the
// pairs-of-lines form naming every key the platform reports, and a
// generator that writes the same bytes on every run.
#include <gtest/gtest.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "media/keymap.h"
#include "platform/input.h"

namespace {

namespace fs = std::filesystem;

// Checks the shipped sound and keyboard files by reading them back from disk, and the generator by
// running it as a child process. ReadFile supplies raw bytes to ReadWav, to ParseLayout and to the
// byte comparison of regenerated files; the two parsers report a problem as text, with an empty
// string for success, so a failed assertion prints its reason. The effect and tune lists drive
// both the content checks and the regeneration, while the layout tests compare ParseLayout's map
// with the platform's key codes and with what TKeymap loads. The data path is joined to folder
// names by plain concatenation, so BV_DATA_DIR must end in a slash.
const std::string kData = BV_DATA_DIR;

// Binary mode keeps the bytes as stored, which the size checks and the byte comparison rely on. A
// file that cannot be opened reads as an empty string.
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Reads a little-endian number of up to four bytes, highest byte first: 44 AC 00 00 gives 0, 0,
// 0xAC, then 0xAC44 = 44100. The cast to uint8_t stops a signed char from spreading its sign bit
// over the upper bits. There is no bounds check, so callers must make sure the bytes exist.
uint32_t Le(const std::string& b, size_t at, int bytes) {
  uint32_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | static_cast<uint8_t>(b[at + i]);
  return v;
}

// The other fields count only when error is empty, since a failed read may leave some of them
// filled. Samples stay interleaved by channel and are read as 16-bit whatever bits says, so a test
// has to check bits too.
struct Wav {
  std::string error;  // empty when the file is a usable WAV
  int format = 0, channels = 0, rate = 0, bits = 0;
  std::vector<int16_t> samples;
};

// Walks the RIFF chunks the way a loader must: "fmt " before "data", sizes
// inside the file.
Wav ReadWav(const fs::path& path) {
  Wav w;
  std::string b = ReadFile(path);
  // The length test comes first so that the header reads here and just below stay inside the
  // buffer.
  if (b.size() < 12 || b.compare(0, 4, "RIFF") != 0 || b.compare(8, 4, "WAVE") != 0) {
    w.error = "not a RIFF WAVE file";
    return w;
  }
  // The stored size leaves out the first 8 bytes: a file of 1044 bytes must say 1036.
  if (Le(b, 4, 4) != b.size() - 8) {
    w.error = "RIFF size does not match the file";
    return w;
  }
  bool haveFormat = false;
  // A chunk header takes 8 bytes; a shorter remainder ends the walk and is reported as a missing
  // data chunk.
  for (size_t at = 12; at + 8 <= b.size();) {
    std::string id = b.substr(at, 4);
    size_t size = Le(b, at + 4, 4);
    // Checked before the body is touched, so the reads below cannot leave the buffer.
    if (at + 8 + size > b.size()) {
      w.error = "chunk \"" + id + "\" runs past the end";
      return w;
    }
    if (id == "fmt ") {
      if (size < 16) {
        w.error = "short fmt chunk";
        return w;
      }
      // Offsets count from the chunk header, so the body starts at 8. Bits per sample sits at body
      // bytes 14 and 15, which is why fewer than 16 bytes were refused above.
      w.format = static_cast<int>(Le(b, at + 8, 2));
      w.channels = static_cast<int>(Le(b, at + 10, 2));
      w.rate = static_cast<int>(Le(b, at + 12, 4));
      w.bits = static_cast<int>(Le(b, at + 22, 2));
      haveFormat = true;
    } else if (id == "data") {
      if (!haveFormat) {
        w.error = "data before fmt";
        return w;
      }
      // The i + 1 bound drops an odd last byte instead of reading past the chunk. The int16_t cast
      // restores the sign: 0xFFFF becomes -1. The walk ends with this chunk, so later ones are not
      // examined.
      for (size_t i = 0; i + 1 < size; i += 2) w.samples.push_back(static_cast<int16_t>(Le(b, at + 8 + i, 2)));
      return w;
    }
    // RIFF pads chunks to an even length without counting the pad byte: a size of 5 moves on by 8
    // + 5 + 1 = 14. Chunks of other kinds are skipped here as well.
    at += 8 + size + (size & 1);
  }
  w.error = "no data chunk";
  return w;
}

// File names without ".wav", spaces included; they must match the names the generator writes.
const char* const kEffects[] = {
    "Blockade", "Bonus", "Boulder", "Clock", "Diamond", "Door Closing", "Dying",
    "Exit", "Explosion", "Key", "Life", "Map", "Monster", "Pulsator", "Pushing",
    "Tasks", "TimeOut", "Transporter", "Transporter1", "Egg Crack",
};

// Each name stands for both the shipped Music/<name>.ogg and its source data/music/<name>.tune, so
// a new entry needs both files.
const char* const kTunes[] = {
    "caves", "coffeebreak", "ghostinthemachine", "gm_hero", "jumpfun", "sidfever", "stargazer",
};

TEST(SoundEffects, EveryEffectIsShortCleanSixteenBitPcm) {
  for (const char* name : kEffects) {
    SCOPED_TRACE(name);
    Wav w = ReadWav(kData + "Sfx/" + name + ".wav");
    ASSERT_EQ(w.error, "");
    EXPECT_EQ(w.format, 1);  // PCM
    EXPECT_EQ(w.bits, 16);
    EXPECT_EQ(w.rate, 44100);
    // Fatal, unlike the checks around it, because the next line divides by the channel count.
    ASSERT_TRUE(w.channels == 1 || w.channels == 2);
    // The sample count covers all channels: 88200 stereo samples are 44100 frames, or one second.
    const double seconds = static_cast<double>(w.samples.size()) / w.channels / 44100.0;
    EXPECT_GT(seconds, 0.1);
    EXPECT_LT(seconds, 2.0);  // an effect, not a tune
    int peak = 0;
    // Widening to int first lets -32768 give 32768, which does not fit in 16 bits.
    for (int16_t s : w.samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
    EXPECT_GT(peak, 32768 / 4) << "hardly audible";
    EXPECT_LT(peak, 32440) << "louder than -0.1 dBFS: clipped";
    // Starting or stopping away from zero would click.
    EXPECT_LT(std::abs(w.samples.front()), 600);
    // In a stereo file the last sample belongs to the second channel, while the first belongs to
    // the first.
    EXPECT_LT(std::abs(w.samples.back()), 600);
  }
}

TEST(Music, EveryTuneDecodesLastsAMinuteAndLoopsWithoutAJump) {
  for (const char* name : kTunes) {
    SCOPED_TRACE(name);
    const std::string path = kData + "Music/" + name + ".ogg";
    OggVorbis_File vf;
    ASSERT_EQ(ov_fopen(path.c_str(), &vf), 0);
    vorbis_info* info = ov_info(&vf, -1);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->rate, 44100);
    // Fatal because the decoding loop indexes two channel buffers.
    ASSERT_EQ(info->channels, 2);
    // The total counts frames, not single samples, so a minute is 60 * 44100 = 2,646,000 whatever
    // the channel count.
    const ogg_int64_t frames = ov_pcm_total(&vf, -1);
    EXPECT_GE(frames, 60 * 44100);

    // Keeps the first channel only, for the seam and head checks; peak and loudness take in both
    // channels.
    std::vector<float> left;
    // ov_pcm_total reports an error as a negative number, which would turn into a huge size
    // without the clamp.
    left.reserve(static_cast<size_t>(frames > 0 ? frames : 0));
    double sumSquares = 0, peak = 0;
    bool failed = false;
    for (;;) {
      float** pcm = nullptr;
      int section = 0;
      // Returns frames per channel, 0 at the end and a negative code on error. The buffers belong
      // to the decoder and last only until the next call, so the samples are used or copied at
      // once.
      long n = ov_read_float(&vf, &pcm, 4096, &section);
      if (n == 0) break;
      if (n < 0) {
        failed = true;
        break;
      }
      for (long i = 0; i < n; ++i) {
        left.push_back(pcm[0][i]);
        for (int c = 0; c < 2; ++c) {
          sumSquares += pcm[c][i] * pcm[c][i];
          peak = std::max(peak, static_cast<double>(std::fabs(pcm[c][i])));
        }
      }
    }
    // Releases the decoder and closes the file before the assertion below can leave the test.
    ov_clear(&vf);
    EXPECT_FALSE(failed) << "decoding error";
    ASSERT_EQ(static_cast<ogg_int64_t>(left.size()), frames) << "decoded length differs from the stream's";
    const double rms = std::sqrt(sumSquares / (2.0 * left.size()));
    EXPECT_LT(peak, 0.8) << "music should sit below the effects and never clip";
    EXPECT_GT(rms, 0.02) << "hardly audible";

    // The loop seam: the step from the last sample to the first must look
    // like any step inside the tune, not like a cut.
    std::vector<float> steps;
    for (size_t i = 1; i < left.size(); ++i) steps.push_back(std::fabs(left[i] - left[i - 1]));
    // Puts the 90th-percentile step in its sorted place without a full sort; the next line must
    // read the same index. With 10 steps the index is 9, the largest.
    std::nth_element(steps.begin(), steps.begin() + steps.size() * 9 / 10, steps.end());
    const float usual = steps[steps.size() * 9 / 10];
    EXPECT_LE(std::fabs(left.front() - left.back()), usual) << "the loop jumps where it wraps";
    // ...and the head must not be silence: the end flows into it.
    double head = 0;
    // 4410 frames are the first tenth of a second at 44100 Hz.
    for (size_t i = 0; i < 4410; ++i) head = std::max(head, static_cast<double>(std::fabs(left[i])));
    EXPECT_GT(head, 0.01) << "the loop starts in silence";
  }
}

// Key codes a player can bind: every code the platform reports.
const int kBindable[] = {
    platform::KEY_BACKSPACE, platform::KEY_TAB, platform::KEY_CLEAR, platform::KEY_RETURN,
    platform::KEY_SHIFT, platform::KEY_CONTROL, platform::KEY_ALT, platform::KEY_PAUSE,
    platform::KEY_CAPSLOCK, platform::KEY_ESCAPE, platform::KEY_SPACE, platform::KEY_PAGEUP,
    platform::KEY_PAGEDOWN, platform::KEY_END, platform::KEY_HOME, platform::KEY_LEFT,
    platform::KEY_UP, platform::KEY_RIGHT, platform::KEY_DOWN, platform::KEY_PRINTSCREEN,
    platform::KEY_INSERT, platform::KEY_DELETE, platform::KEY_LSYS, platform::KEY_RSYS,
    platform::KEY_NUMMULTIPLY, platform::KEY_NUMADD, platform::KEY_NUMSUBTRACT,
    platform::KEY_NUMDECIMAL, platform::KEY_NUMDIVIDE, platform::KEY_NUMLOCK, platform::KEY_SCROLL,
    platform::KEY_LSHIFT, platform::KEY_RSHIFT, platform::KEY_LCONTROL, platform::KEY_RCONTROL,
    platform::KEY_LALT, platform::KEY_RALT, platform::KEY_SEMICOLON, platform::KEY_EQUALS,
    platform::KEY_COMMA, platform::KEY_MINUS, platform::KEY_PERIOD, platform::KEY_SLASH,
    platform::KEY_TILDE, platform::KEY_OPENBRACKET, platform::KEY_BACKSLASH,
    platform::KEY_CLOSEBRACKET, platform::KEY_QUOTES, platform::KEY_ISO_EXTRA,
};

// Adds the digits, letters, number pad and function keys to the listed codes. The loops rely on
// each of these groups having consecutive codes.
std::vector<int> AllBindable() {
  std::vector<int> codes(std::begin(kBindable), std::end(kBindable));
  for (int c = platform::KEY_0; c <= platform::KEY_9; ++c) codes.push_back(c);
  for (int c = platform::KEY_A; c <= platform::KEY_Z; ++c) codes.push_back(c);
  for (int c = platform::KEY_NUM0; c <= platform::KEY_NUM9; ++c) codes.push_back(c);
  for (int c = platform::KEY_F1; c <= platform::KEY_F12; ++c) codes.push_back(c);
  return codes;
}

const fs::path kKeyMaps = fs::path(kData) / "Key Maps" / "Mac";

// A layout file strictly as shipped: pairs of lines, a code of plain
// decimal digits within 0 to 254, then a name. Returns an error or "".
std::string ParseLayout(const std::string& text, std::map<int, std::string>& names) {
  std::vector<std::string> lines;
  std::string line;
  std::istringstream in(text);
  while (std::getline(in, line)) {
    // The file is read in binary, so a CRLF ending leaves its carriage return on the line.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  // Also guarantees that lines[i + 1] exists below. A stray blank line at the end makes the count
  // odd and is refused.
  if (lines.size() % 2 != 0) return "odd number of lines";
  for (size_t i = 0; i < lines.size(); i += 2) {
    const std::string& code = lines[i];
    // Up to three digits and nothing else, so std::stoi can neither throw nor overflow.
    if (code.empty() || code.size() > 3 || code.find_first_not_of("0123456789") != std::string::npos)
      return "line " + std::to_string(i + 1) + " is not a key code";
    int c = std::stoi(code);
    if (c > 254) return "code " + code + " out of range";
    // Compares the parsed number, so "7" and "007" count as the same code.
    if (names.count(c)) return "code " + code + " named twice";
    if (lines[i + 1].empty()) return "code " + code + " has an empty name";
    names[c] = lines[i + 1];
  }
  return "";
}

TEST(KeyboardLayouts, EveryLayoutNamesEveryBindableKeyOnce) {
  std::set<std::string> found;
  for (const auto& entry : fs::directory_iterator(kKeyMaps)) {
    if (entry.path().extension() != ".keymap") continue;
    const std::string layout = entry.path().stem().string();
    found.insert(layout);
    SCOPED_TRACE(layout);
    std::map<int, std::string> names;
    ASSERT_EQ(ParseLayout(ReadFile(entry.path()), names), "");
    std::set<std::string> seen;
    for (const auto& [code, name] : names) {
      // The map already keeps codes unique; this catches two different codes sharing one name,
      // which a player could not tell apart.
      EXPECT_TRUE(seen.insert(name).second) << "two keys called \"" << name << "\"";
    }
    for (int code : AllBindable()) EXPECT_TRUE(names.count(code)) << "code " << code << " has no name";
  }
  // Also fails when the folder holds no layouts, where the loop above would check nothing.
  for (const char* wanted : {"United Kingdom", "USA", "Germany", "France"}) {
    EXPECT_TRUE(found.count(wanted)) << wanted;
  }
}

TEST(KeyboardLayouts, TheGameLoadsEachLayoutWithEveryName) {
  for (const auto& entry : fs::directory_iterator(kKeyMaps)) {
    if (entry.path().extension() != ".keymap") continue;
    const std::string layout = entry.path().stem().string();
    SCOPED_TRACE(layout);
    std::map<int, std::string> names;
    ASSERT_EQ(ParseLayout(ReadFile(entry.path()), names), "");
    TKeymap keymap;
    keymap.location = kKeyMaps.string();
    // The list and count are static, shared by all keymaps, so they are set to hold just this
    // layout before loading and emptied after the loop.
    TKeymap::list[0] = layout;
    TKeymap::count = 1;
    ASSERT_EQ(keymap.LoadConfig(layout), 1);
    EXPECT_EQ(keymap.country, layout);
    for (int code = 0; code < TKeymap::kKeyNames; ++code) {
      const auto it = names.find(code);
      // Codes the file does not mention must load as empty names, so stray entries are caught as
      // well as missing ones.
      EXPECT_EQ(keymap.names[size_t(code)], it == names.end() ? "" : it->second) << "code " << code;
    }
  }
  TKeymap::list[0].clear();
  TKeymap::count = 0;
}

TEST(KeyboardLayouts, KeysAreNamedAsPrintedOnEachLayout) {
  struct Case {
    const char* layout;
    int code;
    const char* name;  // Latin-1
  };
  // Codes follow the key's place on a US keyboard, not its printed letter, so KEY_Y expects "Z" in
  // Germany. "\xC9" "chap" is split because c is a hex digit and would be read as part of the
  // escape.
  const Case cases[] = {
      {"United Kingdom", platform::KEY_BACKSLASH, "#"},
      {"United Kingdom", platform::KEY_ISO_EXTRA, "\\"},
      {"USA", platform::KEY_QUOTES, "'"},
      {"USA", platform::KEY_Y, "Y"},
      {"Germany", platform::KEY_Y, "Z"},
      {"Germany", platform::KEY_Z, "Y"},
      {"Germany", platform::KEY_SEMICOLON, "\xD6"},    // Ö
      {"Germany", platform::KEY_OPENBRACKET, "\xDC"},  // Ü
      {"Germany", platform::KEY_CONTROL, "Strg"},
      {"France", platform::KEY_A, "Q"},
      {"France", platform::KEY_Q, "A"},
      {"France", platform::KEY_W, "Z"},
      {"France", platform::KEY_SEMICOLON, "M"},
      {"France", platform::KEY_M, ","},
      {"France", platform::KEY_ESCAPE, "\xC9" "chap"},  // Échap
  };
  for (const Case& c : cases) {
    std::map<int, std::string> names;
    ASSERT_EQ(ParseLayout(ReadFile(kKeyMaps / (std::string(c.layout) + ".keymap")), names), "") << c.layout;
    // A missing code yields an empty string here and so shows up as a mismatch.
    EXPECT_EQ(names[c.code], c.name) << c.layout << " code " << c.code;
  }
}

TEST(SoundGenerator, WritesTheSameBytesOnEveryRun) {
  const fs::path out = fs::path(BV_BINARY_DIR) / "sound_test_regen";
  // Clears output left by an earlier run, so a stale file cannot stand in for one the generator
  // failed to write.
  fs::remove_all(out);
  const std::string gen = std::string(BV_BINARY_DIR) + "/tools/soundgen/soundgen";
  std::string tunes;
  // Each path is quoted for the shell, as folders may contain spaces.
  for (const char* name : kTunes) tunes += " \"" + std::string(BV_SOURCE_DIR) + "/data/music/" + name + ".tune\"";
  ASSERT_EQ(std::system(("\"" + gen + "\" sfx \"" + (out / "Sfx").string() + "\"").c_str()), 0);
  ASSERT_EQ(std::system(("\"" + gen + "\" music \"" + (out / "Music").string() + "\"" + tunes).c_str()), 0);
  for (const char* name : kEffects) {
    std::string file = std::string("Sfx/") + name + ".wav";
    // Compared inside EXPECT_TRUE so that a mismatch prints the file name, not the binary contents
    // of both files.
    EXPECT_TRUE(ReadFile(out / file) == ReadFile(kData + file)) << file;
  }
  for (const char* name : kTunes) {
    std::string file = std::string("Music/") + name + ".ogg";
    EXPECT_TRUE(ReadFile(out / file) == ReadFile(kData + file)) << file;
  }
  fs::remove_all(out);
}

TEST(SoundGenerator, RefusesTunesThatAreBrokenOrTooShort) {
  const fs::path dir = fs::path(BV_BINARY_DIR) / "sound_test_tunes";
  fs::remove_all(dir);
  fs::create_directories(dir);
  const std::string gen = std::string(BV_BINARY_DIR) + "/tools/soundgen/soundgen";
  const std::string head = "tempo 120\ninstrument b wave=saw\n";
  struct Case {
    const char* what;
    std::string text;
  };
  // Apart from the first, these ask for 40 bars, more than the 32 that render below, so length
  // cannot be the reason for refusal. In the second, the bar "c3 -*14" is one step short of "c3
  // -*15"; in the last, pattern r is never defined.
  const Case cases[] = {
      {"too short", head + "pattern p b\nc3 -*15\nplay 4 p\n"},
      {"bar of the wrong length", head + "pattern p b\nc3 -*14 | c3 -*15\nplay 40 p\n"},
      {"pattern that does not fit", head + "pattern p b\nc3 -*15\npattern q b\nc3 -*4\nplay 40 p q\n"},
      {"unknown note", head + "pattern p b\nh3 -*15\nplay 40 p\n"},
      {"unknown pattern", head + "pattern p b\nc3 -*15\nplay 40 p r\n"},
  };
  for (const Case& c : cases) {
    fs::path src = dir / "t.tune";
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // generator starts.
    std::ofstream(src, std::ios::binary) << c.text;
    // The error message is expected here and kept out of the test log.
    std::string cmd = "\"" + gen + "\" music \"" + dir.string() + "\" \"" + src.string() + "\" 2>/dev/null";
    EXPECT_NE(std::system(cmd.c_str()), 0) << c.what;
    // A refused tune must leave no output behind. All cases share this name, so a leftover would
    // also fail the cases after it.
    EXPECT_FALSE(fs::exists(dir / "t.ogg")) << c.what;
  }
  // The same frame with enough bars renders.
  std::ofstream(dir / "t.tune", std::ios::binary) << head + "pattern p b\nc3 -*15\nplay 32 p\n";
  // Uses the same header and command form as the refused tunes, which shows that neither of those
  // caused the refusals.
  EXPECT_EQ(std::system(("\"" + gen + "\" music \"" + dir.string() + "\" \"" + (dir / "t.tune").string() + "\"").c_str()), 0);
  EXPECT_TRUE(fs::exists(dir / "t.ogg"));
  fs::remove_all(dir);
}

}  // namespace
