// The route form of a plan: steps such as "g12,3", "gems" or "until5,6=0",
// followed live, deciding at every cell boundary what the hero does next.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <queue>
#include <sstream>
#include <string>
#include <vector>

#include "cave/game_level.h"
#include "cave/game_recorder.h"
#include "cave/object_tables.h"
#include "cave/player.h"
#include "core/tick_input.h"
#include "creatures/boulder.h"
#include "creatures/gloop.h"
#include "creatures/monster.h"
#include "creatures/pulsator.h"
#include "planner.h"
#include "sim/simulation.h"

namespace {

// Steers the hero through a level by turning route text into a list of steps and answering the
// game's direction reads from it. FollowRoute parses the whole text first, registers a Planner as
// the input service, then plays ticks until the level ends, the hero dies, the planner gives up or
// the tick cap is reached. Each read of directions is one decision: steps already satisfied are
// passed over until one yields a move or a wait. Go, exit, gem and loot steps run a fresh
// breadth-first search each time, so the way adapts to a changing cave. The moves reported come
// from the game's own recording, not from the planner.
struct Step {
  enum Kind { kRaw, kGo, kUntil, kCreature, kExit, kGems, kLoot, kRisky, kCareful, kAvoid } kind = kRaw;
  int dx = 0, dy = 0, count = 0;  // kRaw
  int x = 0, y = 0, code = 0;     // kGo, kUntil; kCreature: code the index
  int x0 = 0, y0 = 0, x1 = 63, y1 = 63;  // kGems, kLoot: the box searched
  bool monster = false;           // kCreature
  std::string text;
};

// Splits the text into words, one step each, with "#" cutting off the rest of its line. The order
// of the tests matters: "gems" must be tried before the plain "g" form, which would otherwise
// claim it and reject it. The first bad word ends parsing with its line, counted from 1, and
// leaves the earlier steps in the vector.
bool ParsePlan(const std::string& text, std::vector<Step>& steps, std::string& error) {
  std::istringstream lines(text);
  std::string line;
  int lineNo = 0;
  while (std::getline(lines, line)) {
    ++lineNo;
    if (size_t hash = line.find('#'); hash != std::string::npos) line.erase(hash);
    std::istringstream words(line);
    std::string w;
    while (words >> w) {
      Step s;
      s.text = w;
      auto bad = [&]() {
        error = "line " + std::to_string(lineNo) + ": bad step \"" + w + "\"";
        return false;
      };
      if (w == "exit") {
        s.kind = Step::kExit;
      } else if (w.rfind("gems", 0) == 0 || w.rfind("loot", 0) == 0) {
        // Without "@" the box keeps its default, columns and rows 0 to 63. "gems@2,3,10,12" limits
        // the search to columns 2 to 10 and rows 3 to 12, both ends included.
        s.kind = w[0] == 'g' ? Step::kGems : Step::kLoot;
        if (w.size() > 4 &&
            (w[4] != '@' ||
             std::sscanf(w.c_str() + 5, "%d,%d,%d,%d", &s.x0, &s.y0, &s.x1, &s.y1) != 4))
          return bad();
      } else if (w.rfind("avoid", 0) == 0) {
        s.kind = Step::kAvoid;
        // Here code is only a flag: 1 when a box follows, 0 for a bare "avoid", which drops all
        // the boxes set so far.
        s.code = w.size() > 5;
        if (s.code && std::sscanf(w.c_str() + 5, "%d,%d,%d,%d", &s.x0, &s.y0, &s.x1, &s.y1) != 4)
          return bad();
      } else if (w == "risky") {
        s.kind = Step::kRisky;
      } else if (w == "careful") {
        s.kind = Step::kCareful;
      } else if (w[0] == 'g' && w.size() > 1) {
        s.kind = Step::kGo;
        if (std::sscanf(w.c_str() + 1, "%d,%d", &s.x, &s.y) != 2) return bad();
      } else if ((w[0] == 'p' || w[0] == 'm') && w.find('@') != std::string::npos) {
        s.kind = Step::kCreature;
        s.monster = w[0] == 'm';
        if (std::sscanf(w.c_str() + 1, "%d@%d,%d", &s.code, &s.x, &s.y) != 3) return bad();
      } else if (w.rfind("until", 0) == 0) {
        s.kind = Step::kUntil;
        if (std::sscanf(w.c_str() + 5, "%d,%d=%d", &s.x, &s.y, &s.code) != 3) return bad();
      } else {
        // The position in this string indexes the offset tables below, so the three must stay in
        // step. "R4" gives k = 4, dx = 1, dy = 0 and count = 4; a letter alone counts once.
        static const std::string kLetters = "NUDLR";
        const size_t k = kLetters.find(w[0]);
        if (k == std::string::npos) return bad();
        static const int kDx[5] = {0, 0, 0, -1, 1}, kDy[5] = {0, -1, 1, 0, 0};
        s.dx = kDx[k];
        s.dy = kDy[k];
        s.count = 1;
        if (w.size() > 1 && (std::sscanf(w.c_str() + 1, "%d", &s.count) != 1 || s.count < 1))
          return bad();
      }
      steps.push_back(s);
    }
  }
  return true;
}

// The range test comes first because the code is used as an index into the hero's row of the
// movement table.
bool HeroMayEnter(int code) { return code >= 0 && code <= 168 && objMovementData[0][size_t(code)] == 1; }

// Codes the way passes through freely (the goal may be any enterable code).
bool FreeOnTheWay(int code) {
  switch (code) {
    case 14: case 17: case 18: case 19: case 20: case 21: case 22: case 27: case 28: case 30:
    case 33: case 106: case 107:
      return false;
    default:
      return HeroMayEnter(code);
  }
}

// Creature positions are compared in units of 64 to a cell, so movement between cells counts too.
// The limit is 160 units, two and a half cells, on both axes at once: for column 5 (320) a
// creature at x 479 is near and one at 480 is not.
bool NearCreature(int cx, int cy) {
  auto near = [&](int px, int py) {
    return std::abs(px - cx * 64) < 128 + 32 && std::abs(py - cy * 64) < 128 + 32;
  };
  bool found = false;
  if (TMonster::monsterList)
    TMonster::monsterList->ForEach([&](const std::shared_ptr<TMonster>& m) {
      if (near(m->x, m->y)) found = true;
    });
  if (TPulsator::pulsatorList)
    TPulsator::pulsatorList->ForEach([&](const std::shared_ptr<TPulsator>& p) {
      if (near(p->x, p->y)) found = true;
    });
  return found;
}

// Whether a boulder or egg is falling, or about to fall, into the cell
// above (cx, cy): one on its way down, or one resting over empty cells.
bool SomethingFallsOn(int cx, int cy) {
  if (!level->Inside(cx, cy)) return false;
  // The scan climbs from the cell directly above and goes on only through empty cells, so whatever
  // else it meets shields the cells below.
  for (int y = cy - 1; y >= 0; --y) {
    const int c = level->Read(cx, y);
    if (c == objBoulderMoving) return true;
    const auto& b = TBoulder::map[cx][y];
    if (b && (b->falling != 0 || b->yDir != 0)) return true;
    // A resting boulder or egg counts only with a gap beneath it. For cy = 6, one at row 3 over
    // empty rows 4 and 5 returns true; one at row 5 falls through to the next test and returns
    // false.
    if ((c == objBoulder || c == objEgg) && y < cy - 1) return true;
    if (c != objEmpty) return false;
  }
  return false;
}

class Planner : public InputServices {
 public:
  std::vector<Step> steps;
  size_t at = 0;
  int used = 0;            // decisions of the current raw step
  bool careful = true;
  int stuck = 0;           // decisions without a way
  // Both are -1 after a wait or a sidestep, so that no goal cell can match them.
  int lastGoalX = -1, lastGoalY = -1;  // where the last decision stepped
  std::string failure;
  struct Box {
    int x0, y0, x1, y1;
  } box{0, 0, 63, 63};
  std::vector<Box> avoid;

