// The whole game run from outside: the road from the title into a game and
// back out of the program, closing the window, losing the focus, a level
// completed with its bonus screen, a death replayed by auto-play, and game
// over back to the title.
#include <signal.h>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>

#include "road_fixture.h"

namespace roadtest {
namespace {

TEST_F(RoadTest, TitleToAGameAndBackOutOfTheProgram) {
  BV_SKIP_WITHOUT_XVFB();
  ASSERT_TRUE(Start());
  Press("Return");
  ASSERT_TRUE(WaitFor("main-menu", MainMenuUp));
  Press("Return");
  ASSERT_TRUE(WaitFor("start-menu", StartMenuUp));
  Press("Return");
  ASSERT_TRUE(WaitFor("level-selection", LevelSelectUp));
  Press("Return");
  ASSERT_TRUE(WaitFor("get-ready", GetReadyUp));
  PastGetReady();
  const bvtest::Image before = Shot("play-before-walking");
  // The view follows Dobb: the cave moves under him while Right is held.
  EXPECT_TRUE(HoldUntil("Right", "play-after-walking", [&](const bvtest::Image& s) {
    return Difference(before, s, 128, 128, 768, 512) > 0.2;
  }));
  Press("Escape");
  ASSERT_TRUE(WaitFor("paused", PausedUp));
  Press("q");
  ASSERT_TRUE(WaitFor("title-again", TitleUp));
  Press("Escape");
  bvtest::ExitStatus st = WaitExit();
  EXPECT_TRUE(st.Exited(0)) << st.Describe() << game->Stderr();
  EXPECT_FALSE(UserFileExists("DebugLog"));
  EXPECT_EQ(bvtest::ReadText(UserFile("config.ini")).rfind("[bvxl_prefs]\r\n", 0), 0u);
}

}  // namespace
}  // namespace roadtest

namespace roadtest {
namespace {

class RoadGame : public RoadTest {
 public:
  // From the title into play on the first level of the current set.
  void IntoPlay() {
    Press("Return");
    ASSERT_TRUE(WaitFor("main-menu", MainMenuUp));
    Press("Return");
    ASSERT_TRUE(WaitFor("start-menu", StartMenuUp));
    Press("Return");
    ASSERT_TRUE(WaitFor("level-selection", LevelSelectUp));
    Press("Return");
    ASSERT_TRUE(WaitFor("get-ready", GetReadyUp));
    PastGetReady();
  }
  void ExpectCleanExit() {
    bvtest::ExitStatus st = WaitExit();
    EXPECT_TRUE(st.Exited(0)) << st.Describe() << game->Stderr();
    EXPECT_FALSE(UserFileExists("DebugLog")) << "the start-up log is deleted at a clean exit";
    EXPECT_EQ(bvtest::ReadText(UserFile("config.ini")).rfind("[bvxl_prefs]\r\n", 0), 0u);
  }
  // A level set in the sandbox, handed to the game at launch.
  std::string TinySet(const std::vector<std::vector<std::string>>& levels, int timeLimit = 120) {
    const std::string path = box->Root() + "/Road.BVXL";
    std::ofstream(path, std::ios::binary) << TinySetFile("Road Set", levels, timeLimit);
    return path;
  }
  void NewBox() { box = std::make_unique<bvtest::Sandbox>(bvtest::Sandbox::kXvfb); }
};

// A gem on the way to the exit.
const std::vector<std::string> kStraight = {"#######", "#H.*.E#", "#######"};

TEST_F(RoadGame, ClosingTheWindowEndsTheProgramCleanly) {
  BV_SKIP_WITHOUT_XVFB();
  for (const char* where : {"menus", "play"}) {
    SCOPED_TRACE(where);
    NewBox();
    ASSERT_TRUE(Start());
    if (std::string(where) == "menus") {
      Press("Return");
      ASSERT_TRUE(WaitFor("main-menu", MainMenuUp));
    } else {
      IntoPlay();
    }
    ASSERT_TRUE(CloseWindow());
    ExpectCleanExit();
    game.reset();
  }
}

TEST_F(RoadGame, TerminationSignalDuringPlayEndsTheProgramCleanly) {
  BV_SKIP_WITHOUT_XVFB();
  ASSERT_TRUE(Start());
  IntoPlay();
  ASSERT_EQ(kill(game->Pid(), SIGTERM), 0);
  ExpectCleanExit();
}

TEST_F(RoadGame, LosingTheFocusPausesAndRegainingItResumes) {
  BV_SKIP_WITHOUT_XVFB();
  ASSERT_TRUE(Start());
  IntoPlay();
  // The clock of the HUD, to see time pass.
  auto clock = [&](const char* step) { return Shot(step); };
  ASSERT_TRUE(Unfocus());
  std::this_thread::sleep_for(std::chrono::milliseconds(400));
  // The clock stands still for a second and a half once the game has seen
  // the focus go (on a loaded machine that may take a moment).
  bvtest::Image a = clock("unfocused"), b;
  const auto deadline =
      std::chrono::steady_clock::now() + std::chrono::milliseconds(bvtest::Scaled(6000));
  bool stood = false;
  for (;;) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    b = clock("unfocused-later");
    stood = Difference(a, b, 16, 496, 64, 40) == 0.0;
    if (stood || std::chrono::steady_clock::now() >= deadline) break;
    a = b;
  }
  EXPECT_TRUE(stood) << "the clock stands while the game is away";
  EXPECT_FALSE(PausedUp(b)) << "a pause by focus loss shows no notice";
  ASSERT_TRUE(Refocus());
  // Resumed without input: the clock runs again.
  EXPECT_TRUE(WaitFor("resumed", [&](const bvtest::Image& s) {
    return Difference(b, s, 16, 496, 64, 40) > 0.0;
  }, 4000));

