// A painter that draws nothing and writes every call as a line of text, for
// the tests of what the menus, the game's frame and the editor draw; and
// small stand-in images known by name.
//
// Lines: "cls", "color 255,64,64", "alpha 0.7", "scale 1,30",
// "viewport 0,0,1024,768", "image icons 6 512,688", "tile backs 2 512,384",
// "rect 0,0,1024,768", "line 60,112 124,112", "outline 28,80,64,64",
// "text main 'HUD' 512,724 0,-1" (fonts main, rock, large),
// "wrap 'Hi' 24,24 208 1", "border 384,16,256,64 3 1", "debug 'FPS: 0' 0,20",
// "layer cave" (or "layer 0" for a layer without a name), "present 1".
// An image is written by its name, "null" for none and "?" for one without
// a name.
#pragma once
#include <cstddef>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

#include "media/painter.h"
#include "platform/image.h"

namespace bvtest {

class RecordingPainter final : public Painter {
 public:
  std::vector<std::string> calls;
  std::map<const platform::Image*, std::string> names;
  std::vector<std::string> layerNames;  // by layer number
  int clock = 0;                        // what Clock() answers

  void Cls() override { calls.push_back("cls"); }
  void SetColor(int r, int g, int b) override;
  void SetAlpha(float alpha) override;
  void SetScale(float sx, float sy) override;
  void SetViewport(int x, int y, int width, int height) override;
  void Image(const platform::ImageRef& image, float x, float y, int frame) override;
  void Tile(const platform::ImageRef& image, float x, float y, int frame) override;
  void Rect(float x, float y, float width, float height) override;
  void Line(float x1, float y1, float x2, float y2) override;
  void Outline(int x, int y, int width, int height) override;
  void Text(int font, const std::string& text, int x, int y, int hAlign, int vAlign) override;
  void WrappedText(const std::string& text, int x, int y, int width, int centred) override;
  void Border(int x, int y, int width, int height, int style, int fill) override;
  void DebugText(const std::string& text, float x, float y) override;
  void Layer(int layer, void (*draw)(int layer)) override;
  void Present(int vsync) override { calls.push_back("present " + std::to_string(vsync)); }
  int Clock() override { return clock; }

  void Clear() { calls.clear(); }
  bool Has(const std::string& line) const { return Find(line) >= 0; }
  // Index of the first call equal to line at or after from; -1 when none.
  int Find(const std::string& line, int from = 0) const;
  // The same as a position; npos when none.
  size_t IndexOf(const std::string& line) const;
  // The calls that begin with the prefix, in order, and how many there are.
  std::vector<std::string> Only(const std::string& prefix) const;
  int Count(const std::string& prefix) const { return int(Only(prefix).size()); }
  // The calls from the first one that begins with `first` on, `count` of
  // them at most.
  std::vector<std::string> From(const std::string& first, size_t count) const;
  // The last colour ("r,g,b") and alpha set before the first call that
  // begins with the prefix: "" when none was set, "absent" when no call
  // begins with it.
  std::string ColourAt(const std::string& prefix) const { return SettingAt("color ", prefix); }
  std::string AlphaAt(const std::string& prefix) const { return SettingAt("alpha ", prefix); }

 private:
  std::string Name(const platform::ImageRef& image) const;
  std::string SettingAt(const std::string& setting, const std::string& prefix) const;
};

// A number as the recorder writes it: 0.7, 1, 0.5.
std::string Num(double value);

// Small images of their own in place of the game's, named for a recorder,
// for as long as the object lives.
class StandInImages {
 public:
  struct StandIn {
    platform::ImageRef* image;
    const char* name;
    int width, height, frames;
  };
  StandInImages(std::initializer_list<StandIn> images, RecordingPainter& recorder);
  ~StandInImages();
  StandInImages(const StandInImages&) = delete;
  StandInImages& operator=(const StandInImages&) = delete;

 private:
  std::vector<StandIn> images_;
  std::vector<platform::ImageRef> saved_;
};

}  // namespace bvtest
