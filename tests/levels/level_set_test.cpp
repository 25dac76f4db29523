// The level-set file: round trip, plain header, scrambler, refused files,
// text fields, safe names and the high-score table.
#include <functional>
#include <string>
#include <vector>

#include "levels/level_set.h"
#include "levels/profile.h"
#include "levels_fixture.h"
#include "core/paths.h"

using levels_test::ReadWhole;
using levels_test::TempFolder;
using levels_test::WriteWhole;

namespace {

std::string Repeat(const std::string& piece, size_t chars) {
  std::string text;
  while (text.size() < chars) text += piece;
  return text.substr(0, chars);
}

std::shared_ptr<TLevel> MakeLevel(int width, int height, int links, int seed) {
  auto lv = std::make_shared<TLevel>();
  lv->width = width;
  lv->height = height;
  for (int x = 0; x < width; ++x) {
    for (int y = 0; y < height; ++y) lv->map[x][y] = (x * 7 + y * 13 + seed) % (kMaxCellCode + 1);
  }
  lv->numTrans = links;
  lv->numPads = links;
  for (int r = 0; r < links; ++r) {
    lv->trans[r][0] = r % width;
    lv->trans[r][1] = (r * 3) % height;
    lv->trans[r][2] = (width - 1 - r % width);
    lv->trans[r][3] = (r * 5) % height;
    lv->pads[r][0] = (r * 11) % width;
    lv->pads[r][1] = r % height;
    lv->pads[r][2] = (r * 2) % width;
    lv->pads[r][3] = height - 1 - r % height;
  }
  lv->timeLimit = 1800;
  lv->gloopSpeed = 7 + seed % 5;
  lv->doorDelay = 255;
  lv->monsterDelay = 0;
  lv->difficulty = 99;
  lv->version = 32000 - seed;
  return lv;
}

// A set with full tables: a 31-character title, twenty named entries.
TLevelSet MakeSet(const std::vector<std::shared_ptr<TLevel>>& levels) {
  TLevelSet set;
  set.filename = "Round Trip";
  set.title = Repeat("Title-", kTitleChars);
  set.creator = Repeat("Maker ", kCreatorChars);
  for (int i = 0; i < kHiScoreEntries; ++i) {
    set.hiScores[i] = 2000000000 - 1000 * i;
    set.hiNames[i] = Repeat(std::to_string(i) + "-name ", kHiNameChars);
    set.hiFirst[i] = i + 1;
    set.hiLast[i] = 255 - i;
  }
  set.levels = levels;
  set.numLevels = int(levels.size());
  return set;
}

void ExpectSameLevel(const TLevel& a, const TLevel& b) {
  ASSERT_EQ(a.width, b.width);
  ASSERT_EQ(a.height, b.height);
  for (int x = 0; x < kLevelMaxSize; ++x) {
    for (int y = 0; y < kLevelMaxSize; ++y) ASSERT_EQ(a.map[x][y], b.map[x][y]) << x << "," << y;
  }
  EXPECT_EQ(a.timeLimit, b.timeLimit);
  ASSERT_EQ(a.numTrans, b.numTrans);
  ASSERT_EQ(a.numPads, b.numPads);
  for (int r = 0; r < kLevelMaxLinks; ++r) {
    for (int k = 0; k < 4; ++k) {
      ASSERT_EQ(a.trans[r][k], b.trans[r][k]);
      ASSERT_EQ(a.pads[r][k], b.pads[r][k]);
    }
  }
  EXPECT_EQ(a.gloopSpeed, b.gloopSpeed);
  EXPECT_EQ(a.doorDelay, b.doorDelay);
  EXPECT_EQ(a.monsterDelay, b.monsterDelay);
  EXPECT_EQ(a.difficulty, b.difficulty);
  EXPECT_EQ(a.version, b.version);
}

// The unscrambled image of a set (the scrambler is its own inverse).
platform::Bank PlainImage(const TLevelSet& set) {
  platform::Bank bank = set.ToBytes();
  Encode(bank, set.numLevels, bank.Size());
  return bank;
}

platform::Bank Scrambled(platform::Bank plain) {
  Encode(plain, plain.PeekByte(77) ? plain.PeekByte(77) : 1, plain.Size());
  return plain;
}

class LevelSetFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    pathLevels = folder.Sub("Levels");
    pathLevelsBackup = folder.Sub("Data/Levels");
    profile = nullptr;
  }
  void TearDown() override { profile = nullptr; }
  TempFolder folder;
};

