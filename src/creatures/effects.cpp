/*
 * Keeps five kinds of short-lived effect, each in a static list of its own that the first Create
 * makes through Append. Each update call ages the items by one step, through a timer, a falling
 * opacity or a frame count, and removes those that are done. Removal happens inside ForEach, so
 * the list has to allow it during a walk. DeleteAll empties a list but keeps it for the next
 * Create.
 */
#include "creatures/effects.h"

#include "cave/object_tables.h"
#include "cave/player.h"
#include "core/sound_events.h"

std::unique_ptr<platform::ObjectList<TPadMessage>> TPadMessage::msgList;
std::unique_ptr<platform::ObjectList<TScoreMessage>> TScoreMessage::scrList;
std::unique_ptr<platform::ObjectList<TStarBurst>> TStarBurst::starList;
std::unique_ptr<platform::ObjectList<TFadeObject>> TFadeObject::objList;
std::unique_ptr<platform::ObjectList<TExplosion>> TExplosion::explosionList;

namespace {

// The item is in the list before its fields are set; the caller fills it in through the returned
// pointer.
template <class T>
std::shared_ptr<T> Append(std::unique_ptr<platform::ObjectList<T>>& list) {
  if (!list) list = std::make_unique<platform::ObjectList<T>>();
  auto item = std::make_shared<T>();
  list->Add(item);
  return item;
}

template <class T>
void ClearList(std::unique_ptr<platform::ObjectList<T>>& list) {
  if (list) list->Clear();
}

// Counts every entry's `time` down by one and drops those that reach 0.
template <class T>
void AgeByTime(std::unique_ptr<platform::ObjectList<T>>& list) {
  if (!list) return;
  list->ForEach([&](const std::shared_ptr<T>& item) {
    // The test is for exactly 0, so a time has to start above 0; a start of 800 ends on the 800th
    // update.
    if (--item->time == 0) list->Remove(item);
  });
}

}  // namespace

void TPadMessage::Create(int x, int y, int symbol) {
  auto m = Append(msgList);
  // x and y arrive as cells and are stored as pixels, while the other Create methods take pixels.
  m->x = x * 64;
  m->y = y * 64;
  m->symbol = symbol;
  m->time = 800;
}

void TPadMessage::Update() { AgeByTime(msgList); }

void TPadMessage::DeleteAll() { ClearList(msgList); }

void TScoreMessage::Create(int px, int py, int picture) {
  auto m = Append(scrList);
  m->x = px;
  m->y = py;
  m->img = picture;
  m->time = 600;
}

void TScoreMessage::update() { AgeByTime(scrList); }

void TScoreMessage::DeleteAll() { ClearList(scrList); }

void TStarBurst::Create(int px, int py, int image, int count, float radius, int life) {
  auto s = Append(starList);
  s->x = px;
  s->y = py;
  s->img = image;
  s->num = count;
  s->radius = radius;
  // life keeps the full length, while Update counts time down from it.
  s->life = float(life);
  s->time = float(life);
}

void TStarBurst::Update() {
  if (!starList) return;
  starList->ForEach([](const std::shared_ptr<TStarBurst>& s) {
    s->time -= 1.0f;
    if (s->time <= 0.0f) starList->Remove(s);
  });
}

void TStarBurst::DeleteAll() { ClearList(starList); }

void TFadeObject::Create(int code, int px, int py, float step) {
  auto f = Append(objList);
  f->obj = objImages[code];
  f->x = px;
  f->y = py;
  f->alpha = 1.0f;
  f->speed = step;
}

void TFadeObject::Update() {
  if (!objList) return;
  objList->ForEach([](const std::shared_ptr<TFadeObject>& f) {
    f->alpha -= f->speed;
    // An item at exactly 0 stays one more update: with a step of 0.25 it reaches 0 on the fourth
    // and goes on the fifth.
    if (f->alpha < 0.0f) objList->Remove(f);
  });
}

void TFadeObject::DeleteAll() { ClearList(objList); }

void TExplosion::Create(int px, int py, int monster, int silent) {
  auto e = Append(explosionList);
  e->x = px;
  e->y = py;
  e->frame = 0;
  e->frameTime = 10;
  e->monster = monster;
  // A monster's explosion plays nothing here; TBoulder::Kill, for one, plays its own effect beside
  // it.
  if (monster == 0 && silent == 0) PlayFx(Sfx::Explosion, 1.0f, float(px), float(player->x), 0);
}

void TExplosion::Update() {
  if (!explosionList) return;
  explosionList->ForEach([](const std::shared_ptr<TExplosion>& e) {
    // Ten frames of ten updates each, so the explosion is removed on its 100th update.
    if (--e->frameTime == 0) {
      if (++e->frame == 10)
        explosionList->Remove(e);
      else
        e->frameTime = 10;
    }
  });
}

void TExplosion::DeleteAll() { ClearList(explosionList); }
