// The comma-separated line parser and the number readers and writer shared
// by every text file of the game.
#include "core/number_readers.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>

// GetConfigParas overwrites only the slots it has values for, so the slots after them keep what
// they held before.
int tempVars[kTempVars];

std::vector<int> ConfigValues(const std::string& line) {
  std::vector<int> values;
  uint32_t magnitude = 0;  // wraps at 32 bits
  bool minus = false;
  auto store = [&]() {
    values.push_back(static_cast<int32_t>(minus ? 0u - magnitude : magnitude));
    magnitude = 0;
    minus = false;
  };
  for (char c : line) {
    if (c == '\t' || c == '\n' || c == '\r') break;
    if (c >= '0' && c <= '9') {
      magnitude = magnitude * 10u + static_cast<uint32_t>(c - '0');
    } else if (c == '-') {
      // The sign is only a flag until the value is stored, so "5-" gives -5 just as "-5" does, and
      // a second minus changes nothing.
      minus = true;
    } else if (c == ',') {
      store();
    }
  }
  // The last value has no comma after it and is stored here. An empty line therefore gives one 0,
  // and "5," gives 5 and 0.
  store();
  return values;
}

int GetConfigParas(const std::string& line) {
  const std::vector<int> values = ConfigValues(line);
  // Values past the end of tempVars are dropped, and the count returned leaves them out.
  const size_t n = std::min(values.size(), size_t(kTempVars));
  std::copy(values.begin(), values.begin() + long(n), tempVars);
  return int(n);
}

namespace {

bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Where a number's digits begin after leading blanks and a sign.
size_t AfterSign(const std::string& text, bool& negative) {
  size_t i = 0;
  while (i < text.size() && IsBlank(text[i])) ++i;
  negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  return i;
}

}  // namespace

int ParseInt(const std::string& text) {
  bool negative;
  size_t i = AfterSign(text, negative);
  uint32_t base = 10;
  // The base prefix stands after the sign: "-$1F" gives -31 and "%101" gives 5.
  if (i < text.size() && text[i] == '$') {
    base = 16;
    ++i;
  } else if (i < text.size() && text[i] == '%') {
    base = 2;
    ++i;
  }
  uint32_t value = 0;  // wraps at 32 bits
  for (; i < text.size(); ++i) {
    char c = text[i];
    uint32_t digit;
    if (IsDigit(c)) {
      digit = static_cast<uint32_t>(c - '0');
    } else if (base == 16 && c >= 'a' && c <= 'f') {
      digit = static_cast<uint32_t>(c - 'a' + 10);
    } else if (base == 16 && c >= 'A' && c <= 'F') {
      digit = static_cast<uint32_t>(c - 'A' + 10);
    } else {
      break;
    }
    // In base 2 the digits 2 to 9 get this far and end the number, so "%102" reads as binary 10,
    // which is 2.
    if (digit >= base) break;
    value = value * base + digit;
  }
  if (negative) value = 0u - value;
  return static_cast<int32_t>(value);
}

float ParseFloat(const std::string& text) {
  bool negative;
  size_t i = AfterSign(text, negative);
  // Take the longest prefix of decimal syntax: digits, an optional point
  // with more digits, and an exponent only when digits follow it.
  const size_t start = i;
  size_t mantissaDigits = 0;
  while (i < text.size() && IsDigit(text[i])) ++i, ++mantissaDigits;
  if (i < text.size() && text[i] == '.') {
    ++i;
    while (i < text.size() && IsDigit(text[i])) ++i, ++mantissaDigits;
  }
  // Digits on both sides of the point were counted, so "5." and ".5" are numbers, while "." and
  // "e5" give 0.
  if (mantissaDigits == 0) return 0.0f;
  bool negativeExponent = false;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    size_t j = i + 1;
    if (j < text.size() && (text[j] == '+' || text[j] == '-')) {
      negativeExponent = text[j] == '-';
      ++j;
    }
    if (j < text.size() && IsDigit(text[j])) {
      while (j < text.size() && IsDigit(text[j])) ++j;
      // Only an exponent with digits moves the end of the number: "2e+" reads as 2.
      i = j;
    } else {
      negativeExponent = false;
    }
  }
  double value = 0.0;
  const char* first = text.data() + start;
  const char* last = text.data() + i;
  // from_chars takes no leading plus, which is why the sign was taken off first, and it ignores
  // the locale.
  auto result = std::from_chars(first, last, value, std::chars_format::general);
  // An out-of-range result leaves value untouched, so the exponent's sign picks it: "1e999"
  // becomes infinity and "1e-999" becomes 0.
  if (result.ec == std::errc::result_out_of_range) {
    value = negativeExponent ? 0.0 : HUGE_VAL;
  } else if (result.ec != std::errc()) {
    value = 0.0;
  }
  if (negative) value = -value;
  return static_cast<float>(value);
}

std::string FormatFloat(float value) {
  char buffer[48];
  // The # keeps the point and the trailing zeros, so 1 is written "1.00000000". Nine significant
  // digits are enough for a finite float to read back unchanged.
  std::snprintf(buffer, sizeof buffer, "%#.9g", static_cast<double>(value));
  return buffer;
}

