// The game loop driven without a player or a screen: a scripted input
// source, the recording painter with small stand-in images of the game
// screens' pictures ("image imgGameOver 0 512,384"; layers by number), a
// clock the test sets, and small level sets made from level sources. Each test starts on
// the title screen with the demo prepared behind it.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/game_state.h"
#include "game/render.h"
#include "support/fake_input.h"
#include "support/recording_painter.h"
#include "support/temp_dir.h"

namespace looptest {

using FakeInput = bvtest::FakeInput;

// Key codes the loop reads.
constexpr int kEnter = 13, kEscape = 27, kSpace = 32, kKeyQ = 81, kKeyF11 = 122;

// A level source of `levels` copies of a small cave: the hero, a gem right
// beside him and the exit.
std::string SmallSet(const std::string& title, int levels, int time = 100);

class LoopTest : public ::testing::Test {
 public:
  // The clock the logic clock reads, in milliseconds.
  static int32_t now;
  struct SteppedClock : ClockServices {
    int32_t Millisecs() override { return now; }
  };

 protected:
  void SetUp() override;
  void TearDown() override;

  // Runs the in-game screen machine's part of a tick n times (the cover
  // fade, the text fade and the screen), as the main loop does while a
  // screen is up and the cave stands still.
  void ScreenTicks(int n);
  // Runs whole logic ticks.
  void Ticks(int n);

  FakeInput in;
  bvtest::RecordingPainter rec;
  SteppedClock clock;
  // Where a game's saves go: the level sets and the profiles.
  bvtest::TempDir saves{"bvloop"};

 private:
  std::unique_ptr<bvtest::StandInImages> images_;
};

}  // namespace looptest
