// The task counters: the row's layout, the slides, retries, hiding and
// showing, and what a frame draws of them.
#include <array>
#include <string>
#include <vector>

#include "cave/player.h"
#include "core/game_state.h"
#include "frame_recorder.h"
#include "game/counters.h"

namespace frametest {
namespace {

// Drives the counter row through its static functions and checks positions after exact numbers of
// updates. A counter moves one pixel an update on each axis towards newX and newY, so expected
// places follow by counting. At rest a shown counter stands at kH - 80 and one without a count at
// kH. Most tests start from Settle, change a count, the visibility or the attempt, and then look
// at targets and positions; the drawing tests compare recorded calls.
class CountersTest : public FrameTest {
 protected:
  void SetUp() override {
    FrameTest::SetUp();
    player->lifeBonus = 10000;  // a first attempt
  }
  TCounters& C(int kind) { return *TCounters::counters[kind]; }
  void Run(int updates) {
    for (int i = 0; i < updates; ++i) TCounters::Update();
  }
  // Sets the counts and lets every counter reach its place.
  void Settle(std::array<int, 6> n) {
    // Rising takes 80 updates and happens straight up at the target x, so 200 are more than
    // enough.
    TCounters::Set(n[0], n[1], n[2], n[3], n[4], n[5]);
    Run(200);
  }
};

TEST_F(CountersTest, RowIsCentredWithEightyPixelsBetweenCounters) {
  // With n counters the first stands at 512 - 40 * (n - 1) and the next ones 80 further each: for
  // three that is 432, 512 and 592.
  struct Case {
    std::array<int, 6> counts;
    std::vector<int> xs;  // targets of the kinds in the row, in index order
  } cases[] = {
      {{0, 0, 0, 0, 0, 0}, {}},
      {{5, 0, 0, 0, 0, 0}, {512}},
      {{0, 0, 0, 0, 0, 1}, {512}},
      {{3, 0, 2, 0, 1, 0}, {432, 512, 592}},
      {{1, 1, 0, 0, 0, 0}, {472, 552}},
      {{9, 2, 3, 4, 5, 1}, {312, 392, 472, 552, 632, 712}},
  };
  for (const Case& c : cases) {
    // Starts each case from a fresh row; counters left standing by the case before would slide
    // instead of rising.
    TCounters::Init();
    TCounters::Set(c.counts[0], c.counts[1], c.counts[2], c.counts[3], c.counts[4], c.counts[5]);
    EXPECT_EQ(TCounters::num, int(c.xs.size()));
    std::vector<int> xs;
    for (int k = 0; k < 6; ++k) {
      EXPECT_EQ(C(k).value, c.counts[k]);
      if (c.counts[k] == 0) {
        EXPECT_EQ(C(k).y, kH);
        EXPECT_EQ(C(k).newY, kH);
        continue;
      }
      xs.push_back(C(k).newX);
      EXPECT_EQ(C(k).x, C(k).newX) << "a counter from below rises straight up";
      EXPECT_EQ(C(k).y, kH);
      EXPECT_EQ(C(k).newY, kH - 80);
    }
    EXPECT_EQ(xs, c.xs);
  }
}

TEST_F(CountersTest, RisingTakesEightyUpdatesOnePixelEach) {
  TCounters::Set(4, 0, 0, 0, 0, 0);
  // One update short of the goal, to fix the speed exactly; the five extra updates below show that
  // the counter then stops.
  Run(79);
  EXPECT_EQ(C(0).y, kH - 79);
  Run(1);
  EXPECT_EQ(C(0).y, kH - 80);
  Run(5);
  EXPECT_EQ(C(0).y, kH - 80);
}

TEST_F(CountersTest, FinishedKindSlidesDownWhileTheOthersCloseUp) {
  Settle({3, 0, 2, 0, 1, 0});
  TCounters::UpdateValue(2, 1);  // not the last: only the number changes
  EXPECT_EQ(C(2).value, 1);
  EXPECT_EQ(C(2).newY, kH - 80);
  EXPECT_EQ(TCounters::num, 3);

  TCounters::UpdateValue(2, 0);
  EXPECT_EQ(TCounters::num, 2);
  EXPECT_EQ(C(2).newX, 512) << "the finished counter goes straight down";
  EXPECT_EQ(C(2).newY, kH);
  EXPECT_EQ(C(0).newX, 472);
  EXPECT_EQ(C(4).newX, 552);
  // With two kinds left the first goes from 432 to 472, which takes 40 updates, so it is one pixel
  // short after 39. The finished one needs 80 to get down.
  Run(39);
  EXPECT_EQ(C(0).x, 471);
  Run(1);
  EXPECT_EQ(C(0).x, 472);
  EXPECT_EQ(C(4).x, 552);
  EXPECT_EQ(C(2).y, kH - 40);
  Run(40);
  EXPECT_EQ(C(2).y, kH);
}

TEST_F(CountersTest, RetryBringsBackFinishedKindsAtTheirNewPlaces) {
  Settle({3, 0, 2, 0, 1, 0});
  TCounters::UpdateValue(0, 0);  // gems done in the failed attempt
  Run(20);                       // pulsators and transporters part-way
  player->lifeBonus = 9000;      // another try
  // Kind 2 had been sent from 512 to 472 and stands at 492 after 20 updates. The new row of three
  // sends it back to 512 from there.
  TCounters::Set(3, 0, 2, 0, 1, 0);
  EXPECT_EQ(C(0).newX, 432);
  EXPECT_EQ(C(0).x, 432) << "a counter from below comes straight up at its place";
  EXPECT_EQ(C(2).newX, 512);
  EXPECT_EQ(C(2).x, 492) << "one still on screen slides from where it stands";
  EXPECT_EQ(C(2).y, kH - 80);
}

TEST_F(CountersTest, NewCaveWithoutAKindTakesItsCounterAwayAtOnce) {
  Settle({3, 0, 2, 0, 1, 0});
  player->lifeBonus = 9000;
  // No update runs after this call, so the checks show that kind 2 is moved at once and does not
  // slide.
  TCounters::Set(3, 0, 0, 0, 1, 0);
  EXPECT_EQ(C(2).y, kH);
  EXPECT_EQ(C(2).newY, kH);
}

TEST_F(CountersTest, PlayTestCountersRiseWhateverTheLifeBonus) {
  Settle({3, 0, 0, 0, 0, 0});
  player->lifeBonus = 0;
  // In the retry test a counter on screen kept its height when the life bonus was below 10000. In
  // this state it starts from the bottom edge all the same.
  gameState = 15;
  TCounters::Set(3, 0, 0, 0, 0, 0);
  EXPECT_EQ(C(0).y, kH);
}

TEST_F(CountersTest, HideAndShow) {
  Settle({3, 0, 2, 0, 0, 0});
  TCounters::Show();
  EXPECT_EQ(TCounters::visible, 1);

  // Argument 1 puts the counters at the bottom edge at once; argument 0, used further down, lets
  // them slide.
  TCounters::Hide(1);
  EXPECT_EQ(TCounters::visible, 0);
  for (int k = 0; k < 6; ++k) EXPECT_EQ(C(k).y, kH);
  TCounters::Show();
  EXPECT_EQ(C(0).x, 472) << "back at the same places";
  Run(80);
  EXPECT_EQ(C(0).y, kH - 80);
  EXPECT_EQ(C(1).y, kH) << "a kind without a count stays away";

  TCounters::Hide(0);
  // 30 updates down from kH - 80 give kH - 50, 10 up again give kH - 60, and the last 60 reach the
  // edge.
  Run(30);
  EXPECT_EQ(C(0).y, kH - 50);
  TCounters::Show();  // reverses while sliding
  Run(10);
  EXPECT_EQ(C(0).y, kH - 60);
  TCounters::Hide(0);  // and back down from where it is
  Run(60);
  EXPECT_EQ(C(0).y, kH);
}

TEST_F(CountersTest, HiddenRowStillFollowsTheCentring) {
  Settle({3, 0, 2, 0, 0, 0});
  TCounters::Hide(0);
  Run(80);
  TCounters::UpdateValue(0, 0);
  EXPECT_EQ(C(2).newX, 512);
  EXPECT_EQ(C(2).newY, kH) << "a hidden counter stays hidden";
  // The remaining counter moves from 552 to 512 while hidden, so it later rises at its final x.
  Run(40);
  TCounters::Show();
  Run(80);
  EXPECT_EQ(C(2).x, 512);
  EXPECT_EQ(C(2).y, kH - 80);
  EXPECT_EQ(C(0).y, kH);
}

TEST_F(CountersTest, DrawsPlatesFirstThenIconsAndNumbers) {
  Settle({3, 0, 0, 0, 0, 1});
  TCounters::UpdateValue(5, 0);
  // Ten updates bring kind 0 from 472 to 482 and kind 5 from kH - 80 = 688 to 698. Each number is
  // drawn 36 pixels below its icon's y.
  Run(10);  // the exit switch sliding down, still in sight
  Clear();
  TCounters::Draw();
  const std::vector<std::string> expected = {
      "alpha 0.7",
      "color 255,64,64",
      "image icons 6 482,688",
      "image icons 6 552,698",
      "alpha 1",
      "color 255,255,255",
      "image icons 0 482,688",
      "text main '3' 482,724 0,-1",
      "image icons 5 552,698",
      "text main '0' 552,734 0,-1",
      "alpha 1",
      "color 255,255,255",
  };
  EXPECT_EQ(rec.calls, expected);

  Run(100);
  Clear();
  TCounters::Draw();
  EXPECT_EQ(rec.Only("image").size(), 2u) << "a counter at the bottom edge is not drawn";
}

TEST_F(CountersTest, EmptyCaveDrawsNoCounter) {
  Settle({0, 0, 0, 0, 0, 0});
  Clear();
  TCounters::Draw();
  EXPECT_TRUE(rec.Only("image").empty());
}

TEST_F(CountersTest, UnknownKindIsIgnored) {
  Settle({3, 0, 0, 0, 0, 0});
  // 6 and -1 lie just outside the kinds 0 to 5. A count of 0 would take a kind out of the row, so
  // an accepted call would show in `num`.
  TCounters::UpdateValue(6, 0);
  TCounters::UpdateValue(-1, 0);
  EXPECT_EQ(TCounters::num, 1);
  EXPECT_EQ(C(0).newX, 512);
}

}  // namespace
}  // namespace frametest
