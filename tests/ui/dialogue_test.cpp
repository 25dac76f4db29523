// The dialogue model: the zones of each gadget kind, updates by id, the
// colour rule and the hit test, with lists that scroll, pick and empty.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/settings.h"
#include "media/input_reading.h"
#include "ui/dialogue.h"
#include "ui/ui_fixture.h"

namespace {

using uitest::UiTest;

// A plain copy of a zone, so that expected zones can be written as literals. The kind is the
// zone's own and can differ from its gadget's: the bar of a list box has kind 3, not 6.
struct ZoneRect {
  std::string id;
  int x, y, w, h, kind;
};

// The order of zoneList is kept, so comparing two results also checks the order in which zones
// were added.
std::vector<ZoneRect> Zones(const TDialogue& d) {
  std::vector<ZoneRect> out;
  for (const auto& z : d.zoneList) out.push_back({z->id, z->x, z->y, z->width, z->height, z->gType});
  return out;
}

bool operator==(const ZoneRect& a, const ZoneRect& b) {
  return a.id == b.id && a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h && a.kind == b.kind;
}

// gtest finds this function by the argument's type and uses it to print a readable zone when a
// comparison fails.
void PrintTo(const ZoneRect& z, std::ostream* os) {
  *os << z.id << " (" << z.x << "," << z.y << "," << z.w << "," << z.h << ") kind " << z.kind;
}

class DialogueTest : public UiTest {};

TEST_F(DialogueTest, CreateCentresTheDialogue) {
  // The position is half of what the screen leaves over, rounded toward zero: (1024 - 513) / 2 =
  // 255. A dialogue larger than the screen gets a negative position, such as (1024 - 1100) / 2 =
  // -38.
  struct Case {
    int w, h, x, y;
  } cases[] = {{512, 272, 256, 248}, {513, 273, 255, 247}, {1100, 800, -38, -16}};
  for (const Case& c : cases) {
    auto d = TDialogue::Create(c.w, c.h, 1);
    EXPECT_EQ(d->x, c.x) << c.w;
    EXPECT_EQ(d->y, c.y) << c.h;
    EXPECT_EQ(d->active, 1);
    EXPECT_EQ(d->showBack, 1);
  }
}

// A dialogue at (256, 248): each kind added at (216, 24) with its size gets
// these zones, in this order.
TEST_F(DialogueTest, ZonesPerGadgetKind) {
  struct Case {
    int kind, w, h;
    std::vector<ZoneRect> zones;
  };
  const int X = 472, Y = 272;
  // Arrow zones are 24 square, and a track keeps 36 clear at both ends: 384 - 72 = 312 for the
  // slider and 224 - 72 = 152 for the list's bar. The list's rows are inset by 16 and leave room
  // for the bar, so 240 - 64 = 176 wide. Kinds 0 and 8 still add a gadget but no zones.
  const Case cases[] = {
      {Button, 96, 24, {{"G", X, Y, 96, 24, 1}}},
      {CheckBox, 24, 24, {{"G", X, Y, 24, 24, 2}}},
      {Selector, 272, 24, {{"GL", X, Y, 24, 24, 5}, {"GR", 720, Y, 24, 24, 5}}},
      {HSlider, 384, 24,
       {{"GL", X, Y, 24, 24, 4}, {"GR", X + 360, Y, 24, 24, 4}, {"GS", X + 36, Y, 312, 24, 4}}},
      {VScrollBar, 24, 200,
       {{"GT", X, Y, 24, 24, 3}, {"GB", X, Y + 176, 24, 24, 3}, {"GS", X, Y + 36, 24, 128, 3}}},
      {ListBox, 240, 224,
       {{"GL", X + 16, Y + 16, 176, 192, 6},
        {"GT", X + 216, Y, 24, 24, 6},
        {"GB", X + 216, Y + 200, 24, 24, 6},
        {"GS", X + 216, Y + 36, 24, 152, 3}}},
      {Area, 100, 50, {{"G", X, Y, 100, 50, 7}}},
      {0, 10, 10, {}},
      {8, 10, 10, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("kind " + std::to_string(c.kind));
    auto d = TDialogue::Create(512, 272, 1);
    d->AddGadget("G", c.kind, 216, 24, c.w, c.h, 3, "cap", 7, {"a", "b"});
    ASSERT_EQ(d->gadgetList.size(), 1u);
    EXPECT_EQ(Zones(*d), c.zones);
    for (const auto& z : d->zoneList) EXPECT_EQ(z->gadget, d->gadgetList[0]);
    const TGadget& g = *d->gadgetList[0];
    EXPECT_EQ(g.x, X);
    EXPECT_EQ(g.y, Y);
    EXPECT_EQ(g.label, "cap");
    // A list box ignores the value 3 and maximum 7 it is given: nothing is selected, and the
    // maximum comes from the entries. Other kinds keep both numbers and drop the list.
    if (c.kind == ListBox) {
      EXPECT_EQ(g.value, -1);
      EXPECT_EQ(g.maxValue, 0);
      EXPECT_EQ(g.list.size(), 2u);
    } else {
      EXPECT_EQ(g.value, 3);
      EXPECT_EQ(g.maxValue, 7);
      EXPECT_TRUE(g.list.empty());
    }
  }
}

TEST_F(DialogueTest, ListMaximumFirstEntry) {
  // The maximum is the entry count less the rows that fit, (height - 32) / 24, and not below 0.
  // For 20 entries, 240 fits 8 rows and gives 12, while 248 fits 9 and gives 11. At height 20 no
  // row fits, so all 3 entries remain.
  struct Case {
    int entries, height, maxValue;
  } cases[] = {{5, 224, 0},   {8, 224, 0}, {9, 224, 1}, {20, 240, 12},
               {20, 248, 11}, {0, 248, 0}, {3, 20, 3}};
  for (const Case& c : cases) {
    auto d = TDialogue::Create(400, 300, 1);
    d->AddGadget("LST", ListBox, 0, 0, 240, c.height, 5, "", 9,
                 std::vector<std::string>(size_t(c.entries), "x"));
    EXPECT_EQ(d->gadgetList[0]->maxValue, c.maxValue) << c.entries << " in " << c.height;
    EXPECT_EQ(d->gadgetList[0]->listStart, 0);
  }
}

TEST_F(DialogueTest, PositionsStayWhenTheDialogueMoves) {
  auto d = TDialogue::Create(512, 272, 1);
  d->AddLabel("Hi", 24, 30, -1, -1);
  // Labels and gadgets store screen positions computed when they are added. The label keeps 256 +
  // 24 = 280, while the button added after the move gets 0 + 10.
  d->x = 0;
  d->y = 0;
  d->AddGadget("B", Button, 10, 10, 96, 24, 0, "B", 0, {});
  EXPECT_EQ(d->labelList[0]->x, 280);
  EXPECT_EQ(d->labelList[0]->y, 278);
  EXPECT_EQ(d->gadgetList[0]->x, 10);
}

TEST_F(DialogueTest, UpdateCases) {
  struct Case {
    const char* name;
    int value;
    std::string label;
    std::vector<std::string> list;
    int wantValue, wantMax, wantStart;
    std::vector<std::string> wantList;
    std::string wantLabel;
  };
  const std::vector<std::string> three = {"a", "b", "c"};
  const std::vector<std::string> twenty(20, "e");
  // An empty label or an empty list means "leave as it is", so a list can only be emptied with a
  // first entry "*", which also discards what follows it. Its maximum is then -1, whereas a short
  // list has 0.
  const Case cases[] = {
      {"value only", 7, "", {}, 7, 11, 4, twenty, "old"},
      {"value and label", 2, "new", {}, 2, 11, 4, twenty, "new"},
      {"new list ignores the value", 7, "", three, -1, 0, 0, three, "old"},
      {"star empties", 7, "", {"*", "x"}, -1, -1, 0, {}, "old"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto d = TDialogue::Create(400, 300, 1);
    d->AddGadget("LST", ListBox, 0, 0, 240, 248, 0, "old", 0, twenty);
    TGadget& g = *d->gadgetList[0];
    // Selection and scroll position are moved off their starting values so that a reset can be
    // told from no change.
    g.value = 3;
    g.listStart = 4;
    d->Update("LST", c.value, c.label, c.list);
    EXPECT_EQ(g.value, c.wantValue);
    EXPECT_EQ(g.maxValue, c.wantMax);
    EXPECT_EQ(g.listStart, c.wantStart);
    EXPECT_EQ(g.list, c.wantList);
    EXPECT_EQ(g.label, c.wantLabel);
  }
}

TEST_F(DialogueTest, UpdateFindsTheFirstGadgetWithTheExactId) {
  auto d = TDialogue::Create(400, 300, 1);
  d->AddGadget("OK", CheckBox, 0, 0, 24, 24, 0, "", 0, {});
  d->AddGadget("OK", CheckBox, 30, 0, 24, 24, 0, "", 0, {});
  // Neither the lower-case id nor the unknown one may change anything or fail.
  d->Update("ok", 1, "", {});
  d->Update("NONE", 1, "", {});
  EXPECT_EQ(d->gadgetList[0]->value, 0);
  d->Update("OK", 1, "", {});
  EXPECT_EQ(d->gadgetList[0]->value, 1);
  EXPECT_EQ(d->gadgetList[1]->value, 0);
}

// A list given its entries as they are: a first entry "*" is an entry.
TEST_F(DialogueTest, SetListTakesEveryEntryLiterally) {
  auto d = TDialogue::Create(400, 300, 1);
  d->AddGadget("LST", ListBox, 0, 0, 240, 224, 0, "", 0, {"a"});
  d->gadgetList[0]->value = 0;
  d->SetList("LST", {"*", "Bob"});
  EXPECT_EQ(d->gadgetList[0]->list, (std::vector<std::string>{"*", "Bob"}));
  EXPECT_EQ(d->gadgetList[0]->value, -1);
  // Here an empty list does empty the gadget, unlike in Update, where it leaves the entries alone.
  d->SetList("LST", {});
  EXPECT_TRUE(d->gadgetList[0]->list.empty());
  EXPECT_EQ(d->gadgetList[0]->maxValue, -1);
}

TEST_F(DialogueTest, ColourRule) {
  // The shade is added to each colour part, so -4 turns 50,200,100 into 46,196,96. An inactive
  // gadget gets half the plain colour, 50,50,75, whatever the pointer or shade.
  struct Case {
    int px, py, active, shade;
    std::string colour;
  } cases[] = {
      {100, 100, 1, 0, "50,200,100"},   // the top-left corner is inside
      {149, 119, 1, 0, "50,200,100"},
      {150, 110, 1, 0, "100,100,150"},  // the right edge is outside
      {120, 120, 1, 0, "100,100,150"},  // so is the bottom edge
      {120, 110, 1, -4, "46,196,96"},
      {0, 0, 1, -4, "96,96,146"},
      {120, 110, 0, -4, "50,50,75"},    // inactive: no hover, no shade
  };
  for (const Case& c : cases) {
    rec.Clear();
    Hover(c.px, c.py);
    TDialogue::Color(100, 100, 50, 20, c.active, c.shade);
    EXPECT_EQ(rec.calls, (std::vector<std::string>{"color " + c.colour, "alpha 1"}))
        << c.px << "," << c.py << " active " << c.active;
  }
}

// A button at (100, 100) of 50 x 20 and, touching it, another beside it.
TEST_F(DialogueTest, CheckHitEdgesAndButtons) {
  // A dialogue of the full screen size starts at (0, 0), so gadget positions can be read as screen
  // positions.
  auto d = TDialogue::Create(1024, 768, 1);
  d->AddGadget("A", Button, 100, 100, 50, 20, 0, "A", 0, {});
  d->AddGadget("B", Button, 150, 100, 50, 20, 0, "B", 0, {});
  // The hit test counts the right edge in, unlike the colour rule, so x 150 belongs to both
  // buttons and the first one added answers. Either mouse button alone counts as a press.
  struct Case {
    int px, py, buttons;
    const char* answer;
  } cases[] = {
      {100, 100, 1, "A"}, {150, 110, 1, "A"},  // the right edge is in: the first zone wins
      {151, 110, 1, "B"}, {120, 119, 1, "A"}, {120, 120, 1, ""},  // the bottom edge is out
      {99, 110, 1, ""},   {120, 110, 2, "A"}, {120, 110, 3, ""},  // both buttons: no hit
      {120, 110, 0, ""},
  };
  for (const Case& c : cases) {
    Press(c.px, c.py, c.buttons);
    EXPECT_EQ(d->Check(), c.answer) << c.px << "," << c.py << " mb " << mb;
  }
  d->active = 0;
  Press(120, 110, 1);
  EXPECT_EQ(d->Check(), "");
}

TEST_F(DialogueTest, SliderPositions) {
  auto d = TDialogue::Create(1024, 768, 1);
  d->AddGadget("S", HSlider, 100, 100, 112, 24, 0, "", 10, {});  // track 136..176
  // The position is measured within the zone that was hit. On the track, (146 - 136) / 40 = 0.25,
  // and 0.25 of 10 rounds up to 3. On the left arrow, (112 - 100) / 24 = 0.5 gives 5.
  struct Case {
    int px;
    const char* answer;
    float rel;
    int actual;
  } cases[] = {
      {136, "SS", 0.0f, 0}, {176, "SS", 1.0f, 10}, {146, "SS", 0.25f, 3},
      {112, "SL", 0.5f, 5}, {212, "SR", 1.0f, 10},
  };
  for (const Case& c : cases) {
    Press(c.px, 110);
    EXPECT_EQ(d->Check(), c.answer) << c.px;
    EXPECT_FLOAT_EQ(guiSliderRel, c.rel) << c.px;
    EXPECT_EQ(guiSliderActual, c.actual) << c.px;
  }
}

class ListCheckTest : public UiTest {
 protected:
  // "LST" at screen (100, 100), 240 x 224: rows from y 116, the bar at x 316.
  void Make(int entries) {
    // At this height 8 rows fit, (224 - 32) / 24, so 20 entries scroll and 3 do not.
    d_ = TDialogue::Create(1024, 768, 1);
    std::vector<std::string> list;
    for (int i = 0; i < entries; ++i) {
      std::string entry = "e";
      entry += std::to_string(i);
      list.push_back(entry);
    }
    d_->AddGadget("LST", ListBox, 100, 100, 240, 224, 0, "", 0, list);
    // This plain pointer is valid only while d_ holds the gadget, so it is taken again whenever
    // the list is made.
    g_ = d_->gadgetList[0].get();
  }
  std::string At(int x, int y) {
    Press(x, y);
    return d_->Check();
  }
  std::shared_ptr<TDialogue> d_;
  TGadget* g_ = nullptr;
};

TEST_F(ListCheckTest, PicksAnswerTheEntryInTheWholeList) {
  Make(20);  // maxValue 12
  // The answer adds the scroll position to the row: y 140 is row (140 - 116) / 24 = 1, so entry 6.
  // The last row, at y 307, is row 7 and gives 12.
  g_->listStart = 5;
  EXPECT_EQ(At(150, 116), "LSTL*5");
  EXPECT_EQ(g_->value, 5);
  EXPECT_EQ(mb, 0) << "a pick waits for the release";
  EXPECT_EQ(At(150, 139), "LSTL*5");
  EXPECT_EQ(At(150, 140), "LSTL*6");
  EXPECT_EQ(At(150, 307), "LSTL*12");
}

TEST_F(ListCheckTest, ScrollPartsStayWithinTheList) {
  Make(20);
  // The steps build on one another. A press on the bar at y 287 is 151 / 152 of the way down;
  // times the maximum 12 this is 11.9, rounded to 12.
  struct Step {
    int x, y;
    const char* answer;
    int start;
  } steps[] = {
      {320, 110, "LSTT", 0},   // already at the top
      {320, 310, "LSTB", 1},
      {320, 136, "LSTS", 0},   // the bar's top
      {320, 287, "LSTS", 12},  // near its bottom: the last first entry
      {320, 310, "LSTB", 12},  // already at the end
      {320, 110, "LSTT", 11},
  };
  for (const Step& s : steps) {
    EXPECT_EQ(At(s.x, s.y), s.answer) << s.y;
    EXPECT_EQ(g_->listStart, s.start) << s.y;
  }
}

TEST_F(ListCheckTest, ShortListsPickOnlyTheirEntries) {
  Make(3);
  // Row 3 lies within the list's zone but has no entry behind it, so the press counts as no hit at
  // all.
  EXPECT_EQ(At(150, 116 + 24 * 3), "") << "below the last entry";
  EXPECT_FALSE(in.mouseHeld.empty()) << "an empty row does not wait for the release";
  EXPECT_EQ(At(320, 310), "LSTB");
  EXPECT_EQ(At(320, 287), "LSTS");
  // The arrow and the bar still answer, but with a maximum of 0 there is nowhere to scroll.
  EXPECT_EQ(g_->listStart, 0);
  EXPECT_EQ(At(150, 140), "LSTL*1");
}

// Once emptied, every part of the list keeps it at the top and no row
// answers, wherever the bar was pressed.
TEST_F(ListCheckTest, AnEmptiedListNeverAnswersAPick) {
  Make(20);
  g_->listStart = 7;
  d_->Update("LST", 0, "", {"*"});
  ASSERT_EQ(g_->maxValue, -1);
  // With a maximum of -1, a press low on the bar would work out to a negative first entry, so the
  // result has to be held at 0. The rows are tried after each press because a wrong start would
  // show up there.
  for (int barY : {136, 200, 250, 287}) {
    EXPECT_EQ(At(320, barY), "LSTS");
    EXPECT_EQ(g_->listStart, 0) << barY;
    for (int rowY : {116, 140, 300}) EXPECT_EQ(At(150, rowY), "") << barY << " " << rowY;
  }
  EXPECT_EQ(At(320, 310), "LSTB");
  EXPECT_EQ(At(320, 110), "LSTT");
  EXPECT_EQ(g_->listStart, 0);
  EXPECT_EQ(g_->value, -1);
}

TEST_F(ListCheckTest, SplittingAPick) {
  std::string zone;
  int entry = -1;
  EXPECT_TRUE(SplitListPick("LSTL*12", zone, entry));
  EXPECT_EQ(zone, "LSTL");
  EXPECT_EQ(entry, 12);
  // These lack the star, lack the number, have a negative number or have text after it. The zone
  // is checked as well, because a failed split must leave it unchanged.
  for (const char* bad : {"LSTL", "LSTL*", "LSTL*-1", "LSTL*1x"}) {
    zone = "keep";
    EXPECT_FALSE(SplitListPick(bad, zone, entry)) << bad;
    EXPECT_EQ(zone, "keep");
  }
}

}  // namespace
