// Every text the screens set in a room of fixed size fits it at 1024 x 768,
// measured with the shipped glyph sheets through the game's own width
// functions: the dialogues as their builders make them, filled with the
// longest values a player meets there, and the texts the screens draw at
// fixed places. A text keeps 8 pixels clear of the next control, and a
// caption 4 pixels inside the edges of its own gadget.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/number_readers.h"
#include "core/settings.h"
#include "editor/edit_screen.h"
#include "editor/editor_shell.h"
#include "editor/editor_state.h"
#include "editor/level_settings.h"
#include "editor/painting.h"
#include "editor/set_details.h"
#include "editor/set_menu.h"
#include "levels/level_set.h"
#include "levels/profile.h"
#include "media/controls.h"
#include "media/display_modes.h"
#include "media/fonts.h"
#include "media/keymap.h"
#include "media/media_loader.h"
#include "media/painter.h"
#include "platform/image.h"
#include "support/fake_input.h"
#include "ui/audio_dialogue.h"
#include "ui/controls_dialogue.h"
#include "ui/dialogue.h"
#include "ui/display_dialogue.h"
#include "ui/level_select.h"
#include "ui/load_set_dialogue.h"
#include "ui/menu_tables.h"
#include "ui/profile_dialogue.h"

namespace {

constexpr int kW = 1024, kH = 768;
constexpr int kGap = 8;     // clear room between a text and the next control
constexpr int kInset = 4;   // a caption's room to its gadget's edges
constexpr int kFrame = 16;  // a panel's border, and the frame round the screen
// A text centred on the screen, inside the frame and clear of it.
constexpr int kAcross = kW - 2 * (kFrame + kGap);

// The longest values a player meets: fifteen-letter names (the most the
// profile box takes) in either case, and the most the set boxes take.
const char* const kNames[] = {"Alexander Smith", "MARGARET WILSON", "MATTHEW MORGANS"};
const char kLongName[] = "MARGARET WILSON";
const char kSetFile[] = "MARGARET WILSON DEEP CAVES II";  // 29 of the file-name characters
const char kSetTitle[] = "Alexander Smith's Deep Caves!";
const char kCreator[] = "MARGARET WILSON & ALEX SMITHS";

int Width(int font, const std::string& text) {
  switch (font) {
    case kFontRock:
      return GetRockFontWidth(text);
    case kFontLarge:
      return GetLargeFontWidth(text);
    default:
      return GetMainFontWidth(text);
  }
}

const char* FontName(int font) {
  return font == kFontRock ? "rock" : font == kFontLarge ? "large" : "main";
}

// The shipped glyph sheets, measured as the loader measures them.
void LoadShippedFonts() {
  const std::string gfx = std::string(BV_DATA_DIR) + "Gfx/";
  struct Sheet {
    const char* file;
    int cell, glyphs, blank;
    int* widths;
  } sheets[] = {{"fontMain.png", 24, kSmallGlyphs, 8, fontWidthSmall},
                {"fontRock.png", 32, kRockGlyphs, 10, fontWidthLarge},
                {"fontLargeRock.png", 64, kRockGlyphs, 20, fontWidthRock}};
  for (const Sheet& s : sheets) {
    platform::ImageRef image = platform::LoadAnimImage(gfx + s.file, s.cell, s.cell, 0, s.glyphs);
    ASSERT_TRUE(image) << s.file;
    MeasureGlyphWidths(*image, s.widths, s.glyphs, s.blank);
  }
}

// A text's horizontal extent on the screen for a left edge, centre or right
// edge at x.
struct Span {
  int left, right;
};
Span SpanOf(int font, const std::string& text, int x, int align) {
  const int w = Width(font, text);
  const int left = align < 0 ? x : align == 0 ? x - w / 2 : x - w;
  return {left, left + w};
}

// The rows of a text and a gadget overlap.
bool SameRow(int top, int height, const TGadget& g) {
  return top < g.y + g.height && g.y < top + height;
}

bool ArrowCaption(const std::string& label) { return label.size() == 2 && label[0] == '|'; }

// Every text of an open dialogue in its room: labels inside the panel and
// clear of the gadgets beside them, captions inside their buttons, selector
// texts between their arrows, list entries inside their rows.
void ExpectDialogueFits(const TDialogue& d) {
  const int inner = d.showBack != 0 ? kFrame : 0;
  const int left = d.x + inner, right = d.x + d.width - inner;
  for (const auto& label : d.labelList) {
    SCOPED_TRACE("label '" + label->text + "'");
    const Span s = SpanOf(kFontMain, label->text, label->x, label->cx);
    const int top = label->cy < 0 ? label->y : label->cy == 0 ? label->y - 12 : label->y - 24;
    EXPECT_GE(s.left, left);
    EXPECT_LE(s.right, right);
    for (const auto& g : d.gadgetList) {
      if (!SameRow(top, 24, *g)) continue;
      if (g->x >= s.left) {
        EXPECT_LE(s.right + kGap, g->x) << "runs into gadget " << g->id;
      } else {
        EXPECT_LE(g->x + g->width + kGap, s.left) << "starts on gadget " << g->id;
      }
    }
  }
  for (const auto& g : d.gadgetList) {
    SCOPED_TRACE("gadget " + g->id + " '" + g->label + "'");
    if (g->gType == Button && !ArrowCaption(g->label)) {
      EXPECT_LE(Width(kFontMain, g->label) + 2 * kInset, g->width);
    } else if (g->gType == Selector) {
      EXPECT_LE(Width(kFontMain, g->label) + 2 * kInset, g->width - 48);
    } else if (g->gType == ListBox) {
      for (const std::string& entry : g->list)
        EXPECT_LE(Width(kFontMain, entry), g->width - 64) << "entry '" << entry << "'";
    }
  }
}

std::shared_ptr<TLevelSet> SetOfLevels(int count) {
  auto set = std::make_shared<TLevelSet>();
  set->filename = kSetFile;
  set->title = kSetTitle;
  set->creator = kCreator;
  set->numLevels = count;
  set->saved = 1;
  for (int i = 0; i < count; ++i) {
    auto level = std::make_shared<TLevel>();
    level->version = 1000 + i;
    level->timeLimit = 1800;
    level->difficulty = 99;
    level->doorDelay = level->monsterDelay = Editor::kMaxByteSetting;
    level->gloopSpeed = 100;
    set->levels.push_back(level);
  }
  return set;
}

// The key names of every shipped keyboard layout, by layout.
using KeyNames = std::vector<std::pair<int, std::string>>;
std::vector<std::pair<std::string, KeyNames>> ShippedKeyNames() {
  std::vector<std::pair<std::string, KeyNames>> layouts;
  const std::filesystem::path folder = std::string(BV_DATA_DIR) + "Key Maps/Mac";
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (entry.path().extension() != ".keymap") continue;
    std::ifstream in(entry.path());
    KeyNames names;
    std::string code, name;
    while (std::getline(in, code) && std::getline(in, name)) {
      if (!name.empty() && name.back() == '\r') name.pop_back();
      if (!name.empty()) names.emplace_back(ParseInt(code), name);
    }
    layouts.emplace_back(entry.path().stem().string(), names);
  }
  return layouts;
}

class TextFitTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::copy(std::begin(fontWidthSmall), std::end(fontWidthSmall), small_);
    std::copy(std::begin(fontWidthLarge), std::end(fontWidthLarge), rock_);
    std::copy(std::begin(fontWidthRock), std::end(fontWidthRock), large_);
    LoadShippedFonts();
    scrWidth = kW;
    scrHeight = kH;
    SetInputSource(&in_);
    InitControls();
    InitInputNames();
    BuildMenuTables();
  }
  void TearDown() override {
    dialogue.reset();
    editDialogue.reset();
    Editor::editLevel.reset();
    levelSet.reset();
    profile.reset();
    TProfile::profileList.reset();
    TProfile::count = 0;
    TLevelSet::dirList.clear();
    TKeymap::map.reset();
    SetInputSource(nullptr);
    std::copy(std::begin(small_), std::end(small_), fontWidthSmall);
    std::copy(std::begin(rock_), std::end(rock_), fontWidthLarge);
    std::copy(std::begin(large_), std::end(large_), fontWidthRock);
  }

  // A current profile of that name, with every level of the set played
  // when the set is given.
  void UseProfile(const std::string& name, const std::shared_ptr<TLevelSet>& played) {
    profile = std::make_shared<TProfile>();
    profile->name = name;
    if (played) {
      auto record = std::make_shared<TProfileSet>();
      record->name = played->filename;
      for (int i = 0; i < played->numLevels; ++i)
        record->played[size_t(i)] = played->levels[size_t(i)]->version;
      profile->setList.emplace();
      profile->setList->push_back(record);
    }
  }

  bvtest::FakeInput in_;
  int small_[kSmallGlyphs], rock_[kRockGlyphs], large_[kRockGlyphs];
};

