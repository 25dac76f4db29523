// The heads-up display: its slides through a game's moments, the time
// texts, the two bars (never dividing by zero) and the layout it draws.
#include <string>
#include <vector>

#include "cave/game_level.h"
#include "cave/player.h"
#include "core/game_state.h"
#include "frame_recorder.h"
#include "game/hud.h"

namespace frametest {
namespace {

// The display is one shared object behind THUD::hud. The tests move it by counting updates and
// read its offset directly, or compare the calls that Draw records.
class HudTest : public FrameTest {
 protected:
  // Init must come first, as it creates the display the tests look at. The values after it
  // describe a fresh attempt with a full clock and no task done; mTime counts 200 units to the
  // second, so 90 seconds are 18000.
  void SetUp() override {
    FrameTest::SetUp();
    THUD::Init();  // the first cave: the demo behind the menus
    player->lifeBonus = 10000;
    level->time = 90;
    level->initialTime = 90;
    level->mTime = 90 * 200;
    level->numTasks = 4;
    level->initialTasks = 4;
  }
  // One update moves the offset by one pixel, so the full slide from -64 to 16 takes 80.
  void Run(int updates) {
    for (int i = 0; i < updates; ++i) THUD::Update();
  }
  int Offset() const { return THUD::hud->offset; }
  // The calls of one bar: from its bottom cap to the last body piece.
  std::vector<std::string> Bar(int x) {
    std::vector<std::string> out;
    const std::string cap = "image bars 2 " + std::to_string(x) + ",504";
    // The search finds the bottom cap, and the scale and colour calls that set it up come just
    // before it, hence the step back by two. An index under 2 leaves no room for them and gives an
    // empty list. Twelve calls are enough for a whole bar, which takes eleven.
    int i = rec.Find(cap);
    if (i < 2) return out;
    for (i -= 2; i < int(rec.calls.size()) && out.size() < 12; ++i) out.push_back(rec.calls[i]);
    return out;
  }
};

// Below a minute the seconds stand alone without padding; from 60 on they are padded to two
// digits. There is no hour part, so 6000 seconds read "100:00".
TEST_F(HudTest, TimeTexts) {
  struct Case {
    int seconds;
    const char* text;
  } cases[] = {{0, "0"},       {9, "9"},       {45, "45"},     {59, "59"},
               {60, "1:00"},    {61, "1:01"},   {69, "1:09"},   {70, "1:10"},
               {125, "2:05"},   {1800, "30:00"}, {3599, "59:59"}, {6000, "100:00"}};
  for (const Case& c : cases) EXPECT_EQ(HudTimeText(c.seconds), c.text) << c.seconds;
}

// The result is the share of a bar 240 pixels tall: 1 of 4 gives 60. A whole of zero or less gives
// 0, whatever the part.
TEST_F(HudTest, BarFillNeverDividesByZero) {
  struct Case {
    float part, whole, filled;
  } cases[] = {{18000, 18000, 240}, {9000, 18000, 120}, {0, 18000, 0},
               {1, 4, 60},          {0, 0, 0},          {5, 0, 0},
               {3, -1, 0}};
  for (const Case& c : cases) EXPECT_FLOAT_EQ(HudBarFill(c.part, c.whole), c.filled) << c.part << "/" << c.whole;
}

TEST_F(HudTest, SlidesThroughTheMomentsOfAGame) {
  ASSERT_TRUE(THUD::hud);
  EXPECT_EQ(Offset(), -64);
  EXPECT_EQ(THUD::hud->position, 16);
  EXPECT_EQ(THUD::hud->visible, 1);
  // -64 + 79 = 15, one short of the target. The next update reaches 16, and the three after it
  // must not overshoot.
  Run(79);
  EXPECT_EQ(Offset(), 15);
  Run(1);
  EXPECT_EQ(Offset(), 16);
  Run(3);
  EXPECT_EQ(Offset(), 16);

  // A game starts: the first attempt at its first level slides it in again.
  THUD::Init();
  EXPECT_EQ(Offset(), -64);
  Run(80);
  // A retry or a later level: nothing changes.
  player->lifeBonus = 9000;
  THUD::Init();
  EXPECT_EQ(Offset(), 16);
  // The bonus is back at its full value, so the later level alone must be enough to prevent a new
  // slide.
  player->lifeBonus = 10000;
  player->currentLevel = 1;
  THUD::Init();
  EXPECT_EQ(Offset(), 16);

  // Toggled off, then on again while sliding.
  THUD::Hide(0);
  EXPECT_EQ(THUD::hud->visible, 0);
  Run(40);
  // Hiding slides out at the same pace, 16 - 40 = -24. Showing again turns back from there without
  // a jump, and ten updates give -14.
  EXPECT_EQ(Offset(), -24);
  THUD::Show();
  Run(10);
  EXPECT_EQ(Offset(), -14);

  // Hidden at once ("Watch Demo"), then shown: in from fully off screen.
  THUD::Hide(1);
  // An argument of 1 moves the offset at once, with no updates in between.
  EXPECT_EQ(Offset(), -64);
  THUD::Show();
  Run(80);
  EXPECT_EQ(Offset(), 16);
}

TEST_F(HudTest, InitInTheWatchedDemoAndAPlayTest) {
  Run(80);
  gameState = 1;  // the watched demo keeps the offset, takes the target
  // Hide changes only the target, since no update follows. Init then has to put the target back to
  // 16 while the offset stays where it is, although the bonus and level are those that make a
  // normal game slide in.
  THUD::Hide(0);
  THUD::Init();
  EXPECT_EQ(Offset(), 16);
  EXPECT_EQ(THUD::hud->position, 16);
  gameState = 15;  // a play-test slides in whatever the bonus
  player->lifeBonus = 0;
  THUD::Init();
  EXPECT_EQ(Offset(), -64);
}

// The panels are 64 pixels deep, so at offset -64 they lie wholly outside and Draw records
// nothing. One update brings in a single row or column: the top panels move down, the side ones
// inwards from x -64 and 1024.
TEST_F(HudTest, NothingDrawnOffScreen) {
  Clear();
  THUD::Draw();
  EXPECT_TRUE(rec.calls.empty());
  Run(1);
  THUD::Draw();
  EXPECT_TRUE(rec.Has("border 384,-63,256,64 3 1")) << "the bottom row of the top panels shows";
  EXPECT_TRUE(rec.Has("border -63,232,64,304 3 1"));
  EXPECT_TRUE(rec.Has("border 1023,232,64,304 3 1"));
}

TEST_F(HudTest, ShownLayout) {
  Run(80);
  player->score = 1234567;
  player->currentLevel = 4;
  player->lives = 3;
  // Only the displayed seconds change; mTime stays at 90 seconds' worth. The text therefore reads
  // "2:05" while the time bar is still full.
  level->time = 125;
  level->numTasks = 2;
  Clear();
  THUD::Draw();
  // The first 33 calls are the panels and texts (22) and the time bar (11).
  const std::vector<std::string> start(rec.calls.begin(), rec.calls.begin() + 33);
  const std::vector<std::string> expected = {
      "alpha 0.7",
      "color 128,128,255",
      "border 384,16,256,64 3 1",
      "border 288,16,80,64 3 1",
      "border 656,16,80,64 3 1",
      "color 64,192,64",
      "border 16,232,64,304 3 1",
      "border 944,232,64,304 3 1",
      "alpha 1",
      "color 192,255,255",
      "text main 'Score' 512,22 0,-1",
      "text main 'Level' 328,22 0,-1",
      "text main 'Lives' 696,22 0,-1",
      "color 255,255,128",
      "text main 'Time' 48,238 0,-1",
      "text main 'Level' 976,238 0,-1",
      "color 255,255,255",
      "text rock '1,234,567' 512,42 0,-1",
      "text rock '5' 328,40 0,-1",
      "text rock '3' 696,40 0,-1",
      "text main '2:05' 48,508 0,-1",
      "text main '2' 976,508 0,-1",
      // the time bar
      "scale 1,1",
      "color 255,255,255",
      "image bars 2 48,504",
      "image bars 0 48,256",
      "scale 1,30",
      "color 255,0,0",
      "image bars 1 48,264",
      "scale 1,0",
      "color 255,255,255",
      "image bars 1 48,264",
      "scale 1,1",
  };
  EXPECT_EQ(start, expected);
  // the tasks bar: half done
  const std::vector<std::string> tasks = {
      "scale 1,1",           "color 255,255,255", "image bars 2 976,504", "image bars 0 976,256",
      "scale 1,15",          "color 0,0,255",     "image bars 1 976,384", "scale 1,15",
      "color 255,255,255",   "image bars 1 976,264", "scale 1,1"};
  // Two of four tasks fill 120 of the 240 pixels. A body piece is 8 pixels tall, so both parts are
  // scaled by 15, and the blue one starts at 504 - 120 = 384 to stand on the bottom cap. Bar may
  // pick up one call beyond the bar, which the resize cuts off.
  std::vector<std::string> got = Bar(976);
  got.resize(tasks.size());
  EXPECT_EQ(got, tasks);
  // Draw has to leave opacity, colour and scale at their neutral values for whatever is drawn
  // after it.
  const std::vector<std::string> end(rec.calls.end() - 3, rec.calls.end());
  EXPECT_EQ(end, (std::vector<std::string>{"alpha 1", "color 255,255,255", "scale 1,1"}));
}

TEST_F(HudTest, EmptyBarsForACaveWithoutTasksOrTime) {
  Run(80);
  level->initialTasks = level->numTasks = 0;
  level->initialTime = level->time = level->mTime = 0;
  Clear();
  THUD::Draw();
  for (int x : {48, 976}) {
    std::vector<std::string> bar = Bar(x);
    ASSERT_GE(bar.size(), 11u) << x;
    // In a bar's calls, entry 4 is the scale of the coloured part and entry 7 that of the white
    // rest. An empty bar has 0 and the full 30.
    EXPECT_EQ(bar[4], "scale 1,0") << x;
    EXPECT_EQ(bar[7], "scale 1,30") << x;
  }
}

TEST_F(HudTest, TimeBarFlashesInTheLastThirtySecondsOfPlay) {
  Run(80);
  struct Case {
    int time, mTime, screen;
    const char* fill;
  } cases[] = {
      {31, 31 * 200 - 150, -1, "color 255,0,0"},  {30, 30 * 200, -1, "color 255,0,0"},
      {30, 30 * 200 - 150, -1, "color 255,0,0"},   {29, 29 * 200 + 150, -1, "color 255,255,0"},
      {29, 29 * 200 + 101, -1, "color 255,255,0"}, {29, 29 * 200 + 100, -1, "color 255,0,0"},
      {5, 5 * 200 + 150, 2, "color 255,0,0"},     {5, 5 * 200 + 150, 1, "color 255,0,0"},
  };
  for (const Case& c : cases) {
    level->time = c.time;
    level->mTime = c.mTime;
    gameScreen = c.screen;
    Clear();
    THUD::Draw();
    std::vector<std::string> bar = Bar(48);
    ASSERT_GE(bar.size(), 6u);
    EXPECT_EQ(bar[5], c.fill) << c.time << " " << c.mTime << " screen " << c.screen;
  }
}

// With no display object, each operation must return quietly, and none of them may create one.
TEST_F(HudTest, OperationsBeforeTheFirstCaveDoNothing) {
  THUD::hud.reset();
  THUD::Update();
  THUD::Show();
  THUD::Hide(1);
  Clear();
  THUD::Draw();
  EXPECT_TRUE(rec.calls.empty());
  EXPECT_FALSE(THUD::hud);
}

}  // namespace
}  // namespace frametest
