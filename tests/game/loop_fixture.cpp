/*
 * Puts the game's global state into a known condition before each test and takes it apart
 * afterwards, so that tests of the loop and screens can run without a real clock, input device or
 * display. SetUp parses small level sets from text, connects the test's own clock, input and
 * recorder, and starts the menu game. A test can then call drawing code directly, advance only the
 * fades and screens with ScreenTicks, or run the whole logic with Ticks. Since the state is
 * global, SetUp assigns the starting values again for each test.
 */
#include "loop_fixture.h"

#include "cave/game_level.h"
#include "cave/game_recorder.h"
#include "cave/object_tables.h"
#include "cave/player.h"
#include "core/character_tables.h"
#include "core/collision.h"
#include "core/game_services.h"
#include "core/game_state.h"
#include "core/number_readers.h"
#include "core/paths.h"
#include "core/settings.h"
#include "core/sound_events.h"
#include "core/tick_input.h"
#include "creatures/boulder.h"
#include "creatures/effects.h"
#include "creatures/gem.h"
#include "creatures/gloop.h"
#include "creatures/monster.h"
#include "creatures/pulsator.h"
#include "game/counters.h"
#include "game/end_sequence.h"
#include "game/game_flow.h"
#include "game/hud.h"
#include "game/main_loop.h"
#include "game/screen_machine.h"
#include "game/sim_services.h"
#include "levels/level_set.h"
#include "levels/level_source.h"
#include "levels/profile.h"
#include "media/controls.h"
#include "media/media_loader.h"
#include "media/sound_loader.h"
#include "ui/menu.h"

namespace looptest {

namespace {

// Parse errors are reported as non-fatal failures, one for each message, so a bad source shows all
// its problems at once. The caller still has to check the set it gets.
std::shared_ptr<TLevelSet> SetFrom(const std::string& source) {
  LevelSource read = ParseLevelSource(source, "test", false);
  for (const std::string& e : read.errors) ADD_FAILURE() << e;
  return read.set;
}

}  // namespace

// Static, so its value outlives a single test; SetUp therefore puts it back to its starting value.
int32_t LoopTest::now = 0;

// Builds source text for the level parser. The levels are named L1, L2 and so on, and share the
// time and one small map of 7 by 3 squares, which keeps set-up short.
std::string SmallSet(const std::string& title, int levels, int time) {
  std::string s = "title " + title + "\ncreator Tests\n";
  for (int i = 0; i < levels; ++i) {
    s += "level L" + std::to_string(i + 1) + "\ntime " + std::to_string(time) +
         "\nmap\n#######\n#@*..E#\n#######\nend\n";
  }
  return s;
}

void LoopTest::SetUp() {
  in.mouseX = 512;
  in.mouseY = 384;
  in.flushLetsGoOfKeys = true;
  scrWidth = 1024;
  scrHeight = 768;
  fullscreen = 0;
  currentController = 0;
  musicLoaded = 1;
  musicSeq = 1;
  // The animation data is read from the source data folder. Without it nothing later makes sense,
  // so failure ends the set-up.
  ASSERT_TRUE(ReadCharacterAnims(std::string(BV_DATA_DIR) + "Gfx/animData.ini"));
  InitObjectTables();
  InitControls();
  joypadsConnected = 0;
  squareMasks = true;
  // The pictures the game screens draw, as small stand-ins of their own.
  images_ = std::make_unique<bvtest::StandInImages>(
      std::initializer_list<bvtest::StandInImages::StandIn>{
          {&imgGameBorder, "imgGameBorder", 128, 128, 9},
          {&imgGameOver, "imgGameOver", 300, 100, 1},
          {&imgTimeOut, "imgTimeOut", 300, 100, 1},
          {&imgOuch, "imgOuch", 300, 100, 1},
          {&imgTheEnd, "imgTheEnd", 400, 300, 1},
          {&imgESBack, "imgESBack", 512, 256, 1},
          {&imgGems, "imgGems", 64, 64, 6},
          {&imgFontRock, "imgFontRock", 64, 64, 59},
          {&imgBacks, "imgBacks", 256, 256, 4},
      },
      rec);

  // The clock, input and painter are connected before the cave and menu objects are made, so code
  // run during the rest of the set-up already meets the test versions.
  now = 100000;
  ClockServices::Set(&clock);
  SetInputSource(&in);
  SetFramePainter(&rec);
  SoundServices::Set(nullptr);
  InstallSimServices();
  pathLevels = pathProfiles = saves.Path() + "/";
  saveWarning.clear();

  level = std::make_shared<TGameLevel>();
  player = std::make_shared<TPlayer>();
  bufferGame = TGameRecorder::Init(0);
  bufferDemo = TGameRecorder::Init(0);
  levelSet = SetFrom(SmallSet("Test Set", 3));
  ASSERT_TRUE(levelSet);
  levelSet->saved = 0;  // a score entered in a test is never written
  demoSet = SetFrom(SmallSet("Demo", 1));
  tutLevels = SetFrom(SmallSet("Lessons", 3));
  profile = std::make_shared<TProfile>();
  profile->name = "Tester";
  autoPlay = 0;
  TCounters::Init();

  // The starting point is the main menu with no game screen open; -1 means none, and ScreenTicks
  // relies on that.
  gameState = 11;
  gameScreen = -1;
  mainMenus = 1;
  exitGame = 0;
  fadeLevel = fadeRequest = textFade = textFadeRequest = 0.0f;
  screenDelay = deathMessage = scorePosition = 0;
  gamePaused = lostFocus = 0;
  fromPreviousScr = -1;
  autoSpeed = 1;
  showHUD = 1;
  showinfo = 0;
  menu = nullptr;
  std::fill(std::begin(tempVars), std::end(tempVars), 0);
  ResetTime();
  InitMenuGame();
  // Starting the menu game may draw, so the recording is emptied to leave a test with only its own
  // calls.
  rec.Clear();
}

// The cave is cleared while services and level sets are still in place. The globals are then set
// to null, because they would otherwise keep pointing at the clock, input and recorder of a
// finished test.
void LoopTest::TearDown() {
  DeleteCaveThings();
  LoopServices::Set(nullptr);
  ClockServices::Set(nullptr);
  SetInputSource(nullptr);
  SetFramePainter(nullptr);
  GameServices::Set(nullptr);
  InputServices::Set(nullptr);
  images_.reset();
  levelSet = demoSet = tutLevels = nullptr;
  profile = nullptr;
  menu = nullptr;
  squareMasks = false;
  pathLevels = pathProfiles = "";
  saveWarning.clear();
}

// Runs just the fades and the screen logic, without a full logic tick. The cover fade goes first
// and gameScreen is tested after it on each pass, so a screen opened or closed by the fade counts
// within the same tick.
void LoopTest::ScreenTicks(int n) {
  for (int i = 0; i < n; ++i) {
    UpdateCoverFade();
    if (gameScreen >= 0) {
      UpdateTextFade();
      UpdateGameScreens();
    }
  }
}

// Runs the complete logic tick, for tests that need the game itself to move on.
void LoopTest::Ticks(int n) {
  for (int i = 0; i < n; ++i) LogicTick();
}

}  // namespace looptest