TEST_F(TextFitTest, EveryDialogueAt1024x768) {
  const auto levels = SetOfLevels(kSetMaxLevels);
  struct Screen {
    std::string name;
    std::function<void()> open;  // leaves the dialogue to check in `dialogue`
  };
  std::vector<Screen> screens = {
      {"Display settings",
       [] {
         gfxModes = {{3840, 2160, 32, 240}};
         gfxCntModes = 1;
         gfxCurMode = 0;
         CreateDisplayDialogue();
       }},
      {"Audio settings", [] { CreateAudioDialogue(); }},
      {"Load level set",
       [] {
         TLevelSet::dirList = {"Levels by MARGARET WILSON", kSetFile};
         CreateLoadSetDialogue();
       }},
      {"Level selection, every level playable",
       [this, levels] {
         levelSet = levels;
         UseProfile(kLongName, levels);
         CreateLevelSelectDialogue();
       }},
      {"Level selection, one level playable",
       [this, levels] {
         levelSet = levels;
         UseProfile(kLongName, nullptr);
         CreateLevelSelectDialogue();
       }},
      {"Profiles",
       [] {
         TProfile::profileList.emplace();
         for (const char* name : kNames) {
           auto p = std::make_shared<TProfile>();
           p->name = name;
           TProfile::profileList->push_back(p);
         }
         TProfile::count = int(std::size(kNames));
         CreateProfileDialogue();
       }},
      {"Editor: level set menu",
       [levels] {
         levelSet = levels;
         Editor::currentEditLevel = kSetMaxLevels - 1;
         Editor::InitEditorMenu();
       }},
      {"Editor: create a level set",
       [this] {
         UseProfile(kLongName, nullptr);
         Editor::CreateCreateSetDialogue();
         // The values typed into the fields, as long as the boxes take.
         dialogue->Update("FIL", 0, kSetFile, {});
         dialogue->Update("TIT", 0, kSetTitle, {});
         dialogue->Update("CRE", 0, kCreator, {});
       }},
      {"Editor: set details, editable",
       [levels] {
         levelSet = levels;
         Editor::editLevels = levels->numLevels;
         Editor::CreateSetDetailsDialogue();
       }},
      {"Editor: set details, shown only",
       [levels] {
         levelSet = levels;
         Editor::editLevels = 0;
         Editor::CreateSetDetailsDialogue();
       }},
      {"Editor: edit screen", [] { Editor::InitEditorWindow(); }},
      {"Editor: level settings",
       [levels] {
         Editor::editLevel = std::make_shared<TLevel>(*levels->levels.back());
         Editor::CreateDetailsDialogue();
         dialogue = editDialogue;
       }},
  };
  // The controls for every choice their selectors show.
  for (int device = 0; device < kDevices; ++device)
    for (int autoplay = 0; autoplay < 3; ++autoplay)
      screens.push_back(
          {"Controls, device " + std::to_string(device) + ", auto-play " + std::to_string(autoplay),
           [device, autoplay] {
             joypadsConnected = 1;
             currentController = device;
             autoPlay = autoplay;
             TKeymap::map = std::make_shared<TKeymap>();
             TKeymap::count = 2;
             TKeymap::list[0] = "United Kingdom";
             TKeymap::list[1] = "USA";
             CreateControlsDialogue();
           }});
  // The bindings, each keyboard row on the widest key name of a layout.
  const auto layouts = ShippedKeyNames();
  ASSERT_FALSE(layouts.empty());
  for (const auto& [layout, names] : layouts) {
    screens.push_back({"Control bindings, " + layout, [names] {
                         joypadsConnected = 1;
                         TKeymap::map = std::make_shared<TKeymap>();
                         for (const auto& [code, name] : names)
                           if (code >= 0 && code < TKeymap::kKeyNames)
                             TKeymap::map->names[size_t(code)] = name;
                         const auto widest =
                             std::max_element(names.begin(), names.end(), [](auto& a, auto& b) {
                               return GetMainFontWidth(a.second) < GetMainFontWidth(b.second);
                             });
                         for (int row = 0; row < kControls; ++row) {
                           currentCtrlConfig[0][row] = widest->first;
                           currentCtrlConfig[1][row] = 2;   // "R Button"
                           currentCtrlConfig[2][row] = 15;  // "Button 15"
                         }
                         CreateKeyDialogue();
                       }});
  }
  for (const Screen& s : screens) {
    SCOPED_TRACE(s.name);
    dialogue.reset();
    s.open();
    ASSERT_TRUE(dialogue);
    ExpectDialogueFits(*dialogue);
  }
}

