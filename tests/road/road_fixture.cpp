/*
 * Runs the game as a separate process inside a sandbox and judges its state from pixels at fixed
 * window positions. Tests place files in the sandbox first, then Start launches the game and
 * returns once the title is recognised. After that, key presses and clicks go in, and WaitFor
 * feeds screenshots to a screen predicate until it holds or time runs out. The predicates rest on
 * a few measures of share, brightness and caption width, so a layout or colour change in the game
 * means retuning their numbers. The sandbox, the process and the shot counter are shared by the
 * fixture's methods.
 */
#include "road_fixture.h"

#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "levels/level_set.h"

namespace roadtest {

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kStartMs = 40000;

void Sleep(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

// Pixels are packed with red in bits 16 to 23, green in 8 to 15 and blue in 0 to 7; the top byte
// is ignored.
int R(uint32_t p) { return int((p >> 16) & 0xFF); }
int G(uint32_t p) { return int((p >> 8) & 0xFF); }
int B(uint32_t p) { return int(p & 0xFF); }

// Pixels outside the image are left out of both counts, so the share is that of the visible part.
// A rectangle wholly outside, or an empty image, gives 0 and not a division by zero, which makes a
// test for a minimum share fail on a missing screenshot.
template <typename F>
double ShareOf(const bvtest::Image& s, int x, int y, int w, int h, F f) {
  int n = 0, hit = 0;
  for (int j = y; j < y + h; ++j) {
    for (int i = x; i < x + w; ++i) {
      if (i < 0 || j < 0 || i >= s.width || j >= s.height) continue;
      ++n;
      hit += f(s.At(i, j)) ? 1 : 0;
    }
  }
  return n == 0 ? 0.0 : double(hit) / n;
}

// PNG stores its integers with the highest byte first: 1024 becomes the bytes 0, 0, 4, 0.
void PutU32(std::string& out, uint32_t v) {
  for (int s = 24; s >= 0; s -= 8) out.push_back(char((v >> s) & 0xFF));
}

// The length counts the data alone, while the checksum covers the four type letters and the data.
// Both are therefore joined in one buffer before crc32 runs over it.
void Chunk(std::string& png, const char* type, const std::string& data) {
  PutU32(png, uint32_t(data.size()));
  std::string body = std::string(type, 4) + data;
  png += body;
  PutU32(png, uint32_t(crc32(0, reinterpret_cast<const Bytef*>(body.data()), uInt(body.size()))));
}

// A screenshot as a PNG file, for a person to look at after a run.
void SavePng(const bvtest::Image& s, const std::string& path) {
  if (s.Empty()) return;
  std::string raw;
  // Each row takes three bytes a pixel and one leading filter byte: 1024 x 768 needs 768 * 3073 =
  // 2360064 bytes.
  raw.reserve(size_t(s.height) * (size_t(s.width) * 3 + 1));
  for (int y = 0; y < s.height; ++y) {
    // Filter type 0 means that the row's bytes are stored as they are; a PNG reader expects this
    // byte before every row.
    raw.push_back(0);
    for (int x = 0; x < s.width; ++x) {
      const uint32_t p = s.At(x, y);
      raw.push_back(char(R(p)));
      raw.push_back(char(G(p)));
      raw.push_back(char(B(p)));
    }
  }
  // The buffer starts at zlib's worst-case size. compress2 then replaces size with the length
  // really used, and the string is cut to it below so that no padding ends up in the IDAT chunk.
  uLongf size = compressBound(uLong(raw.size()));
  std::string packed(size, '\0');
  if (compress2(reinterpret_cast<Bytef*>(packed.data()), &size,
                reinterpret_cast<const Bytef*>(raw.data()), uLong(raw.size()), 1) != Z_OK)
    return;
  packed.resize(size);
  std::string png = "\x89PNG\r\n\x1a\n";
  std::string ihdr;
  PutU32(ihdr, uint32_t(s.width));
  PutU32(ihdr, uint32_t(s.height));
  // The length is given because the string contains zero bytes, at which a plain literal would
  // end. The values mean 8 bits a channel, RGB colour, and the standard compression, filter and no
  // interlacing.
  ihdr += std::string("\x08\x02\x00\x00\x00", 5);
  Chunk(png, "IHDR", ihdr);
  Chunk(png, "IDAT", packed);
  Chunk(png, "IEND", "");
  std::ofstream(path, std::ios::binary) << png;
}

// Outside a running test there is no test info, and the folder is then named "road". Creating a
// folder that already exists is no error, so each shot may call this.
std::string ShotFolder() {
  const testing::TestInfo* t = testing::UnitTest::GetInstance()->current_test_info();
  std::string name = t ? std::string(t->test_suite_name()) + "." + t->name() : "road";
  std::string dir = std::string(BV_BINARY_DIR) + "/road_shots/" + name;
  std::filesystem::create_directories(dir);
  return dir;
}

std::string CrLf(const std::vector<std::string>& lines) {
  std::string s;
  for (const std::string& l : lines) s += l + "\r\n";
  return s;
}

}  // namespace

// The tolerance is inclusive and applies to each channel by itself: with c.r = 100 and tol = 10,
// reds from 90 to 110 pass.
double Share(const bvtest::Image& s, int x, int y, int w, int h, Rgb c, int tol) {
  return ShareOf(s, x, y, w, h, [&](uint32_t p) {
    return std::abs(R(p) - c.r) <= tol && std::abs(G(p) - c.g) <= tol && std::abs(B(p) - c.b) <= tol;
  });
}

double Difference(const bvtest::Image& a, const bvtest::Image& b, int x, int y, int w, int h) {
  // Shots of different sizes count as wholly different. Past this check one set of bounds serves
  // both images; only the right and bottom edges are clipped, so x and y must not be negative.
  if (a.width != b.width || a.height != b.height) return 1.0;
  int n = 0, differ = 0;
  for (int j = y; j < y + h && j < a.height; ++j) {
    for (int i = x; i < x + w && i < a.width; ++i) {
      ++n;
      differ += (a.At(i, j) & 0xFFFFFF) != (b.At(i, j) & 0xFFFFFF) ? 1 : 0;
    }
  }
  return n == 0 ? 0.0 : double(differ) / n;
}

// The three channels weigh the same, so pure red (255, 0, 0) counts as 85. An empty image gives 0,
// the same as black.
double Brightness(const bvtest::Image& s, int x, int y, int w, int h) {
  double sum = 0;
  int n = 0;
  for (int j = y; j < y + h; ++j) {
    for (int i = x; i < x + w; ++i) {
      if (i < 0 || j < 0 || i >= s.width || j >= s.height) continue;
      const uint32_t p = s.At(i, j);
      sum += (R(p) + G(p) + B(p)) / 3.0;
      ++n;
    }
  }
  return n == 0 ? 0 : sum / n;
}

bool Yellowish(const bvtest::Image& s, int x, int y, int w, int h, double share) {
  return ShareOf(s, x, y, w, h, [](uint32_t p) {
           return R(p) > 150 && G(p) > 150 && B(p) < 90;
         }) >= share;
}

bool Whitish(const bvtest::Image& s, int x, int y, int w, int h, double share) {
  return ShareOf(s, x, y, w, h, [](uint32_t p) {
           return R(p) > 200 && G(p) > 200 && B(p) > 200;
         }) >= share;
}

// The game is released before the sandbox it was launched from. Its output and log are copied out
// first, since both objects are gone afterwards.
void RoadTest::TearDown() {
  if (HasFailure() && game) {
    // What the game wrote and its start-up log, beside the test's shots.
    const std::string dir = ShotFolder();
    std::ofstream(dir + "/game.stdout", std::ios::binary) << game->Stdout();
    std::ofstream(dir + "/game.stderr", std::ios::binary) << game->Stderr();
    const std::string log = bvtest::ReadText(UserFile("DebugLog"));
    if (!log.empty()) std::ofstream(dir + "/DebugLog", std::ios::binary) << log;
  }
  game.reset();
  box.reset();
}

// Needs an existing sandbox: WriteUserFile and Start create one when there is none.
std::string RoadTest::UserFile(const std::string& relative) const {
  return box->UserData() + "/" + relative;
}

bool RoadTest::UserFileExists(const std::string& relative) const {
  return std::filesystem::exists(UserFile(relative));
}

bool RoadTest::WriteUserFile(const std::string& relative, const std::string& bytes) {
  // Creating the sandbox here lets a test lay down files before Start, which keeps a sandbox it
  // finds.
  if (!box) box = std::make_unique<bvtest::Sandbox>(bvtest::Sandbox::kXvfb);
  const std::filesystem::path path = UserFile(relative);
  std::filesystem::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary);
  out << bytes;
  return bool(out);
}

