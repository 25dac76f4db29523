// The level editor driven without a player: a scripted input source, a
// 1024 x 768 screen size with fixed glyph widths, dialogues drawn nowhere,
// and a temporary folder in place of the user's level-set, profile,
// supplied-set and documents folders. Each test starts outside the editor
// with a normal profile "Tester" loaded and no level set.
#pragma once
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "levels/level_set.h"
#include "levels/profile.h"
#include "support/fake_input.h"
#include "support/temp_dir.h"

namespace edsets {

using FakeInput = bvtest::FakeInput;

constexpr int kEnter = 13, kEscape = 27, kPageUp = 33, kPageDown = 34, kEnd = 35, kDelete = 46;

// A level of w x h cells, all empty, with a version.
std::shared_ptr<TLevel> MakeLevel(int w, int h, int version, int difficulty = 0);
// A playable level: the hero at (0,0), a gem at (1,0), the exit at (2,0).
std::shared_ptr<TLevel> SmallLevel(int version, int difficulty = 0);
// A saved set of `levels` small levels with versions 3000, 3001, ...
std::shared_ptr<TLevelSet> MakeSet(const std::string& name, int levels);

class EditorTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // One logic tick of the editor with the mouse as it stands.
  void Tick();
  // n ticks.
  void Ticks(int n);
  void HitKey(int code) { in.keyHits[code] += 1; }
  // One tick with the left button held over (x, y), then released.
  void ClickAt(int x, int y);
  // The screen position of the centre of a gadget of the open dialogue.
  bool GadgetCentre(const std::string& id, int& x, int& y) const;
  // One tick with a click on the open dialogue's gadget.
  void Click(const std::string& id);
  void Type(const std::string& text);

  // The id and text of the open message box; "" when none.
  std::string BoxId() const;
  std::string BoxText() const;
  // Answers the open box with Enter (confirm) or Escape (decline) and ticks.
  void Confirm();
  void Decline();

  // Enters the editor with the given set current (null: none).
  void Enter(std::shared_ptr<TLevelSet> set);
  // The profile's progress marks the levels of the current set completed
  // in the versions they have now.
  void CompleteAll();

  std::string LevelsPath() const;  // pathLevels
  std::string SetFile(const std::string& name) const;  // its path in pathLevels

  FakeInput in;
  std::unique_ptr<bvtest::TempDir> home;
  std::shared_ptr<TProfile> tester;
};

}  // namespace edsets
