// The game loop driven without a player or a screen: a scripted input
// source, a painter that records what would be drawn, a clock the test
// sets, and small level sets made from level sources. Each test starts on
// the title screen with the demo prepared behind it.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "game/render.h"
#include "media/input_reading.h"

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

// Every drawing call as a line of text:
//   "color 255,255,0"  "alpha 0.5"  "scale 6,1"  "image imgGameOver 0 512,384"
//   "text large 'LEVEL 1' 512,424 0,0"  "wrap 'The ...' 512,320 768 1"
//   "border 880,720,128,32 2 0"  "rect 0,0,1024,768"  "cls"  "present -1"
class Recorder final : public FramePainter {
 public:
  std::vector<std::string> calls;

  void Cls() override { Add("cls"); }
  void SetColor(int r, int g, int b) override { Add("color " + Join({r, g, b})); }
  void SetAlpha(float a) override { Add("alpha " + Num(a)); }
  void SetScale(float sx, float sy) override { Add("scale " + Num(sx) + "," + Num(sy)); }
  void SetViewport(int x, int y, int w, int h) override { Add("viewport " + Join({x, y, w, h})); }
  void Image(const platform::ImageRef& image, float x, float y, int frame) override;
  void Tile(const platform::ImageRef& image, float x, float y, int frame) override;
  void Rect(float x, float y, float w, float h) override {
    Add("rect " + Num(x) + "," + Num(y) + "," + Num(w) + "," + Num(h));
  }
  void Text(int font, const std::string& t, int x, int y, int h, int v) override;
  void WrappedText(const std::string& t, int x, int y, int w, int centred) override {
    Add("wrap '" + t + "' " + Join({x, y}) + " " + std::to_string(w) + " " +
        std::to_string(centred));
  }
  void Border(int x, int y, int w, int h, int style, int fill) override {
    Add("border " + Join({x, y, w, h}) + " " + std::to_string(style) + " " + std::to_string(fill));
  }
  void DebugText(const std::string& t, float x, float y) override {
    Add("debug '" + t + "' " + Num(x) + "," + Num(y));
  }
  void Layer(int layer) override { Add("layer " + std::to_string(layer)); }
  void Present(int vsync) override { Add("present " + std::to_string(vsync)); }

  void Clear() { calls.clear(); }
  bool Has(const std::string& call) const;
  // Calls that start with the prefix, in order.
  std::vector<std::string> Starting(const std::string& prefix) const;
  // The last colour and alpha set before the first call that starts with
  // the prefix ("" when none was set).
  std::string ColourAt(const std::string& prefix) const;
  std::string AlphaAt(const std::string& prefix) const;

  static std::string Num(float v);
  static std::string Join(std::initializer_list<int> v);

 private:
  void Add(const std::string& s) { calls.push_back(s); }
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
  Recorder rec;
};

}  // namespace looptest
