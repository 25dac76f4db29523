// Monsters: hatching and waking, the chase, wall hugging, the line of
// sight, the cells they mark and release, and how they die.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cave/game_level.h"
#include "cave/object_tables.h"
#include "cave/player.h"
#include "core/character_tables.h"
#include "core/game_state.h"
#include "creatures/effects.h"
#include "creatures/gloop.h"
#include "creatures/monster.h"
#include "creatures_fixture.h"

namespace creatures_test {
namespace {

class MonsterTest : public CreatureTest {};

constexpr int kDx[5] = {0, 0, 1, 0, -1};
constexpr int kDy[5] = {0, -1, 0, 1, 0};

TEST_F(MonsterTest, HatchesThenWakesThenChases) {
  Build({".....", ".....", ".....", "....H"});
  TMonster::Create(1, 1);
  level->numMonsters = 1;
  auto m = FirstMonster();
  EXPECT_EQ(m->state, TMonster::kHatching);
  EXPECT_EQ(Occ(1, 1), objEggHatching);
  // The countdowns count only ticks in which the play runs.
  fadeLevel = 0.5f;
  Tick(100);
  fadeLevel = 0.0f;
  Tick(399);
  EXPECT_EQ(m->state, TMonster::kHatching);
  EXPECT_FALSE(TFadeObject::objList && TFadeObject::objList->Count());
  Tick();
  EXPECT_EQ(m->state, TMonster::kWaking);
  EXPECT_EQ(Occ(1, 1), objMonster);
  EXPECT_EQ(m->anim, 0);
  EXPECT_EQ(m->frame, 1);
  EXPECT_EQ(m->frameDelay, monsterAnims[0][0] - 1);  // its clock ran in the same tick
  ASSERT_TRUE(TFadeObject::objList);
  ASSERT_EQ(TFadeObject::objList->Count(), 1u);
  TFadeObject::objList->ForEach([](const std::shared_ptr<TFadeObject>& f) {
    EXPECT_EQ(f->obj, objImages[objEggHatching]);
    EXPECT_EQ(f->x, 64);
    EXPECT_EQ(f->y, 64);
  });
  Tick(399);
  EXPECT_EQ(m->state, TMonster::kWaking);
  EXPECT_EQ(m->x, 64);
  Tick();
  EXPECT_EQ(m->state, TMonster::kChasing);
  Tick();
  EXPECT_EQ(m->dir, 2);  // off toward the hero
}

// The end of the wake marks the cell again, but not over a boulder moving
// in or the hero.
TEST_F(MonsterTest, WakingEndLeavesAReservationOrTheHeroInPlace) {
  for (int code : {int(objMonster), int(objBoulderMoving), int(objHero)}) {
    SCOPED_TRACE(code);
    TMonster::DeleteAll();
    Build({"....", "....", "...."});
    player->x = player->y = 64 * 20;  // far away
    auto m = AddMonster(1, 1, TMonster::kWaking);
    m->mDelay = 1;
    level->map[kLayerOccupancy][1][1] = code;
    Tick();
    EXPECT_EQ(m->state, TMonster::kChasing);
    EXPECT_EQ(Occ(1, 1), code);
  }
}

// One chase decision of a monster at (2, 2): where the hero is, which cells
// are walled, the monster delay; the step taken and the state after it.
struct ChaseCase {
  const char* name;
  std::vector<std::string> rows;
  int monsterDelay;
  int dir;
  int state;
};

TEST_F(MonsterTest, ChaseTriesOnlyTheDirectionsTowardTheHero) {
  const std::vector<ChaseCase> cases = {
      {"hero to the right", {".....", ".....", "....H", ".....", "....."}, 0, 2, 2},
      {"hero to the left", {".....", ".....", "H....", ".....", "....."}, 0, 4, 2},
      {"hero below", {".....", ".....", ".....", ".....", "..H.."}, 0, 3, 2},
      {"hero above", {"..H..", ".....", ".....", ".....", "....."}, 0, 1, 2},
      {"hero up and right: across first", {"....H", ".....", ".....", ".....", "....."}, 0, 2, 2},
      {"right walled, hero below right", {".....", ".....", "...#.", ".....", "....H"}, 0, 3, 2},
      {"right walled, same row: up, never down", {".....", ".....", "...#H", ".....", "....."}, 0,
       1, 2},
      {"right and up walled: stands", {".....", "..#..", "...#H", ".....", "....."}, 0, 0, 2},
      {"right and up walled, monster delay: hugs", {".....", "..#..", "...#H", ".....", "....."},
       5, 0, 3},
      {"hero left, left walled, below open: up only", {".....", ".....", "H#...", ".....", "....."},
       0, 1, 2},
      {"earth is refused", {".....", ".....", "...eH", ".....", "....."}, 0, 1, 2},
  };
  for (const ChaseCase& c : cases) {
    SCOPED_TRACE(c.name);
    TMonster::DeleteAll();
    Build(c.rows);
    level->monsterDelay = c.monsterDelay;
    auto m = AddMonster(2, 2, TMonster::kChasing);
    Tick();
    EXPECT_EQ(m->dir, c.dir);
    EXPECT_EQ(m->state, c.state);
    EXPECT_EQ(m->mapX, 2 + kDx[c.dir]);
    EXPECT_EQ(m->mapY, 2 + kDy[c.dir]);
    EXPECT_EQ(m->stepCount, c.dir ? 64 : 0);
    if (c.state == TMonster::kWallHugging) {
      EXPECT_EQ(m->mDelay, c.monsterDelay);
    }
    EXPECT_EQ(Occ(m->mapX, m->mapY), objMonster);
  }
}

TEST_F(MonsterTest, StepsOneCellIn64TicksAndDecidesOnArrival) {
  Build({"........", "........", "........"});
  player->x = 64 * 7;
  player->y = 64;
  auto m = AddMonster(1, 1, TMonster::kChasing);
  level->map[kLayerItem][1][1] = objDoorSwitch;  // the item under the monster
  Tick();
  EXPECT_EQ(m->x, 65);  // the deciding tick moves the first pixel
  EXPECT_EQ(m->mapX, 2);
  EXPECT_EQ(m->anim, 2);  // stepping right
  EXPECT_EQ(m->frameDelay, monsterAnims[2][0] - 1);
  EXPECT_EQ(Occ(1, 1), objDoorSwitch);  // released to its item
  EXPECT_EQ(Occ(2, 1), objMonster);
  Tick(63);
  EXPECT_EQ(m->x, 128);
  EXPECT_EQ(m->stepCount, 1);
  EXPECT_EQ(m->mapX, 2);
  Tick();
  EXPECT_EQ(m->x, 129);
  EXPECT_EQ(m->mapX, 3);
  EXPECT_EQ(Occ(2, 1), objEmpty);
}

TEST_F(MonsterTest, WithEyesTheBodyPlaysTheStandingRow) {
  monsterType = 1;
  Build({"........"});
  player->x = 64 * 7;
  auto m = AddMonster(1, 0, TMonster::kChasing);
  Tick();
  EXPECT_EQ(m->dir, 2);
  EXPECT_EQ(m->anim, 0);
}

TEST_F(MonsterTest, TheFirstOfTwoMonstersTakesACellBothWant) {
  Build({"#####", "##H##", "#M.M#", "#####"});
  std::shared_ptr<TMonster> a = FirstMonster(), b;
  TMonster::monsterList->ForEach([&](const std::shared_ptr<TMonster>& m) {
    if (m != a) b = m;
  });
  Tick();
  EXPECT_EQ(a->mapX, 2);
  EXPECT_EQ(b->mapX, 3);
  EXPECT_EQ(b->dir, 0);
  EXPECT_EQ(Occ(2, 2), objMonster);
  EXPECT_EQ(Occ(3, 2), objMonster);  // the standing one keeps its cell marked
}

// The hero's marker is never overwritten by a monster: not when it steps
// into his cell, not when it leaves a cell he has stepped into.
TEST_F(MonsterTest, LeavesTheHerosMarkerInPlace) {
  Build({"......"});
  auto m = AddMonster(1, 0, TMonster::kChasing);
  // The hero is stepping from (2, 0) to (3, 0): both cells hold his marker.
  level->map[kLayerOccupancy][2][0] = objHero;
  level->map[kLayerOccupancy][3][0] = objHero;
  player->mapX = 3;
  player->x = 192;
  Tick();
  EXPECT_EQ(m->mapX, 2);
  EXPECT_EQ(Occ(2, 0), objHero);
  Tick(64);
  EXPECT_EQ(m->mapX, 3);
  EXPECT_EQ(Occ(2, 0), objHero);
  EXPECT_EQ(Occ(3, 0), objHero);
}

TEST_F(MonsterTest, DriftsOnWhileABoulderIsMovingIntoItsCell) {
  Build({".....", "....."});
  player->x = 64 * 4;
  auto moving = AddMonster(2, 0, TMonster::kChasing);
  moving->x = 127;
  moving->xd = 1;
  moving->dir = 2;
  moving->stepCount = 1;
  level->map[kLayerOccupancy][1][0] = objEmpty;
  level->map[kLayerOccupancy][2][0] = objBoulderMoving;
  auto standing = AddMonster(1, 1, TMonster::kChasing);
  level->map[kLayerOccupancy][1][1] = objBoulderMoving;
  Tick(3);
  EXPECT_EQ(moving->x, 130);
  EXPECT_EQ(moving->mapX, 2);
  EXPECT_EQ(moving->stepCount, 0);
  EXPECT_EQ(Occ(2, 0), objBoulderMoving);
  EXPECT_EQ(standing->x, 64);
  EXPECT_EQ(Occ(1, 1), objBoulderMoving);
}

// One wall-hugging decision of a monster at (2, 2) of a room whose hero is
// walled off beyond column 5, so the line of sight never opens.
struct HugCase {
  const char* name;
  std::vector<std::string> room;  // 5 x 5, the monster at (2, 2)
  int heading;
  int dir;
};

TEST_F(MonsterTest, WallHuggingKeepsTheWallOnItsRight) {
  const std::vector<std::string> open = {".....", ".....", ".....", ".....", "....."};
  const std::vector<HugCase> cases = {
      {"left, open: up", open, 4, 1},
      {"left, up walled: left", {".....", "..#..", ".....", ".....", "....."}, 4, 4},
      {"left, up and left walled: down", {".....", "..#..", ".#...", ".....", "....."}, 4, 3},
      {"right, open: down", open, 2, 3},
      {"up, open: right", open, 1, 2},
      {"down, open: left", open, 3, 4},
      {"right, walled in: no step", {".....", "..#..", ".#.#.", "..#..", "....."}, 2, 0},
      {"none, up walled: left", {".....", "..#..", ".....", ".....", "....."}, 0, 4},
      {"none, up and left walled: down", {".....", "..#..", ".#...", ".....", "....."}, 0, 3},
      {"none, up, left, down walled: right", {".....", "..#..", ".#...", "..#..", "....."}, 0, 2},
      {"none, right walled: up", {".....", ".....", "...#.", ".....", "....."}, 0, 1},
      {"none, down walled: right", {".....", ".....", ".....", "..#..", "....."}, 0, 2},
      {"none, left walled: down", {".....", ".....", ".#...", ".....", "....."}, 0, 3},
      {"none, open all round: stands", open, 0, 0},
  };
  for (const HugCase& c : cases) {
    SCOPED_TRACE(c.name);
    TMonster::DeleteAll();
    std::vector<std::string> rows;
    for (const std::string& r : c.room) rows.push_back(r + "#.");
    Build(rows);
    PlaceHero(6, 2);
    auto m = AddMonster(2, 2, TMonster::kWallHugging);
    m->mDelay = 10;
    m->dir = c.heading;
    Tick();
    EXPECT_EQ(m->state, TMonster::kWallHugging);
    EXPECT_EQ(m->mDelay, 9);
    EXPECT_EQ(m->dir, c.dir);
    EXPECT_EQ(m->mapX, 2 + kDx[c.dir]);
    EXPECT_EQ(m->mapY, 2 + kDy[c.dir]);
  }
}

TEST_F(MonsterTest, WallHuggingEndsWhenItsCountRunsOutOrTheHeroIsInSight) {
  // Blocked toward the hero with a delay of 1: one decision hugging, then
  // back to the chase without a step, then blocked again.
  Build({".....", "..#..", "...#H"});
  level->monsterDelay = 1;
  auto m = AddMonster(2, 2, TMonster::kChasing);
  Tick();
  EXPECT_EQ(m->state, TMonster::kWallHugging);
  Tick();
  EXPECT_EQ(m->state, TMonster::kChasing);
  EXPECT_EQ(m->mapX, 2);
  Tick();
  EXPECT_EQ(m->state, TMonster::kWallHugging);

  // A clear line to the hero ends hugging at the next decision.
  TMonster::DeleteAll();
  Build({".....", ".....", "....H"});
  m = AddMonster(0, 2, TMonster::kWallHugging);
  m->mDelay = 50;
  Tick();
  EXPECT_EQ(m->state, TMonster::kChasing);
  EXPECT_EQ(m->dir, 0);
  EXPECT_EQ(m->mDelay, 49);
}

struct SightCase {
  const char* name;
  std::vector<std::string> rows;  // M the monster, H the hero
  int expected;
};

TEST_F(MonsterTest, LineOfSightTakesAStraightOrLShapedPath) {
  const std::vector<SightCase> cases = {
      {"first path's corner is not tested",
       {"......", "......", "..M..#", "..#...", "......", ".....H"}, 1},
      {"first path's second leg and second path walled",
       {"......", "......", "..M...", "..#..e", "......", ".....H"}, 0},
      {"second path open", {"......", "......", "..M...", ".....e", "......", ".....H"}, 1},
      {"same row, open between", {"M...H"}, 1},
      {"same row, walled between", {"M.#.H"}, 0},
      {"first path walled, second open", {"M#.", "...", "..H"}, 1},
      {"both paths walled", {"M#.", "#..", "..H"}, 0},
      {"same column, gem between", {"M", "*", "H"}, 0},
  };
  for (const SightCase& c : cases) {
    SCOPED_TRACE(c.name);
    TMonster::DeleteAll();
    Build(c.rows);
    auto m = FirstMonster();
    ASSERT_TRUE(m);
    EXPECT_EQ(m->LineOfSight(), c.expected);
  }
  // The hero's own cell is not tested, whatever lies under him.
  TMonster::DeleteAll();
  Build({"M.H"});
  level->map[kLayerItem][2][0] = objEarth;
  EXPECT_EQ(FirstMonster()->LineOfSight(), 1);
  // A monster in the hero's cell sees him.
  TMonster::DeleteAll();
  Build({"...", "..."});
  auto m = AddMonster(1, 1, TMonster::kChasing);
  PlaceHero(1, 1);
  EXPECT_EQ(m->LineOfSight(), 1);
}

TEST_F(MonsterTest, CheckMoveJudgesTheHerosCellByItsItem) {
  Build({"..o", "..."});
  PlaceHero(0, 1);
  EXPECT_EQ(TMonster::CheckMove(0, 1), 1);
  level->map[kLayerItem][0][1] = objGem;
  EXPECT_EQ(TMonster::CheckMove(0, 1), 0);
  EXPECT_EQ(TMonster::CheckMove(2, 0), 1);   // an open door
  EXPECT_EQ(TMonster::CheckMove(3, 0), 0);   // outside the cave
  EXPECT_EQ(TMonster::CheckMove(0, -1), 0);
}

// How near a thing must come to kill a monster: 48 pixels for boulders,
// eggs and gloop, 64 for anything else (square collision shapes here).
TEST_F(MonsterTest, CheckKillsWithinTheReachOfTheCode) {
  struct ReachCase {
    int code;
    int dx, dy;
    bool killed;
    int shift = 0;  // the monster that far right of its cell, mid-step
  };
  const std::vector<ReachCase> cases = {
      {objBoulder, 47, 0, true},    {objBoulder, 48, 0, false},    {objEgg, 0, -47, true},
      {objEgg, 0, 48, false},       {objGloop, 47, 47, true},      {objGloop, -48, 0, false},
      {objDoorShut, 63, 0, true},   {objDoorShut, 64, 0, false},   {objBlockade, -63, 63, true},
      {objBlockade, 0, -64, false}, {objBoulder, 47, 0, true, 63}, {objDoorShut, 63, 0, true, 63},
      {objDoorShut, -63, 0, true, 63},
  };
  for (const ReachCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "code " << c.code << " at " << c.dx << "," << c.dy
                                    << " from a monster moved " << c.shift);
    TMonster::DeleteAll();
    Build({"....", "....", "...."});
    player->x = player->y = 64 * 30;
    AddMonster(1, 1, TMonster::kChasing)->x += c.shift;
    TMonster::Check(c.code, 64 + c.shift + c.dx, 64 + c.dy);
    EXPECT_EQ(Monsters(), c.killed ? 0 : 1);
  }
}

TEST_F(MonsterTest, OneCheckKillsEveryMonsterInReach) {
  Build({".....", "....."});
  player->x = player->y = 64 * 30;
  AddMonster(0, 0, TMonster::kHatching);
  AddMonster(1, 0, TMonster::kChasing);
  AddMonster(0, 1, TMonster::kWaking);
  AddMonster(4, 1, TMonster::kChasing);
  TMonster::Check(objDoorShut, 32, 32);
  EXPECT_EQ(Monsters(), 1);
  EXPECT_EQ(FirstMonster()->mapX, 4);
}

TEST_F(MonsterTest, KillPaysOutAndCountsTheTask) {
  Build({"....", "...."});
  player->x = 64 * 3;
  player->score = 40;
  AddMonster(1, 1, TMonster::kChasing);
  AddMonster(2, 0, TMonster::kChasing);  // keeps the gates shut
  level->numTasks = 7;
  FirstMonster()->Kill();
  EXPECT_EQ(Monsters(), 1);
  EXPECT_EQ(player->score, 540);
  EXPECT_EQ(level->numMonsters, 1);
  EXPECT_EQ(level->numTasks, 6);
  EXPECT_EQ(services.counterValues, (std::vector<std::pair<int, int>>{{3, 1}}));
  ASSERT_EQ(sounds.played.size(), 1u);
  EXPECT_EQ(sounds.played[0].fx, Sfx::Monster);
  EXPECT_EQ(sounds.played[0].volume, 1.0f);
  EXPECT_EQ(sounds.played[0].x, 64.0f);
  ASSERT_TRUE(TExplosion::explosionList);
  ASSERT_EQ(TExplosion::explosionList->Count(), 1u);
  TExplosion::explosionList->ForEach([](const std::shared_ptr<TExplosion>& e) {
    EXPECT_EQ(e->monster, 1);
    EXPECT_EQ(e->x, 64);
    EXPECT_EQ(e->y, 64);
  });
  ASSERT_TRUE(TScoreMessage::scrList);
  TScoreMessage::scrList->ForEach([](const std::shared_ptr<TScoreMessage>& s) {
    EXPECT_EQ(s->img, 3);
    EXPECT_EQ(s->x, 64);
  });
}

// A killed monster gives its cell back to the item only while it still
// marks the cell: a boulder moving in, or the hero, keeps it.
TEST_F(MonsterTest, KillRestoresTheCellOnlyFromItsOwnMarker) {
  struct RestoreCase {
    int occupancy;
    int after;
  };
  const std::vector<RestoreCase> cases = {{objMonster, objDoorSwitch},
                                          {objEggHatching, objDoorSwitch},
                                          {objBoulderMoving, objBoulderMoving},
                                          {objHero, objHero}};
  for (const RestoreCase& c : cases) {
    SCOPED_TRACE(c.occupancy);
    TMonster::DeleteAll();
    Build({"...", "..."});
    auto m = AddMonster(1, 1, TMonster::kChasing);
    AddMonster(0, 0, TMonster::kChasing);
    level->map[kLayerItem][1][1] = objDoorSwitch;
    level->map[kLayerOccupancy][1][1] = c.occupancy;
    m->Kill();
    EXPECT_EQ(Occ(1, 1), c.after);
  }
}

TEST_F(MonsterTest, AShutDoorUnderAMonsterKillsIt) {
  Build({"....", "...."});
  player->x = player->y = 64 * 30;
  AddMonster(1, 1, TMonster::kHatching);
  AddMonster(2, 1, TMonster::kChasing);
  AddMonster(3, 0, TMonster::kChasing);
  level->map[kLayerItem][1][1] = objDoorShut;
  level->map[kLayerItem][2][1] = objDoorShut;
  fadeLevel = 0.5f;  // doors kill also while the play is held
  Tick();
  EXPECT_EQ(Monsters(), 1);
  EXPECT_EQ(level->numMonsters, 1);
}

TEST_F(MonsterTest, KillTakesTheGloopOfItsCellWithIt) {
  Build({"...", "..."});
  player->x = player->y = 64 * 30;
  auto m = AddMonster(1, 1, TMonster::kChasing);
  AddMonster(0, 0, TMonster::kChasing);
  TGloop::Create(1, 1, 1);
  level->map[kLayerOccupancy][1][1] = objGloop;
  m->Kill();
  EXPECT_FALSE(TGloop::map[1][1]);
  EXPECT_EQ(Gloops(), 0);
  EXPECT_EQ(Occ(1, 1), objEmpty);
}

// Gloop in a monster's path: a cell with gloop is not marked, a grown
// gloop's cell gets its 21 back when the monster leaves.
TEST_F(MonsterTest, CellsWithGloopKeepTheirCode) {
  Build({"......"});
  player->x = 64 * 5;
  auto m = AddMonster(1, 0, TMonster::kChasing);
  level->gloopSpeed = 1;
  TGloop::Create(2, 0, 0);  // waiting: its cell still reads empty
  TMonster::Update();
  EXPECT_EQ(m->mapX, 2);
  EXPECT_EQ(Occ(2, 0), objEmpty);
  TGloop::map[2][0]->pDelay = 0;  // it has grown meanwhile
  level->map[kLayerOccupancy][2][0] = objGloop;
  for (int t = 0; t < 64; t++) TMonster::Update();
  EXPECT_EQ(m->mapX, 3);
  EXPECT_EQ(Occ(2, 0), objGloop);
}

TEST_F(MonsterTest, DeleteAllZeroesTheCount) {
  level->numMonsters = 3;
  TMonster::DeleteAll();
  EXPECT_EQ(level->numMonsters, 0);
  Build({"..."});
  AddMonster(1, 0, TMonster::kChasing);
  TMonster::DeleteAll();
  EXPECT_EQ(Monsters(), 0);
  EXPECT_EQ(level->numMonsters, 0);
}

}  // namespace
}  // namespace creatures_test
