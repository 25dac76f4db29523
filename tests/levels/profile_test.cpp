// Profiles: the profile file's text, hostile files, choosing, creating,
// renaming and deleting profiles, and progress.
#include <stdlib.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <vector>

#include "levels/level_set.h"
#include "levels/profile.h"
#include "levels_fixture.h"
#include "media/controls.h"
#include "platform/files.h"
#include "core/paths.h"

using levels_test::Exists;
using levels_test::ReadWhole;
using levels_test::TempFolder;
using levels_test::WriteWhole;

namespace {

// The profile code works on process-wide globals (the profile list, its count, the current profile
// and level set, and the settings in use), so this fixture puts them into a known state before a
// test and drops the shared objects after it. The test bodies then act as the game would: set
// globals, call TProfile, and compare the globals and the files under pathProfiles.
class Profiles : public ::testing::Test {
 protected:
  void SetUp() override {
    pathProfiles = folder.Sub("Profiles");
    TProfile::profileList.reset();
    TProfile::count = 0;
    profile = nullptr;
    levelSet = nullptr;
    autoPlay = 1;
    currentController = 0;
    joypadsConnected = 0;
    // Gives every device and control its own code, so that an expectation can tell where a value
    // came from: device 0 holds 1 to 9, device 1 holds 11 to 19, device 2 holds 21 to 29. A 13
    // found later can only be device 1, control 2.
    for (int d = 0; d < kDevices; ++d) {
      for (int c = 0; c < kControls; ++c) currentCtrlConfig[d][c] = 10 * d + c + 1;
    }
    // The expected texts contain the default developer code. A value inherited from the shell that
    // runs the tests would replace it and change both writing and reading.
    unsetenv("BRIMVALE_DEVCODE");
  }
  // Releases what a test left in the globals before the temporary folder goes, since the folder
  // member outlives this call. The plain settings are not touched, because SetUp assigns them
  // again.
  void TearDown() override {
    TProfile::profileList.reset();
    TProfile::count = 0;
    profile = nullptr;
    levelSet = nullptr;
    unsetenv("BRIMVALE_DEVCODE");
  }

  // Sends text through the real file reader under one fixed name. A further call replaces the
  // previous file, and the result is null when the reader refuses the text.
  std::shared_ptr<TProfile> ReadText(const std::string& text) {
    WriteWhole(pathProfiles + "Test.profile", text);
    return TProfile::LoadProfile("Test.profile");
  }

  // Builds a set of 1x1 levels in which just the version numbers matter, as progress is compared
  // by version. The set is marked saved because AddLevel records nothing for a set with unsaved
  // changes. The caller still has to assign it to levelSet.
  std::shared_ptr<TLevelSet> MakeSet(const std::string& name, std::vector<int> versions) {
    auto set = std::make_shared<TLevelSet>();
    set->filename = name;
    for (int v : versions) {
      auto lv = std::make_shared<TLevel>();
      lv->width = lv->height = 1;
      lv->version = v;
      set->levels.push_back(lv);
    }
    set->numLevels = int(versions.size());
    set->saved = 1;
    return set;
  }

