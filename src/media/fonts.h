// Bitmap fonts and the text helpers.
#pragma once
#include <string>

// Capitals, with every character outside 32 to 90 replaced by a blank.
std::string StripIllegalChars(const std::string& text);