// The extra lines follow the profile name, so they come last in the file. The call replaces a
// config.ini written earlier.
void RoadTest::WriteConfig(const std::vector<std::string>& extra) {
  std::vector<std::string> lines = {"[bvxl_prefs]", "[fullscreen]", "0",         "[display]",
                                    "1024,768,32,60", "[last_profile]", "Tester"};
  lines.insert(lines.end(), extra.begin(), extra.end());
  WriteUserFile("config.ini", CrLf(lines));
}

bool RoadTest::Start(const std::vector<std::string>& args) {
  if (!box) box = std::make_unique<bvtest::Sandbox>(bvtest::Sandbox::kXvfb);
  if (!box->Ok()) {
    ADD_FAILURE() << box->Error();
    return false;
  }
  // A configuration the test has already written is kept; the default one only fills the gap.
  if (!UserFileExists("config.ini")) WriteConfig();
  const std::string log = UserFile("DebugLog");
  // A log left by an earlier run in the same sandbox could already hold the end marker and end the
  // wait below too soon.
  std::filesystem::remove(log);
  bvtest::LaunchOptions options;
  options.args = args;
  const char* exe = std::getenv("BV_EXE");
  // An unset and an empty BV_EXE are treated alike: both fall back to the program in the build
  // folder.
  options.exe = exe && *exe ? exe : std::string(BV_BINARY_DIR) + "/brimvale";
  game = box->Launch(options);
  if (!game) {
    ADD_FAILURE() << "the game did not start";
    return false;
  }
  // The intro drops input and start-up flushes what comes after it, so the
  // skipping click is made only while the intro is the last step logged.
  const std::string intro = "Playing intro sequence...\r\n";
  const int startMs = bvtest::Scaled(kStartMs);
  const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(startMs);
  Clock::time_point lastClick{};
  bool window = false;
  // Running out of time here is not yet a failure: the window and title checks after the loop
  // decide. The loop ends early once the log has its end marker, and fails at once if the process
  // has gone.
  while (Clock::now() < deadline) {
    const std::string text = bvtest::ReadText(log);
    if (text.find("*** END LOG ***") != std::string::npos) break;
    if (!game->Running()) {
      ADD_FAILURE() << "the game ended during start-up: " << game->Stderr();
      return false;
    }
    const size_t at = text.find(intro);
    // The intro line is last only while its end is the end of the log. It is 27 characters long,
    // so in a log of 500 it must begin at 473; as soon as anything is appended the sum falls short
    // and the clicking stops. Clicks are also kept more than 400 ms apart.
    if (at != std::string::npos && at + intro.size() == text.size() &&
        Clock::now() - lastClick > std::chrono::milliseconds(400)) {
      if (!window) window = game->WaitForWindow(startMs);
      if (window) game->ClickAt(kW / 2, kH / 2, 1);
      lastClick = Clock::now();
    }
    Sleep(20);
  }
  if (!game->WaitForWindow(startMs)) {
    ADD_FAILURE() << "no window";
    return false;
  }
  int x, y, w, h;
  // The screen predicates use fixed coordinates, so a window of another size would make their
  // answers meaningless.
  if (!game->WindowGeometry(&x, &y, &w, &h) || w != kW || h != kH) {
    ADD_FAILURE() << "window " << w << " x " << h << ", not 1024 x 768";
    return false;
  }
  return WaitFor("title", TitleUp, 15000);
}

