// Pulsators: the left-hand rule, the pace of a step, caging and the pause.
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "cave/game_level.h"
#include "cave/object_tables.h"
#include "cave/player.h"
#include "core/character_tables.h"
#include "core/game_state.h"
#include "creatures/effects.h"
#include "creatures/pulsator.h"
#include "creatures_fixture.h"

namespace creatures_test {
namespace {

class PulsatorTest : public CreatureTest {};

// One decision of a pulsator in the middle of a 3 x 3 room, with some of
// its four neighbours walled: the heading it had, the one it takes and
// whether it starts a step.
struct DecisionCase {
  const char* name;
  std::vector<std::string> rows;  // the pulsator stands at (2, 2)
  int heading;
  int newDir;
  bool steps;
};

TEST_F(PulsatorTest, DecisionFollowsTheLeftHandWall) {
  const std::vector<DecisionCase> cases = {
      {"up, all open: turns left", {"#####", "#...#", "#...#", "#...#", "#####"}, 1, 4, true},
      {"up, left walled: goes on up", {"#####", "#...#", "##..#", "#...#", "#####"}, 1, 1, true},
      {"up, left and up walled: right", {"#####", "#.#.#", "##..#", "#...#", "#####"}, 1, 2, true},
      {"down, right walled: goes on down", {"#####", "##.##", "##.##", "#...#", "#####"}, 3, 3,
       true},
      {"up, dead end open below (heading up)", {"#####", "#.#.#", "##.##", "#...#", "#####"}, 1, 3,
       true},
      {"right, all open: turns up", {"#####", "#...#", "#...#", "#...#", "#####"}, 2, 1, true},
      {"down, all open: turns right", {"#####", "#...#", "#...#", "#...#", "#####"}, 3, 2, true},
      {"left, all open: turns down", {"#####", "#...#", "#...#", "#...#", "#####"}, 4, 3, true},
      {"left, down walled: goes on left", {"#####", "#...#", "#...#", "#.#.#", "#####"}, 4, 4, true},
      {"boxed in: loses its heading", {"#####", "#.#.#", "##.##", "#.#.#", "#####"}, 2, 0, false},
      {"no heading, wall on the left: up", {"#####", "#...#", "##..#", "#...#", "#####"}, 0, 1,
       false},
      {"no heading, wall above: right", {"#####", "#.#.#", "#...#", "#...#", "#####"}, 0, 2, false},
      {"no heading, wall on the right: down", {"#####", "#...#", "#..##", "#...#", "#####"}, 0, 3,
       false},
      {"no heading, open all round: left", {"#####", "#...#", "#...#", "#...#", "#####"}, 0, 4,
       false},
  };
  for (const DecisionCase& c : cases) {
    SCOPED_TRACE(c.name);
    TPulsator::DeleteAll();
    Build(c.rows);
    TPulsator::Create(2, 2);
    auto p = FirstPulsator();
    p->dir = c.heading;
    Tick();
    EXPECT_EQ(p->dir, c.newDir);
    EXPECT_EQ(p->stepCount, c.steps ? 64 : 0);
    // The deciding tick does not move it; its cell is the one it steps into.
    EXPECT_EQ(p->x, 128);
    EXPECT_EQ(p->y, 128);
    const int dx[5] = {0, 0, 1, 0, -1}, dy[5] = {0, -1, 0, 1, 0};
    const int d = c.steps ? c.newDir : 0;
    EXPECT_EQ(p->mapX, 2 + dx[d]);
    EXPECT_EQ(p->mapY, 2 + dy[d]);
  }
}

TEST_F(PulsatorTest, NewPulsatorOnOpenGroundStepsDownAfterTwoTicks) {
  Build({".....", ".....", "..P..", ".....", "....."});
  auto p = FirstPulsator();
  Tick();
  EXPECT_EQ(p->dir, 4);
  EXPECT_EQ(p->stepCount, 0);
  Tick();
  EXPECT_EQ(p->dir, 3);
  EXPECT_EQ(p->mapY, 3);
  EXPECT_EQ(p->y, 128);
  Tick(63);
  EXPECT_EQ(p->y, 191);
  EXPECT_EQ(p->stepCount, 1);
  Tick();
  EXPECT_EQ(p->y, 192);
  EXPECT_EQ(p->stepCount, 0);
  // 65 ticks a cell: the next decision tick does not move it.
  Tick();
  EXPECT_EQ(p->y, 192);
  EXPECT_EQ(p->stepCount, 64);
}

// Round a block in the middle of a ring corridor, the wall always on its
// left, visiting the cells in order and returning where it began.
TEST_F(PulsatorTest, LoopsRoundARingCorridor) {
  Build({"#####", "#...#", "#.#.#", "#...#", "#####"});
  TPulsator::Create(1, 1);
  auto p = FirstPulsator();
  std::vector<std::pair<int, int>> visited;
  for (int t = 0; t < 1 + 8 * 65; t++) {
    const int mx = p->mapX, my = p->mapY;
    Tick();
    if (p->mapX != mx || p->mapY != my) visited.push_back({p->mapX, p->mapY});
  }
  const std::vector<std::pair<int, int>> expected = {{2, 1}, {3, 1}, {3, 2}, {3, 3},
                                                     {2, 3}, {1, 3}, {1, 2}, {1, 1}};
  EXPECT_EQ(visited, expected);
  EXPECT_EQ(p->x, 64);
  EXPECT_EQ(p->y, 64);
}

TEST_F(PulsatorTest, HeroCellIsJudgedByItsItem) {
  Build({"...", "...", "..."});
  PlaceHero(1, 1);
  EXPECT_EQ(TPulsator::CheckMove(1, 1), 1);
  level->map[kLayerItem][1][1] = objEarth;
  EXPECT_EQ(TPulsator::CheckMove(1, 1), 0);
  EXPECT_EQ(TPulsator::CheckMove(-1, 0), 0);  // outside the cave: a wall
  EXPECT_EQ(TPulsator::CheckMove(3, 0), 0);
}

TEST_F(PulsatorTest, CagedPulsatorBecomesAGemAndCountsItsTask) {
  Build({"#####", "#P.c#", "#####"});
  level->numPulsators = 2;
  level->numTasks = 5;
  level->numGems = 3;
  player->score = 1000;
  auto p = FirstPulsator();
  p->dir = 2;
  Tick();  // decides to step right
  EXPECT_EQ(p->mapX, 2);
  Tick(64);
  Tick();  // steps on towards the cage
  EXPECT_EQ(p->mapX, 3);
  Tick(63);
  EXPECT_EQ(Pulsators(), 1);
  Tick();  // the step ends on the cage
  EXPECT_EQ(Pulsators(), 0);
  EXPECT_EQ(Occ(3, 1), objGem);
  EXPECT_EQ(Item(3, 1), objGem);
  EXPECT_EQ(player->score, 1500);
  EXPECT_EQ(level->numPulsators, 1);
  EXPECT_EQ(level->numTasks, 4);
  EXPECT_EQ(level->numGems, 3);  // the gem was counted from the start
  EXPECT_EQ(services.counterValues, (std::vector<std::pair<int, int>>{{4, 1}}));
  ASSERT_EQ(sounds.played.size(), 1u);
  EXPECT_EQ(sounds.played[0].fx, Sfx::Pulsator);
  EXPECT_EQ(sounds.played[0].x, 192.0f);
  ASSERT_TRUE(TScoreMessage::scrList);
  EXPECT_EQ(TScoreMessage::scrList->Count(), 1u);
  ASSERT_TRUE(TStarBurst::starList);
  TStarBurst::starList->ForEach([](const std::shared_ptr<TStarBurst>& s) {
    EXPECT_EQ(s->img, 2);
    EXPECT_EQ(s->num, 12);
    EXPECT_EQ(s->x, 192);
  });
}

TEST_F(PulsatorTest, ACageTakesOnePulsator) {
  // Two pulsators beside the one cage, both heading for it.
  Build({"######", "#.PcP#", "######"});
  level->numPulsators = 2;
  std::shared_ptr<TPulsator> a, b;
  TPulsator::pulsatorList->ForEach([&](const std::shared_ptr<TPulsator>& p) {
    (a ? b : a) = p;
  });
  a->dir = 2;
  b->dir = 4;
  Tick();  // a claims the cage; b finds it refused and nowhere else to go
  EXPECT_EQ(a->mapX, 3);
  EXPECT_EQ(b->mapX, 4);
  EXPECT_EQ(b->dir, 0);
  EXPECT_EQ(TPulsator::CheckMove(3, 1), 0);
  Tick(64);
  EXPECT_EQ(Pulsators(), 1);
  EXPECT_EQ(Occ(3, 1), objGem);
  EXPECT_EQ(level->numPulsators, 1);
}

// While the screen fades, the hero is transported or dying, pulsators
// stand still but go on animating.
TEST_F(PulsatorTest, StandsStillWhileThePlayIsHeld) {
  struct Hold {
    const char* name;
    int teleport;
    float fade;
    int dying;
  };
  for (const Hold& h : std::vector<Hold>{{"transport", 2, 0.0f, 0},
                                         {"fade", 0, 0.5f, 0},
                                         {"hero dying", 0, 0.0f, 1}}) {
    SCOPED_TRACE(h.name);
    TPulsator::DeleteAll();
    Build({".....", ".....", "..P..", ".....", "....."});
    auto p = FirstPulsator();
    teleport = h.teleport;
    fadeLevel = h.fade;
    player->dying = h.dying;
    Tick(2 * 8);
    EXPECT_EQ(p->dir, 0);
    EXPECT_EQ(p->mapY, 2);
    EXPECT_EQ(p->frame, 3);  // two frames on at 8 ticks a frame
    teleport = 0;
    fadeLevel = 0.0f;
    player->dying = 0;
  }
}

TEST_F(PulsatorTest, FrameAnimationLoopsAndPulsingStaysInItsRange) {
  Build({"#####", "#.P.#", "#####"});
  auto p = FirstPulsator();
  EXPECT_EQ(p->size, 1.0f);
  EXPECT_EQ(p->sDir, 0.0f);
  Tick(3 * 8);
  EXPECT_EQ(p->frame, 1);  // frames 1, 2, 3 then the end mark

  TPulsator::DeleteAll();
  monsterAnims[5][2] = -2;  // one frame, pulsing
  TPulsator::Create(2, 1);
  p = FirstPulsator();
  EXPECT_GE(p->size, 0.5f);
  EXPECT_LT(p->size, 1.0f);
  EXPECT_EQ(p->sDir, 0.005f);
  float lo = 1.0f, hi = 0.0f;
  for (int t = 0; t < 400; t++) {
    Tick();
    lo = std::min(lo, p->size);
    hi = std::max(hi, p->size);
  }
  EXPECT_EQ(lo, 0.5f);
  EXPECT_EQ(hi, 1.0f);
  EXPECT_EQ(p->frame, 1);
}

TEST_F(PulsatorTest, DeleteAllZeroesTheCountEvenWithoutPulsators) {
  level->numPulsators = 4;
  TPulsator::DeleteAll();
  EXPECT_EQ(level->numPulsators, 0);
}

}  // namespace
}  // namespace creatures_test
