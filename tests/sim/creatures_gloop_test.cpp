// Gloop: its phases, spreading, the cells it may take, being dropped and
// destroyed, and the removals made while its list is being walked.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cave/game_level.h"
#include "cave/object_tables.h"
#include "cave/player.h"
#include "core/game_state.h"
#include "creatures/gloop.h"
#include "creatures/monster.h"
#include "creatures_fixture.h"

namespace creatures_test {
namespace {

class GloopTest : public CreatureTest {
 protected:
  void SetUp() override {
    CreatureTest::SetUp();
    player->x = player->y = 64 * 40;  // out of reach unless a test moves him
  }
};

TEST_F(GloopTest, SpreadGloopWaitsFadesInThenTurnsDeadlyAndSpreads) {
  struct Phase {
    int tick;
    int pDelay, fade, deadly, occupancy;
  };
  for (int speed : {1, 2}) {
    SCOPED_TRACE(speed);
    TGloop::DeleteAll();
    Build({"######", "#~...#", "######"});
    level->gloopSpeed = speed;
    const int wait = speed * 50;
    const std::vector<Phase> phases = {
        {1, wait, 50, 0, objEmpty},             // made by its grown neighbour
        {wait, 1, 50, 0, objEmpty},             // still waiting
        {wait + 1, 0, 50, 0, objGloop},         // shows
        {wait + 50, 0, 1, 0, objGloop},         // fading in
        {wait + 51, 0, 0, 1, objGloop},         // grown and deadly
    };
    int ticks = 0;
    for (const Phase& p : phases) {
      Tick(p.tick - ticks);
      ticks = p.tick;
      SCOPED_TRACE(p.tick);
      auto g = TGloop::map[2][1];
      ASSERT_TRUE(g);
      EXPECT_EQ(g->pDelay, p.pDelay);
      EXPECT_EQ(g->fade, p.fade);
      EXPECT_EQ(g->deadly, p.deadly);
      EXPECT_EQ(Occ(2, 1), p.occupancy);
      EXPECT_FALSE(TGloop::map[3][1]);
    }
    Tick();
    ASSERT_TRUE(TGloop::map[3][1]);  // grown, it spreads in its turn
    EXPECT_EQ(TGloop::map[3][1]->pDelay, wait);
  }
}

// Gloop made during the walk of the list is updated in the same walk unless
// its maker was the last entry.
TEST_F(GloopTest, NewGloopIsUpdatedInItsFirstTickUnlessMadeByTheLastEntry) {
  level->gloopSpeed = 1;
  Build({"#####", "#~..#", "#####"});
  Tick();
  EXPECT_EQ(TGloop::map[2][1]->pDelay, 50);
  TGloop::DeleteAll();
  Build({"#####", "#~.~#", "#####"});
  Tick();
  EXPECT_EQ(TGloop::map[2][1]->pDelay, 49);
  EXPECT_EQ(Gloops(), 3);
}

// With no wait set, spread gloop shows at once, so it never kills unseen.
TEST_F(GloopTest, WithoutAWaitSpreadGloopShowsAtOnce) {
  Build({"#####", "#~..#", "#####"});
  level->gloopSpeed = 0;
  Tick();
  auto g = TGloop::map[2][1];
  ASSERT_TRUE(g);
  EXPECT_EQ(Occ(2, 1), objGloop);
  EXPECT_EQ(g->pDelay, 0);
  EXPECT_EQ(g->fade, 50);
  EXPECT_EQ(TGloop::ReadMap(2, 1), objEmpty);  // still fading in
  Tick(50);
  EXPECT_EQ(g->deadly, 1);
  EXPECT_EQ(TGloop::ReadMap(2, 1), objGloop);
}

TEST_F(GloopTest, CheckMoveAdmitsOnlyWhatGloopMayFill) {
  Build({".e*r", "Hp^o", "#~.5"});
  level->map[kLayerOccupancy][2][2] = objMonster;
  level->gloopSpeed = 1;
  TGloop::Create(2, 1, 0);  // waiting on the blockade
  struct Case {
    int x, y, self, expected;
  };
  const std::vector<Case> cases = {
      {0, 0, 0, 1},   // empty
      {1, 0, 0, 0},   // earth
      {2, 0, 0, 0},   // gem
      {3, 0, 0, 0},   // a boulder moving in
      {0, 1, 0, 1},   // the hero, on empty floor
      {1, 1, 0, 1},   // a pad
      {2, 1, 0, 0},   // a hidden blockade with gloop waiting there
      {2, 1, 1, 1},   // ... which may stay
      {3, 1, 0, 1},   // an open door
      {0, 2, 0, 0},   // wall
      {1, 2, 0, 0},   // grown gloop
      {1, 2, 1, 0},
      {2, 2, 0, 1},   // a monster
      {3, 2, 0, 0},   // a hatching egg
      {-1, 0, 0, 0},  // outside
      {4, 0, 0, 0},
      {0, 3, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.y << " self " << c.self);
    EXPECT_EQ(TGloop::CheckMove(c.x, c.y, c.self), c.expected);
  }
  level->map[kLayerItem][0][1] = objEarth;  // the hero standing on earth
  EXPECT_EQ(TGloop::CheckMove(0, 1, 0), 0);
}

TEST_F(GloopTest, ShowingGloopReplacesTheMarkerInItsCell) {
  for (int marker : {int(objHero), int(objMonster)}) {
    SCOPED_TRACE(marker);
    TGloop::DeleteAll();
    Build({"###", "#.#", "###"});
    level->gloopSpeed = 1;
    level->map[kLayerOccupancy][1][1] = marker;
    TGloop::Create(1, 1, 0);
    Tick(50);
    EXPECT_EQ(Occ(1, 1), objGloop);
  }
}

TEST_F(GloopTest, WaitingGloopIsDroppedWhenItsCellIsTaken) {
  Build({"#####", "#~..#", "#####"});
  level->gloopSpeed = 1;
  Tick(10);
  ASSERT_TRUE(TGloop::map[2][1]);
  level->map[kLayerOccupancy][2][1] = objBoulderMoving;
  Tick();
  EXPECT_FALSE(TGloop::map[2][1]);
  EXPECT_EQ(Gloops(), 1);
  EXPECT_EQ(Occ(2, 1), objBoulderMoving);
  level->map[kLayerOccupancy][2][1] = objEmpty;  // the boulder has gone on
  Tick();
  ASSERT_TRUE(TGloop::map[2][1]);
  EXPECT_EQ(TGloop::map[2][1]->pDelay, 50);
}

TEST_F(GloopTest, KillTakesTheCellAndOnlyItsWaitingNeighbours) {
  Build({".....", ".....", ".....", ".....", "....."});
  level->gloopSpeed = 1;
  TGloop::Create(2, 2, 1);  // grown
  level->map[kLayerOccupancy][2][2] = objGloop;
  level->map[kLayerItem][2][2] = objPad;
  TGloop::Create(1, 2, 0);  // waiting, left
  TGloop::Create(2, 3, 0);  // waiting, below
  TGloop::Create(3, 2, 0);  // fading, right
  TGloop::map[3][2]->pDelay = 0;
  TGloop::Create(2, 1, 1);  // grown, above
  TGloop::Create(4, 4, 0);  // waiting, not a neighbour
  TGloop::Kill(2, 2, 0);
  EXPECT_FALSE(TGloop::map[2][2]);
  EXPECT_FALSE(TGloop::map[1][2]);
  EXPECT_FALSE(TGloop::map[2][3]);
  EXPECT_TRUE(TGloop::map[3][2]);
  EXPECT_TRUE(TGloop::map[2][1]);
  EXPECT_TRUE(TGloop::map[4][4]);
  EXPECT_EQ(Gloops(), 3);
  EXPECT_EQ(Occ(2, 2), objPad);  // the item comes back

  // Nothing happens at a cell without gloop, even beside waiting gloop.
  TGloop::Kill(4, 3, 1);
  EXPECT_TRUE(TGloop::map[4][4]);
  EXPECT_EQ(Gloops(), 3);
}

// Destroying gloop gives the cell back to its item, but never over a
// boulder moving in or the hero.
TEST_F(GloopTest, KillLeavesAReservationOrTheHeroInPlace) {
  for (int code : {int(objGloop), int(objMonster), int(objBoulderMoving), int(objHero)}) {
    SCOPED_TRACE(code);
    TGloop::DeleteAll();
    Build({"..."});
    level->map[kLayerItem][1][0] = objArrowUp;
    TGloop::Create(1, 0, 1);
    level->map[kLayerOccupancy][1][0] = code;
    TGloop::Kill(1, 0, 0);
    const bool kept = code == objBoulderMoving || code == objHero;
    EXPECT_EQ(Occ(1, 0), kept ? code : int(objArrowUp));
  }
}

// Grown gloop kills a monster it has grown onto; the kill destroys that
// gloop and the waiting gloop beside it, the next entry of the list among
// them, while the walk goes on over the rest.
TEST_F(GloopTest, RemovalsDuringTheWalkLeaveNoDanglingEntry) {
  Build({"#####", "#...#", "#...#", "#####"});
  level->gloopSpeed = 1;
  AddMonster(1, 1, TMonster::kChasing);
  AddMonster(3, 2, TMonster::kChasing);  // keeps the gates shut
  TGloop::Create(1, 1, 1);                // grown, over the monster
  level->map[kLayerOccupancy][1][1] = objGloop;
  TGloop::Create(2, 1, 0);  // waiting beside it: the next entry
  TGloop::Create(3, 1, 0);  // waiting, further on
  auto further = TGloop::map[3][1];
  auto beside = TGloop::map[2][1];
  TGloop::Update();
  EXPECT_EQ(Monsters(), 1);
  EXPECT_FALSE(TGloop::map[1][1]);
  EXPECT_FALSE(TGloop::map[2][1]);
  EXPECT_EQ(beside->pDelay, 50);  // taken before its turn
  EXPECT_EQ(further->pDelay, 49);
  EXPECT_FALSE(TGloop::map[1][2]);  // spread before it died, and taken with it
  EXPECT_EQ(Gloops(), 1);
  EXPECT_EQ(Occ(1, 1), objEmpty);
  // The list and the grid agree.
  int listed = 0;
  TGloop::gloopList->ForEach([&](const std::shared_ptr<TGloop>& g) {
    EXPECT_EQ(TGloop::map[g->mapX][g->mapY], g);
    listed++;
  });
  EXPECT_EQ(listed, 1);
}

// Gloop with no room to spread around it at the start of a walk spreads
// in the same walk into a cell that gloop destroyed before its turn left
// free: here the monster killed by the first gloop takes that gloop with it.
TEST_F(GloopTest, GloopSpreadsIntoACellFreedEarlierInTheSameWalk) {
  Build({"~~"});
  level->gloopSpeed = 1;
  AddMonster(0, 0, TMonster::kChasing);
  TGloop::Update();
  EXPECT_EQ(Monsters(), 0);
  ASSERT_TRUE(TGloop::map[0][0]);
  EXPECT_EQ(TGloop::map[0][0]->pDelay, 50);  // made by the last entry
  EXPECT_EQ(Gloops(), 2);
}

// Grown gloop kills the monsters within 48 pixels of it, whichever cell
// they are passing through.
TEST_F(GloopTest, GrownGloopKillsMonstersWithinItsReach) {
  struct Case {
    int dx, dy;
    bool killed;
  };
  const std::vector<Case> cases = {{0, 0, true},    {47, 0, true},    {-47, 0, true},
                                   {-47, -47, true}, {47, 47, true},  {48, 0, false},
                                   {-48, 0, false}, {0, -48, false}, {30, 48, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.dx << "," << c.dy);
    TMonster::DeleteAll();
    TGloop::DeleteAll();
    Build({"#####", "#...#", "#.~.#", "#...#", "#####"});
    AddMonster(1, 1, TMonster::kChasing);
    auto m = FirstMonster();
    AddMonster(3, 3, TMonster::kHatching);  // beyond reach: keeps the gates shut
    m->x = 128 + c.dx;
    m->y = 128 + c.dy;
    TGloop::Update();
    EXPECT_EQ(Monsters(), c.killed ? 1 : 2);
  }
}

TEST_F(GloopTest, StandsStillWhileThePlayIsHeld) {
  Build({"#####", "#~..#", "#####"});
  level->gloopSpeed = 1;
  teleport = 1;
  Tick(5);
  teleport = 0;
  fadeLevel = 0.2f;
  Tick(5);
  fadeLevel = 0.0f;
  player->dying = 2;
  Tick(5);
  EXPECT_EQ(Gloops(), 1);
}

TEST_F(GloopTest, ReadMapSeesGrownGloopUnderTheHero) {
  Build({"~~.", "~.."});
  TGloop::map[1][0]->fade = 10;  // still fading in
  PlaceHero(0, 1);               // standing on gloop
  EXPECT_EQ(TGloop::ReadMap(0, 0), objGloop);
  EXPECT_EQ(TGloop::ReadMap(1, 0), objEmpty);
  EXPECT_EQ(TGloop::ReadMap(0, 1), objGloop);
  EXPECT_EQ(TGloop::ReadMap(1, 1), objEmpty);
  EXPECT_EQ(TGloop::ReadMap(-1, 0), kOutsideCode);
  PlaceHero(2, 1);  // the hero without gloop under him
  EXPECT_EQ(TGloop::ReadMap(2, 1), objHero);
}

}  // namespace
}  // namespace creatures_test