// The number keeps the files in the order they were taken, from "01-" on. Without a game the image
// is empty and no file is written, but the number is still used up.
bvtest::Image RoadTest::Shot(const std::string& step) {
  bvtest::Image s = game ? game->WindowScreenshot() : bvtest::Image{};
  char name[32];
  std::snprintf(name, sizeof name, "%02d-", ++shots_);
  SavePng(s, ShotFolder() + "/" + name + step + ".png");
  return s;
}

bool RoadTest::WaitFor(const std::string& step,
                       const std::function<bool(const bvtest::Image&)>& up, int timeoutMs) {
  const Clock::time_point deadline =
      Clock::now() + std::chrono::milliseconds(bvtest::Scaled(timeoutMs));
  bvtest::Image s;
  while (Clock::now() < deadline) {
    s = game->WindowScreenshot();
    if (!s.Empty() && up(s)) {
      // This takes a new screenshot, so the saved picture is slightly later than the one that
      // matched.
      Shot(step);
      return true;
    }
    // Looked at after the screenshot, so a screen that matched still counts if the game ends right
    // after it. An ended game is reported here, whereas a plain timeout only returns false and
    // leaves the failure to the caller's assertion.
    if (!game->Running()) {
      ADD_FAILURE() << "the game ended while waiting for " << step << ": "
                    << game->WaitExit(0).Describe() << "\n" << game->Stderr();
      break;
    }
    Sleep(120);  // each shot costs the machine: look a few times a second
  }
  Shot(step + "-not-seen");
  return false;
}

