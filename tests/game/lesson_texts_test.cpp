// The 37 lesson texts, checked against their lengths and a digest of the
// whole table, with the quirks they keep.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "game/lesson_texts.h"

namespace {

// SHA-256 of a byte string, as lowercase hex.
std::string Sha256(const std::string& data) {
  static const uint32_t k[64] = {
      0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4,
      0xab1c5ed5, 0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe,
      0x9bdc06a7, 0xc19bf174, 0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f,
      0x4a7484aa, 0x5cb0a9dc, 0x76f988da, 0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7,
      0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967, 0x27b70a85, 0x2e1b2138, 0x4d2c6dfc,
      0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85, 0xa2bfe8a1, 0xa81a664b,
      0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070, 0x19a4c116,
      0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
      0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7,
      0xc67178f2};
  uint32_t h[8] = {0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a,
                   0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19};
  // The rotation counts used below run from 2 to 25, so neither shift reaches 32, which would be
  // undefined for a 32-bit value.
  auto rot = [](uint32_t x, int n) { return (x >> n) | (x << (32 - n)); };
  std::string m = data;
  // The length has to be taken before padding, because m grows from here on.
  const uint64_t bits = uint64_t(data.size()) * 8;
  // Padding is one marker byte, then zeros until 8 bytes are left in the block for the length.
  // "abc" needs 52 zeros and fits one block of 64; a text of 56 bytes runs on into a second.
  m += char(0x80);
  while (m.size() % 64 != 56) m += char(0);
  for (int i = 7; i >= 0; --i) m += char((bits >> (i * 8)) & 0xFF);
  for (size_t off = 0; off < m.size(); off += 64) {
    uint32_t w[64];
    for (int i = 0; i < 16; ++i) {
      w[i] = 0;
      // Words are read with the high byte first. The cast matters where char is signed: bytes from
      // 0x80 up would otherwise spread their sign over the whole word.
      for (int j = 0; j < 4; ++j) w[i] = (w[i] << 8) | uint8_t(m[off + size_t(i) * 4 + size_t(j)]);
    }
    for (int i = 16; i < 64; ++i) {
      const uint32_t s0 = rot(w[i - 15], 7) ^ rot(w[i - 15], 18) ^ (w[i - 15] >> 3);
      const uint32_t s1 = rot(w[i - 2], 17) ^ rot(w[i - 2], 19) ^ (w[i - 2] >> 10);
      w[i] = w[i - 16] + s0 + w[i - 7] + s1;
    }
    uint32_t a = h[0], b = h[1], c = h[2], d = h[3], e = h[4], f = h[5], g = h[6], hh = h[7];
    for (int i = 0; i < 64; ++i) {
      const uint32_t t1 = hh + (rot(e, 6) ^ rot(e, 11) ^ rot(e, 25)) + ((e & f) ^ (~e & g)) + k[i] + w[i];
      const uint32_t t2 = (rot(a, 2) ^ rot(a, 13) ^ rot(a, 22)) + ((a & b) ^ (a & c) ^ (b & c));
      // The values move along from the far end, so each one is copied before it is overwritten; e
      // needs the old d, and so comes before d = c.
      hh = g; g = f; f = e; e = d + t1; d = c; c = b; b = a; a = t1 + t2;
    }
    // Unsigned addition wraps at 32 bits, as the algorithm requires.
    h[0] += a; h[1] += b; h[2] += c; h[3] += d; h[4] += e; h[5] += f; h[6] += g; h[7] += hh;
  }
  std::string hex;
  char buf[9];
  for (uint32_t v : h) {
    // Padding to eight digits keeps leading zeros, without which the digest would come out short.
    // The buffer has room for them and the terminator.
    std::snprintf(buf, sizeof buf, "%08x", v);
    hex += buf;
  }
  return hex;
}

TEST(LessonTexts, TheTableHoldsTheThirtySevenTextsVerbatim) {
  // The helper is tried on a published example first. If it fails, the test stops here, so a
  // broken hash is not mistaken for a changed text.
  ASSERT_EQ(Sha256("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
  InitLessonTexts();
  // The digest can only tell that something changed; the lengths help to show in which lesson.
  const int lengths[kLessonTexts] = {452, 405, 378, 242, 455, 259, 190, 402, 316, 222,
                                     269, 324, 101, 98,  307, 145, 139, 390, 220, 330,
                                     152, 122, 347, 190, 148, 158, 164, 132, 214, 109,
                                     98,  158, 67,  270, 283, 218, 736};
  std::string joined;
  for (int i = 0; i < kLessonTexts; ++i) {
    EXPECT_EQ(int(tutorialText[i].size()), lengths[i]) << "lesson " << i + 1;
    for (unsigned char c : tutorialText[i]) EXPECT_TRUE(c >= 32 && c <= 126) << "lesson " << i + 1;
    // The line break between texts makes their borders part of the digest, so words moved from the
    // end of one lesson to the start of the next are noticed.
    joined += (i == 0 ? "" : "\n") + tutorialText[i];
  }
  EXPECT_EQ(Sha256(joined), "911f7ccb82e5ec08cd4ec226cbff43612cbce05e63d8efd1eb4cf8afee3d66d6");

  // The wording the lessons are known by, slips included.
  const struct {
    // Counted from 1 as players see it; the lookup below subtracts 1 for the table index.
    int lesson;
    const char* words;
  } quirks[] = {
      {8, "one of you main tasks"},  {12, "less then 20 seconds"},
      {19, "that little bit more trickier"}, {20, "\"dizzy\" pulsators"},
      {23, "A \"!\" should be safe"},  {35, "B, O, N, U, and S."},
      {36, "100,000 points"},          {37, "taken back to the main menu"},
  };
  for (const auto& q : quirks)
    EXPECT_NE(tutorialText[q.lesson - 1].find(q.words), std::string::npos) << q.lesson;
  const std::string& last = tutorialText[36];
  EXPECT_EQ(last.substr(last.size() - 19), "the game. GOOD LUCK");
}

// The valid indexes are 0 to 36. The cases take both ends, the first index past each end, and one
// far beyond.
TEST(LessonTexts, LessonsOutsideTheTableHaveNoText) {
  InitLessonTexts();
  EXPECT_EQ(LessonText(0), tutorialText[0]);
  EXPECT_EQ(LessonText(36), tutorialText[36]);
  for (int index : {-1, 37, 99}) EXPECT_TRUE(LessonText(index).empty()) << index;
}

}  // namespace
