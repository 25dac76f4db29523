// The edit screen driven without a player: a scripted input source, the
// recording painter for what the editor draws with a stand-in tile sheet
// ("image tiles 172 60,112"), dialogues drawn nowhere, fixed glyph widths
// and a 1024 x 768 screen. Each test starts on a new, empty level in a set
// of its own.
#pragma once
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "editor/edit_draw.h"
#include "levels/level_set.h"
#include "support/fake_input.h"
#include "support/recording_painter.h"

namespace edscreen {

using FakeInput = bvtest::FakeInput;

class EditTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Opens the edit screen on a new level (newLevel 1) or on stored level
  // `index` of the set.
  void OpenNew();
  void OpenStored(int index);
  // The screen point at the centre of map cell (x, y) as the window shows it.
  int CellX(int x) const;
  int CellY(int y) const;
  // One tick of the edit screen with the pointer at (x, y) and the buttons
  // held (1 left, 2 right, 0 none).
  void Tick(int x, int y, int buttons);
  void TickKeys() { Tick(0, 0, 0); }
  void ClickCell(int x, int y, int buttons = 1) { Tick(CellX(x), CellY(y), buttons); }
  void HitKey(int code) { in.keyHits[code] += 1; }
  // Sets a cell of the edit level directly.
  void Put(int x, int y, int code);
  int At(int x, int y) const;

  FakeInput in;
  bvtest::RecordingPainter rec;

 private:
  bvtest::RecordingPainter gui_;  // dialogues and boxes, drawn nowhere
  std::unique_ptr<bvtest::StandInImages> images_;
};

}  // namespace edscreen
