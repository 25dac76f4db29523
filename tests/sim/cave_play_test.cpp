// Tiny caves played tick by tick: each case states a cave, the hero's
// moves and a tick limit, and what must hold when the run stops.
#include <gtest/gtest.h>

#include <optional>

#include "core/number_readers.h"
#include "sim_fixture.h"

namespace {

using simtest::Case;
using simtest::Cave;
using simtest::Check;

// The hero: pace, the axis rule, digging, pick-ups, the exit, the clock.
TEST(CavePlay, Hero) {
  // Designated initializers must follow the order in which Case declares its fields. Tick 1 starts
  // the first step without moving him, so after n ticks of walking he stands at 2 * (n - 1)
  // pixels: 32 at tick 17, and 64, one cell, at tick 33. Later arrivals fall on 65, 97 and 129.
  // heroCell is the cell being entered, not the one last left. That is why the "R1 L1" arrow case
  // ends with pixel 64 but cell 2: he has walked back onto the arrow, which has already sent him
  // right again.
  const Case cases[] = {
      {.name = "a step takes 32 ticks at 2 pixels a tick",
       .cave = {{"@..."}}, .moves = "R1", .ticks = 17,
       .outcome = "running", .heroCell = {{1, 0}}, .heroPixel = {{32, 0}},
       .cells = {{0, 0, 104, 0}, {1, 0, 104, 0}}},
      {.name = "walking on has no pause between cells",
       .cave = {{"@..."}}, .moves = "R3", .ticks = 97,
       .heroCell = {{3, 0}}, .heroPixel = {{192, 0}}, .cells = {{2, 0, 0, 0}, {3, 0, 104, 0}}},
      {.name = "digging scores 1 and the cave's last earth 5000 more",
       .cave = {{"@::."}}, .moves = "R2", .ticks = 100,
       .heroCell = {{2, 0}}, .score = 5002, .cells = {{1, 0, 0, 0}, {2, 0, 104, 0}}},
      {.name = "a wall stops him",
       .cave = {{"@#"}}, .moves = "R3", .ticks = 100,
       .heroCell = {{0, 0}}, .heroPixel = {{0, 0}}},
      {.name = "the last gem opens its gate and the exit; the exit completes the level",
       .cave = {{"@*G.E"}}, .moves = "R4", .ticks = 1000,
       .outcome = "completed", .endTick = 129, .heroCell = {{4, 0}}, .score = 100, .tasks = 0,
       .cells = {{2, 0, 0, 0}, {4, 0, 104, 33}},
       .sounds = {{"fxGem", {33}}, {"fxExplosion", {33}}, {"fxExit", {33}}}},
      {.name = "each second pays the share of tasks done beyond the share of time used",
       .cave = {{"@**"}}, .moves = "R1", .ticks = 400,
       .outcome = "running", .score = 100 + 49 + 48},
      {.name = "time running out kills with the out-of-time cause",
       .cave = {{"@.:"}, "", 2}, .moves = "", .ticks = 1000,
       .outcome = "timeout", .endTick = 400, .lives = 2, .sounds = {{"fxDeath", {400}}}},
      {.name = "a skull kills on arrival",
       .cave = {{"@X"}}, .moves = "R1", .ticks = 100,
       .outcome = "died", .endTick = 33, .lives = 2},
      {.name = "a heart gives a life, the map 50 points, the cave's last letter 500 + 5000",
       .cave = {{"@HM5."}}, .moves = "R4", .ticks = 129,
       .score = 50 + 500 + 5000, .lives = 4,
       .sounds = {{"fxLife", {33}}, {"fxMap", {65}}, {"fxBonus", {97}}}},
      {.name = "a clock sets the time back to the full limit",
       .cave = {{"@t"}, "", 5}, .moves = "N300 R1", .ticks = 333,
       .time = 5, .sounds = {{"fxClock", {333}}}},
      {.name = "an arrow floor moves him on without reading a move",
       .cave = {{"@>..."}}, .moves = "R1 L1", .ticks = 97,
       .heroCell = {{2, 0}}, .heroPixel = {{64, 0}}},
      {.name = "an arrow floor whose way is blocked holds him",
       .cave = {{"@>#"}}, .moves = "R1", .ticks = 200,
       .heroCell = {{1, 0}}, .heroPixel = {{64, 0}}},
  };
  for (const Case& c : cases) Check(c);
}

// Controls other than the directions, pressed at a tick through the
// simulation's input door.
TEST(CavePlay, Controls) {
  // A control is paired with the tick at which it is pressed. The map is picked up at tick 33,
  // when the first step ends, so a press at 40 opens the view and one at 20 comes too early.
  // Looking costs 500 of the 5000 map bonus. In the mid-step case the press at tick 5 finds him
  // after four moves of 2 pixels, hence pixel 8.
  const Case cases[] = {
      {.name = "suicide kills him in the tick it is pressed, standing",
       .cave = {{"@.."}}, .moves = "", .ticks = 100, .controls = {{10, {.suicide = 1}}},
       .outcome = "died", .endTick = 10, .lives = 2, .sounds = {{"fxDeath", {10}}}},
      {.name = "suicide works mid-step",
       .cave = {{"@.."}}, .moves = "R1", .ticks = 100, .controls = {{5, {.suicide = 1}}},
       .outcome = "died", .endTick = 5, .heroPixel = {{8, 0}}},
      {.name = "the map control opens the map view once the map is his",
       .cave = {{"@M."}}, .moves = "R1", .ticks = 50, .controls = {{40, {.showMap = 1}}},
       .outcome = "running", .gameScreen = 2, .mapBonus = 4500},
      {.name = "without the map the map control does nothing",
       .cave = {{"@M."}}, .moves = "R1", .ticks = 50, .controls = {{20, {.showMap = 1}}},
       .outcome = "running", .gameScreen = -1, .mapBonus = 5000},
  };
  for (const Case& c : cases) Check(c);
}

// Boulders and eggs: falls, landings, roll-offs, pushes.
TEST(CavePlay, Boulders) {
  // At 8 pixels a tick a fall takes 8 ticks a cell and lands on the tick after, so one cell gives
  // tick 9 and two give 17. Under the hero's downward step the boulder waits until he has arrived
  // at tick 33, and lands on him at 33 + 8 = 41. N7 makes the push begin at tick 8, while the
  // upper boulder is still in its first cell of fall; changing that wait would test something
  // else. An empty tick list, as for fxPushing, states that the sound is not heard.
  const Case cases[] = {
      {.name = "a fall moves 8 pixels a tick and lands the tick after its last step",
       .cave = {{"O.@", "...", "..."}}, .moves = "", .ticks = 17,
       .cells = {{0, 0, 0, 0}, {0, 2, 3, 0}}, .sounds = {{"fxBoulder", {17}}}},
      {.name = "a boulder resting over the hero does not hurt him",
       .cave = {{"O", "@"}}, .moves = "", .ticks = 300, .outcome = "running"},
      {.name = "a fall that ends on him kills him",
       .cave = {{"O", ".", "@"}}, .moves = "", .ticks = 300,
       .outcome = "died", .endTick = 9, .lives = 2},
      {.name = "stepping down from under a boulder is deadly",
       .cave = {{"O", "@", "."}}, .moves = "D1", .ticks = 300,
       .outcome = "died", .endTick = 41},
      {.name = "stepping aside from under a boulder is safe",
       .cave = {{"O.", "@."}}, .moves = "R1", .ticks = 300,
       .outcome = "running", .cells = {{0, 1, 3, 0}}},
      {.name = "a boulder on a boulder rolls off to the left first",
       .cave = {{".O.", ".O.", "###"}}, .moves = "", .ticks = 17,
       .cells = {{0, 1, 3, 0}, {1, 0, 0, 0}, {1, 1, 3, 0}}, .sounds = {{"fxBoulder", {17}}}},
      {.name = "and to the right when the left is taken",
       .cave = {{":O.", ".O.", "###"}}, .moves = "", .ticks = 17,
       .cells = {{2, 1, 3, 0}, {1, 0, 0, 0}}},
      {.name = "a boulder rolling from rest and stopped by the hero below does not kill",
       .cave = {{":O..", ".O.@", "####"}}, .moves = "L1", .ticks = 300,
       .outcome = "running", .heroCell = {{2, 1}}, .cells = {{2, 0, 3, 0}}},
      {.name = "a push moves the boulder one cell in 32 ticks",
       .cave = {{"@O.."}}, .moves = "R1", .ticks = 33,
       .heroCell = {{1, 0}}, .cells = {{1, 0, 104, 0}, {2, 0, 3, 0}}, .sounds = {{"fxPushing", {1}}}},
      {.name = "a push needs a free cell beyond: a boulder there holds it",
       .cave = {{"@OO.", "####"}}, .moves = "R1", .ticks = 40,
       .heroCell = {{0, 0}}, .cells = {{1, 0, 3, 0}, {2, 0, 3, 0}, {3, 0, 0, 0}},
       .sounds = {{"fxPushing", {}}}},
      {.name = "a boulder falling onto one pushed away rests on the hero who took its place",
       .cave = {{"..O.", "....", ".@O.", "####"}}, .moves = "N7 R1", .ticks = 100,
       .outcome = "running", .heroCell = {{2, 2}}, .lives = 3, .cells = {{2, 1, 3, 0}}},
      {.name = "nothing is pushed out of the cave",
       .cave = {{".@O"}}, .moves = "R1", .ticks = 40,
       .heroCell = {{1, 0}}, .cells = {{2, 0, 3, 0}}, .sounds = {{"fxPushing", {}}}},
      {.name = "an egg landing hatches",
       .cave = {{"e@", ".."}}, .moves = "", .ticks = 9,
       .cells = {{0, 1, 5, 0}}, .sounds = {{"fxEgg", {9}}}},
  };
  for (const Case& c : cases) Check(c);
}

// Doors, keys and safes, gates, the exit switch, pads and transporters.
TEST(CavePlay, Devices) {
  // A pad or trans row gives the source cell and then the target cell, as x y x y. Gates at x 2, 5
  // and 9 average 16 / 3 cells, which at 64 pixels a cell is 341. For the moving boulder, N3
  // brings the hero onto the pad at tick 36, when the boulder is between rows 4 and 5. A transport
  // starting at 33 appears from 33 + 100 + 65 = 198 and ends at 298, so the run of 297 ticks still
  // sees teleport 1. Its extra 99 is all tasks done less one percent of the time, paid at the
  // first second.
  const Case cases[] = {
      {.name = "the doors shut a door delay after he left the switch, on him",
       .cave = {{"@sD."}, "door 1"}, .moves = "R2", .ticks = 1000,
       .outcome = "died", .endTick = 232, .cells = {{2, 0, 104, 24}},
       .sounds = {{"fxDoor", {33, 232}}}},
      {.name = "a switch without doors makes no door sound",
       .cave = {{"@s."}, "door 1"}, .moves = "R1", .ticks = 500,
       .sounds = {{"fxDoor", {}}}},
      {.name = "with door delay 0 the doors open once and stay open, with one sound",
       .cave = {{"@sD."}, "door 0"}, .moves = "R1", .ticks = 300,
       .cells = {{2, 0, 25, 25}}, .sounds = {{"fxDoor", {33}}}},
      {.name = "a key opens the safes of its colour into gems and the last lock the safe gates",
       .cave = {{"@a12S."}}, .moves = "R1", .ticks = 40,
       .score = 300, .tasks = 1 + 1 + 1,
       .cells = {{2, 0, 1, 1}, {3, 0, 7, 7}, {4, 0, 37, 37}},
       .sounds = {{"fxKey", {33}}, {"fxExplosion", {}}}},
      {.name = "gates explode with one sound at the average x of their cells",
       .cave = {{"@*G..G...G"}}, .moves = "R1", .ticks = 40,
       .cells = {{2, 0, 0, 0}, {5, 0, 0, 0}, {9, 0, 0, 0}},
       .sounds = {{"fxExplosion", {33}, {341}}}},
      {.name = "the exit switch is armed when only its task is left, and opens the exit",
       .cave = {{"@*kE"}}, .moves = "R3", .ticks = 500,
       .outcome = "completed", .endTick = 97, .tasks = 0, .cells = {{2, 0, 34, 34}},
       .sounds = {{"fxTasks", {33}}, {"fxExit", {65}}}},
      {.name = "a pad blows up the boulder on its bomb cell",
       .cave = {{"@_.O"}, "pad 1 0 3 0"}, .moves = "R1", .ticks = 40,
       .cells = {{1, 0, 104, 0}, {3, 0, 0, 0}}},
      {.name = "a pad blast on the cave's last earth pays the earth bonus",
       .cave = {{"@_:"}, "pad 1 0 2 0"}, .moves = "R1", .ticks = 40,
       .score = 5000, .cells = {{2, 0, 0, 0}}},
      {.name = "a pad blast destroys a boulder moving into its bomb cell",
       .cave = {{"@_.O", "....", "....", "....", "....", "....", "....", "####"}, "pad 1 0 3 5"},
       .moves = "N3 R1", .ticks = 100,
       .cells = {{3, 5, 0, 0}, {3, 6, 0, 0}}},
      {.name = "a pad blast on the last egg pays 500 and blows the monster gates away",
       .cave = {{"@_.eN.E"}, "pad 1 0 3 0"}, .moves = "R1", .ticks = 40,
       .score = 500, .monsters = 0, .cells = {{3, 0, 0, 0}, {4, 0, 0, 0}},
       .sounds = {{"fxMonster", {33}}}},
      {.name = "arming the exit switch leaves the gloop grown onto it",
       .cave = {{"@*#gk#E"}, "gloop 1"}, .moves = "N150 R1", .ticks = 200,
       .cells = {{4, 0, 21, 35}}, .sounds = {{"fxTasks", {183}}}},
      {.name = "a pad cell without its row is used up without a blast",
       .cave = {{"@_O"}}, .moves = "R1", .ticks = 40,
       .cells = {{1, 0, 104, 0}, {2, 0, 3, 0}}, .sounds = {{"fxExplosion", {}}}},
      {.name = "a pad row with its bomb cell outside the cave is dropped",
       .cave = {{"@_O"}, "pad 1 0 9 0"}, .moves = "R1", .ticks = 40,
       .cells = {{1, 0, 104, 0}, {2, 0, 3, 0}}, .sounds = {{"fxExplosion", {}}}},
      {.name = "a transport vanishes 100 ticks, flies 65 and appears 100",
       .cave = {{"@T.."}, "trans 1 0 3 0"}, .moves = "R1", .ticks = 297,
       .heroCell = {{3, 0}}, .heroPixel = {{192, 0}}, .teleport = 1, .score = 300 + 99, .tasks = 0,
       .cells = {{1, 0, 0, 0}, {3, 0, 104, 0}},
       .sounds = {{"fxTeleportOut", {33}}, {"fxTeleportIn", {198}}}},
      {.name = "and ends on the destination cell",
       .cave = {{"@T.."}, "trans 1 0 3 0"}, .moves = "R1", .ticks = 298,
       .outcome = "running", .teleport = 0},
      {.name = "a transport into a wall kills at the end",
       .cave = {{"@T.#"}, "trans 1 0 3 0"}, .moves = "R1", .ticks = 1000,
       .outcome = "died", .endTick = 298},
      {.name = "a transporter row leading out of the cave is dropped",
       .cave = {{"@T.."}, "trans 1 0 9 0"}, .moves = "R1", .ticks = 100,
       .heroCell = {{1, 0}}, .teleport = 0, .tasks = 0},
      {.name = "a chained transport ends on its last cell without a step to end",
       .cave = {{"@T.T.."}, "trans 1 0 3 0\ntrans 3 0 5 0"}, .moves = "R1", .ticks = 600,
       .heroCell = {{5, 0}}, .oldCell = {{5, 0}}, .teleport = 0, .tasks = 0,
       .cells = {{3, 0, 0, 0}, {5, 0, 104, 0}}},
  };
  for (const Case& c : cases) Check(c);
}

// The hero's bookkeeping: extra lives from the score, the cap of 99 lives,
// the tutorial's last life, and the tallies of a completed level.
TEST(CavePlay, Bookkeeping) {
  // The preset score already lies past the first threshold, so tick 1 pays one life. The gem at
  // tick 33 lifts 199900 to exactly 200000 and pays another: 3 + 2 = 5 lives, with the next due at
  // 300000. At 99 lives the same two events add 10,000 each, giving 120000. The tally total is
  // 1000 + 4500 + 10000 = 15500, where 4500 is the map bonus after the look at tick 40. In the
  // last case the two trailing cave numbers are the level count and the level played, so 5 - 3 = 2
  // remain.
  const Case cases[] = {
      {.name = "passing 100,000 points gives one life, and exactly 200,000 the next",
       .cave = {{"@*"}}, .moves = "R1", .ticks = 40, .preset = {.score = 199900},
       .score = 200000, .lives = 5, .newLife = 300000, .sounds = {{"fxLife", {1, 33}}}},
      {.name = "at 99 lives the score and a heart give 10,000 points instead of a life",
       .cave = {{"@H"}}, .moves = "R1", .ticks = 40, .preset = {.score = 100000, .lives = 99},
       .score = 120000, .lives = 99, .newLife = 200000, .sounds = {{"fxLife", {1, 33}}}},
      {.name = "a normal game's last life can be lost",
       .cave = {{"@."}}, .moves = "", .ticks = 20, .controls = {{10, {.suicide = 1}}},
       .preset = {.lives = 1}, .outcome = "died", .lives = 0},
      {.name = "in the tutorial a death leaves the last life",
       .cave = {{"@."}}, .moves = "", .ticks = 20, .controls = {{10, {.suicide = 1}}},
       .preset = {.lives = 1, .gameState = GS_TUTORIAL}, .outcome = "died", .lives = 1},
      {.name = "a completed level's tallies: time, the map less 500 for a look, the life bonus",
       .cave = {{"@ME"}, "", 10}, .moves = "R2", .ticks = 100, .controls = {{40, {.showMap = 1}}},
       .outcome = "completed", .endTick = 65, .mapBonus = 4500,
       .tallies = {{kTallyTime, 1000}, {kTallyMap, 4500}, {kTallyLife, 10000},
                   {kTallyTotal, 15500}, {kTallyLevel, 1}, {kTallyLevelsToGo, 0},
                   {kExtraTime, 100}}},
      {.name = "the third level of five, completed, has two to go",
       .cave = {{"@E"}, "", 10, 5, 3}, .moves = "N1 R1", .ticks = 100, .outcome = "completed",
       .tallies = {{kTallyLevel, 3}, {kTallyLevelsToGo, 2}}},
  };
  for (const Case& c : cases) Check(c);
}

// Creatures in the cave: a pulsator led into a cage, an egg that hatches.
TEST(CavePlay, Creatures) {
  // The pulsator is walled off from the hero, so he cannot disturb its walk to the cage. It counts
  // as two tasks at the start, itself and the gem it turns into; caging it leaves the gem, hence
  // tasks 1. The egg lands at tick 9 and wakes at about 809, so the death at 1001 includes some
  // 190 ticks of chase.
  const Case cases[] = {
      {.name = "a pulsator ending a step on a cage becomes a gem",
       .cave = {{"#####", "#p.C#", "#####", "@...."}}, .moves = "", .ticks = 140,
       .score = 500, .tasks = 1, .cells = {{3, 1, 1, 1}}, .sounds = {{"fxPulsator", {131}}}},
      {.name = "an egg whose fall ends hatches, wakes after 800 ticks and chases the hero down",
       .cave = {{"e..@", "....", "####"}}, .moves = "", .ticks = 5000,
       .outcome = "died", .endTick = 1001, .tasks = 1,
       .sounds = {{"fxEgg", {9}}, {"fxDeath", {1001}}}},
  };
  for (const Case& c : cases) Check(c);
}

// Faults that must stay mended.
TEST(CavePlay, Mends) {
  // While he walks, the hero occupies both the cell he leaves and the one he enters, so both
  // boulders land on him at tick 9; lives must drop from 3 to 2, not to 1. N1 R1 reaches the exit
  // at 1 + 33 = 34, before a full second of 200 ticks has passed, which leaves 100 percent of a
  // 10-second clock. In the pad case he reaches the lower pad at 70 + 65 = 135 and its blast
  // clears the upper one. Stepping up there afterwards must cause no second explosion, so 135 is
  // the sole tick listed.
  const Case cases[] = {
      {.name = "two boulders landing on both cells of a walking hero take one life",
       .cave = {{".OO.", "....", ".@..", "####"}}, .moves = "R1", .ticks = 100,
       .outcome = "died", .endTick = 9, .lives = 2, .sounds = {{"fxBoulder", {9}}}},
      {.name = "completing a level without a clock carries no extra time",
       .cave = {{"@E"}, "", 0}, .moves = "N1 R1", .ticks = 100,
       .outcome = "completed", .endTick = 34, .percentLeft = 0},
      {.name = "completing a level with its clock carries the share of time left",
       .cave = {{"@E"}, "", 10}, .moves = "N1 R1", .ticks = 300,
       .outcome = "completed", .endTick = 34, .percentLeft = 100},
      {.name = "clearing a pad also clears the gloop grown onto it",
       .cave = {{"g_.#", "#_.@", "####"}, "gloop 1\npad 1 1 1 0\npad 1 0 3 0"},
       .moves = "N70 L2 U1", .ticks = 180,
       .outcome = "running", .heroCell = {{1, 0}}, .cells = {{1, 0, 104, 0}, {1, 1, 0, 0}},
       .sounds = {{"fxExplosion", {135}, {64}}}},
      {.name = "a cave without an exit opens none",
       .cave = {{"@.."}}, .moves = "", .ticks = 10,
       .cells = {{0, 0, 104, 0}, {1, 0, 0, 0}, {2, 0, 0, 0}}, .sounds = {{"fxExit", {}}}},
  };
  for (const Case& c : cases) Check(c);
}

}  // namespace

