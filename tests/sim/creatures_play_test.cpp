// Creatures in prepared caves, the hero's tick and the cave's tick running
// as in play: an egg that falls, hatches, wakes and chases the hero down,
// and a pad blast that kills the monster in its bomb cell.
#include <gtest/gtest.h>

#include <string>

#include "cave/game_level.h"
#include "cave/object_tables.h"
#include "cave/player.h"
#include "creatures/monster.h"
#include "creatures_fixture.h"

namespace creatures_test {
namespace {

class PlayTest : public CreatureTest {
 protected:
  // Plays until `done` holds or the ticks run out; the tick it held, or -1.
  template <class F>
  int PlayUntil(int limit, F done) {
    for (int tick = 1; tick <= limit; tick++) {
      PlayTick();
      if (done()) return tick;
    }
    return -1;
  }
};

TEST_F(PlayTest, AnEggHatchesWakesAndChasesTheHeroDown) {
  ASSERT_TRUE(PrepareSource(
      "title T\ncreator C\nlevel one\ntime 100\nmap\n"
      "#######\n"
      "#e....#\n"
      "#.....#\n"
      "#....@#\n"
      "#######\n"
      "end\n"));
  EXPECT_EQ(level->numMonsters, 1);
  const int hatched = PlayUntil(200, [] { return Monsters() == 1; });
  ASSERT_GT(hatched, 0);
  auto m = FirstMonster();
  EXPECT_EQ(m->mapX, 1);
  EXPECT_EQ(m->mapY, 3);
  EXPECT_EQ(Occ(1, 3), objEggHatching);
  EXPECT_EQ(m->mDelay, 399);  // its first countdown ran in the tick it hatched

  PlayTick(399);
  EXPECT_EQ(m->state, TMonster::kWaking);
  EXPECT_EQ(Occ(1, 3), objMonster);
  PlayTick(400);
  EXPECT_EQ(m->state, TMonster::kChasing);
  EXPECT_EQ(m->x, 64);
  // Four cells to the hero at 64 ticks a cell; the first pixel into his
  // cell brings them within reach.
  const int caught = PlayUntil(400, [] { return player->dying != 0; });
  EXPECT_EQ(caught, 3 * 64 + 1);
  EXPECT_EQ(m->x, 64 * 4 + 1);
  EXPECT_EQ(Occ(5, 3), objHero);
  EXPECT_EQ(player->lives, 2);
  EXPECT_EQ(level->numMonsters, 1);
}

TEST_F(PlayTest, APadBlastKillsTheHatchingMonsterAndOpensTheGate) {
  ASSERT_TRUE(PrepareSource(
      "title T\ncreator C\nlevel one\ntime 100\nmap\n"
      "#######\n"
      "#e...N#\n"
      "#.....#\n"
      "#...._@\n"
      "#######\n"
      "end\n"
      "pad 5 3 1 3\n"));
  const int tasks = level->numTasks;
  services.dirX = -1;  // onto the pad
  PlayTick(1);
  services.dirX = 0;
  const int blown = PlayUntil(100, [] { return level->numMonsters == 0; });
  ASSERT_GT(blown, 0);
  EXPECT_EQ(Monsters(), 0);
  EXPECT_EQ(player->score, 500);
  EXPECT_EQ(level->numTasks, tasks - 1);
  EXPECT_EQ(Occ(1, 3), objEmpty);
  EXPECT_EQ(Occ(5, 1), objEmpty);  // the monster gate
  EXPECT_EQ(player->dying, 0);
  EXPECT_GE(sounds.Count(Sfx::Monster), 1);
}

}  // namespace
}  // namespace creatures_test
