// Tiny caves laid out in code for the creature tests: the cave, the hero
// standing in it, recorded sounds and counter reports, square collision
// masks and a known animation table.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/game_services.h"
#include "core/sound_events.h"

class TMonster;
class TPulsator;

namespace creatures_test {

struct PlayedSound {
  Sfx fx;
  float volume;
  float x;
};

class SoundLog : public SoundServices {
 public:
  std::vector<PlayedSound> played;
  void Play(Sfx fx, float volume, float x, float refX, int unique) override {
    played.push_back({fx, volume, x});
  }
  int Count(Sfx fx) const;
};

class ServicesLog : public GameServices {
 public:
  std::vector<std::pair<int, int>> counterValues;  // (counter, value) reported
  void CountersUpdateValue(int index, int value) override { counterValues.push_back({index, value}); }
};

class CreatureTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Lays out the cave, one character a cell, rows from the top:
  //   .  empty            #  wall            e  earth        *  gem
  //   c  cage             D  shut door       o  open door    ~  placed gloop
  //   ^  hidden blockade  p  pressure pad    r  boulder moving in (166)
  //   H  the hero (on empty floor)           P  a pulsator
  //   M  a chasing monster (on empty floor)  5  a hatching egg's cell
  // Creatures are created in reading order.
  void Build(const std::vector<std::string>& rows);
  // Places the hero, standing, on cell (x, y) and marks it.
  void PlaceHero(int x, int y);
  // A monster on cell (x, y) in the given state, its cell marked as that
  // state marks it.
  std::shared_ptr<TMonster> AddMonster(int x, int y, int state);

  // One cave tick's worth of the creatures and effects, in the cave's order.
  void Tick(int n = 1);

  int Occ(int x, int y) const;
  int Item(int x, int y) const;

  static std::shared_ptr<TMonster> FirstMonster();
  static std::shared_ptr<TPulsator> FirstPulsator();
  static int Monsters();
  static int Pulsators();
  static int Gloops();

  SoundLog sounds;
  ServicesLog services;
};

}  // namespace creatures_test
