// The cave's parts one at a time: preparation, earth shapes, tile
// animations, the move recorder, the map view and the hero's death behind
// the menus.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "cave/earth.h"
#include "cave/game_level.h"
#include "cave/game_recorder.h"
#include "cave/player.h"
#include "cave/tile_anims.h"
#include "core/character_tables.h"
#include "core/collision.h"
#include "core/paths.h"
#include "core/game_services.h"
#include "core/game_state.h"
#include "core/number_readers.h"
#include "core/settings.h"
#include "creatures/gem.h"
#include "sim_fixture.h"

namespace {

// Prepares a cave from rows as the replay tool does, without running it.
void PrepareCave(const simtest::Cave& cave) {
  ReplayOptions o;
  o.sourceText = simtest::Source(cave);
  o.squareMasks = true;
  std::string error;
  ASSERT_TRUE(PrepareReplayLevel(o, error)) << error;
}

TLevel EmptyLevel(int w, int h) {
  TLevel lv;
  lv.width = w;
  lv.height = h;
  lv.timeLimit = 100;
  return lv;
}

TEST(Prepare, LevelDataIsNotTrusted) {
  PrepareCave({{"@"}});
  // Sizes are held to 1 to 64.
  TLevel lv = EmptyLevel(0, 200);
  level->PrepareFrom(lv, 0, 0);
  EXPECT_EQ(level->width, 1);
  EXPECT_EQ(level->height, 64);

  // Cells that no level holds become empty; they count nothing.
  lv = EmptyLevel(8, 1);
  const int codes[8] = {200, 33, 35, 166, 106, 5, 25, 29};
  for (int x = 0; x < 8; ++x) lv.map[x][0] = codes[x];
  level->PrepareFrom(lv, 0, 0);
  for (int x = 0; x < 8; ++x) {
    EXPECT_EQ(level->map[kLayerOccupancy][x][0], 0) << x;
    EXPECT_EQ(level->map[kLayerItem][x][0], 0) << x;
  }
  EXPECT_EQ(level->numTasks, 0);

  // Link rows: counts held to 64, a row with a cell outside the cave
  // dropped and not counted.
  lv = EmptyLevel(4, 4);
  lv.numTrans = 1000;
  lv.numPads = -3;
  for (int r = 0; r < kLevelMaxLinks; ++r) {
    const int row[4] = {r % 4, 0, r % 2 == 0 ? 2 : 9, 1};
    std::copy(row, row + 4, lv.trans[r]);
  }
  level->PrepareFrom(lv, 0, 0);
  EXPECT_EQ(level->numTrans, 32);
  EXPECT_EQ(level->numTasks, 32);
  EXPECT_EQ(level->numPads, 0);
  for (int r = 0; r < level->numTrans; ++r) EXPECT_EQ(level->trans[r][2], 2);
}

TEST(Prepare, WithoutAnExitNothingOpens) {
  PrepareCave({{"@..E"}});
  EXPECT_EQ(level->exitX, 3);
  TLevel lv = EmptyLevel(3, 1);
  lv.map[0][0] = 104;
  level->PrepareFrom(lv, 0, 0);
  EXPECT_EQ(level->exitX, -1);
  level->OpenExit();
  EXPECT_EQ(level->exitOpen, 0);
  for (int x = 0; x < 3; ++x) EXPECT_NE(level->map[kLayerOccupancy][x][0], 33);
}

TEST(Prepare, CountsAndExtraTime) {
  struct Case {
    std::vector<std::string> rows;
    std::string extra;
    int time, percent;  // the stored limit and the share carried in
    int wantTime, wantExtra, gems, safes, pulsators, tasks, exitKey;
  };
  const Case cases[] = {
      {{"@."}, "", 120, 0, 120, 0, 0, 0, 0, 0, 0},
      {{"@."}, "", 120, 37, 140, 20, 0, 0, 0, 0, 0},
      {{"@."}, "", 10, 50, 10, 0, 0, 0, 0, 0, 0},
      {{"@p"}, "", 100, 0, 100, 0, 1, 0, 1, 2, 0},
      {{"@113"}, "", 100, 0, 100, 0, 3, 2, 0, 5, 0},
      {{"@kkk"}, "", 100, 0, 100, 0, 0, 0, 0, 1, 1},
      {{"@T.."}, "trans 1 0 2 0\ntrans 3 0 2 0", 100, 0, 100, 0, 0, 0, 0, 2, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rows[0] + " " + std::to_string(c.percent));
    PrepareCave({c.rows, c.extra, c.time});
    tempVars[9] = c.percent;
    level->Prepare(0, 0);
    EXPECT_EQ(level->time, c.wantTime);
    EXPECT_EQ(level->mTime, c.wantTime * 200);
    EXPECT_EQ(level->initialTime, c.wantTime);
    EXPECT_EQ(tempVars[9], c.wantExtra);
    EXPECT_EQ(level->numGems, c.gems);
    EXPECT_EQ(level->numSafes, c.safes);
    EXPECT_EQ(level->numPulsators, c.pulsators);
    EXPECT_EQ(level->numTasks, c.tasks);
    EXPECT_EQ(level->initialTasks, c.tasks);
    EXPECT_EQ(level->exitKey, c.exitKey);
  }
}

TEST(Prepare, GemsTakeTheColourCycleInReadingOrderAndItRunsOn) {
  TGem::nextColour = 0;
  PrepareCave({{"@****", "***.."}});
  std::vector<int> colours;
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 5; ++x)
      if (TGem::map[x][y]) colours.push_back(TGem::map[x][y]->colour);
  EXPECT_EQ(colours, (std::vector<int>{0, 1, 2, 3, 4, 5, 0}));
  EXPECT_EQ(TGem::nextColour, 1);
}

