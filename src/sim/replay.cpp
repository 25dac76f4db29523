/*
 * Plays one cave level from recorded moves and scripted input, and gathers the final state, the
 * sounds and an optional trace. RunReplay loads the moves, installs its own input and sound
 * services, lets PrepareReplayLevel start the level, and calls PlayTick until the level is
 * complete, the hero is dying or the tick limit is reached. The tick number must be set before
 * each PlayTick, since both the script and the sound list are keyed by it. The hero, the cave and
 * the recorder are the game's globals, so a run replaces them and two runs must not overlap.
 */
#include "sim/replay.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <memory>
#include <sstream>

#include "cave/collision_masks.h"
#include "cave/game_level.h"
#include "cave/game_recorder.h"
#include "cave/player.h"
#include "cave/tile_anims.h"
#include "core/character_tables.h"
#include "core/collision.h"
#include "core/game_services.h"
#include "core/game_state.h"
#include "core/number_readers.h"
#include "core/paths.h"
#include "core/settings.h"
#include "core/sound_events.h"
#include "levels/level_set.h"
#include "levels/level_source.h"
#include "platform/files.h"
#include "sim/simulation.h"

#ifndef BV_REPLAY_DATA_DIR
// Used when the options name no data folder. File names are joined on without a separator, so a
// folder given here or there has to end in one.
#define BV_REPLAY_DATA_DIR ""
#endif

