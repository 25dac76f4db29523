// Keyboard layouts read from a layout folder of a temporary tree, and the
// start of the game without its default layout.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "media/keymap.h"
#include "platform/files.h"
#include "core/paths.h"
#include "support/harness.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

mode_t CurrentUmask() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return mask;
}

// A layout folder "Layouts" under a temporary working directory, with
// KM_mapFolder pointing at it; the working directory is restored after.
class KeymapTest : public ::testing::Test {
 protected:
  void SetUp() override {
    oldDir_ = platform::CurrentDir();
    oldFolder_ = KM_mapFolder;
    oldCommon_ = pathCommonData;
    folder_ = dir_ / "Layouts";
    ASSERT_TRUE(platform::CreateDir(folder_));
    ASSERT_TRUE(platform::CreateDir(dir_ / "User"));
    pathCommonData = dir_ / "User/";
    ASSERT_TRUE(platform::ChangeDir(dir_.Path()));
    KM_mapFolder = "/Layouts";
    TKeymap::map.reset();
  }
  void TearDown() override {
    platform::ChangeDir(oldDir_);
    KM_mapFolder = oldFolder_;
    pathCommonData = oldCommon_;
    TKeymap::map.reset();
    TKeymap::count = 0;
  }
  void Layout(const std::string& name, const std::string& text) {
    ASSERT_TRUE(bvtest::WriteFileBytes(folder_ + "/" + name, text));
  }
  // The standard three layouts, each naming code 65 after itself.
  void ThreeLayouts() {
    Layout("France.keymap", "65\nFR\n");
    Layout("United Kingdom.keymap", "65\nUK\n");
    Layout("Germany.keymap", "65\nDE\n");
  }
  // The first layout the folder listing gives.
  std::string FirstListed() {
    for (const std::string& entry : platform::ListDir(folder_).value_or(std::vector<std::string>{}))
      if (platform::ExtractExt(entry) == "keymap") return platform::StripExt(entry);
    return "";
  }
  int ListedAt(const std::string& name) {
    for (int i = 0; i < TKeymap::count; ++i)
      if (TKeymap::list[static_cast<size_t>(i)] == name) return i;
    return -1;
  }

  bvtest::TempDir dir_{"keymap"};
  std::string folder_, oldDir_, oldFolder_, oldCommon_;
};

TEST_F(KeymapTest, ListsOnlyKeymapFilesAndLoadsTheDefaultWithoutChoice) {
  ThreeLayouts();
  Layout("Spain.KEYMAP", "65\nES\n");  // extension in capitals: not a layout
  Layout("readme.txt", "65\nXX\n");
  ASSERT_EQ(TKeymap::Init(), 1);
  EXPECT_EQ(TKeymap::count, 3);
  EXPECT_EQ(ListedAt("Spain"), -1);
  ASSERT_NE(ListedAt("United Kingdom"), -1);
  EXPECT_EQ(TKeymap::map->country, "United Kingdom");
  EXPECT_EQ(TKeymap::map->countryID, ListedAt("United Kingdom"));
  EXPECT_EQ(TKeymap::map->location, dir_.Path() + "/Layouts");
  EXPECT_EQ(TKeymap::GetKeyName(65), "UK");
  EXPECT_EQ(TKeymap::GetKeyName(66), "");
  for (int code : {-1, 255, 1000}) EXPECT_EQ(TKeymap::GetKeyName(code), "") << code;
}

TEST_F(KeymapTest, FilePairsGiveTheNames) {
  struct Case {
    const char* text;
    std::vector<std::pair<int, std::string>> names;
  };
  const Case cases[] = {
      {"65\nA\n65\nQ\n", {{65, "Q"}}},                            // later pair wins
      {"65\nA\n66", {{65, "A"}, {66, ""}}},                       // ends after a code
      {"65\r\nA\r\n66\r\nB\r\n", {{65, "A"}, {66, "B"}}},         // CR dropped
      {"  +66x\nB\n300\nX\n-1\nY\n67\nC\n", {{66, "B"}, {67, "C"}, {44, ""}}},  // out of range skipped
      {"none\nNil\n254\nLast\n", {{0, "Nil"}, {254, "Last"}}},   // no digits reads 0
      {"32\n\n33\nBang\n", {{32, ""}, {33, "Bang"}}},             // an empty name
  };
  for (const Case& c : cases) {
    Layout("United Kingdom.keymap", c.text);
    TKeymap::map.reset();
    ASSERT_EQ(TKeymap::Init(), 1) << c.text;
    for (const auto& [code, name] : c.names)
      EXPECT_EQ(TKeymap::GetKeyName(code), name) << "code " << code << " of " << c.text;
  }
}