TEST_F(LevelSetFiles, SaveAndLoadKeepEveryValue) {
  TLevelSet set = MakeSet({MakeLevel(64, 64, 64, 0), MakeLevel(1, 1, 0, 3), MakeLevel(13, 5, 9, 8)});
  ASSERT_EQ(set.Save(1), 1);
  EXPECT_EQ(set.saved, 1);

  auto back = TLevelSet::Load("Round Trip");
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->filename, "Round Trip");
  EXPECT_EQ(back->title, set.title);
  EXPECT_EQ(back->title.size(), size_t(kTitleChars));
  EXPECT_EQ(back->creator, set.creator);
  EXPECT_EQ(back->saved, 1);
  ASSERT_EQ(back->numLevels, 3);
  ASSERT_EQ(back->levels.size(), size_t(3));
  EXPECT_EQ(back->hiScores, set.hiScores);
  EXPECT_EQ(back->hiNames, set.hiNames);
  EXPECT_EQ(back->hiFirst, set.hiFirst);
  EXPECT_EQ(back->hiLast, set.hiLast);
  for (size_t i = 0; i < 3; ++i) ExpectSameLevel(*set.levels[i], *back->levels[i]);
}

TEST_F(LevelSetFiles, PlainHeaderIsTagTitleCreatorAndCount) {
  TLevelSet set = MakeSet({MakeLevel(3, 2, 0, 1), MakeLevel(2, 2, 0, 2)});
  set.title = "Cave";
  set.creator = "Me";
  ASSERT_EQ(set.Save(1), 1);
  const std::string file = ReadWhole(pathLevels + "Round Trip.BVXL");
  ASSERT_EQ(file.size(), size_t(838 + (12 + 6) + (12 + 4)));
  std::string expected = "[bvxl_levfile]";
  expected += "Cave" + std::string(28, '\0');
  expected += "Me" + std::string(29, '\0');
  expected += char(2);
  EXPECT_EQ(file.substr(0, 78), expected);
}

// The scrambler's constants are part of every player's files: this pins the
// stream it produces over a zeroed body, reseeds included.
TEST(LevelSetScrambler, IsItsOwnInverseAndKeepsItsStream) {
  platform::Bank data(78 + 4000);
  for (size_t i = 0; i < data.Size(); ++i) data.PokeByte(i, int(i * 37 % 251));
  const platform::Bank original = data;
  Encode(data, 7, data.Size());
  for (size_t i = 0; i < 78; ++i) ASSERT_EQ(data.PeekByte(i), original.PeekByte(i));
  EXPECT_NE(data.Bytes(), original.Bytes());
  Encode(data, 7, data.Size());
  EXPECT_EQ(data.Bytes(), original.Bytes());

  struct Golden {
    int numLevels;
    const char* first16;
    uint32_t fnv;
  };
  const Golden golden[] = {
      {1, "ae6ccffc9fadd7b180b16eb941b1321e", 2265908503u},
      {7, "ec737f274a95a07b4685a50b8e306876", 1599627555u},
  };
  for (const Golden& g : golden) {
    platform::Bank zeros(78 + 4000);
    Encode(zeros, g.numLevels, zeros.Size());
    std::string hex;
    char digits[3];
    for (size_t i = 78; i < 94; ++i) {
      snprintf(digits, sizeof digits, "%02x", zeros.PeekByte(i));
      hex += digits;
    }
    uint32_t fnv = 2166136261u;
    for (size_t i = 78; i < zeros.Size(); ++i) fnv = (fnv ^ uint32_t(zeros.PeekByte(i))) * 16777619u;
    EXPECT_EQ(hex, g.first16) << g.numLevels;
    EXPECT_EQ(fnv, g.fnv) << g.numLevels;
  }
}

TEST(LevelSetScrambler, PrefixDoesNotDependOnLength) {
  platform::Bank shortBank(200), longBank(900);
  Encode(shortBank, 3, shortBank.Size());
  Encode(longBank, 3, longBank.Size());
  for (size_t i = 0; i < 200; ++i) ASSERT_EQ(shortBank.PeekByte(i), longBank.PeekByte(i));
}