namespace {

// Notes each sound with the tick RunReplay has set, so sounds made while the level starts carry
// tick 0. The list is borrowed and must outlive the recorder's use; the reference x and the unique
// flag are not kept.
class SoundRecorder : public SoundServices {
 public:
  long long tick = 0;
  std::vector<ReplaySound>* out = nullptr;
  void Play(Sfx fx, float volume, float x, float refX, int unique) override {
    if (out) out->push_back({tick, SfxName(fx), volume, x});
  }
};

// Installs the run's input and sounds, with no game around it, and puts
// the defaults back whatever way the run ends.
struct SeamGuard {
  SeamGuard(InputServices* input, SoundServices* sounds) {
    GameServices::Set(nullptr);
    InputServices::Set(input);
    SoundServices::Set(sounds);
  }
  ~SeamGuard() {
    GameServices::Set(nullptr);
    InputServices::Set(nullptr);
    SoundServices::Set(nullptr);
  }
};

// Remembers the last folder read, so repeated runs on the same data skip the files. The name is
// stored only after every read has succeeded, so a failed folder is tried again on the next call.
bool LoadData(const std::string& folder, std::string& error) {
  static std::string loaded;
  if (loaded == folder && !folder.empty()) return true;
  if (!ReadCharacterAnims(folder + "Gfx/animData.ini")) {
    error = "cannot read the game data in " + folder;
    return false;
  }
  if (!LoadCollisionMasks(folder) || !TAnim::ReadFile(folder + "Gfx/tileData.ini")) {
    error = "cannot read the game data in " + folder;
    return false;
  }
  loaded = folder;
  return true;
}

std::string ToUpper(std::string s) {
  // toupper is undefined for negative values other than EOF, hence the cast.
  for (char& c : s) c = char(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

// Source text given in the options wins over the set name. A name is then taken as one of the two
// built-in sets, as a BVXL file by its extension in either case, or else as a level source to
// read. A null result comes with error filled in.
std::shared_ptr<TLevelSet> LoadSet(const ReplayOptions& o, std::string& error) {
  if (!o.sourceText.empty()) {
    LevelSource src = ParseLevelSource(o.sourceText, "cave", false);
    if (!src.set) error = src.errors.empty() ? "bad level source" : src.errors.front();
    return src.set;
  }
  if (o.set == "<DEMO>" || o.set == "<TUTS>") {
    std::shared_ptr<TLevelSet> set = TLevelSet::Load(o.set);
    if (!set) error = "cannot load the level set " + o.set;
    return set;
  }
  if (ToUpper(platform::ExtractExt(o.set)) == "BVXL") {
    std::unique_ptr<platform::Bank> bank = platform::LoadBank(o.set, kSetMaxFileBytes);
    if (!bank) {
      error = "cannot read the level set " + o.set;
      return nullptr;
    }
    std::shared_ptr<TLevelSet> set = TLevelSet::FromBytes(*bank, platform::StripAll(o.set));
    if (!set) error = "corrupt level set " + o.set;
    return set;
  }
  LevelSource src = ReadLevelSource(o.set, false);
  if (!src.set) error = src.errors.empty() ? "bad level source " + o.set : src.errors.front();
  return src.set;
}

// The first of these that is given is used: raw bytes, move text, a moves file. Without any, the
// demo set brings its own file, and other levels get an empty recording, so that only the script
// steers.
std::shared_ptr<TGameRecorder> LoadMoves(const ReplayOptions& o, const std::string& folder,
                                         std::string& error) {
  std::string bytes;
  if (!o.movesBytes.empty()) {
    bytes = o.movesBytes;
  } else if (o.haveMovesText) {
    if (!MovesFromText(o.movesText, bytes, error)) return nullptr;
  } else {
    std::string file = o.movesFile;
    if (file.empty() && o.set == "<DEMO>" && o.sourceText.empty())
      file = folder + "Levels/Trainers/Demo.dat";
    if (file.empty()) {
      // A record is a code byte and a four-byte run length; this is the end mark alone.
      bytes = std::string(1, char(kMoveEndMark)) + std::string(4, '\0');
    } else {
      const size_t limit = size_t(TGameRecorder::kEntries) * 5;
      std::unique_ptr<platform::Bank> bank = platform::LoadBank(file, limit);
      if (!bank) {
        error = "cannot read the moves file " + file + " (or it holds more than 6000 moves)";
        return nullptr;
      }
      // A file cut off inside a record is refused instead of being played up to the break.
      if (bank->Size() % 5 != 0) {
        error = "the moves file " + file + " is not a whole number of five-byte moves";
        return nullptr;
      }
      bytes.assign(reinterpret_cast<const char*>(bank->Data()), bank->Size());
    }
  }
  return TGameRecorder::FromBytes(bytes);
}

// Copies the values out of the globals, so the result stays valid when a later run replaces them.
void Snapshot(ReplayResult& r) {
  const TGameLevel& lv = *level;
  const TPlayer& p = *player;
  r.score = p.score;
  r.lives = p.lives;
  r.time = lv.time;
  r.mTime = lv.mTime;
  r.numTasks = lv.numTasks;
  r.initialTasks = lv.initialTasks;
  r.numGems = lv.numGems;
  r.numEarth = lv.numEarth;
  r.numMonsters = lv.numMonsters;
  r.numPulsators = lv.numPulsators;
  r.numTrans = lv.numTrans;
  r.exitOpen = lv.exitOpen;
  r.gameScreen = gameScreen;
  r.x = p.x;
  r.y = p.y;
  r.mapX = p.mapX;
  r.mapY = p.mapY;
  r.oldMapX = p.oldMapX;
  r.oldMapY = p.oldMapY;
  r.dying = p.dying;
  r.teleport = teleport;
  r.teleCount = teleCount;
  r.stepCount = p.stepCount;
  for (int i = 0; i < 10; ++i) r.tempVars[i] = tempVars[i];
  // The cave is indexed by column and then row, the result by row and then column, so that each
  // inner vector is one line of the cave.
  r.occupancy.assign(size_t(lv.height), std::vector<int>(size_t(lv.width)));
  r.items = r.occupancy;
  for (int cy = 0; cy < lv.height; ++cy) {
    for (int cx = 0; cx < lv.width; ++cx) {
      r.occupancy[size_t(cy)][size_t(cx)] = lv.map[kLayerOccupancy][cx][cy];
      r.items[size_t(cy)][size_t(cx)] = lv.map[kLayerItem][cx][cy];
    }
  }
}

std::string TraceLine(long long tick) {
  const TPlayer& p = *player;
  const TGameLevel& lv = *level;
  char line[256];
  std::snprintf(line, sizeof line,
                "tick %lld x %d y %d cell %d,%d old %d,%d step %d dying %d teleport %d score %d "
                "lives %d time %d mTime %d tasks %d gems %d",
                tick, p.x, p.y, p.mapX, p.mapY, p.oldMapX, p.oldMapY, p.stepCount, p.dying, teleport,
                p.score, p.lives, lv.time, lv.mTime, lv.numTasks, lv.numGems);
  return line;
}

}  // namespace

// Fills in one part of the tick's input. The recording gives the directions first and the script
// is laid over it, so a scripted tick can change a recorded move.
void ScriptedInput::Read(TickInput::Part part, TickInput& in) {
  // The recording holds decisions, not ticks, so it is read only when directions are asked for,
  // which Walk does at a cell boundary.
  if (part == TickInput::kDirections && playing != 0 && moves) moves->Get(in.dx, in.dy, playing);
  const auto entry = script.find(tick);
  if (entry == script.end()) return;
  TickInput& at = entry->second;
  // Held states stay for the whole tick; a press is taken by its first read.
  auto take = [](int& press, int none) {
    const int pressed = press;
    press = none;
    return pressed;
  };
  switch (part) {
    case TickInput::kPointer:
      in.mouseSteers = at.mouseSteers;
      in.pointerX = at.pointerX;
      in.pointerY = at.pointerY;
      break;
    case TickInput::kDirections:
      // Zero leaves the recorded axis as it is: a scripted dx of 1 over a recorded dy of -1 gives
      // both, and Walk then tries up first.
      if (at.dx != 0) in.dx = at.dx;
      if (at.dy != 0) in.dy = at.dy;
      break;
    // Nothing pressed is -1 here and not 0, because the hero's tick takes any fire value from 0 up
    // as a press.
    case TickInput::kFire: in.fire = take(at.fire, -1); break;
    case TickInput::kCommands:
      in.showMap = take(at.showMap, 0);
      in.suicide = take(at.suicide, 0);
      in.hudToggle = take(at.hudToggle, 0);
      in.pauseMenu = take(at.pauseMenu, 0);
      break;
    case TickInput::kSpeed: in.speed = take(at.speed, 0); break;
    case TickInput::kSpace: in.spaceHits = take(at.spaceHits, 0); break;
    case TickInput::kEnter: in.enterHits = take(at.enterHits, 0); break;
    case TickInput::kParts: break;
  }
}

std::vector<ReplaySound> ReplayResult::Sounds(const std::string& fx) const {
  std::vector<ReplaySound> out;
  for (const ReplaySound& s : sounds)
    if (s.fx == fx) out.push_back(s);
  return out;
}

// Turns words such as "R12 U N3" into three records and an end mark. Letters may be in either
// case, and a letter alone means a run of one. On failure bytes may hold the records read so far,
// so it is of use only after true.
bool MovesFromText(const std::string& text, std::string& bytes, std::string& error) {
  bytes.clear();
  std::istringstream words(text);
  std::string word;
  int records = 0;
  while (words >> word) {
    static const std::string kLetters = "NUDLR";
    // In the order of kLetters: standing is 0, up 1, down 2, left 4 and right 8.
    static const int kCodes[5] = {0, 1, 2, 4, 8};
    const size_t letter = kLetters.find(char(std::toupper(static_cast<unsigned char>(word[0]))));
    long long n = 1;
    bool ok = letter != std::string::npos;
    if (ok && word.size() > 1) {
      const std::string digits = word.substr(1);
      // Nine digits are at most 999999999, which fits the four-byte run length and cannot make
      // stoll overflow.
      ok = digits.size() <= 9 &&
           std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; });
      if (ok) n = std::stoll(digits);
      ok = ok && n >= 1;
    }
    if (!ok) {
      error = "bad move \"" + word + "\" (N, U, D, L or R with a run length)";
      return false;
    }
    // One entry is kept free for the end mark, so the count must stay below kEntries.
    if (++records >= TGameRecorder::kEntries) {
      error = "more than 5999 moves";
      return false;
    }
    bytes.push_back(char(kCodes[letter]));
    // Lowest byte first: a run of 300, hex 12C, is written as 2C 01 00 00.
    for (int b = 0; b < 4; ++b) bytes.push_back(char((uint32_t(n) >> (8 * b)) & 0xFF));
  }
  bytes.push_back(char(kMoveEndMark));
  bytes.append(4, '\0');
  return true;
}