namespace {

// A decision asking for two directions at once, as a recording may hold it:
// the vertical one first, the horizontal one when the way up is blocked.
TEST(CavePlay, VerticalFirst) {
  // A move record is five bytes: a direction mask and a run length of four bytes, lowest first.
  // Mask 0x09 joins right (8) and up (1), held for one decision; the second record ends the moves.
  // The explicit length 5 is needed because a string built from the bare literal would stop at its
  // first zero byte.
  const std::string upAndRight = std::string("\x09\x01\x00\x00\x00", 5) + std::string("\xff\x00\x00\x00\x00", 5);
  // This local type hides simtest::Case inside the test, since the run here is fed raw move bytes
  // instead of a move text.
  struct Case {
    std::vector<std::string> rows;
    std::pair<int, int> cell;
  };
  // With the way up open he goes from (0, 1) to (0, 0). With a wall above he goes right to (1, 1),
  // and with both ways blocked he stays at (0, 1). A diagonal step would end at (1, 0), which no
  // row accepts.
  const Case cases[] = {
      {{"..", "@."}, {0, 0}},
      {{"#.", "@."}, {1, 1}},
      {{"##", "@#"}, {0, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rows[0]);
    ReplayOptions o;
    o.sourceText = simtest::Source({c.rows});
    o.movesBytes = upAndRight;
    // One step is complete at tick 33, so 40 ticks leave room for it to end.
    o.ticks = 40;
    o.squareMasks = true;
    ReplayResult r;
    std::string error;
    // A failed run leaves the test here, before the result is read, and prints the reason given in
    // error.
    ASSERT_TRUE(RunReplay(o, r, error)) << error;
    EXPECT_EQ(std::make_pair(r.mapX, r.mapY), c.cell);
  }
}

}  // namespace
