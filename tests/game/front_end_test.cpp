// The front end's transitions, a row per line of its state table, with
// the keys, clicks and fades that lead from one state to the next.
#include <functional>
#include <string>

#include "cave/game_level.h"
#include "cave/player.h"
#include "core/game_state.h"
#include "core/settings.h"
#include "front_end_fixture.h"
#include "game/counters.h"
#include "game/decorations.h"
#include "game/editor_services.h"
#include "game/front_end.h"
#include "game/game_flow.h"
#include "game/hud.h"
#include "game/main_loop.h"
#include "game/screen_machine.h"
#include "levels/level_set.h"
#include "levels/profile.h"
#include "media/controls.h"
#include "media/input_reading.h"
#include "media/panels.h"
#include "ui/audio_dialogue.h"
#include "ui/controls_dialogue.h"
#include "ui/dialogue.h"
#include "ui/dialogue_box.h"
#include "ui/display_dialogue.h"
#include "ui/load_set_dialogue.h"
#include "ui/menu.h"
#include "ui/profile_dialogue.h"

namespace frontendtest {
namespace {

// Declared ahead because the action in Row takes a reference to the class, while the class in turn
// has a method that takes a Row.
class FrontEndTable;

// One transition: the state entered, the input given, and the state expected one tick later. A
// null action means that the tick runs without input.
struct Row {
  const char* what;
  int from;                                    // the state entered first
  std::function<void(FrontEndTable&)> action;   // what happens before the tick
  int to;                                      // gameState after the tick
  std::function<void()> check;                 // more to see, or null
};

// The table's actions are lambdas that reach the fixture through a FrontEndTable reference, and
// protected members cannot be called that way; hence the public wrappers.
class FrontEndTable : public FrontEndTest {
 public:
  // Public faces of the fixture's helpers for the table's actions.
  void Key(int code) { HitKey(code); }
  void Mouse(int button) { HitMouse(button); }
  void Joy(int button) { HitJoy(button); }
  void Item(int n) { PointAtItem(n); }
  // Takes a bit mask, 1 for the left button and 2 for the right, so 3 holds both. Tick clears the
  // held buttons, which makes this last for one tick.
  void Hold(int buttons) {
    if (buttons & 1) in.mouseHeld.insert(1);
    if (buttons & 2) in.mouseHeld.insert(2);
  }
  // The action comes after Enter because it may need the menu that Enter opened, or may take away
  // a level set or profile that the state was entered with. The trace puts the row's name into its
  // failures.
  void Run(const Row& r) {
    SCOPED_TRACE(r.what);
    Enter(r.from);
    if (r.action) r.action(*this);
    Tick();
    EXPECT_EQ(gameState, r.to);
    if (r.check) r.check();
  }
};

// Returns the check instead of making it, so that a row can name it directly; inside another check
// it is called on the spot, as in MenuOpen(0)(). The menus are 0 main, 1 start, 2 extras and 3
// preferences. The assertion stops the check before a missing menu is read.
auto MenuOpen(int m) {
  return [m] {
    ASSERT_TRUE(menu);
    EXPECT_EQ(menu->menu, m);
  };
}

TEST_F(FrontEndTable, MenusAndScreens) {
  // For the joystick rows: button 9 leaves the title, and in the main menu button 0 chooses while
  // button 1 does nothing.
  joypadsConnected = 1;
  in.joyPresent = true;
  const Row rows[] = {
      {"title, Enter", GS_TITLE, [](auto& t) { t.Key(kEnter); }, GS_MAIN_MENU,
       [] {
         MenuOpen(0)();
         EXPECT_EQ(showCursors, 1);
         EXPECT_EQ(menuInactive, kMenuIdleTicks);
         EXPECT_EQ(fromPreviousScr, -1);
       }},
      {"title, Space", GS_TITLE, [](auto& t) { t.Key(kSpace); }, GS_MAIN_MENU, nullptr},
      {"title, left click", GS_TITLE, [](auto& t) { t.Mouse(1); }, GS_MAIN_MENU, nullptr},
      {"title, right click", GS_TITLE, [](auto& t) { t.Mouse(2); }, GS_MAIN_MENU, nullptr},
      {"title, joystick button 9", GS_TITLE, [](auto& t) { t.Joy(9); }, GS_MAIN_MENU, nullptr},
      {"title, Escape", GS_TITLE, [](auto& t) { t.Key(kEscape); }, GS_TITLE,
       [] { EXPECT_EQ(exitGame, 1); }},
      {"main, Start Game", GS_MAIN_MENU, [](auto& t) { t.Item(1); }, GS_START_MENU, MenuOpen(1)},
      {"main, Enter", GS_MAIN_MENU, [](auto& t) { t.Key(kEnter); }, GS_START_MENU, nullptr},
      {"main, Space", GS_MAIN_MENU, [](auto& t) { t.Key(kSpace); }, GS_START_MENU, nullptr},
      {"main, joystick button 0", GS_MAIN_MENU, [](auto& t) { t.Joy(0); }, GS_START_MENU, nullptr},
      {"main, joystick button 1", GS_MAIN_MENU, [](auto& t) { t.Joy(1); }, GS_MAIN_MENU, nullptr},
      {"main, right click", GS_MAIN_MENU, [](auto& t) { t.Mouse(2); }, GS_MAIN_MENU, nullptr},
      {"main, Display High Scores", GS_MAIN_MENU, [](auto& t) { t.Item(2); }, GS_HALL_OF_FAME,
       [] { EXPECT_FALSE(menu); }},
      {"main, Display High Scores without a set", GS_MAIN_MENU,
       [](auto& t) {
         // The set is dropped with the menu already open, so the choice itself has to notice that
         // there are no scores to show and stay where it is.
         levelSet.reset();
         t.Item(2);
       },
       GS_MAIN_MENU, nullptr},
      {"main, Preferences", GS_MAIN_MENU, [](auto& t) { t.Item(3); }, GS_PREFERENCES,
       [] {
         MenuOpen(3)();
         // 0 means that the preferences menu itself is showing; 1, 2 and 3 stand for the display,
         // audio and controls dialogues opened from it.
         EXPECT_EQ(menuActive, 0);
       }},
      {"main, Extras", GS_MAIN_MENU, [](auto& t) { t.Item(4); }, GS_EXTRAS, MenuOpen(2)},
      {"main, Exit to Desktop", GS_MAIN_MENU, [](auto& t) { t.Item(5); }, GS_MAIN_MENU,
       [] { EXPECT_EQ(exitGame, 1); }},
      {"main, Escape", GS_MAIN_MENU, [](auto& t) { t.Key(kEscape); }, GS_TITLE,
       [] {
         EXPECT_FALSE(menu);
         EXPECT_EQ(showCursors, 0);
       }},
      {"start, Start", GS_START_MENU, [](auto& t) { t.Item(1); }, GS_LEVEL_SELECT,
       [] {
         EXPECT_FALSE(menu);
         EXPECT_TRUE(dialogue);
         // The cover is requested at once, but the text starts from nothing, and option stays 0
         // until a level has been chosen.
         EXPECT_EQ(fadeRequest, 1.0f);
         EXPECT_EQ(textFade, 0.0f);
         EXPECT_EQ(textFadeRequest, 1.0f);
         EXPECT_EQ(option, 0);
       }},
      {"start, Enter", GS_START_MENU, [](auto& t) { t.Key(kEnter); }, GS_LEVEL_SELECT, nullptr},
      {"start, Start without a profile", GS_START_MENU,
       [](auto& t) {
         // Without a profile the state still changes and the cover is still requested; what
         // differs is the message box put up in place of a start.
         profile.reset();
         t.Item(1);
       },
       GS_LEVEL_SELECT,
       [] {
         ASSERT_TRUE(dialogueBox);
         EXPECT_EQ(dialogueBox->text, "Please create or load a player profile before starting a game.");
         EXPECT_EQ(fadeRequest, 1.0f);
       }},
      {"start, Play Tutorial", GS_START_MENU, [](auto& t) { t.Item(2); }, GS_TUTORIAL_START,
       [] {
         EXPECT_FALSE(menu);
         EXPECT_EQ(fadeRequest, 1.0f);
         EXPECT_EQ(textFadeRequest, 1.0f);
       }},
      {"start, Profile Management", GS_START_MENU, [](auto& t) { t.Item(3); }, GS_PROFILES,
       [] {
         EXPECT_FALSE(menu);
         EXPECT_TRUE(dialogue);
       }},
      {"start, Back to Main Menu", GS_START_MENU, [](auto& t) { t.Item(4); }, GS_MAIN_MENU,
       [] {
         MenuOpen(0)();
         EXPECT_EQ(menuInactive, kMenuIdleTicks);
       }},
      {"start, Escape", GS_START_MENU, [](auto& t) { t.Key(kEscape); }, GS_MAIN_MENU, nullptr},
      {"extras, Load Levels", GS_EXTRAS, [](auto& t) { t.Item(1); }, GS_LOAD_SET,
       [] { EXPECT_TRUE(dialogue); }},
      {"extras, Level Editor before the editor exists", GS_EXTRAS, [](auto& t) { t.Item(2); },
       GS_EXTRAS, MenuOpen(2)},
      {"extras, Watch Demo", GS_EXTRAS, [](auto& t) { t.Item(3); }, GS_EXTRAS,
       [] {
         EXPECT_FALSE(menu);
         // The demo's first screen is set in this very tick while gameState still says GS_EXTRAS.
         // With mainMenus at 0 the menus are already over. The counter starts at y 768, one row
         // below the last visible one.
         EXPECT_EQ(gameScreen, SCR_DEMO_START);
         EXPECT_EQ(fadeRequest, 1.0f);
         EXPECT_EQ(mainMenus, 0);
         EXPECT_EQ(THUD::hud->offset, -64);
         EXPECT_EQ(TCounters::counters[0]->y, 768);
       }},
      {"extras, Credits", GS_EXTRAS, [](auto& t) { t.Item(4); }, GS_CREDITS,
       [] { EXPECT_FALSE(menu); }},
      {"extras, Back to Main Menu", GS_EXTRAS, [](auto& t) { t.Item(5); }, GS_MAIN_MENU, MenuOpen(0)},
      {"extras, Escape", GS_EXTRAS, [](auto& t) { t.Key(kEscape); }, GS_MAIN_MENU, nullptr},
      {"extras, Enter does nothing", GS_EXTRAS, [](auto& t) { t.Key(kEnter); }, GS_EXTRAS, MenuOpen(2)},
      {"preferences, Display", GS_PREFERENCES, [](auto& t) { t.Item(1); }, GS_PREFERENCES,
       [] {
         EXPECT_EQ(menuActive, 1);
         EXPECT_FALSE(menu);
         EXPECT_TRUE(dialogue);
       }},
      {"preferences, Audio", GS_PREFERENCES, [](auto& t) { t.Item(2); }, GS_PREFERENCES,
       [] { EXPECT_EQ(menuActive, 2); }},
      {"preferences, Controls", GS_PREFERENCES, [](auto& t) { t.Item(3); }, GS_PREFERENCES,
       [] { EXPECT_EQ(menuActive, 3); }},
      {"preferences, Back to Main Menu", GS_PREFERENCES, [](auto& t) { t.Item(4); }, GS_MAIN_MENU,
       MenuOpen(0)},
      {"preferences, Escape", GS_PREFERENCES, [](auto& t) { t.Key(kEscape); }, GS_MAIN_MENU, nullptr},
      {"preferences, Enter does nothing", GS_PREFERENCES, [](auto& t) { t.Key(kEnter); },
       GS_PREFERENCES, MenuOpen(3)},
      {"credits, a mouse button held", GS_CREDITS, [](auto& t) { t.Hold(2); }, GS_EXTRAS, MenuOpen(2)},
      {"credits, Escape", GS_CREDITS, [](auto& t) { t.Key(kEscape); }, GS_EXTRAS, MenuOpen(2)},
      {"credits, Enter does nothing", GS_CREDITS, [](auto& t) { t.Key(kEnter); }, GS_CREDITS, nullptr},
  };
  // The rows share one fixture, so whatever an earlier row may have opened, requested or removed
  // is put back here. The state itself is set by Enter.
  for (const Row& r : rows) {
    // Each row from a clean front end.
    menu.reset();
    dialogue.reset();
    dialogueBox.reset();
    exitGame = 0;
    mainMenus = 1;
    gameScreen = -1;
    fadeRequest = 0.0f;
    menuActive = 0;
    option = 0;
    // The row without a set let go of the global pointer; the fixture's own pointer has kept the
    // set alive.
    levelSet = game;
    profile = std::make_shared<TProfile>();
    profile->name = "Tester";
    // Hits that a row's state did not read would otherwise be answered by the next row.
    in.keyHits.clear();
    in.mouseHits.clear();
    in.joyHits.clear();
    Run(r);
  }
}

// Enter sets the full count, so kMenuIdleTicks - 1 ticks must leave the menu open and the one
// after them must close it. The pointer moves once more in that last tick, which must not save the
// menu.
TEST_F(FrontEndTest, IdleMainMenuGivesWayToTheTitleAfterThirtySeconds) {
  Enter(GS_MAIN_MENU);
  in.mouseX = 10;  // the pointer moving about does not restart the count
  Ticks(kMenuIdleTicks - 1);
  EXPECT_EQ(gameState, GS_MAIN_MENU);
  in.mouseX = 20;
  Tick();
  EXPECT_EQ(gameState, GS_TITLE);
  EXPECT_FALSE(menu);
}

TEST_F(FrontEndTest, TitleCountsTheGreetingDownAndLeavingClearsIt) {
  welcomeTime = 3;
  Tick();
  EXPECT_EQ(welcomeTime, 2);
  // The count stands at 2 and this tick alone would leave 1, so the 0 below shows that leaving the
  // title clears it.
  HitKey(kEnter);
  Tick();
  EXPECT_EQ(welcomeTime, 0);
}

TEST_F(FrontEndTest, NewHighScoreOpensTheHallOfFameOnceTheCoverHasGone) {
  scorePosition = 12;
  // At this height the table has two pages of ten, and place 12 is on the second: (12 - 1) / 10 =
  // 1.
  scrHeight = 768;
  fadeLevel = 0.5f;
  HitKey(kEnter);
  HitKey(kEscape);
  Tick();
  EXPECT_EQ(gameState, GS_TITLE) << "fire and Escape wait for the cover";
  EXPECT_EQ(exitGame, 0);
  fadeLevel = 0.0f;
  Tick();
  EXPECT_EQ(gameState, GS_HALL_OF_FAME);
  EXPECT_EQ(scoresPage, 1) << "the page of place 12";
  EXPECT_EQ(showCursors, 1);
  EXPECT_EQ(fromPreviousScr, -1);
  // The page shown is already the last one, so this fire leaves instead of turning the page. The
  // place is cleared on the way out, so the same entry is not shown as new a second time.
  HitKey(kEnter);
  Tick();
  EXPECT_EQ(gameState, GS_MAIN_MENU) << "one fire leaves from the second page";
  EXPECT_EQ(scorePosition, 0);
}

// The warning is left in saveWarning by the game and shown once the cover has gone. The two rows
// differ in what lies beneath the box, and so in whether the pointer stays visible after it
// closes.
TEST_F(FrontEndTest, ASaveThatFailedInTheGameIsToldOnceBackInTheMenus) {
  struct Case {
    const char* what;
    int place;  // the finished game's place in the table, 0 none
    int state;  // where the box is shown
    int pointerAfter;
  };
  const Case cases[] = {
      {"over the Hall of Fame with the new entry", 12, GS_HALL_OF_FAME, 1},
      {"over the title without one", 0, GS_TITLE, 0},
  };
  const std::string told = "The high scores could not be saved: the disk may be full.";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    gameState = GS_TITLE;
    // Starts both rows with a hidden pointer: the box must bring it out, and closing the box over
    // the title must hide it again.
    HidePointer();
    scorePosition = c.place;
    saveWarning = told;
    fadeLevel = 0.5f;
    Tick();
    EXPECT_FALSE(dialogueBox) << "it waits for the cover";
    fadeLevel = 0.0f;
    Tick();
    EXPECT_EQ(gameState, c.state);
    ASSERT_TRUE(dialogueBox);
    EXPECT_EQ(dialogueBox->text, told);
    EXPECT_EQ(showCursors, 1);
    // Enter would otherwise act on the screen below as well, opening the main menu from the title
    // or leaving the Hall of Fame. The box has to use up the hit.
    HitKey(kEnter);
    Tick();
    EXPECT_FALSE(dialogueBox);
    EXPECT_EQ(gameState, c.state) << "the answer that closes the box does nothing more";
    EXPECT_EQ(showCursors, c.pointerAfter);
    // One tick more with no input, to see that the message was cleared and the box does not come
    // back.
    Tick();
    EXPECT_FALSE(dialogueBox) << "told once";
    EXPECT_TRUE(saveWarning.empty());
    scorePosition = 0;
  }
}

TEST_F(FrontEndTest, HallOfFameIsAlwaysLeftByFire) {
  struct Case {
    const char* what;
    int height;
    bool withSet;
    int pages;  // -1: as the table was prepared
    int fires;  // fires it takes
  } cases[] = {
      {"two pages from the main menu", 768, true, -1, 2},
      {"one page of 20", 1050, true, -1, 1},
      {"no level set", 768, false, -1, 1},
      {"no level set on a high screen", 1050, false, -1, 1},
      {"pages never set", 1050, true, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    scrHeight = c.height;
    levelSet = c.withSet ? game : nullptr;
    // Cleared so that the page count of the row before is not taken for this one's. Without a set
    // the preparation changes nothing and the count stays 0, and even then one fire has to lead
    // out.
    scoresPages = 0;
    scoresPage = 0;
    Enter(GS_MAIN_MENU);
    PrepareHighScoreTable();
    // Set by hand, since without a level set the preparation does not enter the state or close the
    // menu.
    gameState = GS_HALL_OF_FAME;
    menu.reset();
    if (c.pages >= 0) scoresPages = c.pages;
    // With two pages the first fire turns to the second page and the next one leaves. The check
    // before each fire catches leaving too early.
    for (int f = 1; f <= c.fires; ++f) {
      EXPECT_EQ(gameState, GS_HALL_OF_FAME) << "before fire " << f;
      HitKey(kSpace);
      Tick();
    }
    EXPECT_EQ(gameState, GS_MAIN_MENU);
    EXPECT_TRUE(menu);
  }
  // Escape leaves at once from either page.
  scrHeight = 768;
  levelSet = game;
  Enter(GS_MAIN_MENU);
  PrepareHighScoreTable();
  HitKey(kEscape);
  Tick();
  EXPECT_EQ(gameState, GS_MAIN_MENU);
}

TEST_F(FrontEndTest, LevelChosenWaitsForTheCompleteCover) {
  Enter(GS_START_MENU);
  HitKey(kEnter);
  Tick();
  ASSERT_EQ(gameState, GS_LEVEL_SELECT);
  // At half cover the choice is noted in option, but the game does not start: replacing the cave
  // now would be seen through the cover.
  fadeLevel = 0.5f;
  HitKey(kEnter);  // "Start on 1"
  Tick();
  EXPECT_EQ(option, 1);
  EXPECT_EQ(gameState, GS_LEVEL_SELECT);
  EXPECT_EQ(level->active, 1) << "the demo runs until the cover hides it";
  fadeLevel = 1.0f;
  Tick();
  EXPECT_EQ(gameState, 0);
  EXPECT_EQ(mainMenus, 0);
  EXPECT_EQ(player->currentLevel, 0);
  EXPECT_EQ(gameScreen, SCR_GET_READY);
}

// The complete cover stops the demo, so going back has to set the cave running again as well as
// ask for the cover to lift. Otherwise a frozen cave would stand behind the start menu.
TEST_F(FrontEndTest, LevelSelectionBackRestoresTheDemo) {
  Enter(GS_START_MENU);
  HitKey(kEnter);
  Tick();
  fadeLevel = 1.0f;
  Tick();
  EXPECT_EQ(level->active, 0) << "the cover hides the demo and stops it";
  HitKey(kEscape);
  Tick();
  EXPECT_EQ(gameState, GS_START_MENU);
  EXPECT_EQ(fadeRequest, 0.0f);
  EXPECT_EQ(level->active, 1);
  EXPECT_TRUE(menu);
}

TEST_F(FrontEndTest, TutorialStartsOnceCoveredEvenWithTheCaveStanding) {
  Enter(GS_START_MENU);
  PointAtItem(2);
  Tick();
  ASSERT_EQ(gameState, GS_TUTORIAL_START);
  // Just short of complete, to show that the start waits for the full 1.0 and not for a value near
  // it.
  fadeLevel = 0.995f;
  Tick();
  EXPECT_EQ(gameState, GS_TUTORIAL_START);
  // The start must hang on the cover alone. If it waited for a running cave, the tutorial would be
  // stuck here with the cover down.
  level->active = 0;  // nothing runs behind the cover any more
  fadeLevel = 1.0f;
  Tick();
  EXPECT_EQ(gameState, 2);
  EXPECT_EQ(mainMenus, 0);
  EXPECT_EQ(player->currentLevel, 0);
}

int editorTicks = 0;

// Stands in for the editor and counts its ticks. It sets gameState itself, and the counts below
// show Main being called once in the tick of the choice and once in each tick after it.
struct CountingEditor : EditorServices {
  void Main() override {
    ++editorTicks;
    gameState = GS_EDITOR;
  }
};

TEST_F(FrontEndTest, EditorEntryNeedsAProfileAndAnEditor) {
  editorTicks = 0;
  CountingEditor editor;
  // The editor is a local of this test, so the global pointer is good only until the body ends;
  // the fixture's TearDown clears it before anything ticks again.
  EditorServices::Set(&editor);
  profile.reset();
  Enter(GS_EXTRAS);
  PointAtItem(2);
  Tick();
  EXPECT_EQ(gameState, GS_EXTRAS) << "without a profile the choice is ignored";
  EXPECT_TRUE(menu);
  EXPECT_EQ(editorTicks, 0);

  // The menu is still open after the ignored choice, so the same item can be chosen again now that
  // a profile exists.
  profile = std::make_shared<TProfile>();
  PointAtItem(2);
  Tick();
  EXPECT_EQ(gameState, GS_EDITOR);
  EXPECT_FALSE(menu);
  EXPECT_EQ(editorTicks, 1);
  Ticks(3);
  EXPECT_EQ(editorTicks, 4) << "one editor tick per front-end tick";
}

// Escape in a dialogue has to lead back to the menu it was opened from: 1 start, 2 extras, 3
// preferences. The three preferences dialogues share one state and are told apart by menuActive,
// which returns to 0.
TEST_F(FrontEndTest, DialogueStatesReturnThroughTheirCheckers) {
  struct Case {
    const char* what;
    int state;
    int active;
    std::function<void()> open;
    int key;
    int to, toActive, toMenu;
  } cases[] = {
      {"profiles, Escape", GS_PROFILES, 0, [] { CreateProfileDialogue(); }, kEscape,
       GS_START_MENU, 0, 1},
      {"load set, Escape", GS_LOAD_SET, 0, [] { CreateLoadSetDialogue(); }, kEscape, GS_EXTRAS, 0, 2},
      {"display, Escape", GS_PREFERENCES, 1, [] { CreateDisplayDialogue(); }, kEscape,
       GS_PREFERENCES, 0, 3},
      {"audio, Escape", GS_PREFERENCES, 2, [] { CreateAudioDialogue(); }, kEscape, GS_PREFERENCES,
       0, 3},
      {"controls, Escape", GS_PREFERENCES, 3, [] { CreateControlsDialogue(); }, kEscape,
       GS_PREFERENCES, 0, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Closed beforehand, so that the menu found after the tick is one that the return has opened.
    menu.reset();
    gameState = c.state;
    menuActive = c.active;
    c.open();
    ASSERT_TRUE(dialogue);
    HitKey(c.key);
    Tick();
    EXPECT_EQ(gameState, c.to);
    EXPECT_EQ(menuActive, c.toActive);
    ASSERT_TRUE(menu);
    EXPECT_EQ(menu->menu, c.toMenu);
  }
}

}  // namespace
}  // namespace frontendtest