TEST_F(KeymapTest, OnlyTheFirst32ListedLayoutsAreOffered) {
  for (int i = 0; i < 40; ++i) {
    std::string name = "L";
    name += std::to_string(i);
    Layout(name + ".keymap", "1\nx\n");
  }
  Layout("United Kingdom.keymap", "65\nUK\n");
  std::vector<std::string> expected;
  const auto entries = platform::ListDir(folder_);
  ASSERT_TRUE(entries);
  for (const std::string& e : *entries) {
    if (expected.size() < 32) expected.push_back(platform::StripExt(e));
  }
  ASSERT_EQ(TKeymap::Init(), 1);
  ASSERT_EQ(TKeymap::count, 32);
  for (int i = 0; i < 32; ++i) EXPECT_EQ(TKeymap::list[size_t(i)], expected[size_t(i)]);
  // The default layout still loads when it is past the first 32; its place
  // then reads a listed entry.
  EXPECT_EQ(TKeymap::map->country, "United Kingdom");
  EXPECT_GE(TKeymap::map->countryID, 0);
  EXPECT_LT(TKeymap::map->countryID, TKeymap::count);
}

TEST_F(KeymapTest, AnotherLayoutReplacesEveryNameCodeZeroIncluded) {
  Layout("United Kingdom.keymap", "0\nZero\n65\nA\n190\nDot\n");
  Layout("France.keymap", "66\nB\n");
  ASSERT_EQ(TKeymap::Init(), 1);
  ASSERT_EQ(TKeymap::GetKeyName(0), "Zero");
  ASSERT_EQ(TKeymap::map->LoadConfig("France"), 1);
  EXPECT_EQ(TKeymap::map->country, "France");
  EXPECT_EQ(TKeymap::map->countryID, ListedAt("France"));
  for (int code : {0, 65, 190}) EXPECT_EQ(TKeymap::GetKeyName(code), "") << code;
  EXPECT_EQ(TKeymap::GetKeyName(66), "B");
}

TEST_F(KeymapTest, AFailedLoadChangesNothing) {
  ThreeLayouts();
  ASSERT_TRUE(bvtest::WriteFileBytes(dir_ / "Outside.keymap", "65\nOUT\n"));
  ASSERT_EQ(TKeymap::Init(), 1);
  TKeymap& map = *TKeymap::map;
  ASSERT_EQ(map.LoadConfig("Germany"), 1);
  const int id = map.countryID;
  // Not listed, not there, a path out of the folder, gone since the listing.
  ASSERT_EQ(platform::DeleteFile(folder_ + "/France.keymap"), true);
  for (const char* name : {"Atlantis", "../Outside", "France"}) {
    EXPECT_EQ(map.LoadConfig(name), 0) << name;
    EXPECT_EQ(map.country, "Germany") << name;
    EXPECT_EQ(map.countryID, id) << name;
    EXPECT_EQ(TKeymap::GetKeyName(65), "DE") << name;
  }
}

TEST_F(KeymapTest, TheChoiceFileAndItsFallbacks) {
  struct Case {
    const char* config;  // nullptr: no "config"
    bool withDefault;    // "United Kingdom.keymap" present
    int result;
    const char* country;
  };
  const Case cases[] = {
      {"France\r\n", true, 1, "France"},
      {"Germany\nFrance\n", true, 1, "Germany"},  // only the first line counts
      {"", true, 1, "United Kingdom"},             // empty choice
      {"Atlantis\n", true, 1, "United Kingdom"},   // a layout that is gone
      {"../Outside\n", true, 1, "United Kingdom"}, // never a path of its own
      {"Atlantis\n", false, 1, nullptr},           // then the first listed one
      {"", false, 1, nullptr},
      {nullptr, true, 1, "United Kingdom"},
      {nullptr, false, 0, nullptr},                // no choice, no default: failure
  };
  ASSERT_TRUE(bvtest::WriteFileBytes(dir_ / "Outside.keymap", "65\nOUT\n"));
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.config ? c.config : "(no config)") +
                 (c.withDefault ? " with default" : " without default"));
    fs::remove_all(folder_);
    ASSERT_TRUE(platform::CreateDir(folder_));
    Layout("France.keymap", "65\nFR\n");
    Layout("Germany.keymap", "65\nDE\n");
    if (c.withDefault) Layout("United Kingdom.keymap", "65\nUK\n");
    if (c.config) Layout("config", c.config);
    // The default must be found by its name, not by coming first: more
    // layouts until another one is listed before it, whatever order the
    // folder lists its entries in.
    for (int extra = 0; c.withDefault && FirstListed() == "United Kingdom" && extra < 64; ++extra)
      Layout("Extra " + std::to_string(extra) + ".keymap", "65\nXX\n");
    if (c.withDefault) {
      ASSERT_NE(FirstListed(), "United Kingdom");
    }
    TKeymap::map.reset();
    ASSERT_EQ(TKeymap::Init(), c.result);
    if (c.result == 0) continue;
    const std::string expected = c.country ? c.country : TKeymap::list[0];
    EXPECT_EQ(TKeymap::map->country, expected);
    EXPECT_EQ(TKeymap::map->countryID, ListedAt(expected));
    EXPECT_NE(TKeymap::GetKeyName(65), "OUT");
  }
}

