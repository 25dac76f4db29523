// The game's own start of a level and the replay engine's agree: a level
// started with InitGame, its get-ready screen passed with a fire press, and
// the same level started by the replay entry, both played from the same
// recording, are in the same state at every tick of play.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "cave/game_level.h"
#include "cave/game_recorder.h"
#include "cave/player.h"
#include "core/game_state.h"
#include "core/number_readers.h"
#include "core/random.h"
#include "core/tick_input.h"
#include "creatures/boulder.h"
#include "creatures/gloop.h"
#include "game/game_flow.h"
#include "game/main_loop.h"
#include "levels/level_source.h"
#include "loop_fixture.h"
#include "platform/input.h"
#include "sim/replay.h"
#include "sim/simulation.h"

namespace looptest {
namespace {

// Digging, two gems, a boulder that falls once the earth under it is gone,
// gloop spreading in a pocket of its own, and the exit.
const char* const kLevel =
    "title Agreement\n"
    "level Both Ways\n"
    "time 60\n"
    "gloop 2\n"
    "map\n"
    "############\n"
    "#@:::O::*::#\n"
    "#:::::::::E#\n"
    "#*:::::::::#\n"
    "############\n"
    "#g.........#\n"
    "############\n"
    "end\n";
const char* const kMoves = "D2 U2 R3 D1 R4 U1 D1 R2";
constexpr uint32_t kSeed = 7;

// What play depends on, one line of text: the hero, the cave's counters and
// clock, both map layers, the boulders and the gloop. (The gems' shimmer
// and the tile animations, which go on while a screen covers the cave, are
// left out: nothing in play reads them.)
std::string PlayState() {
  std::ostringstream s;
  const TPlayer& p = *player;
  s << "hero " << p.x << ',' << p.y << " cell " << p.mapX << ',' << p.mapY << " old "
    << p.oldMapX << ',' << p.oldMapY << " step " << p.stepCount << " dir " << p.xd << ','
    << p.yd << " push " << p.pushing << " dying " << p.dying << " score " << p.score << " lives "
    << p.lives << " anim " << p.anim << ',' << p.frame << " auto " << p.auto_ << " teleport "
    << teleport;
  const TGameLevel& lv = *level;
  s << " | time " << lv.time << ',' << lv.mTime << " tasks " << lv.numTasks << " gems "
    << lv.numGems << " earth " << lv.numEarth << " exit " << lv.exitOpen << " complete "
    << lv.levelComplete << " screen " << gameScreen << " extra " << tempVars[kExtraTime]
    << " recorder " << bufferGame->index << ',' << bufferGame->count << " |";
  for (int layer = 0; layer < 2; ++layer)
    for (int y = 0; y < lv.height; ++y)
      for (int x = 0; x < lv.width; ++x) s << ' ' << lv.map[layer][x][y];
  s << " | boulders";
  if (TBoulder::rockList)
    TBoulder::rockList->ForEach([&](const std::shared_ptr<TBoulder>& b) {
      s << ' ' << b->x << ',' << b->y << ',' << b->falling << ',' << b->xDir << ',' << b->yDir
        << ',' << b->angle;
    });
  s << " | gloop";
  if (TGloop::gloopList)
    TGloop::gloopList->ForEach([&](const std::shared_ptr<TGloop>& g) {
      s << ' ' << g->mapX << ',' << g->mapY << ',' << g->pDelay << ',' << g->fade << ','
        << g->deadly;
    });
  return s.str();
}

class StartAgreementTest : public LoopTest {};

TEST_F(StartAgreementTest, TheGamesStartAndTheReplayEntryPlayTheSameLevelAlike) {
  // The replay entry.
  std::string bytes, error;
  ASSERT_TRUE(MovesFromText(kMoves, bytes, error)) << error;
  ReplayOptions o;
  o.sourceText = kLevel;
  o.squareMasks = true;
  o.seed = kSeed;
  ScriptedInput replayed;
  replayed.moves = TGameRecorder::FromBytes(bytes);
  InputServices::Set(&replayed);
  ASSERT_TRUE(PrepareReplayLevel(o, error)) << error;
  std::vector<std::string> replay;
  while (level->levelComplete == 0 && player->dying == 0 && replay.size() < 2000) {
    PlayTick();
    replay.push_back(PlayState());
  }
  ASSERT_EQ(level->levelComplete, 1) << "the recording completes the level";

  // The game's start, from the level selection's complete cover.
  levelSet = ParseLevelSource(kLevel, "agreement", false).set;
  ASSERT_TRUE(levelSet);
  levelSet->saved = 0;
  ScriptedInput played;
  played.moves = TGameRecorder::FromBytes(bytes);
  InputServices::Set(&played);
  gameState = GS_LEVEL_SELECT;
  fadeLevel = fadeRequest = 1.0f;
  SeedRand(kSeed);
  InitGame(0, GS_GAME);
  ASSERT_EQ(gameScreen, SCR_GET_READY);
  // Fire once the text is shown; play starts once the cover has gone.
  int waited = 0;
  for (; waited < 1000 && (gameScreen != SCR_NONE || fadeLevel != 0.0f); ++waited) {
    if (gameScreen == SCR_GET_READY && textFade == 1.0f) in.keyHits[platform::KEY_ENTER] = 1;
    Ticks(1);
  }
  ASSERT_LT(waited, 1000) << "the get-ready screen and the cover went";
  EXPECT_EQ(player->stepCount, 0) << "the hero stood still behind them";
  for (size_t tick = 0; tick < replay.size(); ++tick) {
    Ticks(1);
    ASSERT_EQ(PlayState(), replay[tick]) << "at tick " << tick + 1 << " of play";
  }
  EXPECT_EQ(level->levelComplete, 1);
  EXPECT_EQ(gameScreen, SCR_LEVEL_BONUS);
}

}  // namespace
}  // namespace looptest
