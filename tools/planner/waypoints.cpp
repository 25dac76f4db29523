// The waypoint form of a plan (see bvplan.cpp): after each line of the
// script the moves so far are played from the start until the hero stands
// again; at the end the whole recording is played to the end of the level.
#include <cstdio>
#include <cstdlib>
#include <deque>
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
#include "planner.h"
#include "sim/simulation.h"

namespace {

struct Run {
  long long ticks = 0;
  bool died = false, completed = false;
};

ReplayOptions options;

// Plays the moves from the start until the recording is used up and the
// hero stands, or (toEnd) until the level ends.
Run Play(const std::string& moves, bool toEnd) {
  ScriptedInput services;
  std::string bytes, error;
  if (!MovesFromText(moves, bytes, error)) {
    std::fprintf(stderr, "bvplan: %s\n", error.c_str());
    std::exit(2);
  }
  services.moves = TGameRecorder::FromBytes(bytes);
  InputServices::Set(&services);
  if (!PrepareReplayLevel(options, error)) {
    std::fprintf(stderr, "bvplan: %s\n", error.c_str());
    std::exit(2);
  }
  Run r;
  while (r.ticks < kReplayTickCap) {
    ++r.ticks;
    PlayTick();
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
  InputServices::Set(nullptr);
  return r;
}

// The cave and the counts that matter to a route, on the error stream.
void Show() {
  ShowCave(stderr);
  std::fprintf(stderr,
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
  std::fprintf(stderr, "bvplan: %s (tick %lld)\n", why.c_str(), r.ticks);
  Show();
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

bool FollowWaypoints(const ReplayOptions& o, const std::string& script, const std::string& name,
                     bool showAll, PlanResult& result, std::string& error) {
  options = o;
  std::istringstream in(script);
  std::string moves, line;
  int lineNo = 0;
  size_t steps = 0, step = 0;
  for (std::istringstream count(script); std::getline(count, line);) {
    std::istringstream words(line);
    std::string cmd;
    if (!line.empty() && line[0] != '#' && (words >> cmd)) ++steps;
  }
  Run r = Play(moves, false);
  while (std::getline(in, line)) {
    ++lineNo;
    if (line.empty() || line[0] == '#') continue;
    std::istringstream words(line);
    std::string cmd;
    if (!(words >> cmd)) continue;
    ++step;
    const std::string where = name + ":" + std::to_string(lineNo);
    if (cmd == "show") {
      std::fprintf(stderr, "%s: tick %lld\n", where.c_str(), r.ticks);
      Show();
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
        error = where + ": go takes a column and a row";
        return false;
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
      Show();
    }
  }
  r = Play(moves, true);
  result.moves = Wrapped(Joined(moves));
  result.completed = r.completed;
  result.ticks = r.ticks;
  result.step = step;
  result.steps = steps;
  return true;
}