// The key is repeated only while the waiting screen is seen and the scaled 2.5 seconds have
// passed. During a transition, when neither screen matches, nothing is sent, so a late repeat is
// less likely to reach the next screen.
bool RoadTest::PressUntil(const std::string& key, const std::string& step, const Screen& waiting,
                          const Screen& up, int timeoutMs) {
  Press(key);
  Clock::time_point last = Clock::now();
  const auto again = std::chrono::milliseconds(bvtest::Scaled(2500));
  return WaitFor(step, [&](const bvtest::Image& s) {
    if (up(s)) return true;
    if (waiting(s) && Clock::now() - last > again) {
      Press(key);
      last = Clock::now();
    }
    return false;
  }, timeoutMs);
}

bool RoadTest::Settled(int timeoutMs) {
  const Clock::time_point deadline =
      Clock::now() + std::chrono::milliseconds(bvtest::Scaled(timeoutMs));
  // Brightness is never negative, so the first comparison cannot pass and at least two shots are
  // needed. After that, 40.0 followed by 40.2 counts as settled, while 40.0 followed by 40.5 does
  // not.
  double last = -100;
  while (Clock::now() < deadline) {
    const double now = Brightness(game->WindowScreenshot(), 0, 0, kW, kH);
    if (std::abs(now - last) < 0.3) return true;
    last = now;
    Sleep(150);
  }
  ADD_FAILURE() << "the screen kept changing its brightness";
  return false;
}

// A failed ASSERT_TRUE leaves only this function; the calling test goes on unless it checks for
// the failure itself.
void RoadTest::PastGetReady() {
  Sleep(1300);
  ASSERT_TRUE(PressUntil("Return", "play", GetReadyUp, PlayUp));
  // The cover still fades: until it is gone Dobb does not move, and the
  // end of the text's fade-out forgets the keys held.
  ASSERT_TRUE(Settled());
}

bool RoadTest::HoldUntil(const std::string& key, const std::string& step, const Screen& up,
                         int timeoutMs) {
  game->KeyDown(key);
  Clock::time_point last = Clock::now();
  const auto again = std::chrono::milliseconds(bvtest::Scaled(1500));
  const bool seen = WaitFor(step, [&](const bvtest::Image& s) {
    if (up(s)) return true;
    if (Clock::now() - last > again) {
      // Releasing first turns the second KeyDown into a new press; the key would otherwise just
      // stay down.
      game->KeyUp(key);
      game->KeyDown(key);
      last = Clock::now();
    }
    return false;
  }, timeoutMs);
  // Reached on success and on timeout alike, so the key is never left down for the steps that
  // follow.
  game->KeyUp(key);
  return seen;
}

void RoadTest::Press(const std::string& key, int holdMs) {
  game->KeyDown(key);
  Sleep(holdMs);
  game->KeyUp(key);
}

void RoadTest::Hold(const std::string& key, int ms) { Press(key, ms); }

void RoadTest::Click(int x, int y, int button, int holdMs) {
  game->MoveMouse(x, y);
  Sleep(30);
  game->MouseDown(button);
  Sleep(holdMs);
  game->MouseUp(button);
}

// The helper program is pointed at the sandbox's own X display, where the game's window lives.
// True means that the helper exited with 0, not that the game has ended; WaitExit tells that.
bool RoadTest::CloseWindow() {
  return bvtest::RunCommand({BV_XWIN, "close", std::to_string(game->Window())},
                            {{"DISPLAY", box->X()->Display()}})
      .Exited(0);
}

bool RoadTest::Unfocus() {
  return bvtest::RunCommand({BV_XWIN, "unfocus"}, {{"DISPLAY", box->X()->Display()}}).Exited(0);
}