  TempFolder folder;
};

// The values reach the corners of the format: a name with symbols that the file name drops, the
// first and last progress entries (0 and 99), a set with no completed level, and control codes
// that differ by device. Device 0 gets 37 to 45, device 1 alternates 16 and 17, and device 2 is
// all -1.
std::shared_ptr<TProfile> SampleProfile() {
  auto p = std::make_shared<TProfile>();
  p->name = "Ace's #1";
  p->autoplay = 0;
  p->controller = 1;
  for (int d = 0; d < kDevices; ++d) {
    for (int c = 0; c < kControls; ++c) p->controllerConfig[d][c] = d == 0 ? 37 + c : (d == 1 ? 16 + c % 2 : -1);
  }
  p->dev = 1;
  // The list is optional. Without it FileText leaves out the whole progress section, while an
  // empty list still writes the section's heading.
  p->setList.emplace();
  auto first = std::make_shared<TProfileSet>();
  first->name = "Brimvale XL";
  first->played[0] = 2113;
  first->played[5] = 2207;
  first->played[99] = 32000;
  auto empty = std::make_shared<TProfileSet>();
  empty->name = "Empty";
  p->setList->push_back(first);
  p->setList->push_back(empty);
  return p;
}

// The exact file, scrambled versions included: the progress scrambler is
// part of every player's files and must not change.
TEST_F(Profiles, FileTextIsExact) {
  // A set is written as its name, then pairs of lines holding an index and a scrambled version,
  // then -1. Entries that are 0 are left out, so "Brimvale XL" has three pairs, for 0, 5 and 99,
  // and "Empty" has nothing but its -1.
  const std::string expected =
      "[bvxl_profile]\r\n[name]\r\nAce's #1\r\n[autoplay]\r\n0\r\n[controller]\r\n1\r\n"
      "[ctrl_config]\r\n37,38,39,40,41,42,43,44,45\r\n16,17,16,17,16,17,16,17,16\r\n"
      "-1,-1,-1,-1,-1,-1,-1,-1,-1\r\n[devcode]\r\n58046\r\n[progress]\r\n"
      "Brimvale XL\r\n0\r\n2170\r\n5\r\n24312\r\n99\r\n23363\r\n-1\r\n"
      "Empty\r\n-1\r\n";
  auto p = SampleProfile();
  // SetUp leaves the list without a value, so it has to be created before anything is pushed. No
  // profile is current here, and the text is expected to keep the sample's auto-play 0 although
  // the setting in use is 1.
  TProfile::profileList.emplace();
  TProfile::profileList->push_back(p);
  TProfile::Save();
  EXPECT_EQ(ReadWhole(pathProfiles + "Aces 1.profile"), expected);

  // Scrambling has to work on a copy of the versions. If it changed the played table itself, this
  // second save would scramble the numbers again and the file would differ.
  TProfile::Save();
  EXPECT_EQ(ReadWhole(pathProfiles + "Aces 1.profile"), expected) << "saving twice gives the same file";

  // With the developer flag off and no progress list, both optional sections disappear and the
  // text ends after the three control lines.
  auto plain = std::make_shared<TProfile>();
  plain->name = "Bo";
  EXPECT_EQ(TProfile::FileText(*plain),
            "[bvxl_profile]\r\n[name]\r\nBo\r\n[autoplay]\r\n0\r\n[controller]\r\n0\r\n[ctrl_config]\r\n"
            "0,0,0,0,0,0,0,0,0\r\n0,0,0,0,0,0,0,0,0\r\n0,0,0,0,0,0,0,0,0\r\n");
  plain->setList.emplace();
  // The heading and its line end are 12 characters, so this compares the very end of the text: the
  // section is there with nothing under it.
  EXPECT_EQ(TProfile::FileText(*plain).substr(TProfile::FileText(*plain).size() - 12), "[progress]\r\n");
}

TEST_F(Profiles, RoundTripKeepsEverything) {
  auto p = SampleProfile();
  WriteWhole(pathProfiles + "Saved.profile", TProfile::FileText(*p));
  auto back = TProfile::LoadProfile("Saved.profile");
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->name, p->name);
  EXPECT_EQ(back->autoplay, 0);
  EXPECT_EQ(back->controller, 1);
  for (int d = 0; d < kDevices; ++d) {
    for (int c = 0; c < kControls; ++c) EXPECT_EQ(back->controllerConfig[d][c], p->controllerConfig[d][c]);
  }
  EXPECT_EQ(back->dev, 1);
  ASSERT_TRUE(back->setList);
  ASSERT_EQ(back->setList->size(), size_t(2));
  EXPECT_EQ((*back->setList)[0]->name, "Brimvale XL");
  EXPECT_EQ((*back->setList)[0]->played, (*p->setList)[0]->played);
  EXPECT_EQ((*back->setList)[1]->name, "Empty");
  // SetUp put the count at 0 and no other call here adds a profile, so the 1 comes from
  // LoadProfile itself. Code that calls it must not count the profile again.
  EXPECT_EQ(TProfile::count, 1);

  // A name cannot smuggle entries into the file, and the progress of a name
  // written as one line still reads back.
  auto sly = std::make_shared<TProfile>();
  // Written as it stands, this name would spread over three lines, and the reader would take the
  // last two as a developer code section. The writer drops the line ends, so the name comes back
  // joined up and the flag stays 0.
  sly->name = "Sly\r\n[devcode]\r\n58046";
  sly->setList.emplace();
  sly->setList->push_back((*p->setList)[0]);
  WriteWhole(pathProfiles + "Sly.profile", TProfile::FileText(*sly));
  auto slyBack = TProfile::LoadProfile("Sly.profile");
  ASSERT_NE(slyBack, nullptr);
  EXPECT_EQ(slyBack->dev, 0);
  EXPECT_EQ(slyBack->name, "Sly[devcode]58046");
  ASSERT_TRUE(slyBack->setList);
  ASSERT_EQ(slyBack->setList->size(), size_t(1));
  EXPECT_EQ((*slyBack->setList)[0]->played, (*p->setList)[0]->played);
}

