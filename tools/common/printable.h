// Text from a tool's input made fit for a terminal: every control byte
// (below 32, and 127) is written as \xNN, so that what a hostile file holds
// (an escape sequence among it) is shown and never acted on.
#pragma once
#include <string>

inline std::string Printable(const std::string& text) {
  static const char kHex[] = "0123456789abcdef";
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    const unsigned char b = static_cast<unsigned char>(c);
    if (b < 32 || b == 127) {
      out += "\\x";
      out += kHex[b >> 4];
      out += kHex[b & 15];
    } else {
      out += c;
    }
  }
  return out;
}
