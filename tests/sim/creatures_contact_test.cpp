// What the creatures do to the hero and to the cave's task gates: deadly
// contact and when it is suspended, gloop turning deadly beside him, the
// gates that open with the last monster or pulsator, and the pad blast that
// kills a monster in its bomb cell.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cave/game_level.h"
#include "cave/object_tables.h"
#include "cave/player.h"
#include "core/character_tables.h"
#include "core/collision.h"
#include "core/game_state.h"
#include "creatures/effects.h"
#include "creatures/gloop.h"
#include "creatures/monster.h"
#include "creatures/pulsator.h"
#include "creatures_fixture.h"

namespace creatures_test {
namespace {

class ContactTest : public CreatureTest {
 protected:
  void SetUp() override {
    CreatureTest::SetUp();
    player->lives = 3;
    gameState = 0;
  }
};

// A monster or pulsator beside the hero, 63 pixels off: whether it kills him
// under each hold of the play. Monsters kill also while the screen fades,
// pulsators only while the play runs; nothing kills a hero being carried
// by a transporter.
TEST_F(ContactTest, CreaturesKillOnContactUnlessThePlayIsHeld) {
  struct Case {
    const char* name;
    char creature;
    int monsterState;
    float fade;
    int teleport;
    bool kills;
  };
  const std::vector<Case> cases = {
      {"chasing monster", 'M', TMonster::kChasing, 0.0f, 0, true},
      {"hatching monster", 'M', TMonster::kHatching, 0.0f, 0, true},
      {"waking monster", 'M', TMonster::kWaking, 0.0f, 0, true},
      {"monster while the screen fades", 'M', TMonster::kChasing, 0.5f, 0, true},
      {"monster during a transport", 'M', TMonster::kChasing, 0.0f, 2, false},
      {"pulsator", 'P', 0, 0.0f, 0, true},
      {"pulsator while the screen fades", 'P', 0, 0.5f, 0, false},
      {"pulsator during a transport", 'P', 0, 0.0f, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TMonster::DeleteAll();
    TPulsator::DeleteAll();
    Build({"###", "#.#", "###"});
    PlaceHero(1, 1);
    player->dying = 0;
    player->lives = 3;
    if (c.creature == 'M') {
      auto m = AddMonster(1, 1, c.monsterState);
      m->x = 64 + 63;
    } else {
      TPulsator::Create(1, 1);
      FirstPulsator()->x = 64 - 63;
    }
    fadeLevel = c.fade;
    teleport = c.teleport;
    Tick();
    fadeLevel = 0.0f;
    teleport = 0;
    EXPECT_EQ(player->dying, c.kills ? 1 : 0);
    EXPECT_EQ(player->lives, c.kills ? 2 : 3);
  }
}

TEST_F(ContactTest, NoContactAt64Pixels) {
  Build({"####", "#..#", "####"});
  PlaceHero(1, 1);
  AddMonster(2, 1, TMonster::kWaking);
  TPulsator::Create(1, 1);
  FirstPulsator()->y = 64 + 64;
  Tick();
  EXPECT_EQ(player->dying, 0);
}

// A pulsating pulsator collides at its current size.
TEST_F(ContactTest, PulsatorCollidesAtItsSize) {
  monsterAnims[5][2] = -2;
  for (float size : {0.5f, 1.0f}) {
    SCOPED_TRACE(size);
    TPulsator::DeleteAll();
    Build({"###", "#.#", "###"});
    PlaceHero(1, 1);
    player->dying = 0;
    TPulsator::Create(1, 1);
    auto p = FirstPulsator();
    p->x = 64 + 50;  // square shapes: touching at size 1, apart at half size
    p->size = size;
    p->sDir = size == 1.0f ? -0.005f : 0.005f;
    Tick();
    EXPECT_EQ(player->dying, size == 1.0f ? 1 : 0);
  }
}

TEST_F(ContactTest, GloopTurningDeadlyNearTheHeroKillsHimOnce) {
  // The hero halfway between two cells whose spread gloop turns deadly in
  // the same tick.
  Build({"####", "#..#", "####"});
  PlaceHero(1, 1);
  level->map[kLayerOccupancy][2][1] = objHero;
  player->x = 96;
  level->gloopSpeed = 1;
  TGloop::Create(1, 1, 0);
  TGloop::Create(2, 1, 0);
  Tick(99);
  EXPECT_EQ(player->dying, 0);
  Tick();
  EXPECT_EQ(player->dying, 1);
  EXPECT_EQ(player->lives, 2);

  // In the next cell, 64 pixels away, he lives on.
  TGloop::DeleteAll();
  Build({"####", "#..#", "####"});
  PlaceHero(2, 1);
  player->dying = 0;
  TGloop::Create(1, 1, 0);
  Tick(100);
  EXPECT_EQ(TGloop::map[1][1]->deadly, 1);
  EXPECT_EQ(player->dying, 0);
}

TEST_F(ContactTest, TheLastMonsterOpensTheMonsterGates) {
  Build({"....", "....", "N..N"});
  for (int x : {0, 3}) level->map[kLayerOccupancy][x][2] = level->map[kLayerItem][x][2] =
                           objGateMonsters;
  player->x = player->y = 64 * 30;
  auto a = AddMonster(1, 0, TMonster::kChasing);
  auto b = AddMonster(2, 0, TMonster::kChasing);
  a->Kill();
  EXPECT_EQ(Occ(0, 2), objGateMonsters);
  EXPECT_EQ(sounds.Count(Sfx::Explosion), 0);
  b->Kill();
  EXPECT_EQ(Occ(0, 2), objEmpty);
  EXPECT_EQ(Item(3, 2), objEmpty);
  EXPECT_EQ(sounds.Count(Sfx::Explosion), 1);  // one blast sound for all gates
  EXPECT_EQ(services.counterValues.back(), std::make_pair(3, 0));
}

TEST_F(ContactTest, TheLastPulsatorOpensThePulsatorGates) {
  Build({"#####", "#P.c#", "#####"});
  level->map[kLayerOccupancy][0][1] = level->map[kLayerItem][0][1] = objGatePulsators;
  level->numPulsators = 1;
  FirstPulsator()->dir = 2;
  Tick(1 + 64 + 1 + 64);
  EXPECT_EQ(Pulsators(), 0);
  EXPECT_EQ(level->numPulsators, 0);
  EXPECT_EQ(Occ(0, 1), objEmpty);
}

// The pad blast kills a monster in its bomb cell even though the hidden
// blockade, whose code the blast tests with, has no solid pixel.
TEST_F(ContactTest, APadBlastKillsAMonsterInTheBombCell) {
  squareMasks = false;
  CollisionMask clear{64, 64, std::vector<uint8_t>(64 * 64, 0)};
  CollisionMask blob{64, 64, std::vector<uint8_t>(64 * 64, 0)};
  for (int y = 24; y < 40; y++)
    for (int x = 24; x < 40; x++) blob.solid[size_t(y) * 64 + x] = 1;
  const MaskSheet savedTiles = masksTiles, savedNasties = masksNasties;
  masksTiles.frames.assign(190, clear);
  masksNasties.frames.assign(1, blob);

  Build({"p...", "...."});
  level->numPads = 1;
  level->pads[0][0] = 0;
  level->pads[0][1] = 0;
  level->pads[0][2] = 2;
  level->pads[0][3] = 1;
  player->x = player->y = 64 * 30;
  AddMonster(3, 0, TMonster::kChasing);  // keeps the gates shut
  auto m = AddMonster(2, 1, TMonster::kChasing);
  m->x += 20;  // on its way out of the bomb cell
  // The blockade turning solid keeps to its picture: nothing solid, no kill.
  TMonster::Check(objBlockade, 128, 64);
  EXPECT_EQ(Monsters(), 2);
  level->BlowPad(0, 0);
  EXPECT_EQ(Monsters(), 1);
  EXPECT_EQ(FirstMonster()->mapX, 3);

  masksTiles = savedTiles;
  masksNasties = savedNasties;
}

// Verdicts are not aged by the cave's tick: they stay on their pads until
// the cave is prepared again.
TEST_F(ContactTest, PadVerdictsStayUntilTheCaveIsPreparedAgain) {
  Build({"p.*.", "...."});
  level->numPads = 1;
  level->pads[0][0] = 0;
  level->pads[0][1] = 0;
  level->pads[0][2] = 2;
  level->pads[0][3] = 0;
  player->x = player->y = 64 * 30;
  level->BlowPad(0, 0);
  ASSERT_TRUE(TPadMessage::msgList);
  ASSERT_EQ(TPadMessage::msgList->Count(), 1u);
  for (int t = 0; t < 2000; t++) level->Update();
  ASSERT_EQ(TPadMessage::msgList->Count(), 1u);
  TPadMessage::msgList->ForEach([](const std::shared_ptr<TPadMessage>& m) {
    EXPECT_EQ(m->symbol, 2);  // the gem it took was needed
    EXPECT_EQ(m->time, 800);
  });
  TLevel next;
  next.width = next.height = 2;
  level->PrepareFrom(next, 0, 0);
  EXPECT_EQ(TPadMessage::msgList->Count(), 0u);
}

}  // namespace
}  // namespace creatures_test