bool RoadTest::Refocus() {
  return box->X()->Xdotool({"windowfocus", std::to_string(game->Window())});
}

bvtest::ExitStatus RoadTest::WaitExit(int timeoutMs) {
  return game->WaitExit(bvtest::Scaled(timeoutMs));
}

// Every level needs at least one row, and no row may be shorter than the first, which sets the
// width. In "#H.*.E#" as row 1, the width is 7 and the cells become map[1][1] = 104, map[3][1] = 1
// and map[5][1] = 32. A character not listed in the switch becomes 0, as floor does.
std::string TinySetFile(const std::string& title,
                        const std::vector<std::vector<std::string>>& levels, int timeLimit) {
  TLevelSet set;
  set.title = title;
  set.creator = "Road tests";
  for (int i = 0; i < kHiScoreEntries; ++i) {
    set.hiNames[i] = "Nobody";
    // The scores fall by 2000 an entry: 50000, 48000, 46000 and so on.
    set.hiScores[i] = 50000 - 2000 * i;
  }
  for (const auto& rows : levels) {
    auto l = std::make_shared<TLevel>();
    l->height = int(rows.size());
    l->width = int(rows[0].size());
    for (int y = 0; y < l->height; ++y) {
      for (int x = 0; x < l->width; ++x) {
        int code = 0;
        switch (rows[y][x]) {
          case '#': code = 46; break;
          case 'H': code = 104; break;
          case '*': code = 1; break;
          case 'E': code = 32; break;
          case 'e': code = 2; break;
          case 'o': code = 3; break;
          default: code = 0; break;
        }
        // The map is indexed by column first, the text by row first.
        l->map[x][y] = code;
      }
    }
    l->timeLimit = timeLimit;
    l->version = 1;
    set.levels.push_back(l);
  }
  set.numLevels = int(set.levels.size());
  platform::Bank bytes = set.ToBytes();
  // The size is passed along because the bytes are binary and may contain zeros.
  return std::string(reinterpret_cast<const char*>(bytes.Data()), bytes.Size());
}

// --- the screens ---------------------------------------------------------

namespace {

// The menus' buttons at 1024 x 768: 40 high, 48 apart, centred; the main
// menu's five centred at y 288 to 480, the start menu's four at 312 to 456.
bool Buttons(const bvtest::Image& s, int first, int count) {
  auto button = [&](int y) {
    // a button's face (blue-grey, or green under the pointer) and its white
    // caption; the dimmed cave around the menu is far darker and browner
    return ShareOf(s, 400, y - 8, 224, 16, [](uint32_t p) {
             const bool face = B(p) > R(p) + 20 && B(p) > 70;
             const bool hover = G(p) > R(p) + 40 && G(p) > B(p) + 20 && G(p) > 100;
             const bool caption = R(p) > 170 && G(p) > 170 && B(p) > 170;
             return face || hover || caption;
           }) > 0.6;
  };
  for (int i = 0; i < count; ++i) {
    if (!button(first + 48 * i)) return false;
  }
  return !button(first - 48) && !button(first + 48 * count);
}

// The width of the white caption of the button centred at y: the menus
// with the same number of buttons differ in their captions' lengths.
int CaptionWidth(const bvtest::Image& s, int y) {
  // The limits start crossed over, just outside the columns scanned, so a strip without white
  // pixels gives 0. White from column 427 to 596 gives 170. Pixels are read here without a bounds
  // check; the menu predicates call this only after Logo and Buttons have passed, which an empty
  // image does not.
  int left = 641, right = 383;
  for (int j = y - 8; j < y + 8; ++j) {
    for (int i = 384; i <= 640; ++i) {
      const uint32_t p = s.At(i, j);
      if (R(p) > 170 && G(p) > 170 && B(p) > 170) {
        left = std::min(left, i);
        right = std::max(right, i);
      }
    }
  }
  return right < left ? 0 : right - left + 1;
}

// The game's logo at the top centre: orange letters.
bool Logo(const bvtest::Image& s) {
  return ShareOf(s, 300, 40, 424, 80, [](uint32_t p) {
           return R(p) > 180 && G(p) > 90 && G(p) < 200 && B(p) < 90;
         }) > 0.03;
}

}  // namespace