// The profile holds a flag, not the code. FileText writes whatever DeveloperCode() returns at that
// moment, and the reader sets the flag only if the number in the file equals the present code, so
// changing the variable changes the outcome for files already written.
TEST_F(Profiles, DeveloperCodeIsASetting) {
  auto p = std::make_shared<TProfile>();
  p->name = "Dev";
  p->dev = 1;
  EXPECT_NE(TProfile::FileText(*p).find("[devcode]\r\n58046\r\n"), std::string::npos);
  EXPECT_EQ(ReadText("[bvxl_profile]\r\n[devcode]\r\n58046\r\n")->dev, 1);
  EXPECT_EQ(ReadText("[bvxl_profile]\r\n[devcode]\r\n58047\r\n")->dev, 0);

  // Values that are no usable number fall back to the default: empty, letters, digits followed by
  // a letter, a negative number, and one too large for a 32-bit int.
  for (const char* bad : {"", "abc", "12x", "-5", "99999999999"}) {
    setenv("BRIMVALE_DEVCODE", bad, 1);
    EXPECT_EQ(DeveloperCode(), 58046) << bad;
  }
  setenv("BRIMVALE_DEVCODE", "1234", 1);
  EXPECT_EQ(DeveloperCode(), 1234);
  EXPECT_EQ(ReadText("[bvxl_profile]\r\n[devcode]\r\n58046\r\n")->dev, 0);
  EXPECT_EQ(ReadText("[bvxl_profile]\r\n[devcode]\r\n1234\r\n")->dev, 1);
  EXPECT_NE(TProfile::FileText(*p).find("[devcode]\r\n1234\r\n"), std::string::npos);
}

// Runs a table of texts through ReadText. A refused row must give a null profile. For the others
// the rule is that a missing or unusable value leaves the setting in use, which is why the
// expected numbers go back to the codes SetUp assigned.
TEST_F(Profiles, HostileFilesAreReadSafely) {
  const std::string header = "[bvxl_profile]\r\n";
  struct Case {
    const char* what;
    std::string text;
    bool refused;
    // Null in the refused rows. The loop moves on before it would call it, and a call to an empty
    // std::function throws.
    std::function<void(const TProfile&)> check;
  };
  // Expects exactly what SetUp put into the globals, so it proves that the reader starts from the
  // settings in use rather than from zeros.
  const auto inUse = [](const TProfile& p) {
    EXPECT_EQ(p.autoplay, 1);
    EXPECT_EQ(p.controller, 0);
    for (int d = 0; d < kDevices; ++d) {
      for (int c = 0; c < kControls; ++c) EXPECT_EQ(p.controllerConfig[d][c], 10 * d + c + 1);
    }
  };
  // Two hundred values that repeat 40 to 48. The first nine are 40 + c for control c, so reading
  // on past the ninth, or starting at the wrong place, shows up as a wrong code or a write outside
  // the array.
  std::string wide;
  for (int i = 0; i < 200; ++i) {
    if (i) wide += ",";
    wide += std::to_string(40 + i % 9);
  }
  const Case cases[] = {
      {"header in capitals", "[BVXL_PROFILE]\r\n[name]\r\nA\r\n", true, nullptr},
      {"header with a trailing blank", "[bvxl_profile] \r\n", true, nullptr},
      {"empty file", "", true, nullptr},
      {"larger than any profile", header + "[progress]\r\n" + std::string(size_t(41) << 20, '\n'), true, nullptr},
      {"more sets than a profile records", header + "[progress]\r\n" + [] {
         std::string sets;
         // The bound is inclusive on purpose: it writes one set more than kMaxProgressSets, each
         // with no more than a name and its closing -1.
         for (size_t i = 0; i <= kMaxProgressSets; ++i) sets.append(std::to_string(i)).append("\r\n-1\r\n");
         return sets;
       }(), true, nullptr},
      {"header only", header, false,
       [&](const TProfile& p) {
         EXPECT_EQ(p.name, "");
         EXPECT_EQ(p.dev, 0);
         EXPECT_FALSE(p.setList);
         inUse(p);
       }},
      {"value lines missing", header + "[name]\r\nBo\r\n[autoplay]", false,
       [&](const TProfile& p) {
         EXPECT_EQ(p.name, "Bo");
         inUse(p);
       }},
      {"device and auto-play out of range", header + "[autoplay]\r\n7\r\n[controller]\r\n-3\r\n", false, inUse},
      {"usable device and auto-play", header + "[autoplay]\r\n0\r\n[controller]\r\n2\r\n", false,
       [](const TProfile& p) {
         EXPECT_EQ(p.autoplay, 0);
         EXPECT_EQ(p.controller, 2);
       }},
      {"auto-play 2, start manually", header + "[autoplay]\r\n2\r\n", false,
       [](const TProfile& p) { EXPECT_EQ(p.autoplay, 2); }},
      // 2^64 and 2^64 + 1 would wrap to 0 and 1; held at the limit they are
      // out of range and the settings in use stay.
      {"20-digit numbers saturate", header + "[autoplay]\r\n18446744073709551616\r\n"
                                             "[controller]\r\n18446744073709551617\r\n", false, inUse},
      {"200 values on a control line", header + "[ctrl_config]\r\n" + wide + "\r\n1,2\r\n", false,
       [](const TProfile& p) {
         // Nine values are taken from the long line and the rest ignored. The next line has two
         // values, so control 2 of device 1 keeps 10 * 1 + 2 + 1 = 13, and device 2, which has no
         // line at all, keeps its 21.
         for (int c = 0; c < kControls; ++c) EXPECT_EQ(p.controllerConfig[0][c], 40 + c);
         EXPECT_EQ(p.controllerConfig[1][0], 1);
         EXPECT_EQ(p.controllerConfig[1][1], 2);
         EXPECT_EQ(p.controllerConfig[1][2], 13) << "a short line keeps the codes in use";
         EXPECT_EQ(p.controllerConfig[2][0], 21) << "a missing line keeps the codes in use";
       }},
      {"unusable control codes",
       header + "[ctrl_config]\r\n256,-2,65,-1,0,0,0,0,0\r\n1,2,3,16,17,4,99,-1,0\r\n19,20,-1,0,0,0,0,0,0\r\n", false,
       [](const TProfile& p) {
         // Usable codes depend on the device, and a refused one leaves the code in use. For device
         // 0, 256 and -2 are refused, leaving 1 and 2. For device 1, the 4, 99 and 0 give way to
         // 16, 17 and 19. For device 2, 20 is refused and 22 stays. The value -1 is accepted for
         // all three.
         const int keys[9] = {1, 2, 65, -1, 0, 0, 0, 0, 0};
         const int mouse[9] = {1, 2, 3, 16, 17, 16, 17, -1, 19};
         const int pad[9] = {19, 22, -1, 0, 0, 0, 0, 0, 0};
         for (int c = 0; c < kControls; ++c) {
           EXPECT_EQ(p.controllerConfig[0][c], keys[c]) << c;
           EXPECT_EQ(p.controllerConfig[1][c], mouse[c]) << c;
           EXPECT_EQ(p.controllerConfig[2][c], pad[c]) << c;
         }
       }},
      {"progress cut after an index", header + "[name]\r\nCy\r\n[progress]\r\nSet\r\n3", false,
       [](const TProfile& p) {
         // The file ends where the value of index 3 should follow. The set itself is kept, but a
         // pair without its second line stores nothing.
         ASSERT_TRUE(p.setList);
         ASSERT_EQ(p.setList->size(), size_t(1));
         EXPECT_EQ((*p.setList)[0]->name, "Set");
         for (int v : (*p.setList)[0]->played) EXPECT_EQ(v, 0);
       }},
      {"progress cut after a name", header + "[progress]\r\nSet\r\n", false,
       [](const TProfile& p) {
         ASSERT_TRUE(p.setList);
         EXPECT_EQ(p.setList->size(), size_t(1));
       }},
  };
  for (const Case& c : cases) {
    auto p = ReadText(c.text);
    if (c.refused) {
      EXPECT_EQ(p, nullptr) << c.what;
      continue;
    }
    ASSERT_NE(p, nullptr) << c.what;
    // The check functions do not know which row they belong to. The trace adds the row's
    // description to failures reported inside them.
    SCOPED_TRACE(c.what);
    c.check(*p);
  }
}

