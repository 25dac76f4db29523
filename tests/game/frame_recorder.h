// What a frame would draw, as lines of text, for the tests of the game's
// drawing: the recording painter with the layers by name ("layer cave"),
// small stand-in images known by name ("image icons 6 512,688"), a
// 1024 x 768 screen, and a fresh hero and cave.
#pragma once
#include <gtest/gtest.h>

#include <memory>

#include "game/render.h"
#include "support/recording_painter.h"

namespace frametest {

class FrameTest : public ::testing::Test {
 protected:
  static constexpr int kW = 1024, kH = 768;
  bvtest::RecordingPainter rec;

  void SetUp() override;
  void TearDown() override;
  // Forgets what was recorded so far.
  void Clear() { rec.calls.clear(); }

 private:
  std::unique_ptr<bvtest::StandInImages> images_;
};

}  // namespace frametest
