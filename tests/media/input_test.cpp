// Input reading from tables of input states, through a scripted input
// source in place of the platform.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <map>
#include <set>
#include <string>

#include "core/game_state.h"
#include "media/controls.h"
#include "media/input_reading.h"
#include "core/settings.h"
#include "support/fake_input.h"

namespace {

// Held inputs, pending press counts and axis readings, as the platform would
// keep them; asking for presses clears them, as the platform does.
class FakeInput final : public InputSource {
 public:
  std::set<int> keysHeld, mouseHeld, joyHeld;
  std::map<int, int> keyHits, mouseHits, joyHits;
  float axes[4] = {0, 0, 0, 0};
  bool joyPresent = true;
  int polls = 0;
  int quitAfterPolls = -1;  // -1: never
  int releaseMouseAfterPolls = -1;
  int releaseJoyAfterPolls = -1;  // then the X axis centres
  std::set<int> keysAsked, joyAsked;  // every code handed over
  int mouseX = 0, mouseY = 0;

  int KeyHit(int key) override { keysAsked.insert(key); return Take(keyHits, key); }
  bool KeyDown(int key) override { keysAsked.insert(key); return keysHeld.count(key) > 0; }
  int MouseHit(int b) override { return Take(mouseHits, b); }
  bool MouseDown(int b) override { return mouseHeld.count(b) > 0; }
  int MouseX() override { return mouseX; }
  int MouseY() override { return mouseY; }
  int JoyHit(int b) override { joyAsked.insert(b); return Take(joyHits, b); }
  bool JoyDown(int b) override { joyAsked.insert(b); return joyHeld.count(b) > 0; }
  float JoyAxis(int axis) override { return axes[axis]; }
  bool JoyPresent() override { return joyPresent; }
  void FlushKeys() override { keyHits.clear(); keysHeld.clear(); }
  void FlushMouse() override { mouseHits.clear(); mouseHeld.clear(); }
  bool background = false;
  bool InBackground() override { return background; }
  bool PollQuit() override {
    ++polls;
    if (polls == releaseMouseAfterPolls) mouseHeld.clear();
    if (polls == releaseJoyAfterPolls) axes[0] = 0.0f;
    return quitAfterPolls >= 0 && polls >= quitAfterPolls;
  }

 private:
  static int Take(std::map<int, int>& hits, int code) { return bvtest::TakeHits(hits, code); }
};

constexpr int kLeft = 37, kUp = 38, kRight = 39, kDown = 40;

class InputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InitControls();
    joypadsConnected = 1;
    joyZPresent = joyRPresent = 1;
    currentController = 0;
    scrWidth = 1024;
    scrHeight = 768;
    gameScreen = -1;
    mx = my = mb = 0;
    lastMx = lastMy = 0;
    SetInputSource(&in);
  }
  void TearDown() override {
    SetInputSource(nullptr);
    InitControls();
  }
  // GetDirs from cleared variables.
  std::pair<float, float> Dirs() {
    float x = 0, y = 0;
    GetDirs(x, y);
    return {x, y};
  }

  FakeInput in;
};

TEST_F(InputTest, KeyboardSteersWithLeftAndUpWinning) {
  struct Case {
    std::set<int> held;
    float x, y;
  };
  const Case cases[] = {
      {{}, 0, 0},
      {{kLeft}, -1, 0},
      {{kRight}, 1, 0},
      {{kLeft, kRight}, -1, 0},
      {{kUp, kDown}, 0, -1},
      {{kDown, kRight}, 1, 1},
  };
  for (int device : {0, 1, 2}) {  // the keyboard steers whatever the device
    currentController = device;
    for (const Case& c : cases) {
      in.keysHeld = c.held;
      EXPECT_EQ(Dirs(), std::make_pair(c.x, c.y)) << "device " << device;
    }
  }
}

