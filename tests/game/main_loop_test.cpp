// The main loop's frame on a clock the test sets: how many ticks run, when
// the backlog is dropped, the quit rules, the pause on focus loss and the
// pause screen's input.
#include <gtest/gtest.h>

#include <signal.h>

#include <string>

#include "cave/game_level.h"
#include "cave/player.h"
#include "core/game_state.h"
#include "core/settings.h"
#include "game/front_end.h"
#include "game/game_flow.h"
#include "game/main_loop.h"
#include "loop_fixture.h"
#include "platform/files.h"
#include "support/harness.h"

namespace looptest {
namespace {

// What the scripted frame does and saw.
struct Script {
  int ticks = 0;
  int resetAtTick = -1;  // ResetTime inside that tick (1-based)
  int frameMs = 0;       // the clock moves on while the frame is drawn
  bool windowQuit = false, commandQ = false, signal = false, background = false;
  bool debugKey = false;
  int windowQuitReads = 0;
} script;

// The test clock wraps at 32 bits, as the system's does.
int32_t Later(int32_t t, int ms) { return int32_t(uint32_t(t) + uint32_t(ms)); }

// Tick does no game work, so a count of ticks is down to the main loop alone. Time moves only in
// Render, which makes the reading after the picture the frame's starting reading plus frameMs.
class ScriptedLoop : public LoopServices {
 public:
  void Tick() override {
    ++script.ticks;
    // The count goes up first, so 1 means the first tick and the default of -1 matches none.
    if (script.ticks == script.resetAtTick) ResetTime();
  }
  void Render() override { LoopTest::now = Later(LoopTest::now, script.frameMs); }
  void PollEvents() override {}
  bool WindowQuit() override {
    // Counted so a test can show that the close request is read once a frame, even when it is then
    // ignored or dropped.
    ++script.windowQuitReads;
    return script.windowQuit;
  }
  bool CommandQ() override { return script.commandQ; }
  bool TerminationSignal() override { return script.signal; }
  bool InBackground() override { return script.background; }
  bool DebugKeyHit() override { return script.debugKey; }
  int64_t MemoryInUse() override { return 4096; }
} scripted;

class MainLoopTest : public LoopTest {
 protected:
  void SetUp() override {
    LoopTest::SetUp();
    // The script is shared by the whole file, so what one test asked for would otherwise carry
    // over into the next.
    script = Script{};
    LoopServices::Set(&scripted);
  }
  // Starts a frame with the logic clock `behind` ms behind the wall clock
  // reading taken at the end of the last frame.
  void Frame(int32_t wall, int32_t behind) {
    now = wall;
    systemTime = wall;
    // The mask keeps the logic clock within 31 bits, as the loop's own clocks are. With a wall
    // clock of 500000 and 12 ms behind, it starts at 499988.
    gameTime = (wall - behind) & 0x7FFFFFFF;
    MainLoopFrame();
  }
};

// A tick is worth 5 ms. From 499988 three ticks lead to 500003, the first value not behind 500000.
// At ten ticks the loop gives up the rest: 125 ms behind owes 25 ticks, runs 10, and the logic
// clock is set to the new reading so the other 15 are not made up later.
TEST_F(MainLoopTest, TicksCatchUpWithTheLastReadingAtMostTenAFrame) {
  struct Case {
    const char* what;
    int32_t wall, behind;
    int frameMs, resetAtTick;
    int ticks;
    int32_t gameAfter;  // -1: equal to the wall clock after the frame
  };
  const int32_t t = 500000;
  // The last two rows cross the 31-bit limit. 0x7FFFFFF0 plus 48 is 0x80000020, which masks to
  // 0x20, and the logic clock must follow it down. In the other, 0x7FFFFFFD plus 5 wraps to 2,
  // which looks far behind the wall clock, so the ten-tick limit is reached and the clocks are put
  // level again.
  const Case cases[] = {
      {"level with the clock (the first frame)", t, 0, 16, -1, 0, t},
      {"12 ms behind: 3 ticks, 3 ms ahead", t, 12, 16, -1, 3, t + 3},
      {"exactly 10 ticks owed: the clock restarts", t, 50, 16, -1, 10, -1},
      {"125 ms behind: 10 ticks, the other 15 dropped", t, 125, 16, -1, 10, -1},
      {"a reset inside the second tick ends the frame's ticks", t, 40, 16, 2, 2, t + 5},
      {"the wall clock wraps during the frame", 0x7FFFFFF0, 10, 48, -1, 2, 0x20},
      {"the logic clock wraps first: the overload realigns", 0x7FFFFFFF, 2, 0, -1, 10, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    script = Script{};
    script.frameMs = c.frameMs;
    script.resetAtTick = c.resetAtTick;
    Frame(c.wall, c.behind);
    EXPECT_EQ(script.ticks, c.ticks);
    EXPECT_EQ(logicCycles, c.ticks);
    // The reading kept is the one after the picture was drawn, masked to 31 bits, so the time
    // spent drawing is owed to the next frame.
    EXPECT_EQ(systemTime, Later(c.wall, c.frameMs) & 0x7FFFFFFF);
    EXPECT_EQ(gameTime, c.gameAfter == -1 ? systemTime : c.gameAfter);
  }
}

TEST_F(MainLoopTest, FrameRateIsTakenOverIntervalsOfASecond) {
  script.frameMs = 250;
  frameStartTime = 600000;
  frameCount = 0;
  // The frames begin at 600000, 600250, 600500 and 600750, each ending 250 ms later. The fourth
  // ends at 601000, a full second after the start of the interval, so four frames are reported,
  // the count returns to 0 and the next interval begins there.
  for (int i = 0; i < 4; ++i) Frame(600000 + 250 * i, 0);
  EXPECT_EQ(FPS, 4);
  EXPECT_EQ(frameCount, 0);
  EXPECT_EQ(frameStartTime, 601000);
  EXPECT_EQ(maxMem, 4096);
}

TEST_F(MainLoopTest, HeroAndCaveRunAutoSpeedTimesATick) {
  InitGame(0, GS_GAME);
  gameScreen = -1;  // straight into play
  textFade = textFadeRequest = 0.0f;
  for (int speed = 1; speed <= 3; ++speed) {
    autoSpeed = speed;
    // The cave's time runs down, so the difference is taken as before minus after. It is read anew
    // for each speed because the same cave keeps running.
    const int before = level->mTime;
    LoopServices::Set(nullptr);
    LogicTick();
    EXPECT_EQ(before - level->mTime, speed) << "autoSpeed " << speed;
  }
}

// DecideQuit gets its whole input as arguments, so no frame is needed. kDropped differs from kNone
// in that a request was made and refused, and a termination signal overrides that refusal.
TEST_F(MainLoopTest, QuitRequestsEndTheGameUnlessTheEditorOrAPlayTestRuns) {
  struct Case {
    bool request, signal;
    int state, editorActive;
    QuitVerdict verdict;
  };
  const Case cases[] = {
      {false, false, 0, 0, QuitVerdict::kNone},
      {true, false, 11, 0, QuitVerdict::kExit},
      {true, false, 0, 0, QuitVerdict::kExit},
      {true, false, 15, 0, QuitVerdict::kDropped},
      {true, false, 14, 1, QuitVerdict::kDropped},
      // The system asking the program to end is always honoured.
      {false, true, 15, 0, QuitVerdict::kExit},
      {true, true, 14, 1, QuitVerdict::kExit},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DecideQuit(c.request, c.signal, c.state, c.editorActive), c.verdict)
        << c.request << c.signal << " state " << c.state << " editor " << c.editorActive;
  }
}

TEST_F(MainLoopTest, FrameDutiesQuitAndFocusLoss) {
  struct Case {
    const char* what;
    int fullscreen, state;
    bool windowQuit, commandQ, signal, background, pausedBefore;
    int exit, paused, lostFocus, windowReads;
  };
  const Case cases[] = {
      {"nothing", 0, 0, false, false, false, false, false, 0, 0, 0, 1},
      {"window closed", 0, 0, true, false, false, false, false, 1, 0, 0, 1},
      {"Command-Q", 1, 0, false, true, false, false, false, 1, 0, 0, 1},
      {"full screen: the close request is ignored, not kept", 1, 0, true, false, false, true,
       false, 0, 1, 1, 1},
      {"play-test: dropped, and no focus check that frame", 0, 15, true, false, false, true,
       false, 0, 0, 0, 1},
      {"termination signal during a play-test", 1, 15, false, false, true, false, false, 1, 0, 0,
       1},
      {"focus lost in play", 0, 0, false, false, false, true, false, 0, 1, 1, 1},
      {"focus lost on the pause screen: stays the player's pause", 0, 0, false, false, false,
       true, true, 0, 1, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    InitGame(0, GS_GAME);
    // The state is put in after InitGame, which sets its own. The game behind it stays a normal
    // one and just the number the quit rules look at changes.
    gameState = c.state;
    gamePaused = lostFocus = 0;
    // This gives a pause that was not caused by the focus. The frame must then leave lostFocus at
    // 0, or the pause would end by itself when the game comes back to the front.
    if (c.pausedBefore) PauseGame();
    // Earlier rows end with this set, so it has to be cleared for each one.
    exitGame = 0;
    fullscreen = c.fullscreen;
    script = Script{};
    script.windowQuit = c.windowQuit;
    script.commandQ = c.commandQ;
    script.signal = c.signal;
    script.background = c.background;
    // The logic clock is level with the wall clock, so no tick runs and the results come from the
    // frame's own duties.
    Frame(700000, 0);
    EXPECT_EQ(exitGame, c.exit);
    EXPECT_EQ(gamePaused, c.paused);
    EXPECT_EQ(lostFocus, c.lostFocus);
    EXPECT_EQ(script.windowQuitReads, c.windowReads);
  }
}

// Two frames that both report a hit switch the overlay on and off again; a frame without one
// leaves it as it was.
TEST_F(MainLoopTest, DebugKeyTogglesTheOverlayOncePerHit) {
  script.debugKey = true;
  Frame(800000, 0);
  EXPECT_EQ(showinfo, 1);
  Frame(800016, 0);
  EXPECT_EQ(showinfo, 0);
  script.debugKey = false;
  Frame(800032, 0);
  EXPECT_EQ(showinfo, 0);
}

// The pause screen: fire or Escape resume, Q quits; a pause from the focus
// going away ends by itself once the game is in front again.
TEST_F(MainLoopTest, PauseScreenInput) {
  struct Case {
    const char* what;
    int mode;
    bool byFocus, background;
    int key;  // 0 none
    int paused, state, caveActive;
  };
  const Case cases[] = {
      {"Enter resumes", GS_GAME, false, false, kEnter, 0, GS_GAME, 1},
      {"Escape resumes", GS_GAME, false, false, kEscape, 0, GS_GAME, 1},
      {"nothing pressed", GS_GAME, false, false, 0, 1, GS_GAME, 0},
      {"Q quits to the title, the demo running", GS_GAME, false, false, kKeyQ, 0, 11, 1},
      {"Q ends a play-test: the editor, the cave standing", GS_PLAY_TEST, false, false, kKeyQ, 0,
       14, 0},
      {"still in the background", GS_GAME, true, true, 0, 1, GS_GAME, 0},
      {"back in front: resumes without input", GS_GAME, true, false, 0, 0, GS_GAME, 1},
      {"back in front: keys are not needed nor read", GS_TUTORIAL, true, false, kKeyQ, 0,
       GS_TUTORIAL, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    InitGame(0, c.mode);
    // No screen is up and no fade is under way, so the key can be taken by the pause screen alone.
    gameScreen = -1;
    fadeRequest = fadeLevel = 0.0f;
    gamePaused = lostFocus = 0;
    PauseGame();
    // The same pause is turned into one by focus loss with this flag, which decides whether the
    // tick looks at the keys or at the background state.
    lostFocus = c.byFocus ? 1 : 0;
    script = Script{};
    script.background = c.background;
    if (c.key != 0) in.Hit(c.key);
    LogicTick();
    EXPECT_EQ(gamePaused, c.paused);
    EXPECT_EQ(gameState, c.state);
    // Pausing stops the cave, so 1 means it was started again: by resuming, or by the demo that
    // takes over behind the title. Leaving a play-test does neither.
    EXPECT_EQ(level->active, c.caveActive);
    if (c.state == 14) {
      EXPECT_EQ(player->lives, 0);
    }
    if (c.state == 11) {
      EXPECT_EQ(mainMenus, 1);
    }
  }
}

TEST_F(MainLoopTest, APauseStopsOnlyTheCaveAndTheMusic) {
  InitGame(0, GS_GAME);
  gameScreen = 0;
  textFade = 0.0f;
  textFadeRequest = 1.0f;
  fadeLevel = 0.5f;
  fadeRequest = 1.0f;
  PauseGame();
  // This is the cave's remaining time; the name hides the fixture's clock inside this test.
  const int clock = level->mTime;
  LogicTick();
  // A tick moves a fade by 0.005, so one tick takes the cover from 0.5 to 0.505 and the text from
  // 0 to 0.005, paused or not.
  EXPECT_FLOAT_EQ(fadeLevel, 0.505f);
  EXPECT_FLOAT_EQ(textFade, 0.005f);
  EXPECT_EQ(level->mTime, clock);
}

// The system asking the program to end (as at logout or shutdown) gets the
// clean exit: status 0, the configuration written, the start-up log gone.
TEST(MainLoopRun, TerminationSignalsRunTheCleanExit) {
  bvtest::GameCopy copy;
  ASSERT_TRUE(copy.Ok()) << copy.Error();
  ASSERT_TRUE(copy.Remove("Gfx/ktrLogoIntro.png"));  // no intro
  for (int sig : {SIGHUP, SIGTERM}) {
    SCOPED_TRACE(sig == SIGHUP ? "SIGHUP" : "SIGTERM");
    // A new sandbox for each signal, so the log and the configuration found afterwards were
    // written by this run.
    bvtest::Sandbox box;
    ASSERT_TRUE(box.Ok()) << box.Error();
    bvtest::LaunchOptions options;
    options.exe = copy.Exe();
    auto game = box.Launch(options);
    ASSERT_TRUE(game);
    const std::string log = box.UserData() + "/DebugLog";
    // The signal waits for the log's closing line. Sent earlier, it could arrive during start-up,
    // before there is a finished log whose removal can be checked.
    ASSERT_TRUE(box.WaitForText(log, "*** END LOG ***", 30000)) << game->Stderr();
    ASSERT_EQ(kill(game->Pid(), sig), 0);
    const bvtest::ExitStatus status = game->WaitExit(10000);
    // A process killed by the signal's default action has no exit status of 0, so this shows that
    // the game handled the signal itself.
    EXPECT_TRUE(status.Exited(0)) << status.Describe();
    EXPECT_EQ(platform::FileType(log), platform::kFileNone);
    // A search from the end limited to position 0 is a test for how the text begins, here the
    // section name and a CR LF line end.
    EXPECT_EQ(bvtest::ReadText(box.UserData() + "/config.ini").rfind("[bvxl_prefs]\r\n", 0), 0u);
  }
}

}  // namespace
}  // namespace looptest
