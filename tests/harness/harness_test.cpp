// Tests of the black-box harness itself, against the stand-in program.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <string>

#include "support/harness.h"

using bvtest::ExitStatus;
using bvtest::GameProcess;
using bvtest::LaunchOptions;
using bvtest::Sandbox;

namespace {

LaunchOptions StandIn(std::vector<std::string> args) {
  LaunchOptions o;
  o.exe = BV_STAND_IN;
  o.args = std::move(args);
  return o;
}

// Uses lstat, so a dangling symbolic link still counts as present and a leftover link cannot pass
// for a removed file.
bool Exists(const std::string& path) {
  struct stat st;
  return ::lstat(path.c_str(), &st) == 0;
}

}  // namespace

TEST(HarnessTest, RunsInItsOwnFoldersWithArgumentsEnvironmentOutputAndStatus) {
  // Declared outside the block so that the path outlives the sandbox and can be checked once its
  // destructor has run.
  std::string root;
  {
    Sandbox box(Sandbox::kOffscreen, "dobb");
    ASSERT_TRUE(box.Ok()) << box.Error();
    root = box.Root();
    EXPECT_EQ(box.DataHome(), box.Home() + "/.local/share");
    EXPECT_EQ(box.UserData(), box.DataHome() + "/KTR Software/Brimvale XL");

    LaunchOptions o = StandIn({"files", "3", "My Set.BVXL", "two"});
    o.env = {{"BV_EXTRA", "on"}};
    auto run = box.Launch(o);
    ASSERT_TRUE(run);
    ExitStatus st = run->WaitExit(10000);
    EXPECT_TRUE(st.Exited(3)) << st.Describe();
    EXPECT_EQ(run->Stdout(), "hello stdout\n");
    EXPECT_EQ(run->Stderr(), "hello stderr\n");

    std::string report = bvtest::ReadText(box.DataHome() + "/stand-in/report.txt");
    // Each line is searched for with its line break, so a longer value does not match: "USER=dobb"
    // is not found in "USER=dobby".
    for (const std::string& line :
         {"HOME=" + box.Home(), "XDG_DATA_HOME=" + box.DataHome(),
          "XDG_DOCUMENTS_DIR=" + box.Documents(), std::string("USER=dobb"),
          std::string("SDL_VIDEODRIVER=offscreen"), std::string("DISPLAY=(unset)"),
          std::string("BV_EXTRA=on"), std::string("ARGS=My Set.BVXL|two"), "CWD=" + box.Root()})
      EXPECT_NE(report.find(line + "\n"), std::string::npos) << line << " in\n" << report;

    // A second launch in the same sandbox sees the same folders, a new user
    // and separate output.
    box.SetUser("other");
    auto again = box.Launch(StandIn({"files", "0"}));
    ASSERT_TRUE(again);
    EXPECT_TRUE(again->WaitExit(10000).Exited(0));
    EXPECT_NE(bvtest::ReadText(box.DataHome() + "/stand-in/report.txt").find("USER=other\n"),
              std::string::npos);
    EXPECT_EQ(again->Stdout(), "hello stdout\n");
  }
  EXPECT_FALSE(Exists(root)) << "sandbox folder left behind: " << root;
}

TEST(HarnessTest, GameCopyChangesOnlyItselfAndGoesAway) {
  const std::string real = BV_DATA_DIR;
  // The baseline for the comparisons below. It must not be empty, or two failed reads could
  // compare equal and prove nothing.
  const std::string table = bvtest::ReadText(real + "Gfx/animData.ini");
  ASSERT_FALSE(table.empty());
  std::string root;
  {
    bvtest::GameCopy copy;
    ASSERT_TRUE(copy.Ok()) << copy.Error();
    root = copy.Root();
    EXPECT_EQ(copy.Exe(), root + "/brimvale");
    EXPECT_EQ(copy.Data(), root + "/brimvale.app/Contents/Resources/Data/");
    EXPECT_EQ(::access(copy.Exe().c_str(), X_OK), 0);
    EXPECT_EQ(bvtest::ReadText(copy.Data() + "Gfx/animData.ini"), table);

    EXPECT_TRUE(copy.Write("Gfx/animData.ini", "3,1,2,-1\n"));
    EXPECT_TRUE(copy.Remove("Gfx/ktrLogoIntro.png"));
    // The file went with the call before, so removing it a second time has to report failure.
    EXPECT_FALSE(copy.Remove("Gfx/ktrLogoIntro.png"));
    EXPECT_EQ(bvtest::ReadText(copy.Data() + "Gfx/animData.ini"), "3,1,2,-1\n");
    EXPECT_FALSE(Exists(copy.Data() + "Gfx/ktrLogoIntro.png"));
    // The real data folder is untouched.
    EXPECT_EQ(bvtest::ReadText(real + "Gfx/animData.ini"), table);
    EXPECT_TRUE(Exists(real + "Gfx/ktrLogoIntro.png"));

    // Names leading out of the data folder are refused.
    EXPECT_FALSE(copy.Remove("../../../../brimvale"));
    // This name starts inside the data folder and climbs out of it later, so checking only how a
    // name begins would not catch it.
    EXPECT_FALSE(copy.Write("Gfx/../../outside", "x"));
    EXPECT_FALSE(copy.Write(root + "/outside", "x"));
    // Four steps up from Data/ lead to the copy's root, so the refused Remove above named this
    // very program.
    EXPECT_TRUE(Exists(copy.Exe()));
    EXPECT_FALSE(Exists(root + "/outside"));
  }
  EXPECT_FALSE(Exists(root));
}