  void Read(TickInput::Part part, TickInput& input) override {
    if (part != TickInput::kDirections) return;
    int sx = 0, sy = 0;
    Decide(sx, sy);
    input.dx = float(sx);
    input.dy = float(sy);
  }

 private:
  // Expects sx and sy to be zero on entry, since a wait returns without setting them. In the loop,
  // continue moves on to the next step within the same decision, while return ends the decision.
  void Decide(int& sx, int& sy) {
    const int hx = player->mapX, hy = player->mapY;
    // Something is about to land on him: he steps aside first.
    if (SomethingFallsOn(hx, hy)) {
      // Left is tried before right. The current step is neither advanced nor counted, so a raw
      // "R4" interrupted here still has its remaining moves to make. If neither side will do, the
      // route goes on as usual.
      for (int side : {-1, 1}) {
        if (Passable(hx + side, hy, false) && SafeFirstStep(hx, hy, hx + side, hy)) {
          sx = side;
          sy = 0;
          lastGoalX = lastGoalY = -1;
          return;
        }
      }
    }
    while (at < steps.size()) {
      Step& s = steps[at];
      switch (s.kind) {
        case Step::kRisky: careful = false; ++at; continue;
        case Step::kCareful: careful = true; ++at; continue;
        case Step::kAvoid:
          if (s.code)
            avoid.push_back({s.x0, s.y0, s.x1, s.y1});
          else
            avoid.clear();
          ++at;
          continue;
        case Step::kRaw:
          // Every raw move, including N, uses one decision; used must return to zero before the
          // next raw step starts its own count.
          if (used < s.count) {
            ++used;
            sx = s.dx;
            sy = s.dy;
            lastGoalX = hx + sx;
            lastGoalY = hy + sy;
            return;
          }
          used = 0;
          ++at;
          continue;
        case Step::kUntil:
          if (level->Read(s.x, s.y) == s.code) {
            ++at;
            continue;
          }
          Stand();
          return;
        case Step::kCreature:
          if (CreatureAt(s)) {
            ++at;
            continue;
          }
          Stand();
          return;
        case Step::kGems:
        case Step::kLoot: {
          // InBox reads this member during the search, so it has to be set before NearestStep is
          // called.
          box = {s.x0, s.y0, s.x1, s.y1};
          const int found = NearestStep(hx, hy, s.kind == Step::kLoot, sx, sy);
          // Only a result of 0 finishes the step. With -1 a first step was refused for the moment,
          // so he waits and searches again at the next decision.
          if (found == 0) {  // nothing left to reach
            ++at;
            stuck = 0;
            continue;
          }
          if (found > 0) Stepped(hx, hy, sx, sy);
          else Stand();
          return;
        }
        case Step::kGo:
        case Step::kExit: {
          int gx = s.x, gy = s.y;
          if (s.kind == Step::kExit) {
            // The exit's position is taken only once it is open; until then each decision counts
            // as a wait.
            if (level->exitOpen == 0) {
              Stand();
              return;
            }
            gx = level->exitX;
            gy = level->exitY;
          }
          // The goal also counts as reached when the last decision stepped into it, even if he now
          // stands elsewhere, as after a transporter. Clearing the remembered cell keeps a
          // following step with the same goal from being passed over on the strength of this move.
          if ((hx == gx && hy == gy) || (lastGoalX == gx && lastGoalY == gy)) {
            lastGoalX = lastGoalY = -1;
            ++at;
            stuck = 0;
            continue;
          }
          if (FirstStep(hx, hy, gx, gy, sx, sy)) Stepped(hx, hy, sx, sy);
          else Stand();
          return;
        }
      }
    }
    sx = sy = 0;  // the route has ended: he stands
  }

