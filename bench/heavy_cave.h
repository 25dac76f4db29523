// The heaviest 64 x 64 cave for the benchmarks: boulders over long drops
// and rounded gems, 64 eggs that fall, hatch and chase, rows of pulsators
// and spreading gloop, with the hero sealed in a corner so that play goes on.
#pragma once
#include <string>
#include <vector>

inline std::string HeavyCaveSource() {
  std::vector<std::string> rows(64, std::string(64, '.'));
  auto fill = [&](int y, char c) { rows[size_t(y)].assign(64, c); };
  // The hero's pocket.
  rows[0][0] = '@';
  rows[0][1] = '#';
  rows[1][0] = '#';
  rows[1][1] = '#';
  // Boulders over ten empty rows, then rounded gems to roll off.
  for (int y = 0; y < 10; ++y)
    for (int x = 2; x < 64; ++x)
      if ((x + y) % 2 == 0) rows[size_t(y)][size_t(x)] = 'O';
  for (int x = 2; x < 64; x += 2) rows[20][size_t(x)] = '*';
  // Sixty-four eggs over a drop into the monsters' hall.
  for (int x = 2; x < 64; ++x) rows[22][size_t(x)] = 'e';
  rows[23][2] = 'e';
  rows[23][3] = 'e';
  fill(41, '#');
  // Pulsators between pillars.
  fill(42, '#');
  for (int y = 43; y < 50; ++y)
    for (int x = 0; x < 64; x += 4) rows[size_t(y)][size_t(x)] = '#';
  for (int x = 2; x < 64; x += 4) {
    rows[44][size_t(x)] = 'p';
    rows[47][size_t(x)] = 'p';
  }
  fill(50, '#');
  // Gloop spreading through the bottom hall.
  for (int x = 3; x < 64; x += 12) {
    rows[53][size_t(x)] = 'g';
    rows[60][size_t(x + 5 < 64 ? x + 5 : x)] = 'g';
  }
  std::string s = "title Bench\nlevel Heavy\ntime 3600\ngloop 1\nmonster 8\nmap\n";
  for (const std::string& r : rows) s += r + "\n";
  return s + "end\n";
}
