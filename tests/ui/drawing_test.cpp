// What the dialogues and menus draw, call by call, for the layouts whose
// pieces, positions and colours are fixed; and one dialogue drawn on an
// offscreen screen from plain white sheets.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/settings.h"
#include "media/input_reading.h"
#include "media/media_loader.h"
#include "platform/display.h"
#include "platform/draw.h"
#include "platform/image.h"
#include "ui/dialogue.h"
#include "ui/gui_painter.h"
#include "ui/menu.h"
#include "ui/menu_tables.h"
#include "ui/ui_fixture.h"

namespace {

using Calls = std::vector<std::string>;

// Splits the recorded calls of one Draw into backgrounds and faces, so that a test can compare one
// layer exactly. Both helpers need a dialogue from Blank, since they look for its MARK label.
class DrawingTest : public uitest::UiTest {
 protected:
  // A dialogue at the screen's corner without a backing panel, so that the
  // gadgets' positions are screen positions; the pointer far away. Its one
  // label "MARK" parts the backgrounds from the faces.
  std::shared_ptr<TDialogue> Blank() {
    // The pointer is moved before anything is drawn, so no gadget near the top left is in its
    // hover colour. Clearing the recorder last leaves only the calls of the test.
    Hover(1000, 760);
    auto d = TDialogue::Create(1024, 768, 0);
    d->AddLabel("MARK", 0, 0, -1, -1);
    rec.Clear();
    return d;
  }
  size_t Mark() const { return rec.IndexOf("text main 'MARK' 0,0 -1,-1"); }
  // The calls between the backdrop and the labels: the gadgets' backgrounds.
  Calls Backgrounds() const {
    // The two calls before the label set the text colour and alpha and belong to no gadget, so
    // they are cut off. If the label was not drawn, the subtraction gives a meaningless end, which
    // is why the next line tests for npos before using it.
    const size_t start = rec.IndexOf("alpha 0.8") + 1, end = Mark() - 2;
    if (Mark() == std::string::npos || end < start) return {};
    return Calls(rec.calls.begin() + long(start), rec.calls.begin() + long(end));
  }
  // The calls after the labels and before the final text colour: the faces.
  Calls Faces() const {
    if (Mark() == std::string::npos) return {};
    // The three calls dropped at the end close the drawing and belong to no face; the last of them
    // is "scale 1,1".
    return Calls(rec.calls.begin() + long(Mark()) + 1, rec.calls.end() - 3);
  }
};

TEST_F(DrawingTest, ButtonPiecesByWidth) {
  struct Case {
    int width;
    Calls back;
  };
  // The end pieces are 24 wide and a middle piece is stretched between them: (96 - 48) / 24 = 2.
  // At 48 the ends meet and no middle is needed. At 37 the right end starts at 113 and would cover
  // the left one, so a viewport cuts it to the last 13 pixels. Up to 24 a single piece is used.
  const Case cases[] = {
      {96,
       {"color 100,100,150", "alpha 1", "image buttons 3 100,200", "image buttons 1 172,200",
        "scale 2,1", "image buttons 5 124,200", "scale 1,1"}},
      {37,
       {"color 100,100,150", "alpha 1", "image buttons 3 100,200", "viewport 124,200,13,24",
        "image buttons 1 113,200", "viewport 0,0,1024,768"}},
      {48, {"color 100,100,150", "alpha 1", "image buttons 3 100,200", "image buttons 1 124,200"}},
      {24, {"color 100,100,150", "alpha 1", "image buttons 6 100,200"}},
      {20, {"color 100,100,150", "alpha 1", "image buttons 6 100,200"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.width);
    auto d = Blank();
    d->AddGadget("OK", Button, 100, 200, c.width, 24, 0, "OK", 0, {});
    d->Draw();
    EXPECT_EQ(Backgrounds(), c.back);
    EXPECT_EQ(Faces(), Calls{"text main 'OK' " + std::to_string(100 + c.width / 2) + ",212 0,0"});
  }
}

TEST_F(DrawingTest, ArrowCaptionsAndCheckBoxes) {
  auto d = Blank();
  // An arrow is centred in its button: (64 - 24) / 2 = 20 and (40 - 24) / 2 = 8 put the second at
  // 220,208. "|X" is no arrow code and is drawn as ordinary text. A check box shows its tick for
  // any value but 0, here 5.
  d->AddGadget("UP", Button, 100, 200, 24, 24, 0, "|U", 0, {});
  d->AddGadget("RT", Button, 200, 200, 64, 40, 0, "|R", 0, {});
  d->AddGadget("NO", Button, 300, 200, 64, 24, 0, "|X", 0, {});
  d->AddGadget("C0", CheckBox, 400, 200, 24, 24, 0, "", 0, {});
  d->AddGadget("C1", CheckBox, 500, 200, 24, 24, 5, "", 0, {});
  d->Draw();
  EXPECT_EQ(Faces(), (Calls{"image buttons 8 100,200", "image buttons 9 220,208",
                            "text main '|X' 332,212 0,0", "image buttons 7 500,200"}));
}

// A slider 384 wide with maxValue 100 at value 50.
TEST_F(DrawingTest, SliderPiecesTrackAndThumb) {
  auto d = Blank();
  d->AddGadget("HUD", HSlider, 100, 200, 384, 24, 50, "", 100, {});
  d->Draw();
  EXPECT_EQ(Backgrounds(),
            (Calls{"color 100,100,150", "alpha 1", "image buttons 3 100,200", "color 100,100,150",
                   "alpha 1", "image buttons 1 460,200", "color 100,100,150", "alpha 1",
                   "scale 14,1", "image buttons 5 124,200", "scale 1,1"}));
  // The thumb is 24 wide and centred on its value: half of the 312 track is 156, so its centre is
  // 136 + 156 = 292 and its left edge 280.
  EXPECT_EQ(Faces(), (Calls{"image buttons 11 100,200", "image buttons 9 460,200",
                            "rect 136,211,312,2", "image buttons 12 280,200"}));
  // The track lights under the pointer, a selector's middle never does.
  Hover(300, 210);
  rec.Clear();
  d->AddGadget("SEL", Selector, 100, 300, 384, 24, 0, "Text", 0, {});
  d->Draw();
  EXPECT_EQ(rec.ColourAt("scale 14,1"), "50,200,100");
  Hover(300, 310);
  rec.Clear();
  d->Draw();
  // The colour set after the right piece is the one for the middle, and it stays plain although
  // the pointer is on it.
  EXPECT_EQ(rec.From("image buttons 1 460,300", 3),
            (Calls{"image buttons 1 460,300", "color 100,100,150", "alpha 1"}));
}

// A list 240 x 224 with three entries: its frame, nine rows in the clipped
// area (three with text), and its bar.
TEST_F(DrawingTest, ListWithThreeEntries) {
  auto d = Blank();
  d->AddGadget("LST", ListBox, 100, 200, 240, 224, 0, "", 0, {"a", "b", "c"});
  d->Draw();
  // The frame is 240 - 32 = 208 wide, which leaves the bar its own column at x 316. Its rows are
  // drawn inside a viewport so that nothing spills over the frame.
  Calls want = {"color 100,100,150", "alpha 1", "border 100,200,208,224 2 0",
                "viewport 116,216,176,192"};
  // Eight rows fill the 192 pixels, and the ninth starts at 408, just past the clipped area. Rows
  // without an entry still get their stripe and text colour, but no text. The stripe is the plain
  // colour with a shade of -4.
  for (int r = 0; r < 9; ++r) {
    const std::string y = std::to_string(216 + 24 * r);
    want.push_back("color 96,96,146");
    want.push_back("alpha 1");
    want.push_back("rect 116," + y + ",176,24");
    want.push_back("color 255,255,255");
    want.push_back("alpha 1");
    if (r < 3)
      want.push_back("text main '" + std::string(1, char('a' + r)) + "' 204," + y + " 0,-1");
  }
  for (const char* c :
       {"viewport 0,0,1024,768", "color 100,100,150", "alpha 1", "image buttons 0 316,200",
        "color 100,100,150", "alpha 1", "image buttons 2 316,400", "color 100,100,150", "alpha 1",
        "scale 1,7.33333", "image buttons 4 316,224", "scale 1,1"})
    want.push_back(c);
  EXPECT_EQ(Backgrounds(), want);
  // The track starts at 236, and the thumb sits half its height above that, at 224.
  EXPECT_EQ(Faces(), (Calls{"image buttons 8 316,200", "image buttons 10 316,400",
                            "rect 327,236,2,152", "image buttons 12 316,224"}));
}

TEST_F(DrawingTest, EmptyListAndThumbOfAScrolledList) {
  auto d = Blank();
  d->AddGadget("LST", ListBox, 100, 200, 240, 224, 0, "", 0, {});
  d->Draw();
  // An empty list draws a different border, ending in 1 and not 0, and skips the rows altogether.
  EXPECT_TRUE(rec.Has("border 100,200,208,224 2 1"));
  EXPECT_FALSE(rec.Has("viewport 116,216,176,192"));
  EXPECT_TRUE(rec.Has("image buttons 12 316,224"));

  d->Update("LST", 0, "", std::vector<std::string>(20, "x"));  // maxValue 12
  // The thumb follows listStart out of maxValue: 6 / 12 of the 152 track is 76, so its centre is
  // 236 + 76 = 312 and its top 300.
  d->gadgetList[0]->listStart = 6;
  rec.Clear();
  d->Draw();
  EXPECT_TRUE(rec.Has("image buttons 12 316,300")) << "halfway down the track";
}

TEST_F(DrawingTest, ListRowColours) {
  auto d = Blank();
  d->AddGadget("LST", ListBox, 100, 200, 240, 224, 0, "", 0, {"a", "b", "c"});
  d->gadgetList[0]->value = 1;
  // Row 0 covers y 216 to 239 and row 1 the next 24. Selection wins over hover, and an inactive
  // dialogue overrides both, so even the selected row loses its colour.
  struct Case {
    int active, px, py;
    const char* row0;
    const char* row1;
  } cases[] = {
      {1, 150, 220, "46,196,96", "255,180,0"},   // row 0 hovered, row 1 selected
      {1, 150, 245, "96,96,146", "255,180,0"},   // the selected row shows no hover
      {0, 150, 220, "50,50,75", "50,50,75"},     // inactive: nothing lit
  };
  for (const Case& c : cases) {
    d->active = c.active;
    Hover(c.px, c.py);
    rec.Clear();
    d->Draw();
    EXPECT_EQ(rec.ColourAt("rect 116,216,"), c.row0) << c.py;
    EXPECT_EQ(rec.ColourAt("rect 116,240,"), c.row1) << c.py;
  }
}

TEST_F(DrawingTest, InactiveDialogueColours) {
  auto d = TDialogue::Create(400, 300, 1);  // at (312, 234)
  d->AddGadget("OK", Button, 100, 100, 96, 24, 0, "Done", 0, {});
  d->AddLabel("Caption", 24, 24, -1, -1);
  d->active = 0;
  // The pointer is placed on the button so that the inactive colour has a hover to suppress. Once
  // the dialogue is active again, the same pointer lights the button.
  Hover(d->x + 110, d->y + 110);
  rec.Clear();
  d->Draw();
  // The inactive backdrop is half of the active 255,128,128, rounded down for the red part.
  EXPECT_EQ(rec.From("color", 3), (Calls{"color 127,64,64", "alpha 0.8", "border 312,234,400,300 1 1"}));
  EXPECT_EQ(rec.ColourAt("image buttons 3"), "50,50,75");
  EXPECT_EQ(rec.ColourAt("text main 'Caption'"), "64,64,64");
  EXPECT_EQ(rec.ColourAt("text main 'Done'"), "64,64,64");
  EXPECT_EQ(rec.calls.back(), "scale 1,1");
  d->active = 1;
  rec.Clear();
  d->Draw();
  EXPECT_EQ(rec.calls.front(), "color 255,128,128");
  EXPECT_EQ(rec.ColourAt("image buttons 3"), "50,200,100");
  EXPECT_EQ(rec.ColourAt("text main 'Done'"), "255,255,255");
}

// Backgrounds first, then the labels, then the faces: an area covers a
// label beneath it, and the text colour is back after it.
TEST_F(DrawingTest, LayerOrder) {
  auto d = Blank();
  d->AddLabel("Under", 50, 50, -1, -1);
  d->AddGadget("AR", Area, 40, 40, 100, 40, 0, "", 0, {});
  d->AddGadget("B", Button, 200, 40, 48, 24, 0, "B", 0, {});
  d->Draw();
  const size_t back = rec.IndexOf("image buttons 3 200,40");
  const size_t label = rec.IndexOf("text main 'Under' 50,50 -1,-1");
  const size_t area = rec.IndexOf("rect 40,40,100,40");
  const size_t face = rec.IndexOf("text main 'B' 224,52 0,0");
  // A missing call gives npos, the largest index, which would count as later than the label below.
  // The call is therefore required first.
  ASSERT_NE(area, std::string::npos);
  EXPECT_LT(back, label);
  EXPECT_LT(label, area);
  EXPECT_LT(area, face);
  EXPECT_EQ(rec.ColourAt("rect 40,40,100,40"), "0,0,0");
  // The area is painted black, so the white of the text has to be set again before the caption.
  EXPECT_EQ(rec.ColourAt("text main 'B'"), "255,255,255");
}

// ---- Menus ----

class MenuTest : public uitest::UiTest {};

TEST_F(MenuTest, TablesFromTheBuiltInData) {
  const int items[kMenus] = {5, 4, 5, 4};
  for (int m = 0; m < kMenus; ++m) EXPECT_EQ(menuItems[m], items[m]) << m;
  EXPECT_EQ(menuTxt[MENU_MAIN][1], "Display High Scores");
  EXPECT_EQ(menuHelp[MENU_MAIN][4], "Quit Brimvale and return to the desktop");
  EXPECT_EQ(menuTxt[MENU_EXTRAS][2], "Watch Demo");
  EXPECT_EQ(menuHelp[MENU_EXTRAS][2], "See how it's done!");
  EXPECT_EQ(menuTxt[MENU_PREFERENCES][3], "Back to Main Menu");
  // This menu has four items, so the slot after the last one is an empty text.
  EXPECT_EQ(menuTxt[MENU_START][4], "");
  EXPECT_EQ(menuWidth[MENU_MAIN], 190);  // "Display High Scores"
}

TEST_F(MenuTest, WidthsAreMadeEven) {
  // With the other widths at 0, a text measures only its "D", so the widest entry has exactly the
  // width under test. The width table starts at the space, code 32, hence the offset.
  for (int& w : fontWidthSmall) w = 0;
  for (int widest : {151, 150}) {
    fontWidthSmall['D' - 32] = widest;  // only "Display ..." and "... Desktop" hold a "D"
    BuildMenuTables();
    // An odd width grows by one: 151 becomes 152, and the menu adds 32 to that.
    const int even = widest + widest % 2;
    EXPECT_EQ(menuWidth[MENU_MAIN], even);
    EXPECT_EQ(TMenu::Create(MENU_MAIN, 8, 8, -1, -1)->width, even + 32);
  }
}

TEST_F(MenuTest, Geometry) {
  auto m = TMenu::Create(MENU_MAIN, 8, 8, -1, -1);
  // The button height is the 24 of the text plus the padding twice, 24 + 16 = 40, and the gap
  // makes the spacing 48. Five buttons without a gap after the last give 5 * 48 - 8 = 232. A
  // position of -1 means centred.
  EXPECT_EQ(m->buttonHeight, 40);
  EXPECT_EQ(m->spacing, 48);
  EXPECT_EQ(m->width, 222);
  EXPECT_EQ(m->height, 232);
  EXPECT_EQ(m->x, (1024 - 222) / 2);
  EXPECT_EQ(m->y, (768 - 232) / 2);
  auto placed = TMenu::Create(MENU_START, 4, 2, 10, 20);
  // Here the padding is 4 and the gap 2, so four buttons take 4 * 34 - 2 = 134.
  EXPECT_EQ(placed->height, 4 * (2 + 24 + 8) - 2);
  EXPECT_EQ(placed->x, 10);
  EXPECT_EQ(placed->y, 20);
  EXPECT_GT(in.flushes, 0) << "creating a menu forgets pending input";
}

TEST_F(MenuTest, HoverAndHelpLine) {
  auto m = TMenu::Create(MENU_MAIN, 8, 8, -1, -1);  // x 401, y 268
  struct Case {
    int px, py;
    int lit;  // the button drawn in the hover colour, -1 none
  } cases[] = {
      {401, 268, 0}, {622, 268, 0}, {623, 268, -1}, {500, 307, 0}, {500, 308, -1},  // the gap
      {500, 316, 1}, {500, 499, 4}, {400, 300, -1},
  };
  for (const Case& c : cases) {
    Hover(c.px, c.py);
    rec.Clear();
    m->Draw(1);
    for (int i = 0; i < 5; ++i) {
      const std::string border = "border 401," + std::to_string(268 + 48 * i) + ",222,40 2 1";
      EXPECT_EQ(rec.ColourAt(border), i == c.lit ? "50,200,100" : "100,100,150")
          << c.px << "," << c.py << " button " << i;
    }
    const bool help =
        rec.Has(c.lit >= 0 ? "text main '" + menuHelp[0][c.lit] + "' 16,728 -1,-1" : "-");
    EXPECT_EQ(help, c.lit >= 0) << c.px << "," << c.py;
    // Three calls draw the panel, six each button and two the help line, so an extra or lost call
    // shows up even where no text is compared.
    EXPECT_EQ(rec.calls.size(), size_t(3 + 5 * 6 + (c.lit >= 0 ? 2 : 0)));
  }
  // The last case lit no button, so these calls show the plain colours. The panel reaches 16
  // beyond the buttons on each side: 401 - 16 = 385 and 222 + 32 = 254.
  EXPECT_EQ(rec.From("color", 6), (Calls{"color 255,128,128", "alpha 0.8",
                                         "border 385,252,254,264 1 1", "color 100,100,150",
                                         "alpha 1", "border 401,268,222,40 2 1"}));
  EXPECT_TRUE(rec.Has("text main 'Start Game' 512,288 0,0"));
  rec.Clear();
  m->Draw(0);
  EXPECT_FALSE(rec.Has("border 385,252,254,264 1 1"));
}

TEST_F(MenuTest, CheckAnswersTheLeftButtonOnly) {
  auto m = TMenu::Create(MENU_MAIN, 8, 8, -1, -1);
  // Items count from 1, which leaves 0 for "nothing chosen", as in the gap at y 310 or with both
  // mouse buttons down.
  struct Case {
    int px, py, buttons, item;
  } cases[] = {
      {500, 270, 1, 1}, {500, 460, 1, 5}, {500, 310, 1, 0}, {500, 270, 2, 0}, {500, 270, 3, 0},
      {500, 270, 0, 0}, {100, 270, 1, 0},
  };
  for (const Case& c : cases) {
    Press(c.px, c.py, c.buttons);
    EXPECT_EQ(m->Check(), c.item) << c.py << " mb " << c.buttons;
    if (c.item != 0) {
      EXPECT_TRUE(in.mouseHeld.empty()) << "waited for the release";
    }
  }
}

// ---- On the screen ----

platform::ImageRef WhiteSheet(int size, int frames) {
  // Plain white images take on the drawing colour unchanged, so a pixel read back shows the colour
  // that was set.
  platform::ImageRef img = platform::CreateImage(size, size, frames);
  for (int f = 0; f < frames; ++f) {
    // The pixels are changed in a copy, which has to be written back to the frame.
    platform::Pixmap px = img->FramePixels(f);
    for (uint32_t& p : px.pixels) p = 0xFFFFFFFFu;
    img->SetFramePixels(f, px);
  }
  return img;
}

// The mask drops the alpha part and leaves red, green and blue as 0xRRGGBB.
uint32_t Pixel(int x, int y) { return platform::ReadScreenPixels(x, y, 1, 1)[0] & 0xFFFFFFu; }

TEST_F(DrawingTest, OnTheScreenThePiecesTakeTheZoneColours) {
  // Without a painter set, the dialogue draws to the screen opened below and not into the
  // recorder, so the results are read as pixels.
  SetGuiPainter(nullptr);
  ASSERT_TRUE(platform::OpenScreen(1024, 768, 0, 0));
  // The sheets are globals shared with other tests and are put back at the end. They are replaced
  // only after the screen opened, so a failure there leaves them alone.
  const platform::ImageRef savedButtons = imgGUIButtons, savedBorders = imgBorders;
  // Thirteen frames cover the button pieces 0 to 12, the thumb being the highest.
  imgGUIButtons = WhiteSheet(24, 13);
  imgBorders = WhiteSheet(16, 36);
  platform::SetColor(255, 255, 255);
  platform::SetAlpha(1.0f);
  platform::Cls();

  auto d = TDialogue::Create(400, 200, 1);  // at (312, 284)
  d->AddGadget("A", Button, 24, 24, 96, 24, 0, "", 0, {});
  d->AddGadget("B", Button, 24, 64, 96, 24, 0, "", 0, {});
  d->AddGadget("C", CheckBox, 200, 24, 24, 24, 1, "", 0, {});
  Hover(312 + 30, 284 + 30);
  d->Draw();
  // 0x32C864 is 50,200,100, the hover colour, and 0x646496 below is the plain 100,100,150.
  EXPECT_EQ(Pixel(312 + 72, 284 + 36), 0x32C864u) << "hovered button";
  EXPECT_EQ(Pixel(312 + 72, 284 + 76), 0x646496u) << "plain button";
  EXPECT_EQ(Pixel(312 + 212, 284 + 36), 0xFFFFFFu) << "the tick over the box";
  const uint32_t panel = Pixel(312 + 300, 284 + 150);
  // The backdrop is 255,128,128 at alpha 0.8 over black, so red is 204 and green about 102. The
  // margin of 2 allows for rounding in the blending.
  EXPECT_NEAR(int(panel >> 16), 204, 2) << std::hex << panel;
  EXPECT_NEAR(int(panel >> 8 & 255), 102, 2) << std::hex << panel;
  EXPECT_EQ(Pixel(100, 100), 0u) << "nothing outside the dialogue";

  imgGUIButtons = savedButtons;
  imgBorders = savedBorders;
  platform::CloseScreen();
}

}  // namespace
