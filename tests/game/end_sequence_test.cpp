// The end sequence: the scroller's text and pace, the seeded gem rain and
// the three screens' alphas.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "cave/player.h"
#include "core/game_state.h"
#include "core/number_readers.h"
#include "core/random.h"
#include "core/settings.h"
#include "game/end_sequence.h"
#include "game/screen_machine.h"
#include "media/media_loader.h"
#include "loop_fixture.h"

namespace looptest {
namespace {

// Round advances in place of the real font's, so that the ticks below can be worked out by hand:
// at a pixel a tick a blank takes 20 ticks and a letter 40.
constexpr int kBlank = 20, kGlyph = 40;

class EndSequenceTest : public LoopTest {
 protected:
  // The font widths are a global array, so they are copied away before being overwritten and put
  // back in TearDown. Entry 0 is the blank and is set after the fill, which would otherwise leave
  // it at 40.
  void SetUp() override {
    LoopTest::SetUp();
    std::copy(std::begin(fontWidthRock), std::end(fontWidthRock), std::begin(savedWidths));
    std::fill(std::begin(fontWidthRock), std::end(fontWidthRock), kGlyph);
    fontWidthRock[0] = kBlank;
  }
  void TearDown() override {
    std::copy(std::begin(savedWidths), std::end(savedWidths), std::begin(fontWidthRock));
    LoopTest::TearDown();
  }
  int savedWidths[kRockGlyphs];
};

// Walks through the message with a running offset. The pieces are 20 + 96 + 10 + 316 + 20 + 55 +
// 67 = 584 characters, and the last check shows that nothing follows them.
TEST_F(EndSequenceTest, ScrollerTextIsTheMessageBetweenItsBlanks) {
  const std::string& t = EndScrollerText();
  EXPECT_EQ(t.size(), 584u);
  size_t at = 0;
  auto expectBlanks = [&](size_t n) {
    EXPECT_EQ(t.substr(at, n), std::string(n, ' ')) << at;
    at += n;
  };
  auto expectText = [&](const std::string& s) {
    EXPECT_EQ(t.substr(at, s.size()), s) << at;
    at += s.size();
  };
  expectBlanks(20);
  expectText("CONGRATULATIONS!  YOU HAVE SUCCESSFULLY GUIDED DOBB THROUGH ALL OF THE LEVELS IN "
             "THIS ADVENTURE.");
  expectBlanks(10);
  expectText("HAVING NOW COLLECTED ALL THE RICHES THAT CAN BE FOUND AND DISPENSED WITH ALL OF THE "
             "NASTY CREATURES ENCOUNTERED, DOBB FINALLY MAKES IT BACK INTO THE OUTSIDE WORLD AFTER "
             "SPENDING SO LONG IN THE DARK UNDERGROUND.  HE NOW VENTURES HOME TO PONDER ON WHAT "
             "HE WILL DO WITH HIS NEW FOUND WEALTH AND ENJOY A NICE CUP OF TEA.");
  expectBlanks(20);
  expectText("PRESS SPACE OR A FIRE BUTTON FOR YOUR BIG POINTS BONUS!");
  expectBlanks(67);
  EXPECT_EQ(at, t.size());
}

TEST_F(EndSequenceTest, LettersAbutAndMoveAPixelATick) {
  TEndSequence::Init();
  TEndSequence& s = *TEndSequence::es;
  // 20 blanks of 20 pixels hold the first word back 400 ticks.
  for (int i = 0; i < 400; ++i) TEndSequence::Update();
  EXPECT_EQ(s.index, 20);
  // The 401st tick brings in the first letter, which stands one pixel inside the right edge at the
  // end of that same tick.
  TEndSequence::Update();
  ASSERT_FALSE(s.scroller.empty());
  EXPECT_EQ(s.scroller.back()->char_, "C");
  EXPECT_EQ(s.scroller.back()->x, scrWidth - 1);
  EXPECT_EQ(s.scroller.back()->y, scrHeight - 96);
  for (int i = 0; i < 2000; ++i) TEndSequence::Update();
  // Gone past the left edge: removed; the rest stand side by side.
  EXPECT_GE(s.scroller.front()->x, -s.scroller.front()->width);
  // Neighbours are compared in pairs, so a gap or an overlap of a single pixel fails. The check
  // after the loop wants the newest piece to reach to within one letter of the right edge.
  for (auto it = s.scroller.begin(); std::next(it) != s.scroller.end(); ++it)
    EXPECT_EQ((*std::next(it))->x, (*it)->x + (*it)->width);
  EXPECT_GT(s.scroller.back()->x + s.scroller.back()->width, scrWidth - kGlyph);

  // A new end sequence starts the message again with an empty scroller.
  TEndSequence::Init();
  // Init empties the existing object instead of making another, which is why the reference s may
  // still be read here.
  EXPECT_EQ(TEndSequence::es.get(), &s);
  EXPECT_TRUE(s.scroller.empty());
  EXPECT_EQ(s.index, 0);
  EXPECT_EQ(s.nextLetterDelay, 0);
}

TEST_F(EndSequenceTest, MessageRepeatsAndAGlyphWithoutAnAdvanceDoesNotStopIt) {
  // Every character but the blank without an advance: each still takes a
  // tick, so the message keeps coming round.
  std::fill(std::begin(fontWidthRock) + 1, std::end(fontWidthRock), 0);
  TEndSequence::Init();
  const std::string& t = EndScrollerText();
  const int blanks = int(std::count(t.begin(), t.end(), ' '));
  // Of the 584 characters 200 are blanks, so a pass takes 200 * 20 + 384 = 4384 ticks, the letters
  // costing one tick apiece.
  const int pass = blanks * kBlank + int(t.size()) - blanks;
  for (int i = 0; i < pass; ++i) TEndSequence::Update();
  EXPECT_EQ(TEndSequence::es->index, 0) << "one whole pass";
  for (int i = 0; i < 20 * kBlank + 3; ++i) TEndSequence::Update();
  EXPECT_EQ(TEndSequence::es->index, 23);
}

TEST_F(EndSequenceTest, GemRainIsDrawnFromTheSharedGeneratorInOrder) {
  SeedRand(4242);
  TFallingGem::Init();
  // Seeding again with the same number lets the loop repeat the draws that Init made. They must be
  // taken in the same order, x, y and colour for one gem after the other, or the values no longer
  // match.
  SeedRand(4242);
  ASSERT_TRUE(TFallingGem::gemList);
  ASSERT_EQ(TFallingGem::gemList->size(), 175u);
  int i = 0;
  for (const TFallingGem& g : *TFallingGem::gemList) {
    const int x = RandRange(0, scrWidth), y = RandRange(0, scrHeight), col = RandRange(0, 5);
    EXPECT_EQ(g.x, x);
    EXPECT_EQ(g.y, y);
    EXPECT_EQ(g.col, col);
    EXPECT_EQ(g.speed, i < 100 ? 1 : i < 150 ? 2 : 3) << i;
    ++i;
  }

  // A gem falling past the bottom comes back at the top with a new column
  // and colour, its speed kept.
  for (TFallingGem& g : *TFallingGem::gemList) g.y = 0;
  TFallingGem& last = TFallingGem::gemList->back();
  last.y = scrHeight + 30;
  SeedRand(7);
  TFallingGem::Update();
  SeedRand(7);
  // A returning gem draws a column and a colour but no height, as it comes back at the fixed
  // height -32.
  const int x = RandRange(0, scrWidth), col = RandRange(0, 5);
  EXPECT_EQ(last.y, -32);
  EXPECT_EQ(last.x, x);
  EXPECT_EQ(last.col, col);
  EXPECT_EQ(last.speed, 3);

  // Slow gems first, each speed at its own scale.
  rec.Clear();
  TFallingGem::Draw();
  EXPECT_EQ(rec.Only("scale "),
            (std::vector<std::string>{"scale 0.5,0.5", "scale 0.75,0.75", "scale 1,1",
                                      "scale 1,1"}));
  EXPECT_EQ(rec.Only("image imgGems").size(), 175u);
}

TEST_F(EndSequenceTest, TheThreeScreensFadeTheirParts) {
  TEndSequence::Init();
  struct Case {
    int screen;
    float textFade;
    std::string backdrop;  // alpha of the black fill
    std::string congratulations, table, frameColour;
  };
  // On the first screen backdrop and heading follow textFade; on the bonus screen the heading goes
  // out as 1 - textFade while the table comes in; on the final screen backdrop and table go out
  // together, 0.25 giving 0.75. A heading fully faded out is not drawn, whereas the table is still
  // drawn with alpha 0.
  const Case cases[] = {
      {SCR_END_SEQUENCE, 0.5f, "0.5", "0.5", "absent", "255,255,0"},
      {SCR_END_SEQUENCE, 1.0f, "1", "1", "absent", "255,255,0"},
      {SCR_COMPLETION_BONUS, 0.25f, "1", "0.75", "0.25", "255,200,200"},
      {SCR_COMPLETION_BONUS, 1.0f, "1", "absent", "1", "255,200,200"},
      {SCR_FINAL, 0.25f, "0.75", "absent", "0.75", "255,200,200"},
      {SCR_FINAL, 1.0f, "0", "absent", "0", "255,200,200"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.screen) + " at " + std::to_string(c.textFade));
    rec.Clear();
    gameScreen = c.screen;
    textFade = c.textFade;
    DrawEndSequenceBackground();
    EXPECT_EQ(rec.AlphaAt("rect 0,0,1024,768"), c.backdrop);
    EXPECT_EQ(rec.AlphaAt("text large 'CONGRATULATIONS'"), c.congratulations);
    EXPECT_EQ(rec.AlphaAt("text large 'COMPLETION BONUS'"), c.table);
    EXPECT_EQ(rec.ColourAt("border 0,0,1024,768 0 0"), c.frameColour);
    EXPECT_EQ(rec.AlphaAt("border 0,0,1024,768 0 0"), "1");
    EXPECT_TRUE(rec.Has("scale 2,2")) << "the sky spans the width";
    EXPECT_EQ(rec.Has("image imgTheEnd 0 512,384"), c.screen == SCR_FINAL);
  }
}

TEST_F(EndSequenceTest, BonusTableLines) {
  gameScreen = SCR_COMPLETION_BONUS;
  textFade = 1.0f;
  // The values fit the sum on the screen, 20 levels * 3 lives * 1,000 = 60,000. Labels start at x
  // 152 and numbers end at x 872, which is 152 from the right edge of 1024.
  tempVars[0] = 20;
  tempVars[1] = 3;
  tempVars[2] = 60000;
  player->score = 1234567;
  DrawEndSequenceBackground();
  EXPECT_EQ(rec.Only("text "),
            (std::vector<std::string>{
                "text large 'COMPLETION BONUS' 512,32 0,-1",
                "text large 'LEVELS PASSED:' 152,208 -1,-1", "text large '20' 872,208 1,-1",
                "text large 'LIVES LEFT:' 152,288 -1,-1", "text large '3' 872,288 1,-1",
                "text large 'X 1,000' 872,368 1,-1", "text large 'TOTAL: ' 152,496 -1,-1",
                "text large '60,000' 872,496 1,-1", "text large 'YOUR SCORE:' 152,672 -1,-1",
                "text large '1,234,567' 872,672 1,-1"}));
}

}  // namespace
}  // namespace looptest
