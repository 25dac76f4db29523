// The three bitmap fonts and the text helpers.
//
// Fonts: main (24-pixel cells, characters 32 to 126), rock (32-pixel cells)
// and large rock (64-pixel cells), both characters 32 to 90. A character
// outside its font's range draws nothing and has no width.
//
// Alignment: a horizontal value of 0 centres the text on x, above 0 ends it
// at x, below 0 starts it at x; a vertical value of 0 centres the cells on
// y, above 0 ends them at y, below 0 starts them at y. Drawing uses the
// drawing state in force and changes none of it.
#pragma once
#include <string>

void DrawMainFont(const std::string& text, int x, int y, int hAlign, int vAlign);
void DrawRockFont(const std::string& text, int x, int y, int hAlign, int vAlign);
void DrawLargeFont(const std::string& text, int x, int y, int hAlign, int vAlign);
// The sum of the glyph advances, 0 for an empty text.
int GetMainFontWidth(const std::string& text);
int GetRockFontWidth(const std::string& text);
int GetLargeFontWidth(const std::string& text);

// Word-wrapped main-font text, 24 pixels per line from y down; lines are
// centred on x when centred is 1, else start at x. Blanks separate words; a
// word wider than the limit gets a line of its own.
void DrawMainFontWrap(const std::string& text, int x, int y, int width, int centred);
// The number of lines DrawMainFontWrap draws for the same text and width.
int GetMainFontRows(const std::string& text, int width);

// A "," between each group of three characters, counted from the right.
std::string FormatNumber(const std::string& digits);
// Capitals, with every character outside 32 to 90 replaced by a blank.
std::string StripIllegalChars(const std::string& text);