TEST(Prepare, WallLooksAndPadding) {
  // Family 1 has no source characters: its cells come straight from a level.
  TLevel lv = EmptyLevel(4, 1);
  lv.map[0][0] = 104;
  lv.map[1][0] = 46;   // family 1
  lv.map[2][0] = 88;   // family 2
  lv.map[3][0] = 47;   // family 1
  PrepareCave({{"@"}});
  level->PrepareFrom(lv, 0, 1);
  const int style1 = level->wallStyles[1];
  EXPECT_EQ(level->padding, style1 == 0 ? 46 : 108);
  EXPECT_EQ(level->map[kLayerItem][1][0], style1 == 0 ? 46 : 108);
  EXPECT_EQ(level->map[kLayerOccupancy][3][0], style1 == 0 ? 47 : 109);
  EXPECT_EQ(level->map[kLayerItem][2][0], level->wallStyles[2] == 0 ? 88 : 150);
  // A retry of the same index keeps the looks.
  const int styles[3] = {level->wallStyles[0], level->wallStyles[1], level->wallStyles[2]};
  const int back = level->background;
  for (int i = 0; i < 5; ++i) {
    level->PrepareFrom(lv, 0, 0);
    EXPECT_EQ(level->background, back);
    for (int f = 0; f < 3; ++f) EXPECT_EQ(level->wallStyles[f], styles[f]);
  }
  // Family 2 dominant pads with 134 in either style.
  lv.map[1][0] = 89;
  lv.map[3][0] = 90;
  level->PrepareFrom(lv, 7, 0);
  EXPECT_EQ(level->padding, 134);
}

