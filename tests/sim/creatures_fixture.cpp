/*
 * Lays out a cave from rows of characters and steps its creatures and effects without running the
 * rest of the game. SetUp puts a new level and player into the globals the creature code works on
 * and connects the test's logs; TearDown disconnects them. Build writes both map layers before it
 * places the creatures, whose markers go over the occupancy layer, and Tick then moves everything
 * on. The creature lists are static and Build removes nothing from them, so a test that builds
 * twice empties them itself in between.
 */
#include "creatures_fixture.h"

#include <algorithm>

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

namespace creatures_test {

int SoundLog::Count(Sfx fx) const {
  return int(std::count_if(played.begin(), played.end(),
                           [&](const PlayedSound& s) { return s.fx == fx; }));
}

namespace {

// Rows of a known animation table: the monster's rows 0 to 4 and the
// pulsator's frame animation in row 5.
void SetAnimations() {
  // Clearing the whole table first also undoes what an earlier test wrote into a row.
  for (auto& row : monsterAnims) std::fill(std::begin(row), std::end(row), 0);
  // Column 0 holds the delay, 10 ticks for row 0, which AddMonster copies; the frames start at
  // column 1 and -1 closes the row.
  const std::vector<std::vector<int>> rows = {
      {10, 1, 2, -1}, {10, 3, 4, -1}, {10, 5, 6, -1}, {10, 7, 8, -1}, {10, 9, 10, -1},
      {8, 11, 12, 13, -1}};
  for (size_t r = 0; r < rows.size(); r++)
    std::copy(rows[r].begin(), rows[r].end(), monsterAnims[r]);
  monsterType = 0;
  dobbCollisionImage = 0;
}

}  // namespace

void CreatureTest::SetUp() {
  level = std::make_shared<TGameLevel>();
  player = std::make_shared<TPlayer>();
  teleport = 0;
  fadeLevel = 0.0f;
  mainMenus = 0;
  squareMasks = true;
  SetAnimations();
  DeleteCaveThings();
  // The logs are connected last, so nothing reported while the old cave is cleared ends up in
  // them.
  SoundServices::Set(&sounds);
  GameServices::Set(&services);
}

void CreatureTest::TearDown() {
  DeleteCaveThings();
  // Both logs are members of the fixture and die with it, so a pointer left behind here would
  // dangle.
  SoundServices::Set(nullptr);
  GameServices::Set(nullptr);
  squareMasks = false;
}

void CreatureTest::Build(const std::vector<std::string>& rows) {
  level->height = int(rows.size());
  // The first row sets the width, so no later row may be shorter; without rows the cave is 0 by 0.
  level->width = rows.empty() ? 0 : int(rows[0].size());
  struct Pending {
    char kind;
    int x, y;
  };
  // Creatures wait until the map is complete: created inside the switch, their marker would be
  // overwritten when the cell's own code is stored below.
  std::vector<Pending> creatures;
  for (int y = 0; y < level->height; y++) {
    for (int x = 0; x < level->width; x++) {
      int occ = objEmpty, item = objEmpty;
      switch (rows[size_t(y)][size_t(x)]) {
        case '#': occ = item = objWall; break;
        case 'e': occ = item = objEarth; break;
        case '*': occ = item = objGem; break;
        case 'c': occ = item = objCage; break;
        case 'D': occ = item = objDoorShut; break;
        case 'o': occ = item = objDoorOpen; break;
        case '^': occ = item = objBlockadeHidden; break;
        case 'p': occ = item = objPad; break;
        // Gloop, a moving boulder and a hatching egg only occupy a cell, so its item stays empty.
        case '~': occ = objGloop; break;
        case 'r': occ = objBoulderMoving; break;
        case '5': occ = objEggHatching; break;
        case 'H': creatures.push_back({'H', x, y}); break;
        case 'P': creatures.push_back({'P', x, y}); break;
        case 'M': creatures.push_back({'M', x, y}); break;
        // Other characters leave empty floor; a test can use one, such as N, to show where it will
        // write a gate itself.
        default: break;
      }
      level->map[kLayerOccupancy][x][y] = occ;
      level->map[kLayerItem][x][y] = item;
      // The argument 1 makes the gloop grown from the start, so it can spread in the first tick.
      if (occ == objGloop) TGloop::Create(x, y, 1);
    }
  }
  for (const Pending& c : creatures) {
    if (c.kind == 'H') PlaceHero(c.x, c.y);
    // Unlike AddMonster, this does not raise numPulsators; a test about the pulsator gates sets
    // it.
    if (c.kind == 'P') TPulsator::Create(c.x, c.y);
    if (c.kind == 'M') AddMonster(c.x, c.y, TMonster::kChasing);
  }
}

void CreatureTest::PlaceHero(int x, int y) {
  // Equal old and new cells mean that he is standing, not in the middle of a step.
  player->mapX = player->oldMapX = x;
  player->mapY = player->oldMapY = y;
  player->x = x * 64;
  player->y = y * 64;
  // The item layer is left alone, so he can stand on a pad, earth or gloop.
  level->map[kLayerOccupancy][x][y] = objHero;
}

std::shared_ptr<TMonster> CreatureTest::AddMonster(int x, int y, int state) {
  const int before = Monsters();
  TMonster::Create(x, y);
  std::shared_ptr<TMonster> made;
  int n = 0;
  // Create returns nothing used here, so the new monster is found by position: with two in the
  // list before, it is the entry at index 2. This relies on Create adding at the end.
  TMonster::monsterList->ForEach([&](const std::shared_ptr<TMonster>& m) {
    if (n++ == before) made = m;
  });
  made->state = state;
  // A hatching monster stays as Create made it. The other states skip the hatching: frame 1, the
  // delay from row 0, and 400 ticks still to wait if it is waking.
  if (state != TMonster::kHatching) {
    made->frame = 1;
    made->frameDelay = made->frameTime = monsterAnims[0][0];
    made->mDelay = state == TMonster::kWaking ? 400 : 0;
    level->map[kLayerOccupancy][x][y] = objMonster;
  }
  // Each monster is also a task, and killing the last one opens the monster gates; tests that must
  // keep them shut add a second monster out of the way.
  level->numMonsters++;
  level->numTasks++;
  return made;
}

// Monsters move before gloop, so gloop tests its reach against their positions of the same tick.
// Pad verdicts are left out because the cave's tick does not age them.
void CreatureTest::Tick(int n) {
  for (int i = 0; i < n; i++) {
    TFadeObject::Update();
    TExplosion::Update();
    TScoreMessage::update();
    TStarBurst::Update();
    TPulsator::Update();
    TMonster::Update();
    TGloop::Update();
  }
}

int CreatureTest::Occ(int x, int y) const { return level->map[kLayerOccupancy][x][y]; }
int CreatureTest::Item(int x, int y) const { return level->map[kLayerItem][x][y]; }

std::shared_ptr<TMonster> CreatureTest::FirstMonster() {
  std::shared_ptr<TMonster> first;
  if (TMonster::monsterList)
    TMonster::monsterList->ForEach([&](const std::shared_ptr<TMonster>& m) {
      // ForEach goes on to the end of the list, so the test for null keeps the first entry.
      // Without monsters the result is null.
      if (!first) first = m;
    });
  return first;
}

std::shared_ptr<TPulsator> CreatureTest::FirstPulsator() {
  std::shared_ptr<TPulsator> first;
  if (TPulsator::pulsatorList)
    TPulsator::pulsatorList->ForEach([&](const std::shared_ptr<TPulsator>& p) {
      if (!first) first = p;
    });
  return first;
}

int CreatureTest::Monsters() {
  return TMonster::monsterList ? int(TMonster::monsterList->Count()) : 0;
}
int CreatureTest::Pulsators() {
  return TPulsator::pulsatorList ? int(TPulsator::pulsatorList->Count()) : 0;
}
int CreatureTest::Gloops() { return TGloop::gloopList ? int(TGloop::gloopList->Count()) : 0; }

}  // namespace creatures_test
