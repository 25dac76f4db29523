/*
 * Puts the front end into a known state on top of the drawing fixture and drives it by hand. SetUp
 * fills the globals with small level sets, a profile, the menu tables and a scripted input source,
 * and starts the menu game last, once these are in place. A test then enters a state, scripts hits
 * or a held button, and calls Tick. TearDown takes the input source and the services out of the
 * globals again, because the scripted input lives in the fixture and goes with it.
 */
#include "front_end_fixture.h"

#include "cave/game_level.h"
#include "cave/object_tables.h"
#include "cave/player.h"
#include "core/game_services.h"
#include "core/game_state.h"
#include "core/paths.h"
#include "core/settings.h"
#include "core/tick_input.h"
#include "game/decorations.h"
#include "game/editor_services.h"
#include "game/front_end.h"
#include "game/game_flow.h"
#include "game/main_loop.h"
#include "game/screen_machine.h"
#include "game/sim_services.h"
#include "levels/level_set.h"
#include "levels/profile.h"
#include "media/controls.h"
#include "media/media_loader.h"
#include "media/panels.h"
#include "media/sound_loader.h"
#include "ui/dialogue.h"
#include "ui/dialogue_box.h"
#include "ui/input_box.h"
#include "ui/menu.h"
#include "ui/menu_tables.h"

namespace frontendtest {

namespace {

// A set of small open caves, each with one gem and an exit.
std::shared_ptr<TLevelSet> TinySet(const std::string& name, int levels) {
  // Hero, gem and exit lie on row 2 at x 1, 4 and 6, inside a rim one tile thick, so a walk to the
  // right meets both.
  auto set = std::make_shared<TLevelSet>();
  set->filename = name;
  set->title = "Tiny " + name;
  set->creator = "Tests";
  for (int i = 0; i < levels; ++i) {
    auto l = std::make_shared<TLevel>();
    l->width = 8;
    l->height = 5;
    for (int x = 0; x < l->width; ++x) {
      l->map[x][0] = l->map[x][4] = 46;
    }
    for (int y = 0; y < l->height; ++y) l->map[0][y] = l->map[7][y] = 46;
    l->map[1][2] = 104;  // the hero
    l->map[4][2] = 1;    // a gem
    l->map[6][2] = 32;   // the exit
    l->timeLimit = 120;
    set->levels.push_back(l);
  }
  set->numLevels = levels;
  for (int i = 0; i < kHiScoreEntries; ++i) {
    set->hiNames[i] = "Name " + std::to_string(i + 1);
    // Scores fall by 1000 a place: place 1 has 50000, place 12 has 39000.
    set->hiScores[i] = 50000 - i * 1000;
  }
  return set;
}

}  // namespace

void FrontEndTest::SetUp() {
  FrameTest::SetUp();
  for (int i = 0; i < kSmallGlyphs; ++i) fontWidthSmall[i] = 10;
  InitControls();
  InitObjectTables();
  joypadsConnected = 0;
  currentController = 0;
  musicLoaded = 1;
  musicSeq = 0;
  BuildMenuTables();
  SetInputSource(&in);
  mx = my = mb = 0;
  menu.reset();
  dialogue.reset();
  dialogueBox.reset();
  inputBox.reset();
  menuActive = 0;
  option = 0;
  menuInactive = 0;
  welcomeTime = 0;
  scorePosition = 0;
  exitGame = 0;
  gamePaused = 0;
  fromPreviousScr = 0;
  EditorServices::Set(nullptr);
  pathLevels = pathProfiles = saves.Path() + "/";
  saveWarning.clear();
  game = levelSet = TinySet("Tiny", 3);
  lessons = tutLevels = TinySet("<TUTS>", 2);
  demo = demoSet = TinySet("<DEMO>", 1);
  profile = std::make_shared<TProfile>();
  profile->name = "Tester";
  InstallSimServices();
  mainMenus = 1;
  gameState = GS_TITLE;
  InitMenuGame();
}

void FrontEndTest::TearDown() {
  SetInputSource(nullptr);
  GameServices::Set(nullptr);
  InputServices::Set(nullptr);
  menu.reset();
  dialogue.reset();
  dialogueBox.reset();
  inputBox.reset();
  levelSet.reset();
  tutLevels.reset();
  demoSet.reset();
  profile.reset();
  EditorServices::Set(nullptr);
  pathLevels = pathProfiles = "";
  saveWarning.clear();
  FrameTest::TearDown();
}

void FrontEndTest::Tick() {
  GetMouse();
  UpdateFrontEnd();
  // A held button counts for one tick; left in place it would still be down on the next.
  in.mouseHeld.clear();
}

void FrontEndTest::PointAtItem(int item) {
  ASSERT_TRUE(menu) << "no menu open";
  in.mouseX = menu->x + menu->width / 2;
  // The middle of the button's height: item 1 adds no spacing, item 3 adds two.
  in.mouseY = menu->y + (item - 1) * menu->spacing + menu->buttonHeight / 2;
  in.mouseHeld = {1};
}

void FrontEndTest::Enter(int state) {
  static const std::map<int, int> menus = {
      {GS_MAIN_MENU, MENU_MAIN}, {GS_START_MENU, MENU_START},
      {GS_EXTRAS, MENU_EXTRAS}, {GS_PREFERENCES, MENU_PREFERENCES}};
  auto it = menus.find(state);
  // A state that is not in the map gets no menu of its own and leaves an open one as it is.
  if (it != menus.end()) menu = TMenu::Create(it->second, 8, 8, -1, -1);
  gameState = state;
  if (state == GS_MAIN_MENU) menuInactive = kMenuIdleTicks;
}

}  // namespace frontendtest