// Everything that can fail comes before levelSet, player and level are replaced, so a bad folder,
// set or level number leaves those as they were. The two paths and any data tables already read do
// change.
bool PrepareReplayLevel(const ReplayOptions& o, std::string& error) {
  const std::string folder = o.dataFolder.empty() ? BV_REPLAY_DATA_DIR : o.dataFolder;
  pathGameData = folder;
  pathLevelsBackup = folder + "Levels/";
  if (!LoadData(folder, error)) return false;
  std::shared_ptr<TLevelSet> set = LoadSet(o, error);
  if (!set) return false;
  // Levels count from one here and from zero in StartGame. The vector's size is tested as well, so
  // that a set whose numLevels is larger than its list cannot lead past the end.
  if (o.level < 1 || o.level > set->numLevels || size_t(o.level) > set->levels.size()) {
    error = "level " + std::to_string(o.level) + " is not in the set (1 to " +
            std::to_string(set->numLevels) + ")";
    return false;
  }
  squareMasks = o.squareMasks;
  // The hero's tick measures the mouse from the screen centre, so a run without a window still
  // needs a size.
  if (scrWidth <= 0 || scrHeight <= 0) {
    scrWidth = 1024;
    scrHeight = 768;
  }
  // A program of its own, as if just started: a new hero, cave and game
  // recorder, no screen up and no fade, the heads-up display wanted and no
  // scratch values left by an earlier run in this process.
  levelSet = set;
  gameScreen = SCR_NONE;
  fadeLevel = fadeRequest = textFade = textFadeRequest = 0;
  screenDelay = 0;
  showHUD = 1;
  std::fill(std::begin(tempVars), std::end(tempVars), 0);
  // The recorder has to exist before StartGame: the hero skips recording when bufferGame is null,
  // and RunReplay writes recordFile from it.
  bufferGame = TGameRecorder::Init(0);
  player = std::make_shared<TPlayer>();
  level = std::make_shared<TGameLevel>();
  // Then the game's own start: the level as the first of a normal game.
  StartGame(o.level - 1, GS_GAME, o.seed);
  return true;
}

