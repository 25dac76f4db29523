// bvplan: finds the hero's decisions for a level from a plan, as the
// supplied levels' solutions are written.
//
//   bvplan SET LEVEL PLAN [--seed S] [--out FILE] [--update] [--square-masks] [--show]
//          [--waypoints]
//
// SET and LEVEL as for bvreplay. A plan comes in one of two forms.
//
// A route is a text of steps, separated by blanks or line breaks ("#"
// starts a comment to the end of the line), followed live, deciding at
// every cell boundary:
//   U3 D L2 R N40   decisions as in a recording: a direction (N stands)
//                   with a run length
//   g12,3           walk to cell (12, 3) by a shortest way through what the
//                   cave holds at each cell boundary; the way avoids
//                   gloop, skulls, clocks, creatures and their neighbourhood, and
//                   steps only into cells that no falling boulder or egg
//                   is about to reach; transporters, pads, arrows, hidden
//                   blockades and the open exit are entered only as the
//                   goal. Stands while there is no safe way.
//   until5,6=0      stands until the cell (5, 6) holds code 0
//   p0@4,7 m1@4,7   stands until pulsator 0 (monster 1), counted in the
//                   order they were made among those left, has its cell
//                   at (4, 7)
//   exit            walks to the exit once it is open
//   gems            takes the nearest gem the way reaches, again and again,
//                   until no gem can be reached
//   loot            the same for gems, keys, letters, hearts and maps
//   gems@0,0,20,15  gems (or loot@...) only within the box from (0, 0) to
//                   (20, 15)
//   risky / careful turns the creatures' neighbourhood rule off and on
//   avoid2,3,8,9    ways (not goals) keep out of the box from (2, 3) to
//                   (8, 9) from now on; "avoid" alone lifts every box
//
// A waypoint script (--waypoints) holds one command a line ("#" starts a
// note):
//   go X Y      walk to cell (X, Y) by the shortest way through cells the
//               hero may enter, leaving out arrows, transporters, pads,
//               hidden blockades, keys, skulls, gloop and the exit unless
//               the cell is the goal, and never stepping down from under a
//               boulder or egg; a transporter as the goal counts as reached
//               wherever it sends him
//   settle      stands until no boulder or egg is moving
//   show        prints the cave as it stands to the error stream
//   R4 N10 ...  move words, taken as they are
// After each line the moves so far are played from the start until the
// hero stands again; a death or a waypoint not reached stops the tool with
// the tick and the cave. The moves are written with runs of one word
// joined, in lines of at most 76 characters.
//
// PLAN may also be a solution file (".moves"): its route is then the text
// of its lines that begin with "# route:", or its waypoint script the text
// of those that begin with "#>", and --update rewrites the file's decisions
// (the lines that are not notes) with the ones found, keeping every note.
// At the end bvplan prints the decisions and the outcome; --out writes the
// decisions to FILE. --show prints the cave as it stands at the end (and
// after every line of a waypoint script). Exit status 0 when the level was
// completed.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "cave/game_level.h"
#include "cave/player.h"
#include "creatures/pulsator.h"
#include "planner.h"

namespace {

char CellChar(int occ, int item, int x, int y) {
  if (player && player->mapX == x && player->mapY == y) return '@';
  switch (occ) {
    case 0: return '.';
    case 1: return '*';
    case 2: return ':';
    case 3: return 'O';
    case 4: return 'e';
    case 5: return 'm';
    case 14: return 'T';
    case 15: return 'C';
    case 17: return '^';
    case 18: return '>';
    case 19: return 'v';
    case 20: return '<';
    case 21: return 'g';
    case 22: return 'X';
    case 23: return 'H';
    case 24: return 'D';
    case 25: return 'd';
    case 26: return 's';
    case 27: return 't';
    case 28: return 'h';
    case 29: return 'B';
    case 30: return '_';
    case 31: return 'M';
    case 32: return 'E';
    case 33: return 'x';
    case 34: return 'k';
    case 35: return 'K';
    case 36: return 'G';
    case 37: return 'S';
    case 38: return 'R';
    case 39: return 'N';
    case 40: return 'Q';
    case 104: return '@';
    case 106: return 'M';
    case 166: return '~';
    default:
      if (occ >= 6 && occ <= 9) return char('1' + occ - 6);
      if (occ >= 10 && occ <= 13) return char('a' + occ - 10);
      if (occ >= 41 && occ <= 45) return char('5' + occ - 41);
      (void)item;
      return '#';
  }
}

}  // namespace