  static bool CreatureAt(const Step& s) {
    int k = 0;
    bool found = false;
    auto test = [&](int mx, int my) {
      // The index counts from 0 in list order, and k must advance for every creature, so the index
      // test stands first. "m2@5,6" asks whether the third monster is at column 5, row 6.
      if (k++ == s.code && mx == s.x && my == s.y) found = true;
    };
    if (s.monster && TMonster::monsterList)
      TMonster::monsterList->ForEach(
          [&](const std::shared_ptr<TMonster>& m) { test(m->mapX, m->mapY); });
    if (!s.monster && TPulsator::pulsatorList)
      TPulsator::pulsatorList->ForEach(
          [&](const std::shared_ptr<TPulsator>& p) { test(p->mapX, p->mapY); });
    return found;
  }

  // A step found toward the goal, from (hx, hy) by (sx, sy).
  void Stepped(int hx, int hy, int sx, int sy) {
    stuck = 0;
    lastGoalX = hx + sx;
    lastGoalY = hy + sy;
  }

  // Waits for a cell code, a creature or the exit add to the same count as a missing way. When it
  // passes 4000 the failure text is set, which ends the loop in FollowRoute. The step number in
  // the text counts from 1.
  void Stand() {
    lastGoalX = lastGoalY = -1;
    if (++stuck > 4000 && failure.empty())
      failure = "no way for step " + std::to_string(at + 1) + " (" + steps[at].text + ")";
  }

