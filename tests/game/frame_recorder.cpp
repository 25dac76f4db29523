#include "frame_recorder.h"

#include <cstdio>

#include "cave/game_level.h"
#include "cave/player.h"
#include "core/game_state.h"
#include "core/settings.h"
#include "game/counters.h"
#include "game/hud.h"
#include "media/media_loader.h"

namespace frametest {

namespace {

struct NamedImage {
  platform::ImageRef* global;
  const char* name;
  int width, height, frames;
};

// The images the game's own drawing uses, with the sizes of their frames.
NamedImage images[] = {
    {&imgGameIcons, "icons", 64, 64, 7},  {&imgProgressBars, "bars", 48, 8, 3},
    {&imgBacks, "backs", 256, 256, 4},    {&imgGameLogo, "logo", 600, 200, 1},
    {&imgLogoSmall, "ktr", 120, 60, 1},   {&imgTheEnd, "theend", 800, 600, 1},
    {&imgTiles, "tiles", 64, 64, 190},
};

platform::ImageRef saved[std::size(images)];

std::string Join(std::initializer_list<double> values) {
  std::string s;
  for (double v : values) {
    if (!s.empty()) s += ',';
    s += Num(v);
  }
  return s;
}

const char* FontName(int font) {
  return font == kFontRock ? "rock" : font == kFontLarge ? "large" : "main";
}

}  // namespace

std::string Num(double value) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", value);
  return buf;
}

std::string LayerName(int layer) {
  static const char* const names[] = {
      "cave", "border", "death", "position", "intro", "bonus", "map", "endseq",
      "loading", "menu", "dialogue", "editor", "box", "input", "mouse"};
  return layer >= 0 && layer < int(std::size(names)) ? names[layer] : "?";
}

void FrameRecorder::SetColor(int r, int g, int b) { calls.push_back("color " + Join({double(r), double(g), double(b)})); }
void FrameRecorder::SetAlpha(float alpha) { calls.push_back("alpha " + Num(alpha)); }
void FrameRecorder::SetScale(float sx, float sy) { calls.push_back("scale " + Join({sx, sy})); }
void FrameRecorder::SetViewport(int x, int y, int w, int h) {
  calls.push_back("viewport " + Join({double(x), double(y), double(w), double(h)}));
}
void FrameRecorder::Image(const platform::ImageRef& image, float x, float y, int frame) {
  auto it = names.find(image.get());
  calls.push_back("image " + (it == names.end() ? std::string("?") : it->second) + " " +
                  std::to_string(frame) + " " + Join({x, y}));
}
void FrameRecorder::Tile(const platform::ImageRef& image, float x, float y, int frame) {
  auto it = names.find(image.get());
  calls.push_back("tile " + (it == names.end() ? std::string("?") : it->second) + " " +
                  std::to_string(frame) + " " + Join({x, y}));
}
void FrameRecorder::Rect(float x, float y, float w, float h) { calls.push_back("rect " + Join({x, y, w, h})); }
void FrameRecorder::Text(int font, const std::string& text, int x, int y, int h, int v) {
  calls.push_back(std::string("text ") + FontName(font) + " '" + text + "' " +
                  Join({double(x), double(y)}) + " " + Join({double(h), double(v)}));
}
void FrameRecorder::WrappedText(const std::string& text, int x, int y, int width, int centred) {
  calls.push_back("wrap '" + text + "' " + Join({double(x), double(y)}) + " " +
                  std::to_string(width) + " " + std::to_string(centred));
}
void FrameRecorder::Border(int x, int y, int w, int h, int style, int fill) {
  calls.push_back("border " + Join({double(x), double(y), double(w), double(h)}) + " " +
                  std::to_string(style) + " " + std::to_string(fill));
}
void FrameRecorder::DebugText(const std::string& text, float x, float y) {
  calls.push_back("debug '" + text + "' " + Join({x, y}));
}
void FrameRecorder::Layer(int layer) { calls.push_back("layer " + LayerName(layer)); }
void FrameRecorder::Present(int vsync) { calls.push_back("present " + std::to_string(vsync)); }

std::vector<std::string> FrameRecorder::Only(const std::string& prefix) const {
  std::vector<std::string> out;
  for (const std::string& c : calls) {
    if (c.compare(0, prefix.size(), prefix) == 0) out.push_back(c);
  }
  return out;
}

int FrameRecorder::Find(const std::string& line, int from) const {
  for (int i = from; i < int(calls.size()); ++i) {
    if (calls[i] == line) return i;
  }
  return -1;
}

void FrameTest::SetUp() {
  scrWidth = kW;
  scrHeight = kH;
  HUDalpha = 0.7f;
  gameState = 0;
  gameScreen = -1;
  mainMenus = 0;
  fadeLevel = fadeRequest = textFade = textFadeRequest = 0.0f;
  gameTime = 0;
  player = std::make_shared<TPlayer>();
  level = std::make_shared<TGameLevel>();
  for (size_t i = 0; i < std::size(images); ++i) {
    saved[i] = *images[i].global;
    *images[i].global = platform::CreateImage(images[i].width, images[i].height, images[i].frames);
    rec.names[images[i].global->get()] = images[i].name;
  }
  TCounters::Init();
  THUD::hud.reset();
  SetFramePainter(&rec);
}

void FrameTest::TearDown() {
  SetFramePainter(nullptr);
  for (size_t i = 0; i < std::size(images); ++i) *images[i].global = saved[i];
  THUD::hud.reset();
  player.reset();
  level.reset();
}

}  // namespace frametest