void ShowCave(FILE* out) {
  std::string tens = "     ", ones = "     ";
  for (int x = 0; x < level->width; ++x) {
    tens += x % 10 == 0 ? char('0' + x / 10) : ' ';
    ones += char('0' + x % 10);
  }
  std::fprintf(out, "%s\n%s\n", tens.c_str(), ones.c_str());
  for (int y = 0; y < level->height; ++y) {
    std::string row;
    for (int x = 0; x < level->width; ++x) {
      char c = CellChar(level->map[0][x][y], level->map[1][x][y], x, y);
      if (TPulsator::pulsatorList)
        TPulsator::pulsatorList->ForEach([&](const std::shared_ptr<TPulsator>& p) {
          if (p->mapX == x && p->mapY == y) c = 'p';
        });
      row += c;
    }
    std::fprintf(out, "  %2d %s\n", y, row.c_str());
  }
}


int main(int argc, char** argv) {
  ReplayOptions o;
  std::string planFile, outFile;
  bool show = false, update = false, waypoints = false;
  int positional = 0;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--seed" && i + 1 < argc) {
      o.seed = uint32_t(std::strtoul(argv[++i], nullptr, 10));
    } else if (a == "--out" && i + 1 < argc) {
      outFile = argv[++i];
    } else if (a == "--square-masks") {
      o.squareMasks = true;
    } else if (a == "--show") {
      show = true;
    } else if (a == "--update") {
      update = true;
    } else if (a == "--waypoints") {
      waypoints = true;
    } else if (positional == 0) {
      o.set = a;
      ++positional;
    } else if (positional == 1) {
      o.level = std::atoi(a.c_str());
      ++positional;
    } else if (positional == 2) {
      planFile = a;
      ++positional;
    } else {
      std::fprintf(stderr, "bvplan: unexpected argument %s\n", a.c_str());
      return 2;
    }
  }
  if (positional != 3) {
    std::fprintf(stderr, "usage: bvplan SET LEVEL PLAN [--seed S] [--out FILE] [--update] "
                         "[--square-masks] [--show] [--waypoints]\n");
    return 2;
  }
  std::ifstream in(planFile);
  if (!in) {
    std::fprintf(stderr, "bvplan: cannot read %s\n", planFile.c_str());
    return 2;
  }
  std::stringstream text;
  text << in.rdbuf();
  const bool solutionFile = planFile.size() > 6 && planFile.substr(planFile.size() - 6) == ".moves";
  std::string plan = text.str();
  std::string notes;  // the note lines of a solution file
  if (solutionFile) {
    // The route's lines, or the script's with every other line left as an
    // empty note so that messages name the file's own line numbers.
    std::string route, script;
    bool routeNotes = false;
    std::istringstream lines(text.str());
    std::string line;
    while (std::getline(lines, line)) {
      if (line.rfind("#", 0) == 0) notes += line + "\n";
      if (line.rfind("# route:", 0) == 0) {
        route += line.substr(8) + "\n";
        routeNotes = true;
      }
      if (line.rfind("#>", 0) == 0) {
        script += line.substr(2) + "\n";
        waypoints = true;
      } else {
        script += "#\n";
      }
    }
    if (routeNotes && waypoints) {
      std::fprintf(stderr, "bvplan: %s holds both route and waypoint notes\n", planFile.c_str());
      return 2;
    }
    plan = waypoints ? script : route;
  }
  PlanResult result;
  std::string error;
  const bool ran = waypoints ? FollowWaypoints(o, plan, planFile, show, result, error)
                             : FollowRoute(o, plan, planFile, result, error);
  if (!ran) {
    std::fprintf(stderr, "bvplan: %s\n", error.c_str());
    return 2;
  }
  const char* outcome = result.completed        ? "completed"
                        : player->dying == 2    ? "timeout"
                        : player->dying         ? "died"
                        : !result.failure.empty() ? "stuck"
                                                  : "running";
  std::printf("%s", result.moves.c_str());
  std::printf("outcome %s at tick %lld (%.1f s), hero at %d,%d, step %zu of %zu, time left %d of %d, "
              "score %d, tasks %d\n",
              outcome, result.ticks, double(result.ticks) / 200.0, player->mapX, player->mapY,
              result.step, result.steps, level->time, level->initialTime, player->score,
              level->numTasks);
  if (!result.failure.empty()) std::printf("%s\n", result.failure.c_str());
  if (show || !result.completed) ShowCave(stdout);
  if (!outFile.empty()) {
    std::ofstream out(outFile);
    out << result.moves;
  }
  if (update && solutionFile && result.completed) {
    std::ofstream out(planFile);
    out << notes << result.moves;
    if (!out) {
      std::fprintf(stderr, "bvplan: cannot write %s\n", planFile.c_str());
      return 2;
    }
  }
  return result.completed ? 0 : 1;
}