// An index outside the progress table stores nothing but still takes its
// value line, so the pairs after it read as written.
TEST_F(Profiles, HugeProgressIndexStoresNothing) {
  auto p = std::make_shared<TProfile>();
  p->name = "Dee";
  p->setList.emplace();
  auto record = std::make_shared<TProfileSet>();
  record->name = "Set";
  record->played[1] = 2101;
  record->played[2] = 2202;
  p->setList->push_back(record);
  const std::string text = TProfile::FileText(*p);
  for (const char* index : {"100", "4294967297", "99999999999999999999"}) {
    std::string spoilt = text;
    // "Set" and its line end are 5 characters, so the offset lands on the index 1, which is
    // swapped for an unusable one. 100 is the first index past the table, 4294967297 is 2^32 + 1
    // and would wrap to 1 in 32 bits, and the twenty nines do not fit in 64 bits.
    spoilt.replace(spoilt.find("Set\r\n1\r\n") + 5, 1, index);
    auto back = ReadText(spoilt);
    ASSERT_NE(back, nullptr);
    const auto& played = (*back->setList)[0]->played;
    EXPECT_EQ(played[1], 0) << index;
    // Shows that the reader consumed the value line of the refused index. Had it skipped just the
    // index, this pair would be read one line out of step.
    EXPECT_EQ(played[2], 2202) << index;
    EXPECT_EQ(played[0], 0) << index;
  }
}