TEST_F(KeymapTest, TheChoiceIsSavedInTheUserDataAndReadBack) {
  ThreeLayouts();
  Layout("config", "France\n");
  ASSERT_EQ(TKeymap::Init(), 1);
  ASSERT_EQ(TKeymap::map->LoadConfig("Germany"), 1);
  TKeymap::SaveConfig();
  const std::string saved = dir_ / "User/Key Maps/config";
  EXPECT_EQ(bvtest::ReadFileBytes(saved), "Germany\r\n");
  EXPECT_EQ(bvtest::ModeOf(saved) & 0777, 0666 & ~CurrentUmask());
  // The game data's own choice is left as it was.
  EXPECT_EQ(bvtest::ReadFileBytes(folder_ + "/config"), "France\n");
  TKeymap::map.reset();
  ASSERT_EQ(TKeymap::Init(), 1);
  EXPECT_EQ(TKeymap::map->country, "Germany");
  EXPECT_EQ(TKeymap::GetKeyName(65), "DE");
}

// The player's choice in the user data wins over the game data's; the game
// data's is read only while the player's is missing, and both are bounded
// to the listed layouts alike.
TEST_F(KeymapTest, TheUserChoiceComesFirst) {
  struct Case {
    const char* user;  // nullptr: no user choice file
    const char* data;  // nullptr: no game data choice file
    const char* country;
  };
  const Case cases[] = {
      {"Germany\n", "France\n", "Germany"},
      {nullptr, "France\n", "France"},
      {nullptr, "../Outside\n", "United Kingdom"},
      {"Atlantis\n", "France\n", "United Kingdom"},   // a choice that is gone
      {"../Outside\n", "France\n", "United Kingdom"}, // never a path of its own
      {"", "France\n", "United Kingdom"},              // an empty choice
      {"France\r\n", nullptr, "France"},
  };
  ASSERT_TRUE(bvtest::WriteFileBytes(dir_ / "Outside.keymap", "65\nOUT\n"));
  ThreeLayouts();
  ASSERT_TRUE(platform::CreateDir(dir_ / "User/Key Maps"));
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.user ? c.user : "(no user choice)") + " / " +
                 (c.data ? c.data : "(no data choice)"));
    fs::remove(dir_ / "User/Key Maps/config");
    fs::remove(folder_ + "/config");
    if (c.user) {
      ASSERT_TRUE(bvtest::WriteFileBytes(dir_ / "User/Key Maps/config", c.user));
    }
    if (c.data) Layout("config", c.data);
    TKeymap::map.reset();
    ASSERT_EQ(TKeymap::Init(), 1);
    EXPECT_EQ(TKeymap::map->country, c.country);
    EXPECT_NE(TKeymap::GetKeyName(65), "OUT");
  }
}

TEST_F(KeymapTest, AMissingFolderFails) {
  KM_mapFolder = "/Nowhere";
  EXPECT_EQ(TKeymap::Init(), 0);
}

// The game started from a copy of its executable and data whose layout
// folder lacks the default layout and has no choice file.
TEST(KeymapGame, WithoutTheDefaultLayoutStartUpEndsWith255) {
  const char* exeEnv = std::getenv("BV_EXE");
  const std::string exe = exeEnv && *exeEnv ? exeEnv : std::string(BV_BINARY_DIR) + "/brimvale";
  const std::string app = fs::path(exe).parent_path() / (fs::path(exe).filename().string() + ".app");
  ASSERT_TRUE(fs::is_regular_file(exe)) << exe;
  ASSERT_TRUE(fs::is_directory(app)) << app;

  bvtest::Sandbox box;
  ASSERT_TRUE(box.Ok()) << box.Error();
  bvtest::GameCopy copy(exe);
  ASSERT_TRUE(copy.Ok()) << copy.Error();
  ASSERT_TRUE(copy.Remove("Key Maps/Mac/United Kingdom.keymap"));
  copy.Remove("Key Maps/Mac/config");
  ASSERT_FALSE(fs::is_empty(copy.Data() + "Key Maps/Mac")) << "the other layouts stay";
  // Without the intro's logo the intro is left out, which keeps the run short.
  ASSERT_TRUE(copy.Remove("Gfx/ktrLogoIntro.png"));

  bvtest::LaunchOptions options;
  options.exe = copy.Exe();
  auto game = box.Launch(options);
  ASSERT_TRUE(game);
  const bvtest::ExitStatus st = game->WaitExit(60000);
  EXPECT_TRUE(st.Exited(255)) << st.Describe() << "\n" << game->Stderr();
  EXPECT_NE(game->Stderr().find("Failed to initialise keymap"), std::string::npos)
      << game->Stderr();
  // The start-up log stays, marking the run as unclean.
  EXPECT_TRUE(fs::exists(box.UserData() + "/DebugLog"));
}

}  // namespace