TEST(Earth, QuartersFollowTheNeighbours) {
  struct Case {
    const char* name;
    std::vector<std::string> rows;
    int x, y;
    int tiles[4];  // top-left, top-right, bottom-left, bottom-right
  };
  const Case cases[] = {
      {"alone", {"...", ".:.", "..@"}, 1, 1, {7, 10, 25, 28}},
      {"enclosed", {":::.", ":::.", ":::.", "...@"}, 1, 1, {21, 20, 15, 14}},
      {"top-left corner of the map", {":.", ".@"}, 0, 0, {21, 6, 1, 28}},
      {"beside crystal wall (open) and rock wall (solid)", {"=:#", "..@"}, 1, 0, {11, 20, 25, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PrepareCave({c.rows});
    ASSERT_TRUE(TEarth::earth[c.x][c.y]);
    const auto& t = TEarth::earth[c.x][c.y]->tiles;
    EXPECT_EQ(t[0][0], c.tiles[0]);
    EXPECT_EQ(t[1][0], c.tiles[1]);
    EXPECT_EQ(t[0][1], c.tiles[2]);
    EXPECT_EQ(t[1][1], c.tiles[3]);
  }
  // Clearing a cell reshapes the earth around it, not further away.
  PrepareCave({{"::::", "::::", "@:::"}});
  const int before = TEarth::earth[3][0]->tiles[0][0];
  level->ClearTile(1, 1);
  EXPECT_FALSE(TEarth::earth[1][1]);
  EXPECT_EQ(TEarth::earth[0][0]->tiles[1][1], 0);   // its diagonal opened
  EXPECT_EQ(TEarth::earth[2][1]->tiles[0][0], 11);  // its west side opened
  EXPECT_EQ(TEarth::earth[1][2]->tiles[0][0], 7);   // its top opened
  EXPECT_EQ(TEarth::earth[1][2]->tiles[1][0], 34);
  EXPECT_EQ(TEarth::earth[3][0]->tiles[0][0], before);
}

class TileAnimFile : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = std::filesystem::temp_directory_path() /
          ("bv_tile_anims_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
           "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir);
    saved = animTileFrames;
    animTileFrames = 48;
  }
  void TearDown() override {
    std::filesystem::remove_all(dir);
    animTileFrames = saved;
  }
  // Reads a file of the required lines plus `lines`.
  bool Read(const std::string& lines, bool withRequired = true) {
    std::ofstream out(dir / "tileData.ini", std::ios::binary);
    out << "Notes are skipped\n";
    if (withRequired) out << "21,10,1,0\n167,10,1,1\n";
    out << lines;
    out.close();
    return TAnim::ReadFile((dir / "tileData.ini").string());
  }
  std::filesystem::path dir;
  int saved = 0;
};

TEST_F(TileAnimFile, LinesWithinTheLimitsOnly) {
  struct Case {
    const char* line;
    bool taken;
  };
  const Case cases[] = {
      {"14,10,3,5,6,7", true},
      {"14, 10, 3, 5, 6, 7\tthe transporter", true},
      {"14,10,1,47", true},
      {"169,10,1,5", false},   // no such code
      {"14,10,0", false},      // no frame
      {"14,10,126,1,2,3", false},  // more than 125 frames
      {"14,10,3,5,6", false},      // fewer frames than said
      {"14,10,2,5,6,7", false},    // more
      {"14,10,1,48", false},       // beyond the sheet
      {"14,10,1,-1", false},
      {" 14,10,1,5", false},       // not a data line
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    ASSERT_TRUE(Read(std::string(c.line) + "\n"));
    EXPECT_EQ(tileAnims[14] != nullptr, c.taken);
  }
  // A line of more values than the line parser's scratch space holds.
  std::string longLine = "14,10,125";
  for (int i = 0; i < 125; ++i) longLine.append(",").append(std::to_string(i % 48));
  ASSERT_TRUE(Read(longLine + "\n" + longLine + ",1\n"));
  ASSERT_TRUE(tileAnims[14]);
  EXPECT_EQ(tileAnims[14]->numFrames, 125);
  EXPECT_EQ(tileAnims[14]->anim[124], 124 % 48);
}

TEST_F(TileAnimFile, PlaybackAndRequiredCodes) {
  ASSERT_TRUE(Read("14,10,3,5,6,7\n14,1,2,8,9\n33,0,2,1,2\n"));
  ASSERT_TRUE(tileAnims[14]);
  EXPECT_EQ(tileAnims[14]->anim, (std::vector<int>{8, 9}));  // the later line wins
  std::vector<int> shown;
  for (int t = 0; t < 4; ++t) {
    TAnim::Update();
    shown.push_back(tileAnims[14]->frame);
  }
  EXPECT_EQ(shown, (std::vector<int>{1, 0, 1, 0}));
  EXPECT_EQ(tileAnims[33]->frame, 0);  // a delay of 0 holds the first frame
  EXPECT_FALSE(Read("14,1,1,0\n", false));
  EXPECT_FALSE(Read("21,1,1,0\n", false));
  EXPECT_FALSE(TAnim::ReadFile((dir / "missing.ini").string()));
}

TEST(Recorder, RunLengths) {
  TGameRecorder rec;
  rec.Reset();
  rec.Record(0, 0);  // extends entry 0
  rec.Record(0, 0);
  rec.Record(1, 0);  // closes it, opens entry 1
  rec.Record(1, 0);
  rec.Record(0, -1);
  rec.MarkEnd();
  EXPECT_EQ(rec.buffer[0], 0);
  EXPECT_EQ(rec.bufferCount[0], 2);
  EXPECT_EQ(rec.buffer[1], 8);
  EXPECT_EQ(rec.bufferCount[1], 2);
  EXPECT_EQ(rec.buffer[2], 1);
  EXPECT_EQ(rec.bufferCount[2], 1);
  EXPECT_EQ(rec.buffer[3], kMoveEndMark);
  EXPECT_EQ(rec.lastIndex, 2);

  // A first move closes entry 0 with length 0, which still plays once.
  TGameRecorder first;
  first.Reset();
  first.Record(-1, 0);
  first.MarkEnd();
  EXPECT_EQ(first.bufferCount[0], 0);
  first.index = first.count = 0;
  int playing = 1;
  std::vector<std::pair<float, float>> played;
  for (int decisions = 0; playing != 0 && decisions < 10; ++decisions) {
    float dx = 0, dy = 0;
    first.Get(dx, dy, playing);
    played.push_back({dx, dy});
  }
  EXPECT_EQ(played, (std::vector<std::pair<float, float>>{{0, 0}, {-1, 0}, {0, 0}}));
  // The end mark met became a no-move entry from which recording goes on.
  EXPECT_EQ(first.buffer[2], 0);
  EXPECT_EQ(first.count, 0);

  // A full recorder stops recording; playback then ends with no move.
  TGameRecorder full;
  full.Reset();
  for (int i = 0; i < 7000; ++i) full.Record(i % 2, 0);
  EXPECT_EQ(full.index, TGameRecorder::kEntries);
  full.MarkEnd();
  EXPECT_EQ(full.lastIndex, TGameRecorder::kEntries);
  full.index = TGameRecorder::kEntries;
  float dx = 1, dy = 1;
  playing = 1;
  full.Get(dx, dy, playing);
  EXPECT_EQ(playing, 0);
  EXPECT_EQ(dx, 0);
  EXPECT_EQ(dy, 0);
}

// Fast auto-play drops to speed 1 thirty entries before the attempt ended,
// and the speed keys cannot raise it from there.
TEST(Recorder, FastReplaySlowsDownBeforeTheEnd) {
  TGameRecorder rec;
  rec.Reset();
  for (int i = 0; i < 100; ++i) rec.Record(i % 2 == 0 ? 1 : -1, 0);  // one decision an entry
  rec.MarkEnd();
  const int last = rec.lastIndex;
  ASSERT_EQ(last, 100);
  rec.index = rec.count = 0;
  rec.SetSpeed(3);
  EXPECT_EQ(autoSpeed, 3);
  int playing = 1;
  for (int decisions = 0; decisions < 200 && playing != 0 && autoSpeed == 3; ++decisions) {
    float dx = 0, dy = 0;
    rec.Get(dx, dy, playing);
  }
  EXPECT_EQ(rec.index, last - 30);
  EXPECT_EQ(autoSpeed, 1);
  rec.SetSpeed(3);
  EXPECT_EQ(autoSpeed, 1);
  rec.index = last - 31;
  rec.SetSpeed(2);
  EXPECT_EQ(autoSpeed, 2);
  autoSpeed = 1;
}

TEST(Recorder, DemoFileRoundTrip) {
  TGameRecorder rec;
  rec.Reset();
  const int moves[][3] = {{0, 0, 5}, {1, 0, 3}, {0, 1, 2}, {-1, 0, 1}};
  for (const auto& m : moves)
    for (int i = 0; i < m[2]; ++i) rec.Record(m[0], m[1]);
  rec.MarkEnd();
  const std::string bytes = rec.ToBytes(rec.index);
  ASSERT_EQ(bytes.size(), 5u * 5u);
  auto back = TGameRecorder::FromBytes(bytes);
  for (int k = 0; k <= rec.index; ++k) {
    EXPECT_EQ(back->buffer[k], rec.buffer[k]) << k;
    EXPECT_EQ(back->bufferCount[k], rec.bufferCount[k]) << k;
  }
  // Signed run lengths, a truncated last record and records past 6000.
  std::string odd = std::string("\x08\xff\xff\xff\xff", 5) + std::string("\x02\x03\x00", 3);
  auto neg = TGameRecorder::FromBytes(odd);
  EXPECT_EQ(neg->bufferCount[0], -1);
  EXPECT_EQ(neg->buffer[1], 0);
  std::string many;
  for (int k = 0; k < 6001; ++k) many += std::string("\x04\x01\x00\x00\x00", 5);
  auto capped = TGameRecorder::FromBytes(many);
  EXPECT_EQ(capped->buffer[5999], 4);
}

// The demo file is read no further than the 6000 records taken: a huge
// file (64 GiB here, sparse) costs no more than a normal one.
TEST(Recorder, DemoFileIsReadOnlyAsFarAsItsRecords) {
  char pattern[] = "/tmp/bvdemo-XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  const std::string folder = std::string(pattern) + "/";
  std::filesystem::create_directories(folder + "Trainers");
  const std::string file = folder + "Trainers/Demo.dat";
  std::ofstream(file, std::ios::binary) << std::string("\x08\x07\x00\x00\x00\x02\x01\x00\x00\x00", 10);
  std::filesystem::resize_file(file, std::uintmax_t(64) << 30);
  const std::string oldBackup = pathLevelsBackup;
  pathLevelsBackup = folder;
  auto demo = TGameRecorder::Init(1);
  pathLevelsBackup = oldBackup;
  std::filesystem::remove_all(pattern);
  ASSERT_NE(demo, nullptr);
  EXPECT_EQ(demo->buffer[0], 8);
  EXPECT_EQ(demo->bufferCount[0], 7);
  EXPECT_EQ(demo->buffer[1], 2);
  EXPECT_EQ(demo->buffer[2], 0);
}

// Records what the hero asks of the game, and presses the map view's
// controls.
class FrontEnd : public GameServices, public InputServices {
 public:
  int menuGames = 0, quits = 0;
  int close = 0, toggle = 0, enter = 0;
  void InitMenuGame() override { ++menuGames; }
  void QuitGame() override { ++quits; }
  void Read(TickInput::Part part, TickInput& in) override {
    if (part == TickInput::kCommands) {
      if (close) in.showMap = 1;
      if (toggle) in.hudToggle = 1;
    } else if (part == TickInput::kEnter) {
      in.enterHits = enter;
    }
  }
  void Install() {
    GameServices::Set(this);
    InputServices::Set(this);
  }
  static void Remove() {
    GameServices::Set(nullptr);
    InputServices::Set(nullptr);
  }
};

TEST(Hero, DeathBehindTheMenusRestartsTheDemo) {
  PrepareCave({{"@."}});
  FrontEnd front;
  front.Install();
  mainMenus = 1;
  gameState = 11;
  player->Kill(0);
  for (int t = 0; t < 1000 && front.menuGames == 0; ++t) player->Update();
  EXPECT_EQ(front.menuGames, 1);
  EXPECT_EQ(gameScreen, -1);
  EXPECT_EQ(fadeRequest, 0);
  // During play the life-lost screen follows, asked for on the tick the
  // ghost has left the top of a 768-pixel screen.
  mainMenus = 0;
  gameState = 0;
  PrepareCave({{"@."}});
  scrHeight = 768;
  front.Install();
  player->Kill(0);
  for (int t = 0; t < 1000 && gameScreen != 6; ++t) player->Update();
  EXPECT_EQ(gameScreen, 6);
  EXPECT_EQ(player->rise, 432);
  EXPECT_EQ(front.menuGames, 1);
  FrontEnd::Remove();
}

// A retry costs 1,000 of the life bonus, down to 0; a new level restores it.
TEST(Hero, RetryLowersTheLifeBonus) {
  struct Case {
    int state, newLevel, before, after;
  };
  const Case cases[] = {
      {GS_GAME, 0, 10000, 9000},
      {GS_GAME, 0, 500, 0},
      {GS_GAME, 1, 0, 10000},
      {GS_TUTORIAL, 0, 500, 0},
  };
  PrepareCave({{"@."}});
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.state) + " from " + std::to_string(c.before));
    gameState = c.state;
    player->lifeBonus = c.before;
    player->Reset(c.newLevel);
    EXPECT_EQ(player->lifeBonus, c.after);
  }
  gameState = GS_GAME;
}