  // A game the player paused stays paused through a focus loss.
  Press("Escape");
  ASSERT_TRUE(WaitFor("paused", PausedUp));
  ASSERT_TRUE(Unfocus());
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  ASSERT_TRUE(Refocus());
  std::this_thread::sleep_for(std::chrono::milliseconds(800));
  EXPECT_TRUE(PausedUp(Shot("still-paused")));
  Press("space");
  EXPECT_TRUE(WaitFor("unpaused", PlayUp));
}

TEST_F(RoadGame, CompletedLevelShowsItsBonusAndLeadsToTheNext) {
  BV_SKIP_WITHOUT_XVFB();
  NewBox();
  const std::string set = TinySet({kStraight, kStraight});
  ASSERT_TRUE(Start({set}));
  IntoPlay();
  // Walk right: the gem, then the open exit.
  ASSERT_TRUE(HoldUntil("Right", "bonus", BonusUp));
  // The count runs after the screen's wait; fire then starts the next level.
  std::this_thread::sleep_for(std::chrono::milliseconds(1300));
  Press("Return");
  // The tally runs down as it is counted into the score.
  const bvtest::Image counting = Shot("bonus-counting");
  EXPECT_TRUE(BonusUp(counting));
  EXPECT_TRUE(WaitFor("bonus-counted-on", [&](const bvtest::Image& s) {
    return BonusUp(s) && Difference(counting, s, 580, 592, 260, 64) > 0.0;
  }, 3000));
  EXPECT_TRUE(WaitFor("next-get-ready", [&](const bvtest::Image& s) {
    if (!GetReadyUp(s) && BonusUp(s)) Press("Return");
    return GetReadyUp(s) && !BonusUp(s);
  }, 15000));
  Press("Escape");
}

TEST_F(RoadGame, DeathIsReplayedByAutoPlay) {
  BV_SKIP_WITHOUT_XVFB();
  NewBox();
  WriteUserFile("Profiles/Tester.profile",
                "[bvxl_profile]\r\n[name]\r\nTester\r\n[autoplay]\r\n1\r\n[controller]\r\n0\r\n");
  const std::string set = TinySet({{"#########", "#H......#", "#.......#", "#######E#"}});
  ASSERT_TRUE(Start({set}));
  IntoPlay();
  // An attempt worth replaying: a wait, a walk, then suicide.
  std::this_thread::sleep_for(std::chrono::milliseconds(3000));
  Hold("Right", 700);
  Press("r");
  ASSERT_TRUE(WaitFor("get-ready-again", GetReadyUp, 15000));
  std::this_thread::sleep_for(std::chrono::milliseconds(1300));
  // The attempt plays again by itself, with its notice blinking.
  ASSERT_TRUE(PressUntil("Return", "auto-play", GetReadyUp, AutoPlayNoticeUp, 8000));
  const bvtest::Image replaying = Shot("replaying");
  EXPECT_TRUE(WaitFor("dobb-walks-again", [&](const bvtest::Image& s) {
    return Difference(replaying, s, 128, 128, 768, 400) > 0.2;
  }, 8000));
  Press("Escape");
}

TEST_F(RoadGame, GameOverReturnsToTheTitle) {
  BV_SKIP_WITHOUT_XVFB();
  NewBox();
  // Without auto-play each attempt is the player's own.
  WriteUserFile("Profiles/Tester.profile",
                "[bvxl_profile]\r\n[name]\r\nTester\r\n[autoplay]\r\n0\r\n[controller]\r\n0\r\n");
  const std::string set = TinySet({{"#######", "#H.*.E#", "#######"}});
  ASSERT_TRUE(Start({set}));
  IntoPlay();
  for (int life = 3; life > 1; --life) {
    SCOPED_TRACE(life);
    Press("r");
    ASSERT_TRUE(WaitFor("get-ready-again", GetReadyUp, 15000));
    PastGetReady();
  }
  Press("r");
  ASSERT_TRUE(WaitFor("game-over", GameOverUp, 15000));
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  ASSERT_TRUE(PressUntil("Return", "title", GameOverUp, TitleUp));
  Press("Escape");
  ExpectCleanExit();
}

}  // namespace
}  // namespace roadtest