TEST_F(LevelSetFiles, RefusesCorruptFilesWhole) {
  TLevelSet set = MakeSet({MakeLevel(4, 3, 1, 0), MakeLevel(5, 5, 2, 1)});
  const platform::Bank plain = PlainImage(set);
  const size_t second = 838 + 12 + 12 + 8;  // the second level's record
  struct Case {
    const char* what;
    std::function<void(platform::Bank&)> spoil;
  };
  const Case cases[] = {
      {"tag in another letter case", [](platform::Bank& b) { b.PokeByte(1, 'B'); }},
      {"no levels", [](platform::Bank& b) { b.PokeByte(77, 0); }},
      {"101 levels", [](platform::Bank& b) { b.PokeByte(77, 101); }},
      {"shorter than the table", [](platform::Bank& b) { b.Resize(837); }},
      {"width 65", [&](platform::Bank& b) { b.PokeByte(second, 65); }},
      {"width 0", [&](platform::Bank& b) { b.PokeByte(second, 0); }},
      {"height 0", [&](platform::Bank& b) { b.PokeByte(second + 1, 0); }},
      {"65 transporters", [&](platform::Bank& b) { b.PokeByte(second + 4, 65); }},
      {"cell code 169", [&](platform::Bank& b) { b.PokeByte(second + 12 + 7, 169); }},
      {"cell code 200", [](platform::Bank& b) { b.PokeByte(838 + 12, 200); }},
      {"transporter outside", [&](platform::Bank& b) { b.PokeByte(second + 12 + 25, 5); }},
      {"transporter destination outside", [&](platform::Bank& b) { b.PokeByte(second + 12 + 25 + 3, 9); }},
      {"pad outside", [](platform::Bank& b) { b.PokeByte(838 + 12 + 12 + 4 + 2, 4); }},
      {"body cut short", [](platform::Bank& b) { if (b.Size() > 0) b.Resize(b.Size() - 1); }},
      {"second record missing", [&](platform::Bank& b) { b.Resize(second + 5); }},
      {"huge file", [](platform::Bank& b) { b.Resize(kSetMaxFileBytes + 1); }},
  };
  ASSERT_NE(TLevelSet::FromBytes(Scrambled(plain), "x"), nullptr);
  for (const Case& c : cases) {
    platform::Bank spoilt = plain;
    c.spoil(spoilt);
    EXPECT_EQ(TLevelSet::FromBytes(Scrambled(spoilt), "x"), nullptr) << c.what;
    const platform::Bank onDisk = Scrambled(spoilt);
    WriteWhole(pathLevels + "Bad.BVXL", std::string(reinterpret_cast<const char*>(onDisk.Data()), onDisk.Size()));
    EXPECT_EQ(TLevelSet::Load("Bad"), nullptr) << c.what;
  }
}

TEST_F(LevelSetFiles, LargestFileLoadsAndTrailingBytesAreIgnored) {
  std::vector<std::shared_ptr<TLevel>> levels;
  for (int i = 0; i < kSetMaxLevels; ++i) levels.push_back(MakeLevel(64, 64, 64, i));
  TLevelSet full = MakeSet(levels);
  platform::Bank image = full.ToBytes();
  ASSERT_EQ(image.Size(), kSetMaxFileBytes);
  auto back = TLevelSet::FromBytes(image, "Full");
  ASSERT_NE(back, nullptr);
  ExpectSameLevel(*full.levels[99], *back->levels[99]);

  TLevelSet small = MakeSet({MakeLevel(2, 2, 0, 0)});
  platform::Bank padded = PlainImage(small);
  padded.Resize(padded.Size() + 50);
  padded.PokeByte(padded.Size() - 1, 0xee);
  auto loaded = TLevelSet::FromBytes(Scrambled(padded), "Padded");
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->numLevels, 1);
}

TEST_F(LevelSetFiles, CellsAndRowsOutsideTheLevelStayZero) {
  TLevelSet set = MakeSet({MakeLevel(3, 2, 1, 4)});
  set.levels[0]->map[5][5] = 9;  // outside the level: not stored
  set.levels[0]->trans[3][0] = 7;
  ASSERT_EQ(set.Save(1), 1);
  auto back = TLevelSet::Load("Round Trip");
  ASSERT_NE(back, nullptr);
  const TLevel& lv = *back->levels[0];
  EXPECT_EQ(lv.map[5][5], 0);
  EXPECT_EQ(lv.map[3][0], 0);
  EXPECT_EQ(lv.trans[3][0], 0);
  EXPECT_EQ(lv.pads[1][0], 0);
}

