// The demo behind the menus: the recording the build writes plays the demo
// level to its open exit without the hero ever dying, and shows the game at
// length: at least 90 seconds of digging, gems, boulders that fall and roll,
// and a creature on the move.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "cave/game_level.h"
#include "cave/game_recorder.h"
#include "cave/player.h"
#include "core/game_services.h"
#include "creatures/boulder.h"
#include "creatures/monster.h"
#include "creatures/pulsator.h"
#include "platform/files.h"
#include "sim/replay.h"
#include "sim/simulation.h"

namespace {

// Replays the recorded moves through the real simulation, one PlayTick at a time, and tallies what
// happens on the way. The recording feeds the input services, PrepareReplayLevel sets up the
// level, and the loop ends on completion, death or the tick cap. The checks then compare the
// tallies and the level's counters with minimum amounts.
TEST(DemoRecording, PlaysMoreThanNinetySecondsOfVariedPlayWithoutDying) {
  const std::string file = std::string(BV_DATA_DIR) + "Levels/Trainers/Demo.dat";
  std::unique_ptr<platform::Bank> bank = platform::LoadBank(file);
  ASSERT_TRUE(bank) << file;
  ScriptedInput services;
  services.moves = TGameRecorder::FromBytes(
      std::string(reinterpret_cast<const char*>(bank->Data()), bank->Size()));
  InputServices::Set(&services);

  ReplayOptions o;
  o.set = "<DEMO>";
  std::string error;
  ASSERT_TRUE(PrepareReplayLevel(o, error)) << error;
  // Taken before the first tick, since the level's own counters go down as cells are dug and gems
  // taken.
  const int earth = level->numEarth, gems = level->numGems;
  long long tick = 0, falls = 0, rolls = 0, creatureMoves = 0;
  bool wasFalling = false, wasRolling = false;
  while (tick < kReplayTickCap && level->levelComplete == 0 && player->dying == 0) {
    ++tick;
    PlayTick();
    bool falling = false, rolling = false;
    TBoulder::rockList->ForEach([&](const std::shared_ptr<TBoulder>& b) {
      falling |= b->yDir != 0;
      rolling |= b->yDir == 0 && (b->xDir == 4 || b->xDir == -4);
    });
    // Counts starts, not ticks: falling on ticks 2, 3 and 5 makes two falls. Boulders whose falls
    // overlap count as one.
    falls += falling && !wasFalling;
    rolls += rolling && !wasRolling;
    wasFalling = falling;
    wasRolling = rolling;
    bool moving = false;
    if (TMonster::monsterList)
      TMonster::monsterList->ForEach([&](const std::shared_ptr<TMonster>& m) {
        moving |= m->stepCount != 0;
      });
    if (TPulsator::pulsatorList)
      TPulsator::pulsatorList->ForEach([&](const std::shared_ptr<TPulsator>& p) {
        moving |= p->stepCount != 0;
      });
    // Adds one per tick, however many creatures move in it.
    creatureMoves += moving;
  }
  // The services object is local, so the global pointer to it is cleared before the test ends.
  InputServices::Set(nullptr);

  EXPECT_EQ(level->levelComplete, 1) << "after " << tick << " ticks";
  EXPECT_EQ(player->dying, 0) << "died at tick " << tick;
  // The simulation runs 200 ticks a second, so 90 seconds are 18000 ticks.
  EXPECT_GE(tick, 90 * 200) << "the demo ends after " << tick / 200.0 << " s";
  EXPECT_GT(level->time, 0) << "the watched demo runs out of time";
  EXPECT_GE(earth - level->numEarth, 20) << "cells dug";
  EXPECT_GE(gems - level->numGems, 5) << "gems taken";
  EXPECT_GE(falls, 2) << "boulder falls";
  EXPECT_GE(rolls, 1) << "boulder rolls";
  EXPECT_GE(creatureMoves, 10 * 200) << "ticks with a creature on the move";
}

}  // namespace