// True means the run took place, whatever its outcome, death included; false means that the
// options, the loading or the writing of the record failed. A tick count of -1 runs up to
// kReplayTickCap, while 0 and anything lower than -1 are refused.
bool RunReplay(const ReplayOptions& o, ReplayResult& r, std::string& error) {
  r = ReplayResult{};
  if (o.ticks == 0 || o.ticks < -1) {
    error = "the tick count must be positive";
    return false;
  }
  const std::string folder = o.dataFolder.empty() ? BV_REPLAY_DATA_DIR : o.dataFolder;
  ScriptedInput input;
  input.moves = LoadMoves(o, folder, error);
  if (!input.moves) return false;
  input.script = o.controls;
  SoundRecorder sink;
  sink.out = &r.sounds;
  // Declared after input and sink, so it is destroyed first and the services never point at
  // objects that are gone. It also covers the early returns below.
  SeamGuard guard(&input, &sink);
  if (!PrepareReplayLevel(o, error)) return false;
  if (o.started) o.started();

  const long long cap = o.ticks > 0 ? o.ticks : kReplayTickCap;
  long long tick = 0;
  while (tick < cap) {
    // Counted before the tick is played, so the first tick is 1 and script entries have to be
    // numbered from there.
    ++tick;
    sink.tick = tick;
    input.tick = tick;
    PlayTick();
    if (o.trace) {
      if (o.traceLine) {
        o.traceLine(TraceLine(tick));
      } else {
        r.trace.push_back(TraceLine(tick));
      }
    }
    // Tested after the trace, so the tick that ends the run is both traced and counted.
    if (level->levelComplete != 0 || player->dying != 0) break;
  }
  r.ticks = tick;
  // Completion is tested first and so wins if both are set in the same tick.
  if (level->levelComplete != 0) {
    r.outcome = "completed";
  } else if (player->dying == 2) {
    r.outcome = "timeout";
  } else if (player->dying != 0) {
    r.outcome = "died";
  } else {
    r.outcome = "running";
  }
  Snapshot(r);

  if (!o.recordFile.empty()) {
    TGameRecorder& rec = *bufferGame;
    if (player->dying == 0) rec.MarkEnd();  // a death has marked it already
    // The index is held to the last entry, so that a full recorder is not read past its end.
    const int last = std::min(rec.index, TGameRecorder::kEntries - 1);
    std::string bytes = rec.ToBytes(last);
    // A first decision that moves leaves an empty first entry, which a
    // player of the file would take as one decision of standing: it is left
    // out so that the file replays this very run.
    if (rec.buffer[0] == 0 && rec.bufferCount[0] == 0 && last > 0) bytes.erase(0, 5);
    // A failed write returns false with r already filled in, so the outcome is still there to be
    // read.
    if (!platform::WriteFileAtomic(o.recordFile, bytes, 0666)) {
      error = "cannot write " + o.recordFile;
      return false;
    }
  }
  return true;
}