TEST_F(LevelSetFiles, WideValuesAreHeldAtTheirFieldsTop) {
  struct Case {
    int stored, read;
  };
  const Case delays[] = {{0, 0}, {1, 1}, {254, 254}, {255, 255}, {256, 255}, {300, 255}, {2000, 255}, {-4, 0}};
  for (const Case& c : delays) {
    TLevelSet set = MakeSet({MakeLevel(2, 2, 0, 0)});
    set.levels[0]->doorDelay = c.stored;
    set.levels[0]->monsterDelay = c.stored;
    auto back = TLevelSet::FromBytes(set.ToBytes(), "x");
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->levels[0]->doorDelay, c.read) << c.stored;
    EXPECT_EQ(back->levels[0]->monsterDelay, c.read) << c.stored;
  }
}

TEST(LevelSetTexts, FieldsNeverSpill) {
  platform::Bank bank(40);
  for (size_t i = 0; i < bank.Size(); ++i) bank.PokeByte(i, 0x55);
  PokeString(bank, 2, std::string(50, 'A'), 32);
  EXPECT_EQ(bank.PeekByte(2 + 30), 'A');
  EXPECT_EQ(bank.PeekByte(2 + 31), 0);
  EXPECT_EQ(bank.PeekByte(2 + 32), 0x55) << "the byte after the field is untouched";
  EXPECT_EQ(PeekString(bank, 2, 0), std::string(31, 'A'));

  PokeString(bank, 0, "abc", 32);
  EXPECT_EQ(PeekString(bank, 0, 0), "abc");
  EXPECT_EQ(PeekString(bank, 0, 2), "ab") << "the byte at end is not read";

  platform::Bank full(8);
  for (size_t i = 0; i < full.Size(); ++i) full.PokeByte(i, 'z');
  EXPECT_EQ(PeekString(full, 3, 0), "zzzzz") << "stops at the end of the buffer";
}

TEST_F(LevelSetFiles, LongTextsAreCutToTheirFields) {
  TLevelSet set = MakeSet({MakeLevel(2, 2, 0, 0)});
  set.title = std::string(60, 'T');
  set.creator = std::string(60, 'C');
  set.hiNames[0] = std::string(60, 'N');
  auto back = TLevelSet::FromBytes(set.ToBytes(), "x");
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->title, std::string(31, 'T'));
  EXPECT_EQ(back->creator, std::string(30, 'C'));
  EXPECT_EQ(back->hiNames[0], std::string(31, 'N'));

  // A file whose fields hold no terminator is read up to each field's end.
  platform::Bank plain = PlainImage(set);
  for (size_t i = 14; i < 78 - 1; ++i) plain.PokeByte(i, 'x');
  for (size_t i = 84; i < 84 + 32; ++i) plain.PokeByte(i, 'y');
  auto spilt = TLevelSet::FromBytes(Scrambled(plain), "x");
  ASSERT_NE(spilt, nullptr);
  EXPECT_EQ(spilt->title, std::string(31, 'x'));
  EXPECT_EQ(spilt->creator, std::string(30, 'x'));
  EXPECT_EQ(spilt->hiNames[0], std::string(31, 'y'));
}

TEST_F(LevelSetFiles, NamesThatLeaveTheFolderOrBreakALineAreRefused) {
  TLevelSet set = MakeSet({MakeLevel(2, 2, 0, 0)});
  const platform::Bank image = set.ToBytes();
  const std::string bytes(reinterpret_cast<const char*>(image.Data()), image.Size());
  WriteWhole(folder.Path() + "Outside.BVXL", bytes);
  WriteWhole(pathLevels + "Fine.BVXL", bytes);
  ASSERT_NE(TLevelSet::Load("Fine"), nullptr);
  const std::string names[] = {"../Outside", "", ".", "..", "a/b", std::string("Fine\0x", 6)};
  for (const std::string& name : names) {
    EXPECT_EQ(TLevelSet::Load(name), nullptr) << name;
    TLevelSet copy = set;
    copy.filename = name;
    EXPECT_EQ(copy.Save(1), 0) << name;
  }
  EXPECT_EQ(ReadWhole(folder.Path() + "Outside.BVXL"), bytes);

  // A profile keeps a set's name as a line: a set whose name holds a control
  // character is neither read nor written, though its file is there.
  for (const std::string name : {"Odd\nName", "Odd\rName", "Tab\tName", "Del\x7fName"}) {
    SCOPED_TRACE(name);
    WriteWhole(pathLevels + name + ".BVXL", bytes);
    EXPECT_EQ(TLevelSet::Load(name), nullptr);
    TLevelSet changed = set;
    changed.title = "Changed";
    changed.filename = name;
    EXPECT_EQ(changed.Save(1), 0);
    EXPECT_EQ(ReadWhole(pathLevels + name + ".BVXL"), bytes);
  }
}

