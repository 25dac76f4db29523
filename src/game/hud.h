// The heads-up display: the level, score and lives panels along the top
// edge, the time column at the left and the tasks column at the right, all
// sliding in and out together, one pixel per update.
#pragma once
#include <memory>
#include <string>

class THUD {
 public:
  static constexpr int kShown = 16;    // offset of the shown display
  static constexpr int kHidden = -64;  // offset of the display just off screen

  int offset = 0;    // distance of the panels from the screen's edges
  int position = 0;  // the offset it slides toward
  int visible = 0;   // 1 after Init and Show, 0 after Hide

  static std::shared_ptr<THUD> hud;  // null until the first cave is prepared

  // At the end of a cave's preparation: makes the display the first time;
  // later starts the slide-in on a game's first attempt and in a play-test.
  static void Init();
  static void Update();
  static void Draw();
  // mode 0 slides the display away; any other value takes it away at once.
  static void Hide(int mode);
  static void Show();
};

// The time left as the time column shows it: "45", "1:00", "30:00".
std::string HudTimeText(int seconds);
// The filled height in pixels of a bar 240 high showing part of whole;
// empty when whole is 0 or less.
float HudBarFill(float part, float whole);