TEST(MapView, LayoutAndControls) {
  scrWidth = 1024;
  scrHeight = 768;
  PrepareCave({std::vector<std::string>(64, "@" + std::string(63, '.'))});
  level->mapScale = 1;
  level->PrepareMap();
  EXPECT_EQ(level->mapWidth, 832);
  EXPECT_EQ(level->mapHeight, 544);
  EXPECT_EQ(level->moveWidth, 192);
  EXPECT_EQ(level->moveHeight, 480);
  PrepareCave({std::vector<std::string>(30, "@" + std::string(39, '.'))});
  level->PrepareMap();
  EXPECT_EQ(std::make_pair(level->mapWinX, level->mapWinY), std::make_pair(192, 128));
  EXPECT_EQ(level->moveWidth, 0);

  FrontEnd front;
  front.Install();
  gameScreen = 2;
  // Opening: the scale toggle works, the close controls do not.
  fadeRequest = 1;
  fadeLevel = 0.5f;
  front.close = 1;
  front.toggle = 1;
  level->UpdateMap();
  EXPECT_EQ(level->mapScale, 2);
  EXPECT_EQ(fadeRequest, 1);
  // Shown: a close control closes it.
  fadeLevel = 1;
  front.toggle = 0;
  level->UpdateMap();
  EXPECT_EQ(fadeRequest, 0);
  // Closing: no toggle; at the end of the fade play resumes.
  front.close = 0;
  front.toggle = 1;
  fadeLevel = 0.2f;
  level->UpdateMap();
  EXPECT_EQ(level->mapScale, 2);
  EXPECT_EQ(gameScreen, 2);
  fadeLevel = 0;
  level->UpdateMap();
  EXPECT_EQ(gameScreen, -1);
  // Enter also closes a shown map.
  gameScreen = 2;
  fadeRequest = 1;
  fadeLevel = 1;
  front.toggle = 0;
  front.enter = 1;
  level->UpdateMap();
  EXPECT_EQ(fadeRequest, 0);
  FrontEnd::Remove();
  fadeLevel = fadeRequest = 0;
  gameScreen = -1;
  level->mapScale = 1;
}

}  // namespace
