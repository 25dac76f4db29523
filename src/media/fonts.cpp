#include "media/fonts.h"

#include <vector>

#include "media/media_loader.h"
#include "platform/draw.h"

namespace {

struct Font {
  const platform::ImageRef& image;
  const int* widths;
  int glyphs;
  int cell;
};

const Font kMain{imgFontSmall, fontWidthSmall, kSmallGlyphs, 24};
// The global names cross over: imgFontLarge is the 32-pixel rock sheet.
const Font kRock{imgFontLarge, fontWidthLarge, kRockGlyphs, 32};
const Font kLarge{imgFontRock, fontWidthRock, kRockGlyphs, 64};

constexpr int kLineHeight = 24;

// The glyph of a character, -1 for one the font has not.
int Glyph(const Font& font, char c) {
  const int g = static_cast<unsigned char>(c) - 32;
  return g >= 0 && g < font.glyphs ? g : -1;
}

int Width(const Font& font, const std::string& text) {
  int w = 0;
  for (char c : text) {
    const int g = Glyph(font, c);
    if (g >= 0) w += font.widths[g];
  }
  return w;
}

void Draw(const Font& font, const std::string& text, int x, int y, int hAlign, int vAlign) {
  if (hAlign == 0) x -= Width(font, text) / 2;
  else if (hAlign > 0) x -= Width(font, text);
  if (vAlign == 0) y -= font.cell / 2;
  else if (vAlign > 0) y -= font.cell;
  for (char c : text) {
    const int g = Glyph(font, c);
    if (g < 0) continue;
    if (font.image) platform::DrawImage(font.image, static_cast<float>(x), static_cast<float>(y), g);
    x += font.widths[g];
  }
}

bool IsSpaceOrControl(char c) { return static_cast<unsigned char>(c) <= 32; }

std::string Trim(const std::string& s) {
  size_t first = 0, last = s.size();
  while (first < last && IsSpaceOrControl(s[first])) ++first;
  while (last > first && IsSpaceOrControl(s[last - 1])) --last;
  return s.substr(first, last - first);
}

// The lines of a word-wrapped text. A word is added to a line while the
// line with that word at its end fits the width; a word that does not fit
// even an empty line is put alone on a line of its own.
std::vector<std::string> WrapLines(const std::string& text, int width) {
  const std::string work = Trim(text) + " ";
  std::vector<std::string> lines;
  std::string line;
  size_t pos = 0;
  for (;;) {
    const size_t blank = work.find(' ', pos);
    if (blank == std::string::npos) break;
    const std::string word = work.substr(pos, blank - pos);
    const std::string trimmed = Trim(line);
    if (!trimmed.empty() && Width(kMain, line + word) > width) {
      lines.push_back(trimmed);
      line.clear();
      continue;
    }
    line += word;
    line += ' ';
    pos = blank + 1;
  }
  lines.push_back(Trim(line));
  return lines;
}

}  // namespace

void DrawMainFont(const std::string& text, int x, int y, int hAlign, int vAlign) {
  Draw(kMain, text, x, y, hAlign, vAlign);
}
void DrawRockFont(const std::string& text, int x, int y, int hAlign, int vAlign) {
  Draw(kRock, text, x, y, hAlign, vAlign);
}
void DrawLargeFont(const std::string& text, int x, int y, int hAlign, int vAlign) {
  Draw(kLarge, text, x, y, hAlign, vAlign);
}

int GetMainFontWidth(const std::string& text) { return Width(kMain, text); }
int GetRockFontWidth(const std::string& text) { return Width(kRock, text); }
int GetLargeFontWidth(const std::string& text) { return Width(kLarge, text); }

void DrawMainFontWrap(const std::string& text, int x, int y, int width, int centred) {
  for (const std::string& line : WrapLines(text, width)) {
    DrawMainFont(line, x, y, centred == 1 ? 0 : -1, -1);
    y += kLineHeight;
  }
}

int GetMainFontRows(const std::string& text, int width) {
  return static_cast<int>(WrapLines(text, width).size());
}

std::string FormatNumber(const std::string& digits) {
  std::string out;
  int inGroup = 0;
  for (size_t i = digits.size(); i-- > 0;) {
    out.insert(out.begin(), digits[i]);
    if (++inGroup == 3 && i > 0) {
      out.insert(out.begin(), ',');
      inGroup = 0;
    }
  }
  return out;
}

// Texts are 8-bit (Latin-1). Upper-casing takes a to z to A to Z; every
// other letter's capital lies above 90 and becomes a blank anyway.
std::string StripIllegalChars(const std::string& text) {
  std::string out = text;
  for (char& c : out) {
    int u = static_cast<unsigned char>(c);
    if (u >= 'a' && u <= 'z') u -= 'a' - 'A';
    c = u < 32 || u > 90 ? ' ' : static_cast<char>(u);
  }
  return out;
}