TEST_F(InputTest, MouseSteersByItsOffsetFromTheCentreWhileMoveStopIsHeld) {
  struct Case {
    int w, h, mx, my;
    bool button;
    std::set<int> keys;
    int screen;
    float x, y;
  };
  const Case cases[] = {
      {1024, 768, 512 + 100, 384, false, {}, -1, 0, 0},           // button up: nothing
      {1024, 768, 512 + 16, 384 - 16, true, {kLeft}, -1, -1, 0},  // 16 px: keyboard stays
      {1024, 768, 512 + 17, 384 + 17, true, {kLeft}, -1, 17.0f / 384, 17.0f / 384},
      {1024, 768, 512 - 192, 384, true, {}, -1, -0.5f, 0},
      {1024, 768, 0, 767, true, {}, -1, -1, 383.0f / 384},
      {1280, 720, 640 + 400, 360 - 400, true, {}, -1, 1, -1},     // both axes scaled by 360
      {1025, 769, 512 + 17, 384, true, {}, -1, 17.0f / 384, 0},   // halves drop the remainder
      // Map view: three values only, the keyboard overruled.
      {1024, 768, 512 - 64, 384 + 63, true, {kRight, kUp}, 2, -1, 0},
      {1024, 768, 512 + 64, 384 - 65, true, {}, 2, 1, -1},
      {1024, 768, 512 + 63, 384, true, {kLeft}, 2, 0, 0},
  };
  currentController = 1;
  for (const Case& c : cases) {
    scrWidth = c.w;
    scrHeight = c.h;
    mx = c.mx;
    my = c.my;
    gameScreen = c.screen;
    in.keysHeld = c.keys;
    in.mouseHeld = c.button ? std::set<int>{1} : std::set<int>{};
    const auto [x, y] = Dirs();
    EXPECT_FLOAT_EQ(x, c.x) << c.mx << "," << c.my << " on " << c.w << "x" << c.h;
    EXPECT_FLOAT_EQ(y, c.y) << c.mx << "," << c.my << " on " << c.w << "x" << c.h;
  }
}

TEST_F(InputTest, GamepadSteersByAxesOrButtonPairs) {
  struct Case {
    int left, right, up, down;  // the gamepad's movement entries
    float ax[4];
    std::set<int> buttons;
    int zPresent, connected;
    float x, y;
  };
  const Case cases[] = {
      {16, 16, 17, 17, {0.4f, -0.39f, 0, 0}, {}, 1, 1, 0.4f, 0},   // 0.4 steers, below does not
      {16, 16, 17, 17, {1.0f, -0.75f, 0, 0}, {}, 1, 1, 1.0f, -0.75f},
      {18, 18, 19, 19, {0, 0, -0.9f, 0.6f}, {}, 1, 1, -0.9f, 0.6f},
      {18, 18, 17, 17, {0, 0, -0.9f, 0}, {}, 0, 1, 0, 0},           // absent Z axis
      {3, -1, 4, 5, {0, 0, 0, 0}, {3, 5}, 1, 1, -1, 1},             // buttons
      {3, 6, 4, 5, {0, 0, 0, 0}, {6, 4}, 1, 1, 1, -1},
      {3, -1, -1, 5, {0, 0, 0, 0}, {5}, 1, 1, 0, 0},                // unbound first: nothing
      {-1, 6, 4, 5, {0, 0, 0, 0}, {6}, 1, 1, 0, 0},
      {40, 6, 17, 17, {0, 0, 0, 0}, {6}, 1, 1, 1, 0},               // 40 names no button
      {16, 16, 17, 17, {1, 1, 0, 0}, {}, 1, 0, 0, 0},               // nothing connected
  };
  currentController = 2;
  for (const Case& c : cases) {
    int* pad = currentCtrlConfig[2];
    pad[0] = c.left, pad[1] = c.right, pad[2] = c.up, pad[3] = c.down;
    std::copy(std::begin(c.ax), std::end(c.ax), in.axes);
    in.joyHeld = c.buttons;
    joyZPresent = c.zPresent;
    joypadsConnected = c.connected;
    in.joyAsked.clear();
    const auto [x, y] = Dirs();
    EXPECT_FLOAT_EQ(x, c.x) << "entries " << c.left << "," << c.right;
    EXPECT_FLOAT_EQ(y, c.y) << "entries " << c.up << "," << c.down;
    EXPECT_EQ(in.joyAsked.count(40), 0u) << "a code outside 0-15 is never handed over";
  }
}

