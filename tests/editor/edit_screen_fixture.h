// The edit screen driven without a player: a scripted input source, a
// painter that records what the editor draws, dialogues drawn nowhere, fixed
// glyph widths and a 1024 x 768 screen. Each test starts on a new, empty
// level in a set of its own.
#pragma once
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "editor/edit_draw.h"
#include "levels/level_set.h"
#include "media/input_reading.h"

namespace edscreen {

class FakeInput final : public InputSource {
 public:
  std::set<int> keysHeld, mouseHeld;
  std::map<int, int> keyHits;
  int mouseX = 0, mouseY = 0;

  int KeyHit(int key) override;
  bool KeyDown(int key) override { return keysHeld.count(key) > 0; }
  int MouseHit(int) override { return 0; }
  bool MouseDown(int b) override { return mouseHeld.count(b) > 0; }
  int MouseX() override { return mouseX; }
  int MouseY() override { return mouseY; }
  int JoyHit(int) override { return 0; }
  bool JoyDown(int) override { return false; }
  float JoyAxis(int) override { return 0; }
  bool JoyPresent() override { return false; }
  void FlushKeys() override { keyHits.clear(); }
  void FlushMouse() override {}
  void MoveMouse(int x, int y) override {
    mouseX = x;
    mouseY = y;
  }
  // The player lets go of the mouse while a wait polls the system.
  bool PollQuit() override {
    mouseHeld.clear();
    return false;
  }
};

// Every drawing call as a line of text: "tile 172 60,112", "outline 28,80,64,64",
// "line 60,112 124,112", "rect 1,2,3,4", "text 'Set: a' 16,728 -1,-1",
// "rock 'LEVEL EDITOR' 512,16", "palette 836,152", "color 1,2,3",
// "alpha 0.7", "scale 0.5,0.5", "viewport 28,80,768,576".
class Recorder final : public Editor::EditPainter {
 public:
  std::vector<std::string> calls;
  int clock = 0;

  void SetColor(int r, int g, int b) override;
  void SetAlpha(float a) override;
  void SetScale(float sx, float sy) override;
  void SetViewport(int x, int y, int w, int h) override;
  void Tile(int frame, float x, float y) override;
  void Palette(float x, float y) override;
  void Outline(int x, int y, int w, int h) override;
  void Rect(float x, float y, float w, float h) override;
  void Line(float x1, float y1, float x2, float y2) override;
  void MainText(const std::string& t, int x, int y, int h, int v) override;
  void RockText(const std::string& t, int x, int y, int h, int v) override;
  int Clock() override { return clock; }

  bool Has(const std::string& call) const;
  int Count(const std::string& prefix) const;
};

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
  Recorder rec;
};

}  // namespace edscreen
