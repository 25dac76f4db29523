// The game run from outside on a private X server, in a window of
// 1024 x 768: started with a configuration and profile of the test's
// choosing, its intro skipped, driven with keys held as a player holds them
// and clicks at screen positions, and watched through screenshots that are
// polled until the screen looked for is up. Every screenshot a test looks
// at is also saved as a PNG under the build folder
// (road_shots/<test>/<n>-<step>.png) for a person to look at; a failed test
// leaves the game's output and its start-up log there too.
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "support/harness.h"

namespace roadtest {

constexpr int kW = 1024, kH = 768;

// A colour and how near a pixel must be to count.
struct Rgb {
  int r, g, b;
};

// The share (0 to 1) of the pixels of a rectangle whose colour lies within
// tolerance of the given one on every channel.
double Share(const bvtest::Image& shot, int x, int y, int w, int h, Rgb colour, int tolerance);
// The mean brightness (0 to 255) of a rectangle.
double Brightness(const bvtest::Image& shot, int x, int y, int w, int h);
// Whether a rectangle holds yellow text (red and green high, blue low) on at
// least this share of its pixels.
bool Yellowish(const bvtest::Image& shot, int x, int y, int w, int h, double share);
// The same for white text.
bool Whitish(const bvtest::Image& shot, int x, int y, int w, int h, double share);

// The share of the pixels of a rectangle that differ between two shots.
double Difference(const bvtest::Image& a, const bvtest::Image& b, int x, int y, int w, int h);

// Screens, told apart by what only they show.
bool TitleUp(const bvtest::Image& s);        // logo, the demo undimmed, no menu
bool MainMenuUp(const bvtest::Image& s);         // five buttons
bool ExtrasMenuUp(const bvtest::Image& s);       // five buttons, other captions
bool StartMenuUp(const bvtest::Image& s);        // four buttons
bool PreferencesMenuUp(const bvtest::Image& s);  // four buttons, other captions
bool LevelSelectUp(const bvtest::Image& s);  // the heading instead of the logo
bool GetReadyUp(const bvtest::Image& s);     // "GET READY FOR" over the cover
bool PlayUp(const bvtest::Image& s);         // the cave without the cover, the HUD at the top
bool PausedUp(const bvtest::Image& s);       // "PAUSED"
bool TimeBarUp(const bvtest::Image& s);      // the HUD's time bar, red at the left
bool BonusUp(const bvtest::Image& s);        // "LEVEL n COMPLETE" and the tally
bool GameOverUp(const bvtest::Image& s);     // the game-over picture over the cover
bool AutoPlayNoticeUp(const bvtest::Image& s);  // "Auto-play active" (while it blinks on)
bool DialogueUp(const bvtest::Image& s, int x, int y, int w, int h);  // a panel there

using Screen = std::function<bool(const bvtest::Image&)>;

class RoadTest : public ::testing::Test {
 protected:
  void TearDown() override;

  // The user-data folder's config.ini, windowed at 1024 x 768 with the
  // profile "Tester", plus the extra lines given (CR LF added).
  void WriteConfig(const std::vector<std::string>& extra = {});
  // Writes a file into the user-data folder (folders made as needed).
  bool WriteUserFile(const std::string& relative, const std::string& bytes);
  // Launches the game and waits for the title: start-up complete, the
  // intro skipped, the window at its size. False (with a failure) if not.
  bool Start(const std::vector<std::string>& args = {});
  // Screenshot of the window, saved under the step's name.
  bvtest::Image Shot(const std::string& step);
  // Polls screenshots until the screen is up; false after the timeout (the
  // last shot is saved under the step's name either way). Every bound of a
  // wait is scaled by bvtest::TimeScale().
  bool WaitFor(const std::string& step, const Screen& up, int timeoutMs = 10000);
  // Presses the key and waits for the screen `up`, pressing it again now
  // and then while the screen that waits for it is still seen (the game
  // drops a press that comes before the screen takes input).
  bool PressUntil(const std::string& key, const std::string& step, const Screen& waiting,
                  const Screen& up, int timeoutMs = 10000);
  // Waits until the screen's brightness stands still (no fade running).
  bool Settled(int timeoutMs = 5000);
  // From the get-ready screen into play: fire once its text is fully shown
  // (again if the game dropped it as too early), play up, the fades over.
  void PastGetReady();
  // Holds the key until the screen `up` is seen, pressing it afresh now and
  // then while it is not: the end of a fade forgets the keys held, however
  // long after the screen looked settled it comes on a loaded machine.
  bool HoldUntil(const std::string& key, const std::string& step, const Screen& up,
                 int timeoutMs = 10000);
  // A key held for a moment, as a player presses it.
  void Press(const std::string& key, int holdMs = 100);
  // A click at window coordinates, the button held long enough for a slow
  // frame to see it (the game waits for the release before acting).
  void Click(int x, int y, int button = 1, int holdMs = 500);
  void Hold(const std::string& key, int ms);
  // Asks the window to close, as its title bar's button does.
  bool CloseWindow();
  // Takes the focus away, as switching to another application does, and
  // gives it back.
  bool Unfocus();
  bool Refocus();
  // Waits for the end of the game.
  bvtest::ExitStatus WaitExit(int timeoutMs = 15000);
  std::string UserFile(const std::string& relative) const;
  bool UserFileExists(const std::string& relative) const;

  std::unique_ptr<bvtest::Sandbox> box;
  std::unique_ptr<bvtest::GameProcess> game;

 private:
  int shots_ = 0;
};

// A level-set file of the given levels, each a list of rows of cells:
//   #  wall   .  floor   H  the hero   *  gem   E  exit   e  earth   o  boulder
std::string TinySetFile(const std::string& title,
                        const std::vector<std::vector<std::string>>& levels, int timeLimit);

}  // namespace roadtest