TEST_F(InputTest, KeyboardEntriesThatNameNoKeyAreNeverRead) {
  int* keys = currentCtrlConfig[0];
  keys[0] = -1, keys[1] = 256, keys[2] = 1000, keys[3] = -5;
  keys[5] = 300, keys[6] = -1, keys[7] = 9, keys[8] = 27;
  in.keyHits = {{9, 1}};
  int map = 0, suicide = 0, hud = 0, pause = 0;
  EXPECT_EQ(Dirs(), std::make_pair(0.0f, 0.0f));
  GetKeys(map, suicide, hud, pause);
  EXPECT_EQ(hud, 1);
  for (int code : in.keysAsked) EXPECT_TRUE(code >= 0 && code <= 255) << code;
}

TEST_F(InputTest, GetKeysReadsTheKeyboardAlwaysAndTheDeviceInUse) {
  struct Case {
    int device;
    std::map<int, int> keys, mouse, joy;
    int map, suicide, hud, pause;
    bool flushed;  // a key press flushes the input
  };
  const Case cases[] = {
      {0, {{32, 1}, {27, 2}}, {}, {}, 1, 0, 0, 1, true},
      {0, {}, {{2, 1}}, {{0, 1}}, 0, 0, 0, 0, false},          // only the keyboard
      {1, {}, {{2, 1}, {3, 1}, {1, 1}}, {}, 1, 0, 0, 1, false},  // "Suicide", "HUD" unbound
      // A key press flushes first, so the gamepad's presses are gone by then.
      {2, {{82, 1}}, {}, {{0, 1}, {1, 1}, {2, 1}}, 0, 1, 0, 0, true},
      {2, {}, {}, {{2, 1}}, 0, 1, 0, 0, false},
  };
  for (const Case& c : cases) {
    currentController = c.device;
    in.keyHits = c.keys;
    in.mouseHits = c.mouse;
    in.joyHits = c.joy;
    in.mouseHeld = {3};  // the middle button is no reason to wait
    in.keysHeld = {kLeft};
    int map = 0, suicide = 0, hud = 0, pause = 0;
    GetKeys(map, suicide, hud, pause);
    EXPECT_EQ(map, c.map) << "device " << c.device;
    EXPECT_EQ(suicide, c.suicide) << "device " << c.device;
    EXPECT_EQ(hud, c.hud) << "device " << c.device;
    EXPECT_EQ(pause, c.pause) << "device " << c.device;
    EXPECT_EQ(in.keysHeld.empty(), c.flushed) << "device " << c.device;
  }
}

TEST_F(InputTest, FireTakesTheFirstPendingPressAndLeavesTheRest) {
  in.keyHits = {{13, 1}, {32, 1}};
  in.mouseHits = {{2, 1}};
  in.joyHits = {{4, 1}, {9, 1}, {10, 1}};
  // Enter, then Space, then the mouse, then the gamepad; button 9 is the
  // last that fires, button 10 never does.
  for (int expected : {0, 0, 2, 4, 9, -1}) EXPECT_EQ(GetFireButton(), expected);
  EXPECT_EQ(in.joyHits.count(10), 1u);

  in.joyHits = {{0, 1}};
  joypadsConnected = 0;
  EXPECT_EQ(GetFireButton(), -1) << "no gamepad: not asked";
  joypadsConnected = 1;
  EXPECT_EQ(GetFireButton(), 0) << "gamepad button 0 gives 0 like Enter";
}

