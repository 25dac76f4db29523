// In-level effects: how long each kind lives, what it shows along the way
// and which explosions are heard.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "cave/game_level.h"
#include "cave/object_tables.h"
#include "cave/player.h"
#include "creatures/effects.h"
#include "creatures_fixture.h"

namespace creatures_test {
namespace {

// Gives these tests their own suite name on the shared cave fixture; a fresh level, a fresh player
// and empty sound logs come from its SetUp.
class EffectsTest : public CreatureTest {};

// The effect classes share no base and differ in the name of their list and the spelling of their
// update, so each is wrapped in callbacks that one loop can drive.
struct LifeCase {
  const char* name;
  std::function<void()> create;
  std::function<void()> update;
  std::function<size_t()> count;
  int lastUpdateAlive;  // updates after which it still shows
};

// An effect's list may not exist until the first Create, so a null pointer counts as 0.
template <class T>
size_t CountOf(const std::unique_ptr<platform::ObjectList<T>>& list) {
  return list ? list->Count() : 0;
}

TEST_F(EffectsTest, EachKindLivesItsTimeThenRemovesItself) {
  const std::vector<LifeCase> cases = {
      {"pad verdict", [] { TPadMessage::Create(1, 1, 2); }, TPadMessage::Update,
       [] { return CountOf(TPadMessage::msgList); }, 799},
      {"score picture", [] { TScoreMessage::Create(10, 20, 3); }, TScoreMessage::update,
       [] { return CountOf(TScoreMessage::scrList); }, 599},
      {"star burst", [] { TStarBurst::Create(0, 0, 1, 12, 96.0f, 100); }, TStarBurst::Update,
       [] { return CountOf(TStarBurst::starList); }, 99},
      {"fading picture", [] { TFadeObject::Create(objExitShut, 64, 64, 0.01f); },
       TFadeObject::Update, [] { return CountOf(TFadeObject::objList); }, 100},
      {"explosion", [] { TExplosion::Create(0, 0, 1, 0); }, TExplosion::Update,
       [] { return CountOf(TExplosion::explosionList); }, 99},
  };
  for (const LifeCase& c : cases) {
    SCOPED_TRACE(c.name);
    c.update();  // before the first one exists: nothing happens
    // Both effects run out in the same update, so a walk that skipped the entry after a removed
    // one would leave a count of 1.
    c.create();
    c.create();
    EXPECT_EQ(c.count(), 2u);
    // The pad verdict still shows after 799 updates and goes with the 800th. The fading picture,
    // at 0.01 a tick, lasts through 100 and goes with the 101st.
    for (int i = 0; i < c.lastUpdateAlive; i++) c.update();
    EXPECT_EQ(c.count(), 2u);
    c.update();
    EXPECT_EQ(c.count(), 0u);
  }
}

TEST_F(EffectsTest, CreateSetsWhatEachKindShows) {
  // A pad verdict is created by cell and stores pixels: cell (3, 2) becomes (192, 128) at 64
  // pixels a cell.
  TPadMessage::Create(3, 2, 1);
  TPadMessage::msgList->ForEach([](const std::shared_ptr<TPadMessage>& m) {
    EXPECT_EQ(m->x, 192);
    EXPECT_EQ(m->y, 128);
    EXPECT_EQ(m->symbol, 1);
    EXPECT_EQ(m->time, 800);
  });
  // A fading picture takes pixels as they are, so 5 stays 5, and swaps the object code for its
  // entry in objImages.
  TFadeObject::Create(objExitShut, 5, 6, 0.25f);
  TFadeObject::objList->ForEach([](const std::shared_ptr<TFadeObject>& f) {
    EXPECT_EQ(f->obj, objImages[objExitShut]);
    EXPECT_EQ(f->x, 5);
    EXPECT_EQ(f->alpha, 1.0f);
    EXPECT_EQ(f->speed, 0.25f);
  });
  TStarBurst::Create(7, 8, 4, 12, 96.0f, 100);
  TStarBurst::starList->ForEach([](const std::shared_ptr<TStarBurst>& s) {
    EXPECT_EQ(s->img, 4);
    EXPECT_EQ(s->num, 12);
    EXPECT_EQ(s->radius, 96.0f);
    EXPECT_EQ(s->life, 100.0f);
    EXPECT_EQ(s->time, 100.0f);
  });
}

// Ten frames of ten ticks make the 100 updates an explosion lives: after 30 updates, for instance,
// frame 3 has just begun with its full 10 ticks left.
TEST_F(EffectsTest, ExplosionShowsEachFrameForTenTicks) {
  TExplosion::Create(0, 0, 0, 1);
  std::shared_ptr<TExplosion> e;
  // The shared pointer keeps the explosion readable from outside the list, which drops it in the
  // last update.
  TExplosion::explosionList->ForEach([&](const std::shared_ptr<TExplosion>& x) { e = x; });
  for (int k = 0; k < 10; k++) {
    SCOPED_TRACE(k);
    EXPECT_EQ(e->frame, k);
    EXPECT_EQ(e->frameTime, 10);
    for (int i = 0; i < 10; i++) TExplosion::Update();
  }
  EXPECT_EQ(CountOf(TExplosion::explosionList), 0u);
}

TEST_F(EffectsTest, OnlyAPlainExplosionIsHeard) {
  // The hero stands away from the explosions, so the 128 expected below can only be the
  // explosion's own position, not his.
  player->x = 300;
  TExplosion::Create(128, 0, 1, 0);  // a monster's
  TExplosion::Create(128, 0, 0, 1);  // a silent one
  TExplosion::Create(128, 0, 1, 1);
  // Either of the last two arguments is enough to silence an explosion; it is heard only when both
  // are 0.
  EXPECT_TRUE(sounds.played.empty());
  TExplosion::Create(128, 64, 0, 0);
  ASSERT_EQ(sounds.played.size(), 1u);
  EXPECT_EQ(sounds.played[0].fx, Sfx::Explosion);
  EXPECT_EQ(sounds.played[0].volume, 1.0f);
  EXPECT_EQ(sounds.played[0].x, 128.0f);
}

TEST_F(EffectsTest, DeleteAllEmptiesEveryKind) {
  TPadMessage::Create(0, 0, 0);
  TScoreMessage::Create(0, 0, 0);
  TStarBurst::Create(0, 0, 0, 8, 64.0f, 100);
  TFadeObject::Create(objGem, 0, 0, 0.01f);
  TExplosion::Create(0, 0, 1, 0);
  TPadMessage::DeleteAll();
  TScoreMessage::DeleteAll();
  TStarBurst::DeleteAll();
  TFadeObject::DeleteAll();
  TExplosion::DeleteAll();
  // Counts cannot be negative, so a sum of 0 means that each of the five lists is empty.
  EXPECT_EQ(CountOf(TPadMessage::msgList) + CountOf(TScoreMessage::scrList) +
                CountOf(TStarBurst::starList) + CountOf(TFadeObject::objList) +
                CountOf(TExplosion::explosionList),
            0u);
}

}  // namespace
}  // namespace creatures_test