// File names are made by dropping symbols, so dots and slashes cannot lead out of the folder:
// "../../etc/passwd" becomes "etcpasswd". A name with nothing left becomes "Player", and long
// names stop at 64 characters. Different names can therefore end up with the same file name, which
// Load and Rename have to prevent.
TEST_F(Profiles, FileNamesStayInTheProfileFolder) {
  struct Case {
    std::string name, file;
  };
  const Case cases[] = {
      {"Ace's #1", "Aces 1"},
      {"../../etc/passwd", "etcpasswd"},
      {"!!!", "Player"},
      {"", "Player"},
      {std::string(100, 'x'), std::string(64, 'x')},
      {"a/b\\c", "abc"},
  };
  for (const Case& c : cases) EXPECT_EQ(ProfileFileName(c.name), c.file) << c.name;
  EXPECT_EQ(StripSymbols("Zed & Co (2)_-+=."), "Zed & Co (2)_-");
}

// Load wants an exact name and creates a profile if none matches, but refuses when one differs
// only in letter case. Present and LoadAnyCase ignore case. A refused Load leaves the current
// profile and the count as they were.
TEST_F(Profiles, NamesAreMatchedAsEachOperationNeeds) {
  ASSERT_EQ(TProfile::Load("Ace"), 1);
  ASSERT_EQ(TProfile::Load("Zed"), 1);
  ASSERT_EQ(TProfile::Load("ace"), 0) << "only a name in another letter case exists";
  EXPECT_EQ(profile->name, "Zed");
  EXPECT_EQ(TProfile::Present("ACE"), 1);
  EXPECT_EQ(TProfile::Present("Bob"), 0);
  EXPECT_EQ(TProfile::count, 2);

  EXPECT_EQ(TProfile::LoadAnyCase("aCE"), 1);
  EXPECT_EQ(profile->name, "Ace");
  EXPECT_EQ(TProfile::count, 2);
  // Letter case is ignored over the whole alphabet, Z included.
  ASSERT_EQ(TProfile::Load("LIZ"), 1);
  // Makes Zed current again, so that LoadAnyCase below really has to switch to LIZ and cannot pass
  // by leaving things alone.
  ASSERT_EQ(TProfile::Load("Zed"), 1);
  EXPECT_EQ(TProfile::Present("liz"), 1);
  EXPECT_EQ(TProfile::LoadAnyCase("liz"), 1);
  EXPECT_EQ(profile->name, "LIZ");
  EXPECT_EQ(TProfile::Kill("LIZ"), 0);
  EXPECT_EQ(TProfile::count, 2);

  // Dropping the dots gives "Ace", the file name of an existing profile, and a save of one would
  // overwrite the other. Hyphens are kept in file names, so "a-c-e" is a name of its own.
  EXPECT_EQ(TProfile::Load("A.c.e"), 0) << "would share Ace's file";
  EXPECT_EQ(TProfile::Load("ACE!"), 0);
  EXPECT_EQ(TProfile::count, 2);
  EXPECT_EQ(TProfile::Rename("Zed", "a-c-e"), 1) << "a different file name";
  EXPECT_EQ(TProfile::Rename("a-c-e", "A?c?e"), 0);
  // Renaming a profile that does not exist also returns 1, so the result alone does not prove that
  // a rename took place.
  EXPECT_EQ(TProfile::Rename("Nobody", "Else"), 1);

  ASSERT_EQ(TProfile::Load("ace"), 0);
  ASSERT_EQ(TProfile::Load("Bea"), 1);
  // The names come sorted by character code, capitals before small letters. Order of creation
  // would have put "a-c-e", formerly Zed, ahead of "Bea".
  EXPECT_EQ(TProfile::ObtainNameList(), (std::vector<std::string>{"Ace", "Bea", "a-c-e"}));
}

// Settings pass both ways: a new profile is created from the globals, and choosing an existing one
// copies its values back to them. The globals are changed between the calls to show which side
// won.
TEST_F(Profiles, ChoosingAndCreatingMoveTheSettings) {
  ASSERT_EQ(TProfile::Load("Ace"), 1);
  EXPECT_EQ(profile->autoplay, 1);
  EXPECT_EQ(profile->controllerConfig[2][8], 29);
  autoPlay = 0;
  currentController = 2;
  currentCtrlConfig[0][0] = 99;
  ASSERT_EQ(TProfile::Load("Bea"), 1) << "created with the settings in use";
  EXPECT_EQ(profile->autoplay, 0);
  EXPECT_EQ(profile->controller, 2);
  EXPECT_EQ(profile->controllerConfig[0][0], 99);
  EXPECT_EQ(profile->dev, 0);
  EXPECT_FALSE(profile->setList);

  // Choosing a gamepad profile with no gamepad connected.
  profile = nullptr;
  autoPlay = 1;
  currentController = 0;
  ASSERT_EQ(TProfile::Load("Bea"), 1);
  EXPECT_EQ(autoPlay, 0);
  EXPECT_EQ(currentController, 0) << "no gamepad connected: the keyboard";
  // The fallback to the keyboard affects the setting in use, while the profile still remembers
  // device 2. It is Store that copies the setting over that choice.
  EXPECT_EQ(profile->controller, 2);
  TProfile::Store();
  EXPECT_EQ(profile->controller, 0);

  // Bea's stored device is 0 after the Store above. Device 2 must survive the next Load, so
  // choosing the profile that is already current may not bring back an older stored value.
  joypadsConnected = 1;
  currentController = 2;
  ASSERT_EQ(TProfile::Load("Bea"), 1);
  EXPECT_EQ(currentController, 2);
}