// "Display High Scores" and "Profile Management" are some 170 pixels wide,
// "Level Editor" and "Controls" in their places below 105.
bool MainMenuUp(const bvtest::Image& s) {
  // 336 is the centre of the second of five buttons, 288 + 48. The limit of 135 lies between the
  // two groups of caption widths.
  return Logo(s) && Buttons(s, 288, 5) && CaptionWidth(s, 336) > 135;
}
bool ExtrasMenuUp(const bvtest::Image& s) {
  return Logo(s) && Buttons(s, 288, 5) && CaptionWidth(s, 336) < 135;
}
bool StartMenuUp(const bvtest::Image& s) {
  // Here the third of the four captions is measured, at 312 + 2 * 48 = 408.
  return Logo(s) && Buttons(s, 312, 4) && CaptionWidth(s, 408) > 135;
}
bool PreferencesMenuUp(const bvtest::Image& s) {
  return Logo(s) && Buttons(s, 312, 4) && CaptionWidth(s, 408) < 135;
}

// Both menu layouts are ruled out because they show the same logo; the brightness limit also
// rejects a dimmed picture behind it.
bool TitleUp(const bvtest::Image& s) {
  return Logo(s) && !Buttons(s, 288, 5) && !Buttons(s, 312, 4) &&
         Brightness(s, 128, 128, 768, 512) > 58;
}

bool LevelSelectUp(const bvtest::Image& s) {
  return !Logo(s) && Whitish(s, 150, 16, 724, 64, 0.05);
}

bool GetReadyUp(const bvtest::Image& s) {
  // "GET READY FOR" in yellow over "LEVEL n" in white, both 80 pixels
  // higher when extra time is shown below them
  auto at = [&](int up) {
    return Yellowish(s, 280, 312 - up, 464, 64, 0.1) && Whitish(s, 380, 392 - up, 264, 64, 0.05);
  };
  // The raised layout is looked for at y 232 and 312 in place of 312 and 392. Both lines must
  // match at the same offset.
  return at(0) || at(80);
}

bool PausedUp(const bvtest::Image& s) { return Yellowish(s, 380, 352, 264, 64, 0.1); }

bool PlayUp(const bvtest::Image& s) {
  // the time bar of the HUD, the cave bright without the cover, no "GET
  // READY FOR" and no pause
  return TimeBarUp(s) && Brightness(s, 128, 128, 768, 512) > 55 && !GetReadyUp(s) && !PausedUp(s);
}

// More than half of the strip must be red, and PlayUp depends on this too.
bool TimeBarUp(const bvtest::Image& s) {
  return ShareOf(s, 44, 300, 8, 180, [](uint32_t p) {
           return R(p) > 180 && G(p) < 80 && B(p) < 80;
         }) > 0.5;
}

// Both texts are required. In the lower rectangle 5 percent of 640 x 64 pixels is 2048 yellow
// ones.
bool BonusUp(const bvtest::Image& s) {
  // "REWARD TIME:" in orange and "TOTAL:" in yellow
  return Whitish(s, 200, 112, 624, 64, 0.05) && Yellowish(s, 192, 592, 640, 64, 0.05);
}

bool GameOverUp(const bvtest::Image& s) {
  // the picture in the middle of the complete cover (while Dobb dies it
  // already rises in, over the cave)
  const double cover = Brightness(s, 128, 128, 160, 512);
  // The picture is compared with the cover beside it: at a cover brightness of 30 it must exceed
  // 36. An empty image gives 0 for both and fails.
  return cover < 45 && Brightness(s, 312, 234, 400, 300) > cover + 6;
}

bool AutoPlayNoticeUp(const bvtest::Image& s) { return Whitish(s, 400, 628, 224, 24, 0.05); }

// Only the middle half of each side is sampled, away from the corners. With x = 100 and w = 400
// the strips cover columns 102 to 107 and 492 to 497, and both must be mostly reddish, so a panel
// of another width is unlikely to match.
bool DialogueUp(const bvtest::Image& s, int x, int y, int w, int h) {
  // the dialogue's panel: its reddish frame on the left and right edges
  return ShareOf(s, x + 2, y + h / 4, 6, h / 2, [](uint32_t p) { return R(p) > G(p) + 40; }) > 0.5 &&
         ShareOf(s, x + w - 8, y + h / 4, 6, h / 2, [](uint32_t p) { return R(p) > G(p) + 40; }) > 0.5;
}

}  // namespace roadtest