TEST(HarnessTest, TimeoutsKillTheProcessAndKillSimulatesACrash) {
  Sandbox box;
  ASSERT_TRUE(box.Ok()) << box.Error();
  {
    auto run = box.Launch(StandIn({"sleep"}));
    ASSERT_TRUE(run);
    ASSERT_TRUE(run->WaitForOutput("sleeping", 10000));
    EXPECT_TRUE(run->Running());
    auto start = std::chrono::steady_clock::now();
    ExitStatus st = run->WaitExit(300);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    EXPECT_TRUE(st.timedOut);
    EXPECT_EQ(st.signal, SIGKILL);
    EXPECT_FALSE(st.exited);
    EXPECT_FALSE(run->Running());
  }
  {
    auto run = box.Launch(StandIn({"sleep"}));
    ASSERT_TRUE(run);
    ASSERT_TRUE(run->WaitForOutput("sleeping", 10000));
    ExitStatus st = run->Kill();
    EXPECT_EQ(st.signal, SIGKILL);
    // Both endings carry SIGKILL, so this flag is what tells a deliberate kill from a wait that
    // ran out.
    EXPECT_FALSE(st.timedOut);
    EXPECT_EQ(run->WaitExit(0).signal, SIGKILL);  // the same status again
  }
  // Waiting for things that never come gives up in time.
  EXPECT_FALSE(box.WaitForFile(box.Root() + "/never", 100));
  EXPECT_FALSE(box.WaitForText(box.Root() + "/never", "x", 100));
  // The stand-in refuses bad usage with 64; a program that cannot be run
  // at all ends with 127.
  auto missing = box.Launch(StandIn({}));
  ASSERT_TRUE(missing);
  EXPECT_TRUE(missing->WaitExit(10000).Exited(64));
  LaunchOptions bad;
  bad.exe = box.Root() + "/no-such-program";
  auto none = box.Launch(bad);
  // Launch still hands back a process for a missing program. The failure shows only in the exit
  // status.
  ASSERT_TRUE(none);
  EXPECT_TRUE(none->WaitExit(10000).Exited(127));
}

TEST(HarnessTest, XvfbWindowTakesKeysAndClicksAndCanBeCaptured) {
  BV_SKIP_WITHOUT_XVFB();
  Sandbox box(Sandbox::kXvfb);
  ASSERT_TRUE(box.Ok()) << box.Error();
  ASSERT_NE(box.X(), nullptr);
  std::string modes = box.X()->Modes();
  for (const char* mode : {"1024x768", "1280x720", "1280x800", "1920x1080"})
    EXPECT_NE(modes.find(mode), std::string::npos) << mode << " in\n" << modes;

  auto run = box.Launch(StandIn({"window"}));
  ASSERT_TRUE(run);
  ASSERT_TRUE(run->WaitForWindow(10000)) << run->Stderr();
  ASSERT_TRUE(box.WaitForFile(box.DataHome() + "/stand-in/window.ready", 10000));

  int x, y, w, h;
  ASSERT_TRUE(run->WindowGeometry(&x, &y, &w, &h));
  EXPECT_EQ(w, 320);
  EXPECT_EQ(h, 240);
  bvtest::Image screen = run->Screenshot();
  EXPECT_EQ(screen.width, 1920);
  EXPECT_EQ(screen.height, 1200);
  bvtest::Image shot = run->WindowScreenshot();
  ASSERT_EQ(shot.width, 320);
  ASSERT_EQ(shot.height, 240);
  // Pixels read as alpha, red, green, blue, so 0xffff0000 is opaque red. The halves meet between
  // columns 159 and 160, and both are sampled to catch a capture shifted by one.
  EXPECT_EQ(shot.At(10, 10), 0xffff0000u);
  EXPECT_EQ(shot.At(159, 239), 0xffff0000u);
  EXPECT_EQ(shot.At(160, 0), 0xff0000ffu);
  EXPECT_EQ(shot.At(319, 120), 0xff0000ffu);
  // Point (200, 100) of the window lies in its blue half. Finding blue at the same point offset by
  // x and y ties the reported position to the full screenshot.
  EXPECT_EQ(screen.At(x + 200, y + 100), 0xff0000ffu);

  const std::string events = box.DataHome() + "/stand-in/events.txt";
  ASSERT_TRUE(run->ClickAt(30, 40, 1));
  ASSERT_TRUE(run->ClickAt(200, 100, 3));
  ASSERT_TRUE(run->Key("Return a"));
  // This is the last event sent, so once its line is there the earlier ones are too, and the whole
  // log can be compared exactly.
  EXPECT_TRUE(box.WaitForText(events, "key a\n", 10000));
  EXPECT_EQ(bvtest::ReadText(events), "button 1 30 40\nbutton 3 200 100\nkey Return\nkey a\n");
  ASSERT_TRUE(run->Key("Escape"));
  ExitStatus st = run->WaitExit(10000);
  EXPECT_TRUE(st.Exited(7)) << st.Describe() << run->Stderr();
}

TEST(HarnessTest, ParallelSandboxesGetTheirOwnXServers) {
  BV_SKIP_WITHOUT_XVFB();
  // Both sandboxes are alive at once, so their servers cannot share a display number.
  Sandbox a(Sandbox::kXvfb), b(Sandbox::kXvfb);
  ASSERT_TRUE(a.Ok() && b.Ok()) << a.Error() << b.Error();
  EXPECT_NE(a.X()->Display(), b.X()->Display());
  auto run = a.Launch(StandIn({"files", "0"}));
  ASSERT_TRUE(run);
  EXPECT_TRUE(run->WaitExit(10000).Exited(0));
  EXPECT_NE(bvtest::ReadText(a.DataHome() + "/stand-in/report.txt").find("DISPLAY=" + a.X()->Display() + "\n"),
            std::string::npos);
}