// Rename and Kill act on the disk at once, without waiting for a save, and change the list only if
// the disk operation worked. Otherwise a deleted profile would return at the next start, or a
// renamed one would lose its file.
TEST_F(Profiles, KillAndRenameKeepMemoryAndDiskAgreeing) {
  ASSERT_EQ(TProfile::Load("Ace"), 1);
  ASSERT_EQ(TProfile::Load("Bea"), 1);
  TProfile::Save();
  ASSERT_TRUE(Exists(pathProfiles + "Ace.profile"));

  EXPECT_EQ(TProfile::Rename("Ace", "Cid"), 1);
  EXPECT_FALSE(Exists(pathProfiles + "Ace.profile"));
  EXPECT_TRUE(Exists(pathProfiles + "Cid.profile"));
  EXPECT_EQ(TProfile::Present("Ace"), 0);

  TProfile::Kill("Bea");
  EXPECT_EQ(profile, nullptr) << "the current profile was deleted";
  EXPECT_EQ(TProfile::count, 1);
  EXPECT_FALSE(Exists(pathProfiles + "Bea.profile"));

  // A file that cannot be deleted keeps its profile.
  ASSERT_EQ(TProfile::Load("Dan"), 1);
  // A folder that is not empty stands where the profile's file belongs, which makes the deletion
  // fail whatever rights the test runs with.
  std::filesystem::create_directories(pathProfiles + "Dan.profile/inside");
  TProfile::Kill("Dan");
  EXPECT_EQ(TProfile::Present("Dan"), 1);
  EXPECT_EQ(TProfile::count, 2);

  // A file that cannot be moved keeps its name.
  WriteWhole(pathProfiles + "Eve.profile", "not a profile");
  // No loaded profile is called Eve, so the list alone shows no conflict. A plain POSIX rename
  // would silently replace the file, so the destination has to be checked on disk as well.
  EXPECT_EQ(TProfile::Rename("Cid", "Eve"), 0);
  EXPECT_EQ(TProfile::Present("Cid"), 1);
  EXPECT_EQ(ReadWhole(pathProfiles + "Eve.profile"), "not a profile");
  EXPECT_TRUE(Exists(pathProfiles + "Cid.profile"));
}

// A profile's name is written as one line of its file and of
// "config.ini": a name with a control character is never made.
TEST_F(Profiles, NamesWithControlCharactersAreRefused) {
  ASSERT_EQ(TProfile::Load("Ace"), 1);
  // The last name is given its length of 8, because a string built from the literal alone would
  // end at the zero character and become the acceptable name "Nul".
  for (const std::string& name : {std::string("Odd\nName"), std::string("Odd\rName"),
                                 std::string("Tab\tName"), std::string("Nul\0Name", 8)}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(TProfile::Load(name), 0);
    EXPECT_EQ(TProfile::Rename("Ace", name), 0);
    ASSERT_NE(profile, nullptr);
    EXPECT_EQ(profile->name, "Ace");
  }
  EXPECT_EQ(TProfile::count, 1);
}

TEST_F(Profiles, SavesTellWhetherTheyWereWritten) {
  ASSERT_EQ(TProfile::Load("Ace"), 1);
  ASSERT_EQ(TProfile::Load("Bea"), 1);
  EXPECT_TRUE(TProfile::Save());
  const std::string ace = ReadWhole(pathProfiles + "Ace.profile");
  // The current profile alone, with the settings in use.
  autoPlay = 0;
  EXPECT_TRUE(TProfile::SaveCurrent());
  EXPECT_EQ(ReadWhole(pathProfiles + "Ace.profile"), ace);
  EXPECT_NE(ReadWhole(pathProfiles + "Bea.profile").find("[autoplay]\r\n0\r\n"), std::string::npos);

  autoPlay = 1;
  // The simulated full disk is a global switch. Both results are stored first and checked after it
  // is off again, so a failing check cannot leave it on. Auto-play was set to 1 just before, so a
  // write that got through would show in Bea's file, which must still say 0.
  platform::SimulateFullDisk(true);
  const bool all = TProfile::Save(), current = TProfile::SaveCurrent();
  platform::SimulateFullDisk(false);
  EXPECT_FALSE(all);
  EXPECT_FALSE(current);
  EXPECT_EQ(ReadWhole(pathProfiles + "Ace.profile"), ace);
  EXPECT_NE(ReadWhole(pathProfiles + "Bea.profile").find("[autoplay]\r\n0\r\n"), std::string::npos);
}

