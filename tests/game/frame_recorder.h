// What a frame would draw, as lines of text, for the tests of the game's
// drawing: a painter that records every call, small stand-in images known
// by name, a 1024 x 768 screen, and a fresh hero and cave.
//
// Lines: "cls", "color 255,64,64", "alpha 0.7", "scale 1,30",
// "viewport 0,0,1024,768", "image icons 6 512,688", "tile backs 2 512,384",
// "rect 0,0,1024,768", "text main 'HUD' 512,724 0,-1",
// "wrap 'Hi' 24,24 208 1", "border 384,16,256,64 3 1", "debug 'FPS: 0' 0,20",
// "layer cave", "present 1".
#pragma once
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "game/render.h"
#include "platform/image.h"

namespace frametest {

class FrameRecorder final : public FramePainter {
 public:
  std::vector<std::string> calls;
  std::map<const platform::Image*, std::string> names;

  void Cls() override { calls.push_back("cls"); }
  void SetColor(int r, int g, int b) override;
  void SetAlpha(float alpha) override;
  void SetScale(float sx, float sy) override;
  void SetViewport(int x, int y, int width, int height) override;
  void Image(const platform::ImageRef& image, float x, float y, int frame) override;
  void Tile(const platform::ImageRef& image, float x, float y, int frame) override;
  void Rect(float x, float y, float width, float height) override;
  void Text(int font, const std::string& text, int x, int y, int hAlign, int vAlign) override;
  void WrappedText(const std::string& text, int x, int y, int width, int centred) override;
  void Border(int x, int y, int width, int height, int style, int fill) override;
  void DebugText(const std::string& text, float x, float y) override;
  void Layer(int layer) override;
  void Present(int vsync) override;

  // The calls that begin with the prefix, in order.
  std::vector<std::string> Only(const std::string& prefix) const;
  // Index of the first call equal to line at or after from; -1 when none.
  int Find(const std::string& line, int from = 0) const;
  bool Has(const std::string& line) const { return Find(line) >= 0; }
};

// The name a layer is recorded under: "cave", "menu", "dialogue"...
std::string LayerName(int layer);
// A number as the recorder writes it: 0.7, 1, 0.5.
std::string Num(double value);

class FrameTest : public ::testing::Test {
 protected:
  static constexpr int kW = 1024, kH = 768;
  FrameRecorder rec;

  void SetUp() override;
  void TearDown() override;
  // Forgets what was recorded so far.
  void Clear() { rec.calls.clear(); }
};

}  // namespace frametest
