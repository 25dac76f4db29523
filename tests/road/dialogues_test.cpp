// The front-end dialogues opened from the menus by clicks at their places
// on a 1024 x 768 window: settings changed, cancelled and applied, and the
// result read from config.ini or the profile file after a clean exit;
// profiles created, renamed and deleted, and the Profiles folder read.
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "road_fixture.h"

namespace roadtest {
namespace {

void Wait(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

// The value line that follows a key line of config.ini or a profile file.
std::string ValueAfter(const std::string& text, const std::string& key) {
  const size_t at = text.find(key + "\r\n");
  if (at == std::string::npos) return "";
  const size_t start = at + key.size() + 2;
  return text.substr(start, text.find("\r\n", start) - start);
}

double NumberAfter(const std::string& text, const std::string& key) {
  return std::atof(ValueAfter(text, key).c_str());
}

class DialogueRoad : public RoadTest {
 protected:
  // The menus' items are centred at x 512, 48 pixels apart from the first.
  void ChooseItem(int firstY, int item) { Click(512, firstY + 48 * (item - 1)); }

  void OpenPreferences() {
    Press("Return");
    ASSERT_TRUE(WaitFor("main-menu", MainMenuUp));
    ChooseItem(288, 3);
    ASSERT_TRUE(WaitFor("preferences", PreferencesMenuUp));
  }
  void OpenPreference(int item, int x, int y, int w, int h, const char* step) {
    ChooseItem(312, item);
    ASSERT_TRUE(WaitFor(step, [=](const bvtest::Image& s) { return DialogueUp(s, x, y, w, h); }));
  }
  void BackToPreferences() { ASSERT_TRUE(WaitFor("preferences-again", PreferencesMenuUp)); }
  // Opens preference `item` (its dialogue's panel at x, y, w, h), clicks a
  // control at (cx, cy), then the button at (bx, by), back to the
  // preferences menu.
  struct Rect {
    int x, y, w, h;
  };
  struct Point {
    int x, y;
  };
  void ChangeSetting(int item, Rect panel, Point control, Point button, const char* step) {
    OpenPreference(item, panel.x, panel.y, panel.w, panel.h, step);
    Click(control.x, control.y);
    Wait(150);
    Click(button.x, button.y);
    BackToPreferences();
  }
  // From the start: the settings changed one after the other in preference
  // `item`, then out by Escape; config.ini as the exit wrote it ("" when
  // the game did not start).
  struct Change {
    Point control, button;
    const char* step;
  };
  std::string ChangeSettings(int item, Rect panel, const std::vector<Change>& changes) {
    const bool started = Start();
    EXPECT_TRUE(started);
    if (!started) return "";
    OpenPreferences();
    for (const Change& c : changes) ChangeSetting(item, panel, c.control, c.button, c.step);
    LeaveByEscape();
    return Config();
  }
  // Escape from the preferences to the main menu, to the title, out.
  void LeaveByEscape() {
    Press("Escape");
    ASSERT_TRUE(WaitFor("main-menu-again", MainMenuUp));
    Press("Escape");
    ASSERT_TRUE(WaitFor("title-again", TitleUp));
    Press("Escape");
    const bvtest::ExitStatus st = WaitExit();
    ASSERT_TRUE(st.Exited(0)) << st.Describe() << game->Stderr();
  }
  std::string Config() { return bvtest::ReadText(UserFile("config.ini")); }
};

TEST_F(DialogueRoad, DisplaySettingsCancelledAndApplied) {
  BV_SKIP_WITHOUT_XVFB();
  const Point apply = {456, 484}, cancel = {568, 484};
  // A step of the transparency up, then Cancel: it goes back. The dust
  // cloud switched off, then Apply.
  const std::string config = ChangeSettings(
      1, {256, 248, 512, 272},
      {{{732, 316}, cancel, "display"}, {{732, 348}, apply, "display-again"}});
  EXPECT_NEAR(NumberAfter(config, "[hud_alpha]"), 0.7, 1e-6) << config;
  EXPECT_EQ(ValueAfter(config, "[show_dust]"), "0") << config;
}

TEST_F(DialogueRoad, AudioSettingsAppliedAndCancelled) {
  BV_SKIP_WITHOUT_XVFB();
  const Point apply = {456, 467}, cancel = {568, 467};
  // The effects a step quieter, applied; the music a step quieter,
  // cancelled.
  const std::string config = ChangeSettings(
      2, {212, 264, 600, 240},
      {{{416, 300}, apply, "audio"}, {{416, 340}, cancel, "audio-again"}});
  EXPECT_NEAR(NumberAfter(config, "[fx_volume]"), 0.6, 2e-3) << config;
  EXPECT_NEAR(NumberAfter(config, "[music_volume]"), 0.4, 2e-3) << config;
}

TEST_F(DialogueRoad, ControlsAndBindingsReachTheProfile) {
  BV_SKIP_WITHOUT_XVFB();
  ASSERT_TRUE(Start());
  OpenPreferences();
  OpenPreference(3, 256, 260, 512, 248, "controls");
  Click(732, 376);  // auto-play: "Start automatically" to "Disabled"
  Wait(150);
  // "Redefine Controls", then "Move left" on the keyboard bound to A.
  Click(512, 424);
  ASSERT_TRUE(WaitFor("bindings", [](const bvtest::Image& s) { return DialogueUp(s, 280, 192, 464, 384); }));
  Click(512, 268);
  ASSERT_TRUE(WaitFor("capturing", [](const bvtest::Image& s) {
    return Share(s, 360, 360, 304, 48, {112, 80, 2}, 25) > 0.3;  // "Make your new selection"
  }));
  Press("a");
  Wait(200);
  Click(512, 540);  // Done: back to the controls
  ASSERT_TRUE(WaitFor("controls-again", [](const bvtest::Image& s) { return DialogueUp(s, 256, 260, 512, 248); }));
  Click(512, 472);  // Done
  BackToPreferences();
  LeaveByEscape();
  const std::string text = bvtest::ReadText(UserFile("Profiles/Tester.profile"));
  EXPECT_EQ(ValueAfter(text, "[autoplay]"), "0") << text;
  EXPECT_EQ(ValueAfter(text, "[ctrl_config]").rfind("65,", 0), 0u) << text;
}

TEST_F(DialogueRoad, ProfilesCreatedRenamedAndDeleted) {
  BV_SKIP_WITHOUT_XVFB();
  ASSERT_TRUE(Start());
  Press("Return");
  ASSERT_TRUE(WaitFor("main-menu", MainMenuUp));
  Press("Return");
  ASSERT_TRUE(WaitFor("start-menu", StartMenuUp));
  Click(512, 408);  // Profile Management
  auto dialogueUp = [](const bvtest::Image& s) { return DialogueUp(s, 312, 248, 400, 272); };
  ASSERT_TRUE(WaitFor("profiles", dialogueUp));
  auto create = [&](const std::string& name) {
    Click(640, 344);  // Create
    Wait(300);
    game->Type(name);
    Wait(300);
    Press("Return");
    Wait(300);
  };
  auto pickRow = [&](int row) {
    Click(400, 300 + 24 * row);
    Wait(200);
  };
  create("Alice");
  create("Carol");
  // The list, sorted: Alice, Carol, Tester. Alice becomes Bob.
  pickRow(0);
  Click(640, 384);  // Rename
  Wait(300);
  for (int i = 0; i < 5; ++i) {
    Press("BackSpace", 40);
    Wait(40);
  }
  game->Type("Bob");
  Wait(300);
  Press("Return");
  Wait(300);
  // Bob, Carol, Tester: Carol goes.
  pickRow(1);
  Click(640, 424);  // Delete
  Wait(300);
  Press("Return");  // yes
  Wait(300);
  Shot("after-delete");
  Click(640, 484);  // Done
  ASSERT_TRUE(WaitFor("start-menu-again", StartMenuUp));
  Press("Escape");
  ASSERT_TRUE(WaitFor("main-menu-again", MainMenuUp));
  Press("Escape");
  ASSERT_TRUE(WaitFor("title-again", TitleUp));
  Press("Escape");
  const bvtest::ExitStatus st = WaitExit();
  ASSERT_TRUE(st.Exited(0)) << st.Describe() << game->Stderr();
  EXPECT_TRUE(UserFileExists("Profiles/Tester.profile"));
  EXPECT_TRUE(UserFileExists("Profiles/Bob.profile"));
  EXPECT_FALSE(UserFileExists("Profiles/Alice.profile"));
  EXPECT_FALSE(UserFileExists("Profiles/Carol.profile"));
  EXPECT_EQ(ValueAfter(bvtest::ReadText(UserFile("Profiles/Bob.profile")), "[name]"), "Bob");
}

TEST_F(DialogueRoad, LevelSetChosenAndItsLevelsOffered) {
  BV_SKIP_WITHOUT_XVFB();
  // A second set in the player's folder beside the default one.
  WriteUserFile("Levels/Extra.BVXL",
                TinySetFile("Extra", {{"#####", "#H*E#", "#####"}, {"#####", "#H*E#", "#####"}}, 60));
  ASSERT_TRUE(Start());
  Press("Return");
  ASSERT_TRUE(WaitFor("main-menu", MainMenuUp));
  ChooseItem(288, 4);  // Extras
  ASSERT_TRUE(WaitFor("extras", ExtrasMenuUp));
  ChooseItem(288, 1);  // Load Levels
  auto chooser = [](const bvtest::Image& s) { return DialogueUp(s, 272, 211, 480, 346); };
  ASSERT_TRUE(WaitFor("chooser", chooser));
  // The folder's order is the system's: the first row may be the set
  // already loaded, which the chooser refuses in a box.
  auto refusal = [](const bvtest::Image& s) { return DialogueUp(s, 352, 300, 320, 168); };
  bool refused = false;
  Click(400, 263);
  Wait(200);
  Click(452, 521);  // Load
  ASSERT_TRUE(WaitFor("extras-again", [&](const bvtest::Image& s) {
    refused = refusal(s);
    return refused || ExtrasMenuUp(s);
  }));
  if (refused) {
    Press("Return");  // the box
    ASSERT_TRUE(WaitFor("chooser-again", [&](const bvtest::Image& s) {
      return chooser(s) && !refusal(s);
    }));
    Click(400, 287);
    Wait(200);
    Click(452, 521);
    ASSERT_TRUE(WaitFor("extras-after-load", ExtrasMenuUp));
  }
  ChooseItem(288, 5);  // Back to Main Menu
  ASSERT_TRUE(WaitFor("main-menu-again", MainMenuUp));
  Press("Return");
  ASSERT_TRUE(WaitFor("start-menu", StartMenuUp));
  Press("Return");
  // Two levels: the narrow grid.
  ASSERT_TRUE(WaitFor("level-selection", [](const bvtest::Image& s) {
    return LevelSelectUp(s) && DialogueUp(s, 352, 324, 320, 120);
  }));
  Click(584, 408);  // Back
  ASSERT_TRUE(WaitFor("start-menu-again", StartMenuUp));
  Press("Escape");
  ASSERT_TRUE(WaitFor("main-menu-last", MainMenuUp));
  Press("Escape");
  ASSERT_TRUE(WaitFor("title", TitleUp));
  Press("Escape");
  const bvtest::ExitStatus st = WaitExit();
  EXPECT_TRUE(st.Exited(0)) << st.Describe() << game->Stderr();
}

}  // namespace
}  // namespace roadtest