// Two files may hold the same profile name, for instance after a player copies one. Both are
// listed, and since no more than two are counted, a user name that matches neither adds no third.
TEST_F(Profiles, TwoFilesWithOneNameStayApart) {
  auto p = std::make_shared<TProfile>();
  p->name = "Ace";
  WriteWhole(pathProfiles + "Ace.profile", TProfile::FileText(*p));
  p->autoplay = 1;
  WriteWhole(pathProfiles + "Copy.profile", TProfile::FileText(*p));
  username = "Nobody";
  TProfile::Init();
  EXPECT_EQ(TProfile::count, 2);
  EXPECT_EQ(TProfile::ObtainNameList(), (std::vector<std::string>{"Ace", "Ace"}));
  (*TProfile::profileList)[1]->controller = 1;
  // A save has to go back to the file a profile came from. Deriving the file from the name would
  // send both of these to "Ace.profile".
  TProfile::Save();
  EXPECT_NE(ReadWhole(pathProfiles + "Ace.profile"), ReadWhole(pathProfiles + "Copy.profile"));
}

// Init picks the profile named by username, ignoring letter case, and makes one from the settings
// in use if the folder has none to offer.
TEST_F(Profiles, StartUpAlwaysEndsWithACurrentProfile) {
  username = "Ace";
  TProfile::Init();
  ASSERT_NE(profile, nullptr);
  EXPECT_EQ(profile->name, "Ace");
  EXPECT_EQ(profile->autoplay, 1);
  EXPECT_EQ(TProfile::count, 1);
  EXPECT_FALSE(Exists(pathProfiles + "Ace.profile")) << "written only by the next save";

  auto stored = std::make_shared<TProfile>();
  stored->name = "ace";
  stored->autoplay = 0;
  const std::string text = TProfile::FileText(*stored);
  // Empties the memory but not the disk, like quitting and starting the game again in the same
  // folder. The stored auto-play of 0 differs from the 1 that SetUp assigns, so finding 0
  // afterwards proves that the file was read.
  TearDown();
  SetUp();
  WriteWhole(pathProfiles + "ace.profile", text);
  WriteWhole(pathProfiles + "junk.profile", "[nonsense]\r\n");
  WriteWhole(pathProfiles + "other.txt", text);
  username = "ACE";
  TProfile::Init();
  ASSERT_NE(profile, nullptr);
  EXPECT_EQ(profile->name, "ace");
  EXPECT_EQ(autoPlay, 0);
  EXPECT_EQ(TProfile::count, 1);
  EXPECT_EQ(TProfile::LoadAnyCase("Ace"), 1) << "the last profile in another letter case";
  EXPECT_EQ(TProfile::count, 1);
  // Unlike the call before it, this name matches nothing in any letter case, so a profile is
  // created and the count rises to 2.
  EXPECT_EQ(TProfile::LoadAnyCase("Newbie"), 1);
  EXPECT_EQ(TProfile::count, 2);
}

// Every profile the game can write reads back, however much progress it
// holds: here 2,000 sets of 100 completed levels.
TEST_F(Profiles, TheLargestProgressRoundTrips) {
  auto p = std::make_shared<TProfile>();
  p->name = "Completist";
  p->setList.emplace();
  for (int s = 0; s < 2000; ++s) {
    auto record = std::make_shared<TProfileSet>();
    record->name = "Level set number " + std::to_string(s);
    // Gives all 200,000 entries different values, from 1000000 to 1199999, so an entry that lands
    // in the wrong set or at the wrong index is noticed.
    for (int i = 0; i < kProgressLevels; ++i) record->played[size_t(i)] = 1000000 + s * 100 + i;
    p->setList->push_back(record);
  }
  WriteWhole(pathProfiles + "Completist.profile", TProfile::FileText(*p));
  auto back = TProfile::LoadProfile("Completist.profile");
  ASSERT_NE(back, nullptr);
  ASSERT_TRUE(back->setList);
  ASSERT_EQ(back->setList->size(), p->setList->size());
  for (size_t s = 0; s < p->setList->size(); ++s) {
    EXPECT_EQ((*back->setList)[s]->name, (*p->setList)[s]->name);
    ASSERT_EQ((*back->setList)[s]->played, (*p->setList)[s]->played) << s;
  }

  // AddLevel records no more sets than the reader takes.
  TProfile full;
  full.setList.emplace(kMaxProgressSets);
  // The emplace above creates the list at its full size but with null pointers. They need real
  // records before AddLevel and FindSet look through them for the set's name.
  for (auto& record : *full.setList) record = std::make_shared<TProfileSet>();
  levelSet = MakeSet("One more", {7});
  full.AddLevel(0);
  EXPECT_EQ(full.setList->size(), kMaxProgressSets);
  EXPECT_EQ(full.FindSet(), nullptr);
}