  // A goal cell may hold codes that are barred on the way, apart from the three named here, and
  // may lie inside an avoided box. Gloop bars both. Gem and loot searches pass goal as false, so
  // the stricter rules hold for their targets too.
  bool Passable(int x, int y, bool goal) const {
    if (!level->Inside(x, y)) return false;
    const int c = level->Read(x, y);
    if (goal) {
      if (!HeroMayEnter(c) || c == 21 || c == 22 || c == 106) return false;
    } else if (!FreeOnTheWay(c)) {
      return false;
    }
    if (TGloop::map[x][y]) return false;
    if (!goal)
      for (const Box& b : avoid)
        if (x >= b.x0 && x <= b.x1 && y >= b.y0 && y <= b.y1) return false;
    return true;
  }

  // Judges only the move about to be made, against the cave as it stands now; later cells of a way
  // get this test when he comes to them.
  bool SafeFirstStep(int hx, int hy, int nx, int ny) const {
    if (ny == hy + 1) {
      // Stepping down from under a boulder or egg, resting or on its way,
      // lets it land on him.
      const int above = level->Read(hx, hy - 1);
      if (above == objBoulder || above == objEgg || SomethingFallsOn(hx, hy)) return false;
      // Nor may a boulder or egg beside that cell roll into it once he has gone.
      if (above == objEmpty) {
        auto rests = [](int x, int y) {
          const int c = level->Read(x, y);
          return c == objBoulder || c == objEgg;
        };
        // The roll value belongs to the cell beside the hero, on which the boulder or egg rests.
        // With him at (5,5), one at (4,4) matters if the cell (4,5) has 2 or 3, and one at (6,4)
        // if (6,5) has 1 or 3; 3 counts for both sides.
        const int rollLeft = objRollData[size_t(level->Read(hx - 1, hy))];
        const int rollRight = objRollData[size_t(level->Read(hx + 1, hy))];
        if (rests(hx - 1, hy - 1) && (rollLeft == 2 || rollLeft == 3)) return false;
        if (rests(hx + 1, hy - 1) && (rollRight == 1 || rollRight == 3)) return false;
      }
    }
    if (SomethingFallsOn(nx, ny)) return false;
    if (careful && NearCreature(nx, ny)) return false;
    return true;
  }

  static bool Wanted(int code, bool loot) {
    if (code == objGem) return true;
    if (!loot) return false;
    return (code >= 10 && code <= 13) || (code >= 41 && code <= 45) || code == 23 || code == 31;
  }

  // A shortest way from the hero whose first step is safe now, to the goal
  // cell (goal true) or to the nearest wanted cell. 1: the first step is in
  // sx, sy; -1: a way exists only through a step that must wait; 0: none.
  int Search(int hx, int hy, int gx, int gy, bool goal, bool loot, int& sx, int& sy) const {
    static const int kDx[4] = {0, 1, 0, -1}, kDy[4] = {-1, 0, 1, 0};
    const int w = level->width, h = level->height;
    // Cells are numbered row * width + column: at width 20, (3,2) is 43, and 43 % 20 and 43 / 20
    // give back 3 and 2.
    std::vector<int> from(size_t(w * h), -2);  // -2 unseen, -1 the start, else the cell before
    std::queue<int> open;
    const int start = hy * w + hx;
    from[size_t(start)] = -1;
    open.push(start);
    bool blocked = false;
    while (!open.empty()) {
      const int cell = open.front();
      open.pop();
      const int cx = cell % w, cy = cell / w;
      const bool reached = goal ? (cx == gx && cy == gy) : Wanted(level->Read(cx, cy), loot) && InBox(cx, cy);
      // The start is left out because the walk back below needs a cell with a predecessor chain
      // leading to it. The queue yields cells by distance, so the first match is a nearest one.
      if (cell != start && reached) {
        // Follows the chain back to the cell entered straight from the start; its offset from the
        // hero is the step to take.
        int c = cell;
        while (from[size_t(c)] != start) c = from[size_t(c)];
        sx = c % w - hx;
        sy = c / w - hy;
        return 1;
      }
      if (cell != start && goal && cx == gx && cy == gy) continue;
      for (int d = 0; d < 4; ++d) {
        const int px = cx + kDx[d], py = cy + kDy[d];
        if (!level->Inside(px, py) || from[size_t(py * w + px)] != -2) continue;
        const bool isGoal = goal ? (px == gx && py == gy) : Wanted(level->Read(px, py), loot);
        if (!Passable(px, py, isGoal && goal)) continue;
        // In careful mode cells near a creature are closed at any distance, with the goal
        // excepted. A goal right beside the hero still has to pass the creature test in
        // SafeFirstStep.
        if (careful && NearCreature(px, py) && !(isGoal && goal)) continue;
        // A refused neighbour stays unseen, so a longer way may still enter it from another side.
        if (cell == start && !SafeFirstStep(hx, hy, px, py)) {
          blocked = true;
          continue;
        }
        from[size_t(py * w + px)] = cell;
        open.push(py * w + px);
      }
    }
    return blocked ? -1 : 0;
  }

