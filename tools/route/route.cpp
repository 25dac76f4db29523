// bvroute: writes the recorded solution of a level from a short script of
// waypoints, playing the level as bvreplay does after every line.
//
//   bvroute SET LEVEL SCRIPT [--seed S] [--show] [--write]
//
// SET and LEVEL as for bvreplay. The script holds one command a line ("#"
// starts a note):
//   go X Y      walk to cell (X, Y) by the shortest way through cells the
//               hero may enter, leaving out arrows, transporters, pads,
//               hidden blockades, keys, skulls, gloop and the exit unless
//               the cell is the goal, and never stepping down from under a
//               boulder or egg; a transporter as the goal counts as reached
//               wherever it sends him
//   settle      stands until no boulder or egg is moving
//   show        prints the cave as it stands to the error stream
//   R4 N10 ...  move words, taken as they are
// After each line the moves so far are played until the hero stands again;
// a death or a goal not reached stops the tool with the tick and the cave.
// At the end the whole recording is played to the end of the level and the
// outcome is printed, then the moves (runs of one word joined) on the
// standard output.
//
// A solution file (".moves") may carry its own script in note lines that
// begin with "#>"; given such a file, bvroute follows those lines, and with
// --write it replaces the file's move lines by the moves it found, keeping
// every note.
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "cave/game_level.h"
#include "cave/game_recorder.h"
#include "cave/object_tables.h"
#include "cave/player.h"
#include "core/game_services.h"
#include "creatures/boulder.h"
#include "creatures/monster.h"
#include "creatures/pulsator.h"
#include "replay.h"

