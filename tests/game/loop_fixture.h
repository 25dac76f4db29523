// The game loop driven without a player or a screen: a scripted input
// source, the recording painter with small stand-in images of the game
// screens' pictures ("image imgGameOver 0 512,384"; layers by number), a
// clock the test sets, and small level sets made from level sources. Each test starts on
// the title screen with the demo prepared behind it.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "game/render.h"
#include "media/input_reading.h"
#include "support/recording_painter.h"

namespace looptest {

// Held inputs and pending presses as the platform keeps them. Waits for
// released buttons end at once: the player lets go while the system is
// polled.
class FakeInput final : public InputSource {
 public:
  std::set<int> keysHeld, mouseHeld;
  std::map<int, int> keyHits, mouseHits, joyHits;
  bool background = false;
  int mouseX = 512, mouseY = 384;

  int KeyHit(int key) override { return Take(keyHits, key); }
  bool KeyDown(int key) override { return keysHeld.count(key) > 0; }
  int MouseHit(int b) override { return Take(mouseHits, b); }
  bool MouseDown(int b) override { return mouseHeld.count(b) > 0; }
  int MouseX() override { return mouseX; }
  int MouseY() override { return mouseY; }
  int JoyHit(int b) override { return Take(joyHits, b); }
  bool JoyDown(int) override { return false; }
  float JoyAxis(int) override { return 0.0f; }
  bool JoyPresent() override { return false; }
  void FlushKeys() override {
    keyHits.clear();
    keysHeld.clear();
  }
  void FlushMouse() override { mouseHits.clear(); }
  bool PollQuit() override {
    mouseHeld.clear();
    return false;
  }
  bool InBackground() override { return background; }

  void Hit(int key) { keyHits[key] += 1; }
  bool Pending() const { return !keyHits.empty() || !mouseHits.empty() || !joyHits.empty(); }

 private:
  static int Take(std::map<int, int>& hits, int code) {
    auto it = hits.find(code);
    if (it == hits.end()) return 0;
    const int n = it->second;
    hits.erase(it);
    return n;
  }
};

// Key codes the loop reads.
constexpr int kEnter = 13, kEscape = 27, kSpace = 32, kKeyQ = 81, kKeyF11 = 122;

// A level source of `levels` copies of a small cave: the hero, a gem right
// beside him and the exit.
std::string SmallSet(const std::string& title, int levels, int time = 100);

class LoopTest : public ::testing::Test {
 public:
  // The clock the logic clock reads, in milliseconds.
  static int32_t now;
  static int32_t Now() { return now; }

 protected:
  void SetUp() override;
  void TearDown() override;

  // Runs the in-game screen machine's part of a tick n times (the cover
  // fade, the text fade and the screen), as the main loop does while a
  // screen is up and the cave stands still.
  void ScreenTicks(int n);
  // Runs whole logic ticks.
  void Ticks(int n);

  FakeInput in;
  bvtest::RecordingPainter rec;

 private:
  std::unique_ptr<bvtest::StandInImages> images_;
};

}  // namespace looptest
