/*
 * Turns each painter call into one line of text appended to a single list, which the search
 * methods scan from the front, so tests can check drawing by comparing strings. Images appear by a
 * name looked up in a map keyed by their address at the moment of the call. StandInImages fills
 * that map while it swaps small created images into the caller's references, and it puts the
 * former images back when it goes. It therefore has to exist before the drawing whose image names
 * matter.
 */
#include "support/recording_painter.h"

#include <cstdio>

namespace bvtest {

namespace {

// A comma goes in front of a value once the string is no longer empty, so {255, 64, 64} gives
// "255,64,64" and an empty list gives "".
std::string Ints(std::initializer_list<int> values) {
  std::string s;
  for (int v : values) {
    if (!s.empty()) s += ',';
    s += std::to_string(v);
  }
  return s;
}

std::string Nums(std::initializer_list<double> values) {
  std::string s;
  for (double v : values) {
    if (!s.empty()) s += ',';
    s += Num(v);
  }
  return s;
}

// The comparison is cut to the length of the line, so a line shorter than the prefix simply
// differs, and an empty prefix matches every line.
bool Begins(const std::string& line, const std::string& prefix) {
  return line.compare(0, prefix.size(), prefix) == 0;
}

const char* FontName(int font) {
  return font == kFontRock ? "rock" : font == kFontLarge ? "large" : "main";
}

}  // namespace

// With %g a value keeps six significant digits and loses trailing zeros, so the float 0.7, which
// widens to about 0.69999999, is still written as 0.7.
std::string Num(double value) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", value);
  return buf;
}

void RecordingPainter::SetColor(int r, int g, int b) { calls.push_back("color " + Ints({r, g, b})); }
void RecordingPainter::SetAlpha(float alpha) { calls.push_back("alpha " + Num(alpha)); }
void RecordingPainter::SetScale(float sx, float sy) { calls.push_back("scale " + Nums({sx, sy})); }
void RecordingPainter::SetViewport(int x, int y, int w, int h) {
  calls.push_back("viewport " + Ints({x, y, w, h}));
}
void RecordingPainter::Image(const platform::ImageRef& image, float x, float y, int frame) {
  calls.push_back("image " + Name(image) + " " + std::to_string(frame) + " " + Nums({x, y}));
}
void RecordingPainter::Tile(const platform::ImageRef& image, float x, float y, int frame) {
  calls.push_back("tile " + Name(image) + " " + std::to_string(frame) + " " + Nums({x, y}));
}
void RecordingPainter::Rect(float x, float y, float w, float h) {
  calls.push_back("rect " + Nums({x, y, w, h}));
}
void RecordingPainter::Line(float x1, float y1, float x2, float y2) {
  calls.push_back("line " + Nums({x1, y1}) + " " + Nums({x2, y2}));
}
void RecordingPainter::Outline(int x, int y, int w, int h) {
  calls.push_back("outline " + Ints({x, y, w, h}));
}
void RecordingPainter::Text(int font, const std::string& text, int x, int y, int h, int v) {
  calls.push_back(std::string("text ") + FontName(font) + " '" + text + "' " + Ints({x, y}) + " " +
                  Ints({h, v}));
}
void RecordingPainter::WrappedText(const std::string& text, int x, int y, int width, int centred) {
  calls.push_back("wrap '" + text + "' " + Ints({x, y}) + " " + std::to_string(width) + " " +
                  std::to_string(centred));
}
void RecordingPainter::Border(int x, int y, int w, int h, int style, int fill) {
  calls.push_back("border " + Ints({x, y, w, h}) + " " + std::to_string(style) + " " +
                  std::to_string(fill));
}
void RecordingPainter::DebugText(const std::string& text, float x, float y) {
  calls.push_back("debug '" + text + "' " + Nums({x, y}));
}
// The drawing callback is not run, so whatever it would paint leaves no lines here. The test for a
// negative layer must come before the cast to size_t.
void RecordingPainter::Layer(int layer, void (*)(int)) {
  const bool named = layer >= 0 && size_t(layer) < layerNames.size();
  calls.push_back("layer " + (named ? layerNames[size_t(layer)] : std::to_string(layer)));
}

std::string RecordingPainter::Name(const platform::ImageRef& image) const {
  if (!image) return "null";
  auto it = names.find(image.get());
  return it == names.end() ? "?" : it->second;
}

int RecordingPainter::Find(const std::string& line, int from) const {
  for (int i = from < 0 ? 0 : from; i < int(calls.size()); ++i)
    if (calls[size_t(i)] == line) return i;
  return -1;
}

size_t RecordingPainter::IndexOf(const std::string& line) const {
  const int i = Find(line);
  return i < 0 ? std::string::npos : size_t(i);
}

std::vector<std::string> RecordingPainter::Only(const std::string& prefix) const {
  std::vector<std::string> out;
  for (const std::string& c : calls)
    if (Begins(c, prefix)) out.push_back(c);
  return out;
}

std::vector<std::string> RecordingPainter::From(const std::string& first, size_t count) const {
  for (size_t i = 0; i < calls.size(); ++i) {
    if (Begins(calls[i], first)) {
      // The end is clamped to the list: a match at index 3 of 5 calls with a count of 4 returns
      // two lines.
      const size_t end = std::min(calls.size(), i + count);
      return std::vector<std::string>(calls.begin() + long(i), calls.begin() + long(end));
    }
  }
  return {};
}

// The prefix is tested before the setting, so asking about a line that is itself a colour or alpha
// call gives the value in force before it.
std::string RecordingPainter::SettingAt(const std::string& setting, const std::string& prefix) const {
  std::string value;
  for (const std::string& c : calls) {
    if (Begins(c, prefix)) return value;
    if (Begins(c, setting)) value = c.substr(setting.size());
  }
  return "absent";
}

StandInImages::StandInImages(std::initializer_list<StandIn> images, RecordingPainter& recorder)
    : images_(images) {
  for (const StandIn& s : images_) {
    // The old reference is saved before it is overwritten, at the same index as its entry in
    // images_, which the destructor relies on.
    saved_.push_back(*s.image);
    *s.image = platform::CreateImage(s.width, s.height, s.frames);
    recorder.names[s.image->get()] = s.name;
  }
}

StandInImages::~StandInImages() {
  for (size_t i = 0; i < images_.size(); ++i) *images_[i].image = saved_[i];
}

}  // namespace bvtest