namespace {

class Scripted : public GameServices {
 public:
  std::shared_ptr<TGameRecorder> moves;
  int playing = 1;
  void GetDirs(float& dx, float& dy) override {
    if (playing != 0 && moves) moves->Get(dx, dy, playing);
  }
};

struct Run {
  long long ticks = 0;
  bool died = false, completed = false;
};

ReplayOptions options;

// Plays the moves from the start until the recording is used up and the
// hero stands, or (toEnd) until the level ends.
Run Play(const std::string& moves, bool toEnd) {
  Scripted services;
  std::string bytes, error;
  if (!MovesFromText(moves, bytes, error)) {
    std::fprintf(stderr, "bvroute: %s\n", error.c_str());
    std::exit(2);
  }
  services.moves = TGameRecorder::FromBytes(bytes);
  SetGameServices(&services);
  if (!PrepareReplayLevel(options, error)) {
    std::fprintf(stderr, "bvroute: %s\n", error.c_str());
    std::exit(2);
  }
  Run r;
  while (r.ticks < kReplayTickCap) {
    ++r.ticks;
    player->Update();
    level->Update();
    if (level->levelComplete != 0) {
      r.completed = true;
      break;
    }
    if (player->dying != 0) {
      r.died = true;
      break;
    }
    if (!toEnd && services.playing == 0 && player->stepCount == 0 && teleport == 0) break;
  }
  SetGameServices(nullptr);
  return r;
}

char CellChar(int occ, int item) {
  static const std::map<int, char> kChars = {
      {0, '.'},   {1, '*'},   {2, ':'},   {3, 'O'},   {4, 'e'},   {5, 'h'},   {6, '1'},
      {7, '2'},   {8, '3'},   {9, '4'},   {10, 'a'},  {11, 'b'},  {12, 'c'},  {13, 'd'},
      {14, 'T'},  {15, 'C'},  {17, '^'},  {18, '>'},  {19, 'v'},  {20, '<'},  {21, 'g'},
      {22, 'X'},  {23, 'H'},  {24, 'D'},  {25, 'd'},  {26, 's'},  {27, 't'},  {28, 'h'},
      {29, 'B'},  {30, '_'},  {31, 'M'},  {32, 'E'},  {33, 'x'},  {34, 'k'},  {35, 'K'},
      {36, 'G'},  {37, 'S'},  {38, 'R'},  {39, 'N'},  {40, 'Q'},  {41, '5'},  {42, '6'},
      {43, '7'},  {44, '8'},  {45, '9'},  {104, '@'}, {106, 'm'}, {166, '+'},
  };
  (void)item;
  auto it = kChars.find(occ);
  return it != kChars.end() ? it->second : '#';
}

void Show(FILE* out) {
  std::vector<std::string> rows(size_t(level->height), std::string(size_t(level->width), ' '));
  for (int y = 0; y < level->height; ++y)
    for (int x = 0; x < level->width; ++x)
      rows[size_t(y)][size_t(x)] =
          CellChar(level->map[kLayerOccupancy][x][y], level->map[kLayerItem][x][y]);
  if (TPulsator::pulsatorList)
    TPulsator::pulsatorList->ForEach([&](const std::shared_ptr<TPulsator>& p) {
      if (level->Inside(p->mapX, p->mapY)) rows[size_t(p->mapY)][size_t(p->mapX)] = 'p';
    });
  std::fprintf(out, "     ");
  for (int x = 0; x < level->width; ++x) std::fprintf(out, "%d", x % 10);
  std::fprintf(out, "\n");
  for (int y = 0; y < level->height; ++y) std::fprintf(out, "  %2d %s\n", y, rows[size_t(y)].c_str());
  std::fprintf(out,
               "  hero %d,%d  tasks %d  gems %d  monsters %d  pulsators %d  trans %d  time %d  "
               "exit %s\n",
               player->mapX, player->mapY, level->numTasks, level->numGems, level->numMonsters,
               level->numPulsators, level->numTrans, level->time, level->exitOpen ? "open" : "shut");
}

// The cell codes a walk may cross; the goal may be any cell the hero enters.
bool Crossable(int occ) {
  if (objMovementData[kMoverHero][size_t(occ)] == 0) return false;
  switch (occ) {
    case 10: case 11: case 12: case 13: case 14: case 17: case 18: case 19: case 20:
    case 21: case 22: case 28: case 30: case 33: case 106:
      return false;
    default:
      return true;
  }
}

bool Loose(int code) { return code == 3 || code == 4 || code == 166; }

std::string Route(int gx, int gy) {
  const int w = level->width, h = level->height;
  const int sx = player->mapX, sy = player->mapY;
  std::vector<int> from(size_t(w * h), -1);
  std::deque<int> queue;
  from[size_t(sy * w + sx)] = sy * w + sx;
  queue.push_back(sy * w + sx);
  static const int kDx[4] = {0, 0, -1, 1}, kDy[4] = {-1, 1, 0, 0};
  while (!queue.empty()) {
    const int c = queue.front();
    queue.pop_front();
    const int cx = c % w, cy = c / w;
    if (cx == gx && cy == gy) break;
    for (int d = 0; d < 4; ++d) {
      const int nx = cx + kDx[d], ny = cy + kDy[d];
      if (!level->Inside(nx, ny) || from[size_t(ny * w + nx)] >= 0) continue;
      const int occ = level->Read(nx, ny);
      const bool goal = nx == gx && ny == gy;
      if (!(goal ? objMovementData[kMoverHero][size_t(occ)] == 1 : Crossable(occ))) continue;
      if (d == 1 && Loose(level->Read(cx, cy - 1))) continue;  // down from under a boulder
      from[size_t(ny * w + nx)] = c;
      queue.push_back(ny * w + nx);
    }
  }
  if (from[size_t(gy * w + gx)] < 0) return "";
  std::string path;
  for (int c = gy * w + gx; c != sy * w + sx; c = from[size_t(c)]) {
    const int p = from[size_t(c)];
    const int d = c - p;
    path.insert(path.begin(), d == 1 ? 'R' : d == -1 ? 'L' : d == w ? 'D' : 'U');
  }
  std::string words;
  for (char c : path) {
    words += c;
    words += ' ';
  }
  return words.empty() ? " " : words;
}

// "R R R D" -> "R3 D1"... runs of one letter joined.
std::string Joined(const std::string& moves) {
  std::istringstream in(moves);
  std::string word, out;
  char last = 0;
  long long run = 0;
  auto flush = [&]() {
    if (last == 0) return;
    out += last;
    if (run > 1) out += std::to_string(run);
    out += ' ';
  };
  while (in >> word) {
    const char c = word[0];
    const long long n = word.size() > 1 ? std::atoll(word.c_str() + 1) : 1;
    if (c == last) {
      run += n;
    } else {
      flush();
      last = c;
      run = n;
    }
  }
  flush();
  if (!out.empty()) out.pop_back();
  return out;
}

[[noreturn]] void Stop(const std::string& why, const Run& r) {
  std::fprintf(stderr, "bvroute: %s (tick %lld)\n", why.c_str(), r.ticks);
  Show(stderr);
  std::exit(1);
}

// The moves as lines of at most 76 characters.
std::string Wrapped(const std::string& moves) {
  std::istringstream in(moves);
  std::string word, out, line;
  while (in >> word) {
    if (!line.empty() && line.size() + 1 + word.size() > 76) {
      out += line + "\n";
      line.clear();
    }
    if (!line.empty()) line += ' ';
    line += word;
  }
  if (!line.empty()) out += line + "\n";
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: bvroute SET LEVEL SCRIPT [--seed S] [--show] [--write]\n");
    return 2;
  }
  options.set = argv[1];
  options.level = std::atoi(argv[2]);
  bool showAll = false, write = false;
  for (int i = 4; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--seed" && i + 1 < argc) {
      options.seed = uint32_t(std::strtoul(argv[++i], nullptr, 10));
    } else if (a == "--show") {
      showAll = true;
    } else if (a == "--write") {
      write = true;
    } else {
      std::fprintf(stderr, "bvroute: unknown option %s\n", a.c_str());
      return 2;
    }
  }
  std::ifstream file(argv[3]);
  if (!file) {
    std::fprintf(stderr, "bvroute: cannot read %s\n", argv[3]);
    return 2;
  }
  const std::string scriptPath = argv[3];
  const bool solutionFile =
      scriptPath.size() > 6 && scriptPath.compare(scriptPath.size() - 6, 6, ".moves") == 0;
  std::string text, notes, line;
  while (std::getline(file, line)) {
    if (solutionFile) {
      if (line.empty() || line[0] != '#') {
        text += "#\n";
        continue;
      }
      notes += line + "\n";
      if (line.compare(0, 2, "#>") != 0) {
        text += "#\n";
        continue;
      }
      line = line.substr(2);
    }
    text += line + "\n";
  }
  if (write && !solutionFile) {
    std::fprintf(stderr, "bvroute: --write needs a solution file\n");
    return 2;
  }
  std::istringstream in(text);
  std::string moves;
  int lineNo = 0;
  Run r = Play(moves, false);
  while (std::getline(in, line)) {
    ++lineNo;
    if (line.empty() || line[0] == '#') continue;
    std::istringstream words(line);
    std::string cmd;
    if (!(words >> cmd)) continue;
    const std::string where = std::string(argv[3]) + ":" + std::to_string(lineNo);
    if (cmd == "show") {
      std::fprintf(stderr, "%s: tick %lld\n", where.c_str(), r.ticks);
      Show(stderr);
      continue;
    }
    int gx = -1, gy = -1;
    const std::string before = moves;
    if (cmd == "settle") {
      auto moving = []() {
        bool any = false;
        if (TBoulder::rockList)
          TBoulder::rockList->ForEach(
              [&](const std::shared_ptr<TBoulder>& b) { any |= b->stepCount != 0 || b->falling != 0; });
        return any;
      };
      for (int waited = 0; moving() && waited < 400; ++waited) {
        moves += "N4 ";
        r = Play(moves, false);
        if (r.died || r.completed) break;
      }
      if (r.died) Stop(where + ": the hero died", r);
      continue;
    } else if (cmd == "go") {
      if (!(words >> gx >> gy)) {
        std::fprintf(stderr, "bvroute: %s: go takes a column and a row\n", where.c_str());
        return 2;
      }
      const std::string path = Route(gx, gy);
      if (path.empty()) Stop(where + ": no way to " + std::to_string(gx) + "," + std::to_string(gy), r);
      moves += path + " ";
      // A transporter sends the hero on: the goal was reached when he
      // stands anywhere after it.
      if (level->Read(gx, gy) == 14) gx = gy = -1;
    } else {
      moves += line + " ";
    }
    r = Play(moves, false);
    if (gx >= 0 && !r.completed && !r.died && (player->mapX != gx || player->mapY != gy)) {
      // A cell that opens in the cave's half of the tick (the exit after
      // the last task) refuses a step decided in the same tick: wait one.
      r = Play(before, false);
      const std::string path = Route(gx, gy);
      if (!path.empty()) {
        moves = before + "N1 " + path + " ";
        r = Play(moves, false);
        if (!r.completed && (player->mapX != gx || player->mapY != gy)) moves = before;
      }
    }
    if (r.completed) break;
    if (r.died) Stop(where + ": the hero died", r);
    if (gx >= 0 && (player->mapX != gx || player->mapY != gy))
      Stop(where + ": the hero stands at " + std::to_string(player->mapX) + "," +
               std::to_string(player->mapY), r);
    if (showAll) {
      std::fprintf(stderr, "%s: tick %lld\n", where.c_str(), r.ticks);
      Show(stderr);
    }
  }
  r = Play(moves, true);
  std::fprintf(stderr, "bvroute: %s after %lld ticks, %d s left, score %d\n",
               r.completed ? "completed" : r.died ? "died" : "not completed", r.ticks, level->time,
               player->score);
  if (!r.completed) Show(stderr);
  std::printf("%s\n", Joined(moves).c_str());
  if (write && r.completed) {
    std::ofstream out(scriptPath);
    out << notes << Wrapped(Joined(moves));
    if (!out) {
      std::fprintf(stderr, "bvroute: cannot write %s\n", scriptPath.c_str());
      return 2;
    }
  }
  return r.completed ? 0 : 1;
}
