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
#include "support/fake_input.h"
#include "support/temp_dir.h"

class TLevelSet;

namespace frontendtest {

using ScriptedInput = bvtest::FakeInput;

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
  // Where a game's saves go: the level sets and the profiles.
  bvtest::TempDir saves{"bvfrontend"};
};

}  // namespace frontendtest
