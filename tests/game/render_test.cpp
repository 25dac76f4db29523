// Frame rendering: the order of the layers, state by state, with the
// colour and alpha in force at each; the notices of play; the debug overlay.
#include <string>
#include <vector>

#include "cave/game_level.h"
#include "cave/player.h"
#include "core/game_state.h"
#include "core/settings.h"
#include "frame_recorder.h"
#include "game/counters.h"
#include "game/front_end.h"
#include "game/main_loop.h"
#include "game/render.h"
#include "game/screen_machine.h"
#include "media/controls.h"
#include "media/input_reading.h"
#include "ui/controls_dialogue.h"
#include "ui/dialogue.h"
#include "ui/dialogue_box.h"
#include "ui/input_box.h"
#include "ui/menu.h"

namespace frametest {
namespace {

// Render reads its whole state from globals, so SetUp puts them into a neutral state and each test
// changes just what its case needs. The results are the painter's calls in order, compared as
// text.
class RenderTest : public FrameTest {
 protected:
  void SetUp() override {
    FrameTest::SetUp();
    gamePaused = lostFocus = showinfo = 0;
    // -1 stands for no previous screen, so no older picture is drawn fading out under the current
    // one.
    fromPreviousScr = -1;
    waitController = -1;
    autoSpeed = 1;
    // An inactive cave is left out of the frame unless the game is paused, so the tests that
    // expect the cave layer rely on this.
    level->active = 1;
    fullscreen = 0;
    currentController = 0;
    menu.reset();
    dialogue.reset();
    dialogueBox.reset();
    inputBox.reset();
  }
  void TearDown() override {
    // The menus and boxes are held by globals and would live on into the next test; they are let
    // go before the base fixture is taken down.
    menu.reset();
    dialogue.reset();
    dialogueBox.reset();
    inputBox.reset();
    FrameTest::TearDown();
  }
  // The frame reduced to its layers, covers, pictures, colours, alphas and
  // the present: what decides the order.
  std::vector<std::string> Frame(int loading = 0) {
    // Without this the calls of earlier frames would still be in the recording, and indexes into
    // it would point at the wrong frame.
    Clear();
    Render(loading);
    std::vector<std::string> out;
    for (const std::string& c : rec.calls) {
      // A search limited to position 0 tests for a prefix. Texts, plain borders and other images
      // fall out of the list, so tests that care about those look in rec directly after calling
      // this.
      if (c.rfind("layer", 0) == 0 || c.rfind("tile", 0) == 0 || c.rfind("color", 0) == 0 ||
          c.rfind("alpha", 0) == 0 || c.rfind("present", 0) == 0 || c.rfind("image theend", 0) == 0 ||
          c == "cls") {
        out.push_back(c);
      }
    }
    return out;
  }
  void Menus(int state) {
    mainMenus = 1;
    gameState = state;
  }
};

using Lines = std::vector<std::string>;

// With the title alone the cave is drawn in full white. In the menu and profile states the colour
// is set to 128,128,128 just for the cave and is white again before the border, so nothing above
// the cave is dimmed.
TEST_F(RenderTest, FrontEndLayersByState) {
  struct Case {
    const char* what;
    int state;
    bool withMenu, withDialogue, withBox, withInput;
    Lines frame;
  } cases[] = {
      {"title: the demo at full brightness", GS_TITLE, false, false, false, false,
       {"cls", "layer cave", "layer border", "layer mouse", "color 255,255,255", "present 1"}},
      {"main menu: the demo dimmed", GS_MAIN_MENU, true, false, false, false,
       {"cls", "color 128,128,128", "layer cave", "color 255,255,255", "layer border", "layer menu",
        "color 255,255,255", "layer mouse", "color 255,255,255", "present 1"}},
      {"profiles: dialogue, then a box over it", GS_PROFILES, false, true, true, false,
       {"cls", "color 128,128,128", "layer cave", "color 255,255,255", "layer border",
        "layer dialogue", "layer box", "layer mouse", "color 255,255,255", "present 1"}},
      {"profiles: an input box when no message box", GS_PROFILES, false, true, false, true,
       {"cls", "color 128,128,128", "layer cave", "color 255,255,255", "layer border",
        "layer dialogue", "layer input", "layer mouse", "color 255,255,255", "present 1"}},
      {"message box wins over the input box", GS_PROFILES, false, true, true, true,
       {"cls", "color 128,128,128", "layer cave", "color 255,255,255", "layer border",
        "layer dialogue", "layer box", "layer mouse", "color 255,255,255", "present 1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Menus(c.state);
    // Each row sets all four pointers, to a new object or to null, so nothing from the row before
    // can show up in its frame.
    menu = c.withMenu ? std::make_shared<TMenu>() : nullptr;
    dialogue = c.withDialogue ? std::make_shared<TDialogue>() : nullptr;
    dialogueBox = c.withBox ? std::make_shared<TDialogueBox>() : nullptr;
    inputBox = c.withInput ? std::make_shared<TInputBox>() : nullptr;
    gameTime = 1500;  // the title's prompt is off: no text in the frame
    EXPECT_EQ(Frame(), c.frame);
  }
}

TEST_F(RenderTest, EditorDrawsNoCaveNoFrameAndItsScreenUnderTheBox) {
  Menus(GS_EDITOR);
  // With the cave inactive the dimming colour is still set and put back, but no cave layer stands
  // between the two calls. The editor's background tile then gets a dimmed pair of its own.
  level->active = 0;
  dialogue = std::make_shared<TDialogue>();
  dialogueBox = std::make_shared<TDialogueBox>();
  const Lines expected = {"cls",          "color 128,128,128", "color 255,255,255",
                          "color 128,128,128", "tile backs 3 512,384",
                          "color 255,255,255", "layer dialogue", "layer editor",
                          "layer editor", "layer box", "layer mouse", "color 255,255,255",
                          "present 1"};
  EXPECT_EQ(Frame(), expected);
  // The editor's plain border is not a layer, so the reduced list leaves it out and it is looked
  // up in the full recording.
  EXPECT_TRUE(rec.Has("border 0,0,1024,768 0 0"));
}

// The first call sets the cover's alpha to the fade level, here 0.5. The old picture comes before
// the alpha returns to 1, so it fades out together with the cover.
TEST_F(RenderTest, CoverAndThePictureThatFadesWithIt) {
  struct Case {
    const char* what;
    int from;
    Lines cover;
  } cases[] = {
      {"plain cover", -1,
       {"alpha 0.5", "color 160,160,160", "tile backs 2 512,384", "color 255,255,255", "alpha 1"}},
      {"after game over", SCR_GAME_OVER,
       {"alpha 0.5", "color 160,160,160", "tile backs 2 512,384", "color 255,255,255",
        "layer death", "alpha 1"}},
      {"after the final picture", SCR_FINAL,
       {"alpha 0.5", "color 160,160,160", "tile backs 2 512,384", "color 255,255,255",
        "image theend 0 512,384", "layer position", "alpha 1"}},
      {"the end sequence leaves nothing", SCR_END_SEQUENCE,
       {"alpha 0.5", "color 160,160,160", "tile backs 2 512,384", "color 255,255,255", "alpha 1"}},
  };
  // The title does not dim the cave, so exactly two calls, the clear and the cave, come before the
  // cover. The slice below starts at index 2 for that reason.
  Menus(GS_TITLE);
  fadeLevel = 0.5f;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fromPreviousScr = c.from;
    Lines f = Frame();
    // Two calls before the cover and at least the border after it, so the slice and the index past
    // it stay inside the list.
    ASSERT_GE(f.size(), 3u + c.cover.size());
    EXPECT_EQ(Lines(f.begin() + 2, f.begin() + 2 + long(c.cover.size())), c.cover);
    EXPECT_EQ(f[2 + c.cover.size()], "layer border") << "the frame goes over the cover";
  }
  fadeLevel = 0.0f;
  fromPreviousScr = SCR_GAME_OVER;
  EXPECT_EQ(Frame(), (Lines{"cls", "layer cave", "layer border", "layer mouse",
                            "color 255,255,255", "present 1"}))
      << "once the cover has gone the picture is gone too";
}

// The text fade cross-fades two screens: the new one is drawn at the fade's value and the one
// before at 1 minus it, so 0.25 gives alpha 0.25 for the intro and 0.75 for the bonus or death
// picture. The map goes by the cover's fade instead.
TEST_F(RenderTest, GameLayersByScreen) {
  struct Case {
    const char* what;
    int screen, from;
    float text, fade;
    Lines after;  // the calls after the frame's border
  } cases[] = {
      {"play", SCR_NONE, -1, 0, 0, {"color 255,255,255", "present 1"}},
      {"get ready", SCR_GET_READY, -1, 0.25f, 0,
       {"alpha 0.25", "layer intro", "alpha 1", "color 255,255,255", "present 1"}},
      {"get ready over the bonus", SCR_GET_READY, SCR_LEVEL_BONUS, 0.25f, 0,
       {"alpha 0.25", "layer intro", "alpha 0.75", "layer bonus", "alpha 1", "color 255,255,255",
        "present 1"}},
      {"get ready over the death picture", SCR_GET_READY, SCR_LIFE_LOST, 0.25f, 0,
       {"alpha 0.25", "layer intro", "alpha 0.75", "layer death", "alpha 1", "color 255,255,255",
        "present 1"}},
      {"level bonus", SCR_LEVEL_BONUS, -1, 0.5f, 0,
       {"alpha 0.5", "layer bonus", "alpha 1", "color 255,255,255", "present 1"}},
      {"map", SCR_MAP, -1, 0, 0.5f,
       {"alpha 0.5", "layer map", "alpha 1", "layer mouse", "alpha 1", "color 255,255,255",
        "present 1"}},
      {"game over", SCR_GAME_OVER, -1, 0, 0,
       {"alpha 1", "layer death", "alpha 1", "color 255,255,255", "present 1"}},
      {"end sequence over the bonus", SCR_END_SEQUENCE, SCR_LEVEL_BONUS, 0.25f, 0,
       {"alpha 0.75", "layer bonus", "color 255,255,255", "layer endseq", "alpha 1",
        "color 255,255,255", "present 1"}},
      {"completion bonus", SCR_COMPLETION_BONUS, 4, 1, 0,
       {"layer endseq", "alpha 1", "color 255,255,255", "present 1"}},
      {"final", SCR_FINAL, 8, 1, 0, {"layer endseq", "alpha 1", "color 255,255,255", "present 1"}},
      {"life lost", SCR_LIFE_LOST, -1, 0, 0, {"alpha 1", "color 255,255,255", "present 1"}},
  };
  mainMenus = 0;
  gameState = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    gameScreen = c.screen;
    fromPreviousScr = c.from;
    textFade = c.text;
    // Drawn without a cover first, which is enough for the rows whose own layers do not depend on
    // the cover's fade.
    fadeLevel = 0;
    Lines f = Frame();
    // the cover is left out here: only the screens' own layers are looked at
    fadeLevel = c.fade;
    // The map needs the cover's fade for its own alpha, so its frame is drawn again with it. The
    // plain cover adds alpha, colour, tiles, colour and alpha, which are indexes 2 to 6; taking
    // them out lets the map share the checks below.
    if (c.fade > 0) {
      f = Frame();
      f.erase(f.begin() + 2, f.begin() + 7);  // the cover's five calls
    }
    ASSERT_GE(f.size(), 3u);
    EXPECT_EQ(f[0], "cls");
    EXPECT_EQ(f[1], "layer cave") << "a game's cave is never dimmed";
    int border = 2;
    while (border < int(f.size()) && f[border] != "layer border") ++border;
    // The border must have been found, as the comparison starts right after it.
    ASSERT_LT(border, int(f.size()));
    // First the counters, all hidden here, and the display (nothing while
    // it is off screen), then the screen.
    Lines expected = {"alpha 0.7", "color 255,64,64", "alpha 1", "color 255,255,255", "alpha 1",
                      "color 255,255,255"};
    expected.insert(expected.end(), c.after.begin(), c.after.end());
    EXPECT_EQ(Lines(f.begin() + border + 1, f.end()), expected);
  }
}

// Here no menu is up; the screen alone decides that the cave is dimmed. Only the first four calls
// are compared, since what follows does not bear on the dimming.
TEST_F(RenderTest, DemoStartDimsTheCaveAndLoadingFrameEndsWithTheNote) {
  mainMenus = 0;
  gameState = GS_EXTRAS;
  gameScreen = SCR_DEMO_START;
  Lines f = Frame();
  EXPECT_EQ(Lines(f.begin(), f.begin() + 4),
            (Lines{"cls", "color 128,128,128", "layer cave", "color 255,255,255"}));
  gameState = 0;
  gameScreen = SCR_LEVEL_BONUS;
  textFade = 1;
  // With the loading argument set, the note is drawn over the finished screen, third from the end
  // of the list, and the frame is still presented.
  f = Frame(1);
  ASSERT_GE(f.size(), 2u);
  EXPECT_EQ(f[f.size() - 3], "layer loading");
  EXPECT_EQ(f.back(), "present 1");
}

TEST_F(RenderTest, PausedCaveIsDrawnAndThePlayerPauseSaysSo) {
  mainMenus = 0;
  // This is how a pause leaves the cave: inactive, but with gamePaused set, which keeps it in the
  // picture.
  level->active = 0;
  gamePaused = 1;
  Frame();
  EXPECT_TRUE(rec.Has("layer cave"));
  EXPECT_TRUE(rec.Has("text large 'PAUSED' 512,384 0,0"));
  EXPECT_TRUE(rec.Has("text main 'Press Q to quit, or Space/mouse button to resume' 512,664 0,0"));
  // The painter records colour as a call of its own, so the call just before the text shows the
  // colour it is drawn in.
  const int paused = rec.Find("text large 'PAUSED' 512,384 0,0");
  EXPECT_EQ(rec.calls[paused - 1], "color 255,255,0");

  lostFocus = 1;
  Frame();
  EXPECT_TRUE(rec.Has("layer cave"));
  EXPECT_TRUE(rec.Only("text").empty()) << "a pause by focus loss shows nothing";

  gamePaused = 0;
  lostFocus = 0;
  Frame();
  EXPECT_FALSE(rec.Has("layer cave")) << "an inactive cave that is not paused is not drawn";
}

// The whole list of texts is compared, so a row also fails when a notice too many appears. The
// times fit one second on and one second off: 999 shows the notice, 1000 does not, and 4500 lies
// in the fifth second, where it is on again.
TEST_F(RenderTest, AutoPlayAndDemoNotices) {
  struct Case {
    const char* what;
    int state, time, paused;
    float fade;
    std::vector<std::string> texts;
  } cases[] = {
      {"on", 0, 999, 0, 0, {"text main 'Auto-play active' 512,640 0,0", "text main 'x3' 512,664 0,0"}},
      {"blinks off", 0, 1000, 0, 0, {}},
      {"on again", 0, 4500, 0, 0,
       {"text main 'Auto-play active' 512,640 0,0", "text main 'x3' 512,664 0,0"}},
      {"not while the cover fades", 0, 999, 0, 0.2f, {}},
      {"paused: no speed", 0, 999, 1, 0,
       {"text main 'Auto-play active' 512,640 0,0", "text large 'PAUSED' 512,384 0,0",
        "text main 'Press Q to quit, or Space/mouse button to resume' 512,664 0,0"}},
      {"watched demo, counters hidden", 1, 10, 0, 0,
       {"text main 'Demo mode - Click mouse for menu' 512,744 0,0"}},
  };
  mainMenus = 0;
  // Auto-play stays on for all rows, also the demo's, where the demo notice has to appear in place
  // of the auto-play one.
  player->auto_ = 1;
  autoSpeed = 3;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    gameState = c.state;
    gameTime = c.time;
    gamePaused = c.paused;
    fadeLevel = c.fade;
    Frame();
    std::vector<std::string> texts = rec.Only("text");
    EXPECT_EQ(texts, c.texts);
  }
  // Above the exit-switch counter while it is shown.
  gameState = 1;
  gamePaused = 0;
  fadeLevel = 0;
  gameTime = 0;
  // The counter is moved up by 80 from the bottom edge, and the notice has to move by as much,
  // from 744 to 664.
  TCounters::counters[5]->y = kH - 80;
  Frame();
  EXPECT_TRUE(rec.Has("text main 'Demo mode - Click mouse for menu' 512,664 0,0"));
}

// The alpha is the rise divided by 200 and stops at 1: 100 gives 0.5, and 250 is drawn like 200.
// No game-over screen is needed, as the dying flag alone brings the layer.
TEST_F(RenderTest, DeathPictureRisesInOverTwoHundredTicks) {
  mainMenus = 0;
  player->dying = 1;
  struct Case {
    int rise;
    const char* alpha;
  } cases[] = {{0, "alpha 0"}, {100, "alpha 0.5"}, {200, "alpha 1"}, {250, "alpha 1"}};
  for (const Case& c : cases) {
    player->rise = c.rise;
    Frame();
    const int death = rec.Find("layer death");
    // The neighbours on both sides are read next, so the layer must be found, and not as the first
    // call.
    ASSERT_GT(death, 0) << c.rise;
    EXPECT_EQ(rec.calls[death - 1], c.alpha) << c.rise;
    // The alpha has to go back to 1 after the picture, or whatever is drawn next would be
    // see-through as well.
    EXPECT_EQ(rec.calls[death + 1], "alpha 1") << c.rise;
  }
}

// All three conditions have to hold; the last three rows each take away one of them. The direction
// picks both the image, 166 plus the direction, so 5 gives 171 and 2 gives 168, and the colour.
TEST_F(RenderTest, PlayPointerOnlyForTheMouseInFullScreenWithTheGamesPointer) {
  mainMenus = 0;
  mx = 300;
  my = 200;
  struct Case {
    int controller, full, custom, dir;
    std::vector<std::string> drawn;
  } cases[] = {
      {1, 1, 1, 5, {"color 255,0,0", "alpha 0.7", "image tiles 171 300,200", "alpha 1"}},
      {1, 1, 1, 2, {"color 255,200,0", "alpha 0.7", "image tiles 168 300,200", "alpha 1"}},
      {1, 0, 1, 2, {}},
      {1, 1, 0, 2, {}},
      {0, 1, 1, 2, {}},
  };
  for (const Case& c : cases) {
    currentController = c.controller;
    fullscreen = c.full;
    customCursors = c.custom;
    mDir = c.dir;
    Frame();
    const int at = rec.Find("image tiles " + std::to_string(166 + c.dir) + " 300,200");
    // A negative index means that the call was not recorded, which is what the rows without a
    // pointer expect.
    if (c.drawn.empty()) {
      EXPECT_LT(at, 0) << c.controller << c.full << c.custom;
      continue;
    }
    // The comparison starts two calls earlier, at the colour, and ends with the alpha put back to
    // 1.
    ASSERT_GE(at, 2);
    EXPECT_EQ(std::vector<std::string>(rec.calls.begin() + at - 2, rec.calls.begin() + at + 2),
              c.drawn);
  }
  fullscreen = 0;
}

// Each of the eleven lines is drawn twice, which makes 22 calls: first all of them in black, one
// pixel right and down, then all in white on top. The white copy of line i is therefore at index
// 11 + i.
TEST_F(RenderTest, DebugOverlayHasElevenShadowedLines) {
  mainMenus = 1;
  gameState = GS_TITLE;
  showinfo = 1;
  infoX = 0;
  infoY = 0;
  Frame();
  const std::vector<std::string> lines = rec.Only("debug");
  ASSERT_EQ(lines.size(), 22u);
  const int first = rec.Find(rec.Only("debug")[0]);
  EXPECT_EQ(rec.calls[first - 1], "color 0,0,0");
  EXPECT_EQ(lines[0], "debug 'v1.00 (Build 2012.2.25)' 1,1");
  EXPECT_EQ(lines[11], "debug 'v1.00 (Build 2012.2.25)' 0,0");
  const char* prefixes[] = {"v1.00", "FPS: ", "Mem: ", "Cyc: ", "Log: ", "Ren: ",
                            "Tot: ", "Aud: ", "Idx: ", "Cnt: ", "LIx: "};
  // Distances from infoY, which is 0 here, so they are also the y positions. The gaps are uneven,
  // the widest being between 110 and 155.
  const int offsets[] = {0, 20, 35, 50, 65, 80, 95, 110, 155, 170, 185};
  for (int i = 0; i < 11; ++i) {
    const std::string& white = lines[11 + i];
    EXPECT_EQ(white.rfind(std::string("debug '") + prefixes[i], 0), 0u) << white;
    // The closing quote is part of what is searched for, so the match is made on the position and
    // not on digits inside the text.
    EXPECT_NE(white.find("' 0," + std::to_string(offsets[i])), std::string::npos) << white;
  }
  const int whiteAt = rec.Find(lines[11]);
  EXPECT_EQ(rec.calls[whiteAt - 1], "color 255,255,255");
  showinfo = 0;
}

}  // namespace
}  // namespace frametest
