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

#include "support/fake_input.h"
#include "support/recording_painter.h"
#include "ui/gui_painter.h"

namespace uitest {

using FakeInput = bvtest::FakeInput;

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
  // A click at (x, y) with one run of the dialogue's checker while the
  // button is held; a key press, its checker run once the mouse is up.
  void Click(int x, int y, void (*check)()) {
    Press(x, y);
    check();
    Release();
  }
  void Key(int key, void (*check)()) {
    HitKey(key);
    Release();
    check();
  }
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