TEST_F(InputTest, WaitJoyCapturesButtonsFirstThenTheLastDeflectedAxis) {
  struct Case {
    std::map<int, int> hits;
    float ax[4];
    int z, r, buttonsOnly, connected, expected;
  };
  const Case cases[] = {
      {{}, {0, 0, 0, 0}, 1, 1, 0, 1, -1},
      {{}, {0.4f, -0.4f, 0, 0}, 1, 1, 0, 1, -1},     // exactly 0.4 is not captured
      {{}, {-0.41f, 0, 0, 0}, 1, 1, 0, 1, 16},
      {{}, {0.9f, 0, 0, -0.9f}, 1, 1, 0, 1, 19},     // the last of X, Y, Z, R
      {{}, {0.9f, 0, 0, -0.9f}, 1, 0, 0, 1, 16},     // absent R axis ignored
      {{}, {0, 0.5f, 0.5f, 0}, 0, 1, 0, 1, 17},
      {{{7, 1}, {3, 1}}, {0.9f, 0.9f, 0, 0}, 1, 1, 0, 1, 3},
      {{{10, 1}}, {0, 0, 0, 0}, 1, 1, 0, 1, -1},     // buttons 10 and up never captured
      {{}, {0.9f, 0, 0, 0}, 1, 1, 1, 1, -1},         // buttons only
      {{{2, 1}}, {0.9f, 0, 0, 0}, 1, 1, 0, 0, -1},   // nothing connected
  };
  for (const Case& c : cases) {
    in.joyHits = c.hits;
    std::copy(std::begin(c.ax), std::end(c.ax), in.axes);
    joyZPresent = c.z;
    joyRPresent = c.r;
    joypadsConnected = c.connected;
    EXPECT_EQ(WaitJoy(c.buttonsOnly), c.expected)
        << "axes " << c.ax[0] << "," << c.ax[1] << "," << c.ax[2] << "," << c.ax[3];
  }
  in.joyHits = {{7, 1}, {3, 1}};
  joypadsConnected = 1;
  WaitJoy(0);
  EXPECT_EQ(in.joyHits.count(7), 1u) << "buttons after the one captured stay pending";
}

TEST_F(InputTest, MouseWaitCapturesButtonsOrAMoveOfMoreThan8Pixels) {
  struct Case {
    std::map<int, int> hits;
    int dx, dy, expected;
  };
  const Case cases[] = {
      {{}, 8, -8, -1},  {{}, 9, 0, 16},   {{}, 0, -9, 17}, {{}, -20, 20, 17},  // diagonal: 17
      {{{3, 1}, {1, 1}}, 50, 0, 1}, {{{2, 1}}, 0, 0, 2},
  };
  lastMx = 300;
  lastMy = 200;
  for (const Case& c : cases) {
    in.mouseHits = c.hits;
    mx = lastMx + c.dx;
    my = lastMy + c.dy;
    EXPECT_EQ(MouseWait(), c.expected) << c.dx << "," << c.dy;
  }
}

TEST_F(InputTest, GetMouseCountsLeftAndRightOnly) {
  in.mouseX = 123;
  in.mouseY = 45;
  in.mouseHeld = {1, 2, 3};
  GetMouse();
  EXPECT_EQ(mx, 123);
  EXPECT_EQ(my, 45);
  EXPECT_EQ(mb, 3);
  in.mouseHeld = {3};
  GetMouse();
  EXPECT_EQ(mb, 0);
}

TEST_F(InputTest, FlushAllForgetsInputAndWaitsForACentredGamepad) {
  in.keyHits = {{13, 1}};
  in.keysHeld = {kLeft};
  in.mouseHits = {{1, 1}};
  for (int b = 0; b < 12; ++b) in.joyHits[b] = 1;
  in.axes[2] = 0.4f;                    // exactly 0.4 counts as centred
  in.axes[0] = -0.8f;                   // deflected until the third pass
  in.releaseJoyAfterPolls = 3;
  in.quitAfterPolls = 50;               // a wait that never ends fails, not hangs
  FlushAll();
  EXPECT_TRUE(in.keyHits.empty());
  EXPECT_TRUE(in.keysHeld.empty());
  EXPECT_TRUE(in.mouseHits.empty());
  // Every button that counts as fire is drained.
  for (int b = 0; b <= 9; ++b) EXPECT_EQ(in.joyHits.count(b), 0u) << b;
  for (int b = 10; b < 12; ++b) EXPECT_EQ(in.joyHits.count(b), 1u) << "button " << b << " stays";
  EXPECT_EQ(GetFireButton(), -1);
  EXPECT_EQ(in.polls, 3) << "passes until the stick is centred";
}

