// The front end driven one tick at a time without a player: scripted input
// in place of the platform's, the menus built from their tables, tiny level
// sets for the game, the tutorial and the demo, a profile, and the frame
// recorder in place of the screen.
#pragma once
#include <map>
#include <memory>
#include <set>
#include <string>

#include "frame_recorder.h"
#include "media/input_reading.h"

class TLevelSet;

namespace frontendtest {

// Presses and held states as the platform keeps them. A wait for the mouse
// buttons to come up ends: the player lets go while the window system is
// polled.
class ScriptedInput final : public InputSource {
 public:
  std::set<int> mouseHeld;
  std::map<int, int> keyHits, mouseHits, joyHits;
  int mouseX = 0, mouseY = 0;
  bool joyPresent = false;

  int KeyHit(int key) override { return Take(keyHits, key); }
  bool KeyDown(int) override { return false; }
  int MouseHit(int b) override { return Take(mouseHits, b); }
  bool MouseDown(int b) override { return mouseHeld.count(b) > 0; }
  int MouseX() override { return mouseX; }
  int MouseY() override { return mouseY; }
  int JoyHit(int b) override { return Take(joyHits, b); }
  bool JoyDown(int) override { return false; }
  float JoyAxis(int) override { return 0.0f; }
  bool JoyPresent() override { return joyPresent; }
  void FlushKeys() override { keyHits.clear(); }
  void FlushMouse() override { mouseHits.clear(); }
  bool PollQuit() override {
    mouseHeld.clear();
    return false;
  }

 private:
  static int Take(std::map<int, int>& hits, int code);
};

constexpr int kEnter = 13, kEscape = 27, kSpace = 32;

class FrontEndTest : public frametest::FrameTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // One tick of the front end, the mouse read first as the main loop does.
  void Tick();
  void Ticks(int n) {
    for (int i = 0; i < n; ++i) Tick();
  }
  void HitKey(int code) { in.keyHits[code] += 1; }
  void HitMouse(int button) { in.mouseHits[button] += 1; }
  void HitJoy(int button) { in.joyHits[button] += 1; }
  // The left button held over item (1-based) of the open menu; the next
  // tick chooses it.
  void PointAtItem(int item);
  // Opens a menu and enters its state as the front end does.
  void Enter(int state);

  ScriptedInput in;
  std::shared_ptr<TLevelSet> game, lessons, demo;
};

}  // namespace frontendtest
