// The comma-separated line parser and the integer and float readers.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/number_readers.h"

// Each line goes through both parsers: ConfigValues returns a list, GetConfigParas fills tempVars
// and returns the count, and the two must agree.
TEST(LineParser, ReadsFieldsTheWayTheFilesNeed) {
  struct Case {
    std::string line;
    std::vector<int> values;
  };
  // Stray characters inside a field are skipped, so 1.5 reads as 15 and a9 as 9. A comma opens
  // another field even with nothing after it, which is why "7," gives 7 and 0.
  const Case cases[] = {
      {"-12", {-12}},
      {"3,-1,10", {3, -1, 10}},
      {"5-3", {-53}},  // a minus anywhere marks the whole field
      {"12\t99", {12}},
      {"1,2,", {1, 2, 0}},
      {"", {0}},
      {"7,", {7, 0}},
      {"1 2,1.5,+4,a9", {12, 15, 4, 9}},
      {"1280,800,32,60\r\n5", {1280, 800, 32, 60}},
      {"4294967297", {1}},                   // wraps at 32 bits
      {"2147483648", {INT32_MIN}},
      {"-2147483648", {INT32_MIN}},
      {"99999999999999999999", {static_cast<int>(1661992959u)}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ConfigValues(c.line), c.values) << '"' << c.line << '"';
    // A filler that no case produces shows which entries the call wrote, and wipes what the
    // previous case left.
    for (int& v : tempVars) v = 4242;
    int count = GetConfigParas(c.line);
    EXPECT_EQ(count, static_cast<int>(c.values.size())) << '"' << c.line << '"';
    for (size_t i = 0; i < c.values.size(); ++i) {
      EXPECT_EQ(tempVars[i], c.values[i]) << '"' << c.line << "\" field " << i;
    }
    // Entries after the last one stored are left alone.
    EXPECT_EQ(tempVars[c.values.size()], 4242) << '"' << c.line << '"';
  }
}

TEST(LineParser, StoresAtMostTheScratchArray) {
  std::string line;
  // The trailing comma makes 301 fields, the last one empty.
  for (int i = 0; i < 300; ++i) line += std::to_string(i) + ",";
  int count = GetConfigParas(line);
  EXPECT_EQ(count, kTempVars);
  EXPECT_EQ(tempVars[0], 0);
  // Entry i holds i, so this shows that the first values are the ones kept.
  EXPECT_EQ(tempVars[kTempVars - 1], kTempVars - 1);
  // The list keeps every value, the empty one after the last comma too.
  const std::vector<int> all = ConfigValues(line);
  ASSERT_EQ(all.size(), 301u);
  EXPECT_EQ(all[299], 299);
  EXPECT_EQ(all[300], 0);
}

TEST(NumberReaders, Integers) {
  struct Case {
    const char* text;
    int value;
  };
  // Reading stops at the first character that does not fit the base: %102 is binary 10, so 2.
  // Values wrap at 32 bits: 99999999999 less 23 times 4294967296 is 1215752191.
  const Case cases[] = {
      {"42", 42},        {"  -17", -17},     {"+8", 8},         {"1abc", 1},
      {"", 0},           {"yes", 0},         {"-", 0},          {"$1F", 31},
      {"-$ff", -255},    {"$", 0},           {"%101", 5},       {"%102", 2},
      {"\t 5 6", 5},     {"4294967295", -1}, {"4294967296", 0}, {"2147483648", INT32_MIN},
      {"-2147483648", INT32_MIN},            {"99999999999", 1215752191},
      {"0.7", 0},        {"$G", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseInt(c.text), c.value) << '"' << c.text << '"';
}

TEST(NumberReaders, Floats) {
  struct Case {
    const char* text;
    float value;
  };
  // An exponent counts only with digits after it, so 1e and 1e+x are both 1.
  const Case cases[] = {
      {"0.7", 0.7f},     {"1", 1.0f},          {"0.25abc", 0.25f}, {"0.5x", 0.5f},
      {"  -1.5", -1.5f}, {"+2.", 2.0f},        {".5", 0.5f},       {"1e2", 100.0f},
      {"1e", 1.0f},      {"2.5E-1", 0.25f},    {"1e+x", 1.0f},     {"", 0.0f},
      {"abc", 0.0f},     {".", 0.0f},          {"-", 0.0f},        {"0x10", 0.0f},
      {"nan", 0.0f},     {"1e-999", 0.0f},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseFloat(c.text), c.value) << '"' << c.text << '"';
  EXPECT_TRUE(std::isinf(ParseFloat("1e999")));
  EXPECT_TRUE(std::isinf(ParseFloat("1e39")));  // beyond a 32-bit float
}

TEST(NumberReaders, FloatsAreWrittenWithNineSignificantDigits) {
  struct Case {
    float value;
    const char* text;
  };
  // Trailing zeros make up the nine digits, and 1e9, which needs ten before the point, switches to
  // an exponent. Floats near 123456789 lie 8 apart, so it is held as 123456792.
  const Case cases[] = {
      {0.7f, "0.699999988"},      {0.4f, "0.400000006"}, {0.5f, "0.500000000"},
      {1.0f, "1.00000000"},       {0.0f, "0.00000000"},  {0.00001f, "9.99999975e-06"},
      {1e9f, "1.00000000e+09"},   {-0.25f, "-0.250000000"}, {123456789.0f, "123456792."},
  };
  for (const Case& c : cases) EXPECT_EQ(FormatFloat(c.value), c.text);
  // What is written reads back as the same float.
  for (float v : {0.7f, 0.4f, 0.123456f, 1.0f}) EXPECT_EQ(ParseFloat(FormatFloat(v)), v);
}