TEST_F(LevelSetFiles, TrainingSetsComeFromTheGameData) {
  EXPECT_EQ(TLevelSet::Load("<TUTS>"), nullptr) << "a missing tutorial is no crash";
  EXPECT_EQ(TLevelSet::Load("<DEMO>"), nullptr);
  TLevelSet set = MakeSet({MakeLevel(2, 2, 0, 0)});
  const platform::Bank image = set.ToBytes();
  std::filesystem::create_directories(pathLevelsBackup + "Trainers");
  WriteWhole(pathLevelsBackup + "Trainers/Tutorial.BVXL",
             std::string(reinterpret_cast<const char*>(image.Data()), image.Size()));
  auto tuts = TLevelSet::Load("<TUTS>");
  ASSERT_NE(tuts, nullptr);
  EXPECT_EQ(tuts->filename, "<TUTS>");
  std::filesystem::create_directories(pathLevelsBackup + "Trainers/Demo.BVXL");
  EXPECT_EQ(TLevelSet::Load("<DEMO>"), nullptr) << "a folder is not a set";
}

TEST_F(LevelSetFiles, SaveWritesOnlyWhatIsAskedAndKeepsTheOldFileOnFailure) {
  TLevelSet set = MakeSet({MakeLevel(2, 2, 0, 0)});
  ASSERT_EQ(set.Save(1), 1);
  const std::string path = pathLevels + "Round Trip.BVXL";
  const std::string before = ReadWhole(path);

  set.title = "Changed";
  set.saved = 0;
  EXPECT_EQ(set.Save(0), 0);
  EXPECT_EQ(ReadWhole(path), before);

  TLevelSet empty;
  empty.filename = "Empty";
  EXPECT_EQ(empty.Save(1), 0);
  EXPECT_FALSE(levels_test::Exists(pathLevels + "Empty.BVXL"));

  pathLevels = folder.Path() + "missing/";
  EXPECT_EQ(set.Save(1), 0);
  EXPECT_EQ(set.saved, 0) << "a failed save keeps saved as it was";
  pathLevels = folder.Path() + "Levels/";
  EXPECT_EQ(ReadWhole(path), before);

  EXPECT_EQ(set.Save(1), 1);
  EXPECT_EQ(set.saved, 1);
  EXPECT_EQ(TLevelSet::Load("Round Trip")->title, "Changed");
}

TEST_F(LevelSetFiles, SaveReplacesAPlantedLinkWithoutFollowingIt) {
  const std::string target = folder.Path() + "victim";
  WriteWhole(target, "keep me");
  std::filesystem::create_symlink(target, pathLevels + "Round Trip.BVXL");
  TLevelSet set = MakeSet({MakeLevel(2, 2, 0, 0)});
  ASSERT_EQ(set.Save(1), 1);
  EXPECT_EQ(ReadWhole(target), "keep me");
  EXPECT_FALSE(std::filesystem::is_symlink(pathLevels + "Round Trip.BVXL"));
  EXPECT_NE(TLevelSet::Load("Round Trip"), nullptr);
}

// ---- High scores ----

class HighScores : public LevelSetFiles {
 protected:
  void SetUp() override {
    LevelSetFiles::SetUp();
    set = MakeSet({MakeLevel(2, 2, 0, 0), MakeLevel(2, 2, 0, 1), MakeLevel(2, 2, 0, 2)});
    set.ResetScores();
    set.saved = 0;
    player = std::make_shared<TProfile>();
    player->name = "Ace";
    profile = player;
  }
  TLevelSet set;
  std::shared_ptr<TProfile> player;
};