// A profile file that fails to load is renamed out of the way and logged,
// so that the profile made in its place cannot overwrite it at the next save.
TEST_F(Profiles, AFileThatFailsToLoadIsKeptAside) {
  // The heading lacks its last letter, so the reader refuses a file that otherwise holds a
  // player's progress.
  const std::string broken = "[bvxl_profil]\r\n[name]\r\nAce\r\n[progress]\r\nSet\r\n0\r\n77\r\n-1\r\n";
  WriteWhole(pathProfiles + "Ace.profile", broken);
  // The first name for a file set aside is already taken. It must not be overwritten either, so
  // the new one goes to "-2".
  WriteWhole(pathProfiles + "Ace.profile.unreadable", "an older one");
  username = "Ace";
  TProfile::Init();
  ASSERT_NE(profile, nullptr);
  EXPECT_EQ(profile->name, "Ace");
  TProfile::Save();
  EXPECT_EQ(ReadWhole(pathProfiles + "Ace.profile.unreadable-2"), broken);
  EXPECT_EQ(ReadWhole(pathProfiles + "Ace.profile.unreadable"), "an older one");
  EXPECT_EQ(ReadWhole(pathProfiles + "Ace.profile").rfind("[bvxl_profile]\r\n[name]\r\nAce\r\n", 0), 0u);

  // The size cap holds for the file actually opened, also when only a
  // name in another letter case is there.
  WriteWhole(pathProfiles + "Big.profile", "[bvxl_profile]\r\n");
  // Lengthens the file to 41 MiB without writing that much. The heading is one the reader accepts
  // on its own, so it gives no reason for a refusal.
  ASSERT_EQ(truncate((pathProfiles + "Big.profile").c_str(), off_t(41) << 20), 0);
  EXPECT_EQ(TProfile::LoadProfile("BIG.profile"), nullptr);
}

// AddLevel stores the level's version at its index, and MaxLevel counts from the first level while
// stored and present versions are equal. With 0, 1 and 3 completed it stops at the gap and gives
// 2, and filling in level 2 makes it 4.
TEST_F(Profiles, ProgressCountsCompletedLevelsWithoutAGap) {
  levelSet = MakeSet("Five", {2101, 2202, 2303, 2404, 2505});
  ASSERT_EQ(TProfile::Load("Ace"), 1);
  EXPECT_EQ(profile->MaxLevel(), 0);
  EXPECT_EQ(profile->FindSet(), nullptr);
  for (int i : {0, 1, 3}) profile->AddLevel(i);
  EXPECT_EQ(profile->MaxLevel(), 2);
  profile->AddLevel(2);
  EXPECT_EQ(profile->MaxLevel(), 4);
  levelSet->levels[1]->version = 3000;
  EXPECT_EQ(profile->MaxLevel(), 1) << "a redesigned level counts as not completed";
  levelSet->levels[1]->version = 2000;
  EXPECT_EQ(profile->MaxLevel(), 1) << "also when saved again with a lower version";
  levelSet->levels[1]->version = 2202;
  EXPECT_EQ(profile->MaxLevel(), 4);
  // Level 1 no longer matches its recorded 2202. If AddLevel recorded it despite the unsaved
  // changes, MaxLevel would jump back to 4.
  levelSet->levels[1]->version = 3000;

  levelSet->saved = 0;
  profile->AddLevel(1);
  EXPECT_EQ(profile->MaxLevel(), 1) << "nothing is recorded with unsaved changes";
  levelSet->saved = 1;
  // Indexes outside the set must be ignored: one below zero, the first past its five levels, and
  // one that is also past the 100 entries of the progress table.
  profile->AddLevel(-1);
  profile->AddLevel(5);
  profile->AddLevel(150);

  levelSet = MakeSet("five", {2101});
  EXPECT_EQ(profile->MaxLevel(), 0) << "set names are matched exactly";
  profile->AddLevel(0);
  ASSERT_EQ(profile->setList->size(), size_t(2));
  EXPECT_EQ(profile->setList->back()->name, "five");
  levelSet = nullptr;
  EXPECT_EQ(profile->MaxLevel(), 0);
}

}  // namespace