// A held button or a deflected stick keeps the waits going, but the window
// system's events are still taken in, and a quit request ends the wait.
TEST_F(InputTest, WaitsEndOnAQuitRequest) {
  struct Case {
    const char* what;
    bool mouseHeld;
    float axisX;
    int (*wait)();
  };
  const Case cases[] = {
      {"MouseRelease, left held", true, 0, MouseRelease},
      {"FlushAll, stick deflected", false, 1.0f, FlushAll},
  };
  for (const Case& c : cases) {
    in.polls = 0;
    in.quitAfterPolls = 5;
    in.axes[0] = c.axisX;
    in.mouseHeld.clear();
    if (c.mouseHeld) {
      // FlushAll forgets held buttons, MouseRelease itself does not.
      in.mouseHeld = {1};
    }
    c.wait();
    EXPECT_EQ(in.polls, 5) << c.what;
  }
}

// A gamepad unplugged after start-up reads -1 on every axis.
TEST_F(InputTest, AnUnpluggedGamepadNeitherSteersNorHoldsTheGame) {
  std::fill(std::begin(in.axes), std::end(in.axes), -1.0f);
  in.joyPresent = false;
  in.quitAfterPolls = 50;
  FlushAll();
  EXPECT_EQ(in.polls, 0);
  currentController = 2;
  EXPECT_EQ(Dirs(), std::make_pair(0.0f, 0.0f));
  EXPECT_EQ(WaitJoy(0), -1);
}

// Input that never settles (a trigger resting off centre, a button let go
// outside the window or held when the focus went) does not hold the game:
// each wait gives up after a quarter of a second, and what it gave up on
// does not hold the next one.
TEST_F(InputTest, WaitsGiveUpOnInputThatNeverSettles) {
  using Clock = std::chrono::steady_clock;
  auto timed = [](int (*wait)()) {
    const auto start = Clock::now();
    wait();
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
  };

  // A button that stays down reads as up once the wait gave up, until it
  // has been let go; the next press counts again.
  in.mouseHeld = {1};
  EXPECT_LT(timed(MouseRelease), 1000);
  EXPECT_EQ(mb, 0);
  GetMouse();
  EXPECT_EQ(mb, 0) << "still held: read as up";
  EXPECT_LT(timed(MouseRelease), 50) << "nothing to wait for any more";
  in.mouseHeld.clear();
  GetMouse();
  in.mouseHeld = {1};
  GetMouse();
  EXPECT_EQ(mb, 1) << "a new press after the release";

  // A trigger resting at full travel.
  in.mouseHeld.clear();
  in.axes[2] = 1.0f;
  EXPECT_LT(timed(FlushAll), 1000);
  EXPECT_GT(in.polls, 0);
  const int polls = in.polls;
  EXPECT_LT(timed(FlushAll), 50);
  EXPECT_EQ(in.polls, polls) << "the resting axis is not waited for again";
  in.axes[2] = 0.0f;
  FlushAll();  // seen centred
  in.axes[2] = 1.0f;
  in.releaseJoyAfterPolls = -1;
  in.quitAfterPolls = in.polls + 3;
  FlushAll();
  EXPECT_EQ(in.polls, polls + 3) << "deflected again after centring: waited for";
}

TEST_F(InputTest, WaitsEndWhenTheApplicationGoesToTheBackground) {
  in.background = true;
  in.mouseHeld = {2};
  MouseRelease();
  EXPECT_EQ(in.polls, 1);
  EXPECT_EQ(mb, 0);
  in.polls = 0;
  in.axes[0] = 1.0f;
  FlushAll();
  EXPECT_EQ(in.polls, 1);
}

TEST_F(InputTest, MouseReleaseWaitsForTheButtonsAndResetsTheClock) {
  in.mouseHeld = {2};
  in.releaseMouseAfterPolls = 4;
  frameCount = 7;
  MouseRelease();
  EXPECT_EQ(mb, 0);
  EXPECT_EQ(in.polls, 4);
  EXPECT_EQ(frameCount, 0) << "logic clock reset";
}

}  // namespace