TEST_F(HighScores, DefaultTable) {
  for (int i = 0; i < kHiScoreEntries; ++i) {
    EXPECT_EQ(set.hiScores[i], 1000000 - 50000 * i);
    EXPECT_EQ(set.hiNames[i], "KTR Software");
    EXPECT_EQ(set.hiFirst[i], 0);
    EXPECT_EQ(set.hiLast[i], 0);
  }
  EXPECT_EQ(set.saved, 0) << "resetting does not touch saved";
}

TEST_F(HighScores, EntersBelowEqualScoresAndDropsTheLast) {
  struct Case {
    int score;
    int place;  // 0: not entered
  };
  const Case cases[] = {
      {50000, 0},    // equal to the last entry
      {10, 0},       //
      {50001, 20},   // the last place
      {1000000, 2},  // equal to the best
      {2000000, 1},  //
      {975000, 2},   //
      {950000, 3},   // equal to entry 2
  };
  for (const Case& c : cases) {
    TLevelSet table = set;
    const auto before = table.hiScores;
    EXPECT_EQ(table.CheckScore(0, c.score, 0, 0), c.place) << c.score;
    if (c.place == 0) {
      EXPECT_EQ(table.hiScores, before);
      continue;
    }
    const int p = c.place - 1;
    EXPECT_EQ(table.hiScores[p], c.score);
    EXPECT_EQ(table.hiNames[p], "Ace");
    for (int i = 0; i < p; ++i) EXPECT_EQ(table.hiScores[i], before[i]);
    for (int i = p + 1; i < kHiScoreEntries; ++i) EXPECT_EQ(table.hiScores[i], before[i - 1]);
    EXPECT_EQ(table.hiNames[kHiScoreEntries - 1], p == kHiScoreEntries - 1 ? "Ace" : "KTR Software");
  }
}

TEST_F(HighScores, RecordsFirstAndLastLevels) {
  EXPECT_EQ(set.CheckScore(0, 3000000, 2, 1), 1);
  EXPECT_EQ(set.hiFirst[0], 3);
  EXPECT_EQ(set.hiLast[0], 2);
  EXPECT_EQ(set.CheckScore(0, 4000000, 0, 3), 1) << "the whole set completed";
  EXPECT_EQ(set.hiFirst[0], 1);
  EXPECT_EQ(set.hiLast[0], 3);
}

TEST_F(HighScores, OnlyANormalGameWithAProfileEnters) {
  for (int state : {1, 2, 14, 15}) EXPECT_EQ(set.CheckScore(state, 9000000, 0, 0), 0) << state;
  profile = nullptr;
  EXPECT_EQ(set.CheckScore(0, 9000000, 0, 0), 0);
  EXPECT_EQ(set.hiScores[0], 1000000);
}

TEST_F(HighScores, WritesTheFileOnlyWithoutUnsavedChangesAndTellsWhenItCannot) {
  ASSERT_EQ(set.Save(1), 1);
  const std::string path = pathLevels + "Round Trip.BVXL";
  const std::string before = ReadWhole(path);
  bool notWritten = true;
  set.saved = 0;
  EXPECT_EQ(set.CheckScore(0, 5000000, 0, 0, &notWritten), 1);
  EXPECT_EQ(ReadWhole(path), before);
  EXPECT_FALSE(notWritten) << "kept for the editor's save, as meant";
  set.saved = 1;
  EXPECT_EQ(set.CheckScore(0, 6000000, 0, 0, &notWritten), 1);
  EXPECT_FALSE(notWritten);
  auto back = TLevelSet::Load("Round Trip");
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->hiScores[0], 6000000);
  EXPECT_EQ(back->hiScores[1], 5000000);

  // On a full disk the entry is made in memory, the file stays as it was,
  // and the caller learns of it.
  const std::string written = ReadWhole(path);
  platform::SimulateFullDisk(true);
  const int place = set.CheckScore(0, 7000000, 0, 0, &notWritten);
  platform::SimulateFullDisk(false);
  EXPECT_EQ(place, 1);
  EXPECT_TRUE(notWritten);
  EXPECT_EQ(set.hiScores[0], 7000000);
  EXPECT_EQ(ReadWhole(path), written);
}

}  // namespace