TEST_F(TextFitTest, FixedPlacesAt1024x768) {
  // Texts set on one line of a room: side by side, kGap apart, they must
  // not be wider than the room.
  struct Place {
    const char* screen;
    int font;
    std::vector<std::string> texts;
    int room;
  };
  std::string longestHelp;
  for (int m = 0; m < 4; ++m)
    for (int i = 0; i < menuItems[m]; ++i)
      if (GetMainFontWidth(menuHelp[m][i]) > GetMainFontWidth(longestHelp))
        longestHelp = menuHelp[m][i];
  platform::ImageRef logo = platform::LoadImage(std::string(BV_DATA_DIR) + "Gfx/ktrLogo.png");
  ASSERT_TRUE(logo);
  // The bottom-left line ends clear of the small logo in the corner.
  const int bottomLine = kW - kFrame - logo->Width() - kGap - 16;
  const std::string name = kLongName, file = kSetFile;
  // The Hall of Fame panel for the names of a new table.
  const int fameWidth = GetMainFontWidth("KTR Software") + 306;

  const Place places[] = {
      // The front end's lines at the foot of the screen.
      {"Menus: help line", kFontMain, {longestHelp}, bottomLine},
      {"Profiles: current profile", kFontMain, {"Current profile: " + name}, bottomLine},
      {"Load level set: current set", kFontMain, {"Current: " + file}, bottomLine},
      {"Hall of Fame: page line",
       kFontMain,
       {"Hall of Fame (page 2 of 2, click to continue)"},
       bottomLine},
      {"Level selection: profile and creator",
       kFontMain,
       {"Profile: " + name, std::string("By: ") + kCreator},
       kW - 32},
      {"Level selection: set title", kFontMain, {std::string("Level set: ") + kSetTitle}, kW - 32},
      {"Level selection: heading", kFontLarge, {"SELECT YOUR STARTING LEVEL"}, kAcross},
      // Title screen greeting.
      {"Title: greeting", kFontLarge, {"WELCOME " + name}, kAcross},
      {"Title: greeting line",
       kFontMain,
       {"If you are not " + name + ", then please remember to"},
       kAcross},
      // Hall of Fame columns: place ends at 48, score at 170, the name
      // column spans the middle, the levels end 24 from the right.
      {"Hall of Fame: score", kFontMain, {"9,999,999"}, 170 - 48 - kGap},
      {"Hall of Fame: levels", kFontMain, {"100 - 100"}, 120 - 24 - kGap},
      {"Hall of Fame: set title", kFontMain, {kSetTitle}, fameWidth - 2 * kFrame},
      // Credits: labels from 16, names ending at 304 of the 320-pixel panel.
      {"Credits: testing", kFontMain, {"Testing:", "Brimvale team"}, 288},
      {"Credits: graphics", kFontMain, {"Graphics:", "In-house"}, 288},
      // Get ready and lessons.
      {"Get ready: heading", kFontLarge, {"GET READY FOR"}, kAcross},
      {"Get ready: level", kFontLarge, {"LEVEL 100"}, kAcross},
      {"Get ready: extra time", kFontLarge, {"+900 SECS EXTRA TIME"}, kAcross},
      {"Lesson: heading", kFontLarge, {"LESSON 37 OF 37"}, kAcross},
      {"Get ready: prompt", kFontMain, {"Press Space/Enter or button to start"}, kAcross},
      // Level complete: labels at cx - 320, numbers ending at cx + 320.
      {"Level complete: heading", kFontLarge, {"LEVEL 100 COMPLETE"}, kAcross},
      {"Level complete: levels to go", kFontLarge, {"99 LEVELS TO GO"}, kAcross},
      {"Level complete: time", kFontLarge, {"TIME:", "270,000"}, 640},
      {"Level complete: map", kFontLarge, {"MAP:", "5,000"}, 640},
      {"Level complete: life", kFontLarge, {"LIFE:", "10,000"}, 640},
      {"Level complete: total", kFontLarge, {"TOTAL: ", "285,000"}, 640},
      {"Game over: position",
       kFontMain,
       {"Well done " + name + ", your score is in 20th position!"},
       kAcross},
      {"Loading note", kFontMain, {"Loading..."}, 128 - 2 * kGap},
      // End sequence: labels at cx - 360, numbers ending at cx + 360.
      {"End sequence: congratulations", kFontLarge, {"CONGRATULATIONS"}, kAcross},
      {"End sequence: all levels", kFontLarge, {"YOU HAVE COMPLETED ALL LEVELS"}, kAcross},
      {"End sequence: bonus heading", kFontLarge, {"COMPLETION BONUS"}, kAcross},
      {"End sequence: levels passed", kFontLarge, {"LEVELS PASSED:", "100"}, 720},
      {"End sequence: lives left", kFontLarge, {"LIVES LEFT:", "99"}, 720},
      {"End sequence: total", kFontLarge, {"TOTAL: ", "9,900,000"}, 720},
      {"End sequence: score", kFontLarge, {"YOUR SCORE:", "9,999,999"}, 720},
      // HUD: the 256-pixel score panel, the 80-pixel level and lives panels,
      // the 64-pixel time and tasks columns.
      {"HUD: score", kFontRock, {"9,999,999"}, 256 - 2 * kGap},
      {"HUD: level", kFontRock, {"100"}, 80 - 2 * kGap},
      {"HUD: lives", kFontRock, {"99"}, 80 - 2 * kGap},
      {"HUD: level caption", kFontMain, {"Level"}, 80 - 2 * kGap},
      {"HUD: time", kFontMain, {"45:00"}, 64 - 2 * kGap},
      {"HUD: tasks caption", kFontMain, {"Level"}, 64 - 2 * kGap},
      {"HUD: tasks", kFontMain, {"999"}, 64 - 2 * kGap},
      // Editor.
      {"Editor: title", kFontRock, {"LEVEL EDITOR"}, kAcross},
      {"Editor: status line", kFontMain, {"Set: " + file, "Level: 100 of 100 (0 free)"}, kW - 32},
  };
  for (const Place& p : places) {
    int width = 0;
    std::string shown;
    for (const std::string& t : p.texts) {
      width += Width(p.font, t) + (shown.empty() ? 0 : kGap);
      shown += (shown.empty() ? "'" : " | '") + t + "'";
    }
    EXPECT_LE(width, p.room) << p.screen << ": " << shown << " in the " << FontName(p.font)
                             << " font";
  }
}

}  // namespace
