// Entering and leaving the editor: the front end's hook, the palette built
// once, the level remembered between visits, the forced exit without a set,
// and what the main loop does with requests to quit while the editor or a
// play-test runs.
#include <gtest/gtest.h>

#include <cmath>

#include "cave/game_level.h"
#include "cave/object_tables.h"
#include "core/game_state.h"
#include "editor/editor_fixture.h"
#include "editor/editor_shell.h"
#include "editor/editor_state.h"
#include "editor/set_menu.h"
#include "game/editor_services.h"
#include "game/front_end.h"
#include "game/game_flow.h"
#include "game/main_loop.h"
#include "media/media_loader.h"
#include "media/panels.h"
#include "platform/display.h"
#include "platform/draw.h"
#include "ui/dialogue.h"
#include "ui/dialogue_box.h"
#include "ui/menu.h"

namespace {

using namespace edsets;

// Clears both service pointers before the base teardown runs, so services installed by one test
// cannot be reached from the next.
class EditorShellTest : public EditorTest {
 protected:
  void TearDown() override {
    EditorServices::Set(nullptr);
    LoopServices::Set(nullptr);
    EditorTest::TearDown();
  }
  // Falls back to "(none)" when there is no dialogue or no EDIT entry, so a failing comparison
  // prints readable text instead of dereferencing null.
  std::string EditLabel() const {
    auto g = dialogue ? dialogue->Find("EDIT") : nullptr;
    return g ? g->label : "(none)";
  }
};

TEST_F(EditorShellTest, TheHookEntersAndTheExitLeavesForTheExtrasMenu) {
  Editor::InstallEditorServices();
  ASSERT_TRUE(EditorServices::Installed());
  auto set = MakeSet("Shell", 1);
  levelSet = set;
  // Stands for a running demo: entering must bring this down to 0 and leaving must bring it back
  // to 1.
  level->active = 1;
  EXPECT_EQ(EditorServices::Get().Active(), 0);
  EditorServices::Get().Main();
  EXPECT_EQ(EditorServices::Get().Active(), 1);
  EXPECT_EQ(gameState, 14);
  EXPECT_EQ(level->active, 0) << "the demo behind the menus stops";
  EXPECT_EQ(Editor::editorState, Editor::kSetMenu);
  EXPECT_EQ(Editor::menuActive, Editor::kLive);
  ASSERT_TRUE(dialogue);
  EXPECT_EQ(dialogue->width, 576);
  EXPECT_EQ(dialogue->height, 392);
  // Kept for the comparison after the second visit. The picture is 10 columns by 17 rows of
  // 16-pixel cells, hence 160 by 272.
  const auto palette = Editor::imgObjPanel;
  ASSERT_TRUE(palette);
  EXPECT_EQ(palette->Width(), 160);
  EXPECT_EQ(palette->Height(), 272);

  // HitKey leaves the key to be handled by the Tick after it, so the checks below describe the
  // state one tick later.
  HitKey(kEscape);
  Tick();
  EXPECT_EQ(Editor::editorActive, 0);
  EXPECT_EQ(gameState, 12);
  EXPECT_FALSE(dialogue);
  ASSERT_TRUE(menu);
  EXPECT_EQ(menu->menu, 2);
  EXPECT_EQ(Editor::lastSet, "Shell");
  EXPECT_EQ(level->active, 1) << "the demo plays again";
  EXPECT_EQ(showCursors, 1);

  EditorServices::Get().Main();
  EXPECT_EQ(Editor::imgObjPanel, palette) << "built once a run";
}

TEST_F(EditorShellTest, ThePaletteHoldsItsTableByColumnAndRow) {
  Enter(MakeSet("Palette", 0));
  // The first index is the column and the second the row, so [3][6] is the fourth column of the
  // seventh row. A cell that offers nothing holds -1, which keeps it apart from the eraser's code
  // 0.
  EXPECT_EQ(Editor::objectPanel[0][0], 0);     // the eraser
  EXPECT_EQ(Editor::objectPanel[1][0], 1);     // gem
  EXPECT_EQ(Editor::objectPanel[0][3], 104);   // the start
  EXPECT_EQ(Editor::objectPanel[3][6], 28);    // hidden blockade
  EXPECT_EQ(Editor::objectPanel[9][16], 97);
  EXPECT_EQ(Editor::objectPanel[4][0], -1);
  int cells = 0;
  for (auto& column : Editor::objectPanel)
    for (int code : column) cells += code >= 0 ? 1 : 0;
  // That is 42 + 48 + 10 = 100 cells in use.
  EXPECT_EQ(cells, 42 + 3 * 16 + 10);  // the eraser and items, three wall families, family 1
  // Each code a stored level may hold is offered once, and nothing else.
  for (int code = 0; code < kObjectCodes; ++code) {
    // Counting catches three mistakes at once: a missing level code gives 0, a doubled one gives
    // 2, and a code that no level may hold gives more than 0.
    int offered = 0;
    for (auto& column : Editor::objectPanel)
      for (int c : column) offered += c == code ? 1 : 0;
    EXPECT_EQ(offered, IsLevelCode(code) ? 1 : 0) << "code " << code;
  }
  // The selection starts on the gem at [1][0]; the two positions are in pixels, so column 1
  // becomes 1 * 16 = 16.
  EXPECT_EQ(Editor::currentObject, 1);
  EXPECT_EQ(Editor::currentObjPanX, 16);
  EXPECT_EQ(Editor::currentObjPanY, 0);
}

TEST_F(EditorShellTest, TheSelectedLevelSurvivesAVisitOnlyWithTheSameEditableSet) {
  auto set = MakeSet("Remember", 4);
  levelSet = set;
  CompleteAll();
  Enter(set);
  // The first click selects index 0, so three clicks reach index 2, which the label counts from
  // one as "Edit level 3".
  for (int i = 0; i < 3; ++i) Click("EDITR");
  HitKey(kEscape);
  Tick();
  ASSERT_EQ(Editor::editorActive, 0);
  Enter(set);
  EXPECT_EQ(EditLabel(), "Edit level 3");

  HitKey(kEscape);
  Tick();
  // The entry altered belongs to index 1 while the selection was index 2, so a change to a level
  // other than the selected one is enough to drop the selection.
  tester->setList->front()->played[1] = 1;  // level 2 changed since
  Enter(set);
  EXPECT_EQ(Editor::currentEditLevel, -1);
  EXPECT_EQ(EditLabel(), "Edit level");

  HitKey(kEscape);
  Tick();
  // The visit before left this at -1. A valid index is put in by hand so that the reset caused by
  // the other set's name can be seen.
  Editor::currentEditLevel = 2;
  tester->dev = 1;
  Enter(MakeSet("Other", 4));
  EXPECT_EQ(Editor::currentEditLevel, -1);
  EXPECT_EQ(Editor::lastSet, "Other");
}

TEST_F(EditorShellTest, WithoutASetEscapeOnTheQuestionLeaves) {
  Enter(nullptr);
  ASSERT_EQ(BoxId(), "FC");
  Decline();
  // Declining just records the wish to leave. The editor is still active here, and the next Tick
  // carries out the exit.
  EXPECT_EQ(Editor::forceCreate, Editor::kForceExit);
  EXPECT_EQ(Editor::editorActive, 1);
  Tick();
  EXPECT_EQ(Editor::editorActive, 0);
  EXPECT_EQ(gameState, 12);
  EXPECT_EQ(Editor::lastSet, "");
}

// The loop's view of the world for one frame.
bool closeRequested = false, terminated = false;

TEST_F(EditorShellTest, OnlyATerminationSignalEndsTheProgramDuringTheEditorOrAPlayTest) {
  Editor::InstallEditorServices();
  auto set = MakeSet("Quit", 1);
  levelSet = set;
  CompleteAll();
  Enter(set);
  // Static, as the compiler cannot see that the fixture's teardown uninstalls it.
  static struct QuitRequests : LoopServices {
    // The empty Tick, Render and PollEvents keep a frame from advancing the editor or the
    // play-test, which leaves the quit handling as the thing under test.
    void Tick() override {}
    void Render() override {}
    void PollEvents() override {}
    // Reads the flag at the time of the call, so the test can change the answer between frames
    // without installing the services again.
    bool WindowQuit() override { return closeRequested; }
    bool CommandQ() override { return false; }
    bool TerminationSignal() override { return terminated; }
    bool InBackground() override { return false; }
    bool DebugKeyHit() override { return false; }
  } loop;
  LoopServices::Set(&loop);
  // The editor pass has to come first: the play-test pass starts from the level-set menu that it
  // leaves open.
  for (const bool playTest : {false, true}) {
    SCOPED_TRACE(playTest ? "play-test" : "editor");
    if (playTest) {
      Click("EDITR");
      HitKey('T');
      Tick();
      ASSERT_EQ(gameState, GS_PLAY_TEST);
    }
    // The first pass ends with exitGame at 1, which would fail the first check of the second pass
    // if it were kept.
    exitGame = 0;
    closeRequested = true;
    terminated = false;
    MainLoopFrame();
    EXPECT_EQ(exitGame, 0) << "the close request is dropped";
    // Withdrawn before the second frame so that the exit can come from the termination signal
    // alone.
    closeRequested = false;
    terminated = true;
    MainLoopFrame();
    EXPECT_EQ(exitGame, 1) << "the exit sequence runs";
  }
  // exitGame outlives the test, so a pending exit must not be left for the tests that follow.
  exitGame = 0;
}

// The palette picture drawn on a real (offscreen) screen from a tile sheet
// whose every frame is one flat colour.
class PalettePictureTest : public ::testing::Test {
 protected:
  // Opened once for the whole suite; at 320 by 288 the screen is larger than the 160 by 272
  // picture.
  static void SetUpTestSuite() { ASSERT_TRUE(platform::OpenScreen(320, 288, 0, 0)); }
  static void TearDownTestSuite() { platform::CloseScreen(); }
  void SetUp() override { saved_ = imgTiles; }
  void TearDown() override {
    imgTiles = saved_;
    // Drops the picture made from the flat test sheet so that later tests do not meet it.
    Editor::imgObjPanel.reset();
  }
  // Gives a frame its number as red, seven times that modulo 256 as green, and a fixed blue. Frame
  // 100 gives 100, 700 & 255 = 188 and 200. Neighbouring frames differ by 1 in red but 7 in green,
  // so the tolerance of 3 used below still tells them apart.
  static uint32_t Colour(int frame) {
    return uint32_t(frame) << 16 | uint32_t(frame * 7 & 255) << 8 | 200u;
  }
  platform::ImageRef saved_;
};

TEST_F(PalettePictureTest, CellsShowTheirCodesWithTheBlockadeAndTheBoulderShadingDrawnRight) {
  // Frames run from 0 to 173; the last one is the shading laid over the boulder.
  imgTiles = platform::CreateImage(64, 64, 174);
  for (int f = 0; f < 174; ++f) {
    platform::Pixmap px = imgTiles->FramePixels(f);
    // Colour leaves the top byte zero. It is filled here and masked off again by cell, so the
    // comparisons see the three colour channels alone.
    for (uint32_t& p : px.pixels) p = 0xFF000000u | Colour(f);
    imgTiles->SetFramePixels(f, px);
  }
  imgTiles->MidHandle();
  Editor::BuildPalette();
  ASSERT_TRUE(Editor::imgObjPanel);
  const platform::Pixmap& pic = Editor::imgObjPanel->FramePixels(0);
  ASSERT_EQ(pic.width, 160);
  ASSERT_EQ(pic.height, 272);
  // Samples the middle of a cell, away from its edges: column 3, row 6 reads x = 56, y = 104.
  auto cell = [&](int col, int row) {
    return pic.pixels[size_t(row * 16 + 8) * 160 + size_t(col * 16 + 8)] & 0xFFFFFFu;
  };
  // Allows each channel to be off by 3, to absorb rounding from scaling and blending. The channels
  // become int before the subtraction because an unsigned difference would wrap.
  auto near = [](uint32_t a, uint32_t b) {
    for (int shift : {0, 8, 16})
      if (std::abs(int(a >> shift & 255) - int(b >> shift & 255)) > 3) return false;
    return true;
  };
  EXPECT_EQ(cell(0, 0), 0u) << "the eraser shows nothing";
  EXPECT_EQ(cell(4, 0), 0u) << "nor does an empty cell";
  EXPECT_TRUE(near(cell(1, 0), Colour(objImages[objGem])));
  EXPECT_TRUE(near(cell(0, 3), Colour(objImages[objHero])));
  EXPECT_TRUE(near(cell(3, 6), Colour(objImages[objBlockade]))) << "code 28 shows code 29";
  EXPECT_TRUE(near(cell(9, 16), Colour(objImages[97])));
  const uint32_t boulder = Colour(objImages[objBoulder]), shade = Colour(173);
  uint32_t mixed = 0;
  for (int shift : {0, 8, 16}) {
    // The shading covers the boulder at nine tenths. Red of frame 173 adds 0.9 * 173 = 155.7 to a
    // tenth of the boulder's red, while blue stays 200 because both frames share it.
    const float v = 0.9f * float(shade >> shift & 255) + 0.1f * float(boulder >> shift & 255);
    mixed |= uint32_t(std::lround(v)) << shift;
  }
  EXPECT_TRUE(near(cell(3, 0), mixed)) << std::hex << cell(3, 0) << " " << mixed;
  float sx = 0, sy = 0;
  platform::GetScale(sx, sy);
  // Shrinking 64-pixel tiles and blending the shading need other scale and alpha values; both must
  // be back at 1 or later drawing would inherit them.
  EXPECT_EQ(sx, 1.0f);
  EXPECT_EQ(platform::GetAlpha(), 1.0f);
}

}  // namespace
