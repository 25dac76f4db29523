// The menus and dialogues driven without a player: a scripted input source
// in place of the platform's, the recording painter with a stand-in button
// sheet ("image buttons 3 256,24"), fixed glyph widths, and a 1024 x 768
// screen size. Each test starts with
// nothing open.
#pragma once
#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "media/input_reading.h"
#include "support/recording_painter.h"
#include "ui/gui_painter.h"

namespace uitest {

// Held inputs and pending presses as the platform keeps them. The player
// lets go of the mouse buttons and the gamepad's stick while a wait polls
// the system, so every wait ends.
class FakeInput final : public InputSource {
 public:
  std::set<int> mouseHeld, joyHeld;
  std::map<int, int> keyHits, mouseHits, joyHits;
  std::deque<int> typed;
  float axes[4] = {0, 0, 0, 0};
  bool joyPresent = true;
  int mouseX = 0, mouseY = 0;
  int flushes = 0;

  int KeyHit(int key) override { return Take(keyHits, key); }
  bool KeyDown(int) override { return false; }
  int MouseHit(int b) override { return Take(mouseHits, b); }
  bool MouseDown(int b) override { return mouseHeld.count(b) > 0; }
  int MouseX() override { return mouseX; }
  int MouseY() override { return mouseY; }
  int JoyHit(int b) override { return Take(joyHits, b); }
  bool JoyDown(int b) override { return joyHeld.count(b) > 0; }
  float JoyAxis(int axis) override { return axes[axis]; }
  bool JoyPresent() override { return joyPresent; }
  void FlushKeys() override {
    keyHits.clear();
    typed.clear();
    ++flushes;
  }
  void FlushMouse() override { mouseHits.clear(); }
  int GetChar() override {
    if (typed.empty()) return 0;
    const int c = typed.front();
    typed.pop_front();
    return c;
  }
  bool PollQuit() override {
    mouseHeld.clear();
    for (float& a : axes) a = 0.0f;
    return false;
  }

 private:
  static int Take(std::map<int, int>& hits, int code) {
    auto it = hits.find(code);
    if (it == hits.end()) return 0;
    const int n = it->second;
    hits.erase(it);
    return n;
  }
};

// Key codes the dialogues read.
constexpr int kEnter = 13, kEscape = 27, kBackspace = 8, kSpace = 32;

class UiTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // One tick with the pointer at (x, y) and the button(s) held: the mouse
  // state is read as the front end reads it before a checker runs.
  void Press(int x, int y, int buttons = 1);
  // The pointer at (x, y), no button held.
  void Hover(int x, int y);
  void Release();
  void HitKey(int code) { in.keyHits[code] += 1; }
  void Type(const std::string& text) {
    for (unsigned char c : text) in.typed.push_back(c);
  }

  FakeInput in;
  bvtest::RecordingPainter rec;

 private:
  std::unique_ptr<bvtest::StandInImages> images_;
};

// The width of a text with the fixed glyph widths of the tests: 10 pixels
// a character, 20 for "W".
int TextWidth(const std::string& text);

}  // namespace uitest
