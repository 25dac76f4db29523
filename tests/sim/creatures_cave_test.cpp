// Creatures in tiny caves played as the replay tool plays them: each case
// states a cave, the hero's moves and a tick limit, and what must hold when
// the run stops.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "sim_fixture.h"

namespace {

using simtest::Case;
using simtest::Cave;
using simtest::Check;

// An egg two cells up lands at tick 17 and hatches there; the monster
// hatches for 400 ticks, wakes for 400 and chases the hero four cells
// along the row, 64 ticks a cell.
const Cave kEgg = {{"#######", "#e....#", "#.....#", "#....@#", "#######"}};

TEST(CreaturesCave, AnEggHatchesWakesAndChasesTheHeroDown) {
  const Case cases[] = {
      {.name = "the egg hatches where its fall ends",
       .cave = kEgg, .ticks = 17, .monsters = 1,
       .cells = {{1, 1, 0, 0}, {1, 3, 5, 0}}, .sounds = {{"fxEgg", {17}}}},
      {.name = "still hatching", .cave = kEgg, .ticks = 415, .cells = {{1, 3, 5, 0}}},
      {.name = "awake and standing", .cave = kEgg, .ticks = 416, .cells = {{1, 3, 106, 0}}},
      {.name = "still waking", .cave = kEgg, .ticks = 816, .cells = {{1, 3, 106, 0}, {2, 3, 0, 0}}},
      {.name = "off toward the hero", .cave = kEgg, .ticks = 817, .cells = {{1, 3, 0, 0}, {2, 3, 106, 0}}},
      {.name = "the first pixel into his cell kills him",
       .cave = kEgg, .ticks = 5000, .outcome = "died", .endTick = 817 + 3 * 64, .lives = 2,
       .monsters = 1, .cells = {{4, 3, 0, 0}, {5, 3, 104, 0}}},
  };
  for (const Case& c : cases) Check(c);
}

TEST(CreaturesCave, MonstersDie) {
  const Case cases[] = {
      {.name = "a pad blast kills the hatching monster in its bomb cell and opens the gate",
       .cave = {{"#######", "#e...N#", "#.....#", "#...._@", "#######"}, "pad 5 3 1 3"},
       .moves = "L1", .ticks = 40, .outcome = "running", .score = 500, .tasks = 0, .monsters = 0,
       .cells = {{1, 3, 0, 0}, {5, 1, 0, 0}, {5, 3, 104, 0}},
       .sounds = {{"fxMonster", {33}}, {"fxExplosion", {33, 33}}}},
  };
  for (const Case& c : cases) Check(c);
}

TEST(CreaturesCave, Pulsators) {
  const Case cases[] = {
      // The cage lies one cell below the start, but the wall on its left
      // takes the pulsator the long way round the ring: 11 steps of 65
      // ticks after the tick that picks its first heading.
      {.name = "the left-hand loop round a ring to its cage",
       .cave = {{"#########", "#p....#@#", "#C###.###", "#.....###", "#########"}},
       .ticks = 1 + 11 * 65, .outcome = "running", .score = 500, .tasks = 1, .pulsators = 0,
       .cells = {{1, 2, 1, 1}}, .sounds = {{"fxPulsator", {716}}}},
      {.name = "one tick before the cage",
       .cave = {{"#########", "#p....#@#", "#C###.###", "#.....###", "#########"}},
       .ticks = 11 * 65, .score = 0, .pulsators = 1, .cells = {{1, 2, 15, 15}}},
      {.name = "the last pulsator caged opens the pulsator gates",
       .cave = {{"######", "#p.C@#", "###Q##", "######"}},
       .ticks = 131, .score = 500, .tasks = 1, .pulsators = 0,
       .cells = {{3, 1, 1, 1}, {3, 2, 0, 0}},
       .sounds = {{"fxPulsator", {131}}, {"fxExplosion", {131}}}},
      {.name = "touching the hero kills him: the first pixel of the step into his cell",
       .cave = {{"#####", "#p.@#", "#####"}},
       .ticks = 1000, .outcome = "died", .endTick = 2 + 64 + 1 + 1, .lives = 2},
  };
  for (const Case& c : cases) Check(c);
}

// Placed gloop spreads along a corridor toward the hero: each new cell
// waits gloopSpeed x 50 ticks, fades in for 50 and then spreads itself.
TEST(CreaturesCave, GloopSpreads) {
  const Cave slow = {{"#######", "#g...@#", "#######"}, "gloop 1"};
  const Cave fast = {{"#######", "#g...@#", "#######"}, "gloop 0"};
  const Case cases[] = {
      {.name = "a spread cell waits", .cave = slow, .ticks = 50, .cells = {{2, 1, 0, 0}}},
      {.name = "then shows", .cave = slow, .ticks = 51, .cells = {{2, 1, 21, 0}, {3, 1, 0, 0}}},
      {.name = "the next cell shows a wait and a fade-in later, plus a tick",
       .cave = slow, .ticks = 152, .cells = {{3, 1, 21, 0}, {4, 1, 0, 0}}},
      {.name = "one tick earlier it does not", .cave = slow, .ticks = 151, .cells = {{3, 1, 0, 0}}},
      {.name = "gloop grown into the hero's cell kills him as it turns deadly",
       .cave = slow, .ticks = 5000, .outcome = "died", .endTick = 404, .lives = 2,
       .cells = {{5, 1, 21, 0}}},
      {.name = "without a wait spread gloop shows at once",
       .cave = fast, .ticks = 1, .cells = {{2, 1, 21, 0}, {3, 1, 0, 0}}},
      {.name = "... and spreads on after its fade-in",
       .cave = fast, .ticks = 52, .cells = {{3, 1, 21, 0}}},
  };
  for (const Case& c : cases) Check(c);
}

}  // namespace