  bool InBox(int x, int y) const { return x >= box.x0 && x <= box.x1 && y >= box.y0 && y <= box.y1; }

  int NearestStep(int hx, int hy, bool loot, int& sx, int& sy) const {
    const int r = Search(hx, hy, 0, 0, false, loot, sx, sy);
    // With the only ways waiting on a step, there is still something to reach.
    return r;
  }

  // A blocked way and no way at all both give false, so a go step waits in either case and ends
  // unreached only through the limit in Stand.
  bool FirstStep(int hx, int hy, int gx, int gy, int& sx, int& sy) const {
    return Search(hx, hy, gx, gy, true, false, sx, sy) == 1;
  }
};

// Turns each recorded run into one word, sixteen to a line. The low four bits of a code pick the
// letter: 1 up, 2 down, 4 left, 8 right, 0 standing, and combinations give "?". Code 8 with a
// count of 4 becomes "R4", with a count of 1 just "R".
std::string MovesText(const TGameRecorder& rec) {
  static const char* kNames[16] = {"N", "U", "D", "?", "L", "?", "?", "?",
                                   "R", "?", "?", "?", "?", "?", "?", "?"};
  std::string out;
  int onLine = 0;
  for (int k = 0; k <= rec.index && k < TGameRecorder::kEntries; ++k) {
    const int code = rec.buffer[size_t(k)];
    if (code == kMoveEndMark) break;
    // The run still being recorded at rec.index keeps its length in rec.count; finished runs have
    // theirs in bufferCount.
    const int n = k == rec.index ? rec.count : rec.bufferCount[size_t(k)];
    if (n <= 0) continue;
    std::string word = std::string(kNames[code & 15]) + (n > 1 ? std::to_string(n) : "");
    if (onLine > 0) out += ' ';
    out += word;
    if (++onLine == 16) {
      out += '\n';
      onLine = 0;
    }
  }
  if (onLine > 0) out += '\n';
  return out;
}

}  // namespace

bool FollowRoute(const ReplayOptions& options, const std::string& route, const std::string& where,
                 PlanResult& result, std::string& error) {
  Planner planner;
  if (!ParsePlan(route, planner.steps, error)) {
    error = where + ": " + error;
    return false;
  }
  InputServices::Set(&planner);
  const bool prepared = PrepareReplayLevel(options, error);
  long long tick = 0;
  // Reaching the end of the route does not stop play: the hero stands while ticks go on until one
  // of the other conditions holds.
  while (prepared && tick < kReplayTickCap && planner.failure.empty()) {
    ++tick;
    PlayTick();
    if (level->levelComplete != 0 || player->dying != 0) break;
  }
  // The planner is a local object, so it must be unregistered before any return from here on,
  // including the one for a level that could not be prepared.
  InputServices::Set(nullptr);
  if (!prepared) return false;
  result.moves = MovesText(*bufferGame);
  result.completed = level->levelComplete != 0;
  result.ticks = tick;
  // Once all steps are done, at equals the step count, so the number is capped: with 5 steps
  // finished, min(6, 5) reports 5.
  result.step = std::min(planner.at + 1, planner.steps.size());
  result.steps = planner.steps.size();
  result.failure = planner.failure;
  return true;
}