namespace {

// Writes nested JSON arrays, with the comma placed before each element but the first; no rows give
// a plain pair of brackets.
void Rows(std::ostringstream& out, const std::vector<std::vector<int>>& rows) {
  out << '[';
  for (size_t y = 0; y < rows.size(); ++y) {
    out << (y ? "," : "") << '[';
    for (size_t x = 0; x < rows[y].size(); ++x) out << (x ? "," : "") << rows[y][x];
    out << ']';
  }
  out << ']';
}

std::string Number(float v) {
  char buf[64];
  // Nine significant digits are enough to read any finite float back exactly; 0.1f comes out as
  // 0.100000001.
  std::snprintf(buf, sizeof buf, "%.9g", double(v));
  return buf;
}

}  // namespace

// Strings are written without escaping, so outcome and sound names must hold no quotes or
// backslashes. The trace is not part of the output.
std::string ReplayJson(const ReplayResult& r) {
  std::ostringstream out;
  out << "{\"outcome\":\"" << r.outcome << "\",\"ticks\":" << r.ticks << ",\"score\":" << r.score
      << ",\"lives\":" << r.lives << ",\"time\":" << r.time << ",\"mTime\":" << r.mTime
      << ",\"numTasks\":" << r.numTasks << ",\"initialTasks\":" << r.initialTasks
      << ",\"numGems\":" << r.numGems << ",\"numEarth\":" << r.numEarth
      << ",\"numMonsters\":" << r.numMonsters << ",\"numPulsators\":" << r.numPulsators
      << ",\"numTrans\":" << r.numTrans << ",\"exitOpen\":" << r.exitOpen
      << ",\"gameScreen\":" << r.gameScreen << ",\"hero\":{\"x\":" << r.x << ",\"y\":" << r.y
      << ",\"mapX\":" << r.mapX << ",\"mapY\":" << r.mapY << ",\"oldMapX\":" << r.oldMapX
      << ",\"oldMapY\":" << r.oldMapY << ",\"dying\":" << r.dying << ",\"teleport\":" << r.teleport
      << ",\"teleCount\":" << r.teleCount << ",\"stepCount\":" << r.stepCount << "},\"tempVars\":[";
  for (int i = 0; i < 10; ++i) out << (i ? "," : "") << r.tempVars[i];
  out << "],\"occupancy\":";
  Rows(out, r.occupancy);
  out << ",\"items\":";
  Rows(out, r.items);
  out << ",\"sounds\":[";
  for (size_t i = 0; i < r.sounds.size(); ++i) {
    const ReplaySound& s = r.sounds[i];
    out << (i ? "," : "") << "{\"tick\":" << s.tick << ",\"fx\":\"" << s.fx
        << "\",\"volume\":" << Number(s.volume) << ",\"x\":" << Number(s.x) << '}';
  }
  out << "]}";
  return out.str();
}
