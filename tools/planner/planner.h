// bvplan's two ways of finding the hero's decisions for a level, and what
// they share.
#pragma once
#include <cstddef>
#include <cstdio>
#include <string>

#include "sim/replay.h"

// What following a plan came to; the level and the hero are left as they
// stand at the end.
struct PlanResult {
  std::string moves;      // the decisions as the lines of a solution file
  bool completed = false;
  long long ticks = 0;
  size_t step = 0, steps = 0;  // the step reached (from 1) of how many
  std::string failure;    // why the plan was given up, "" when it was not
};

// Follows a route of steps, deciding at every cell boundary (the "# route:"
// notes). False with the reason on a bad route (`where` names it) or a
// level that cannot be prepared.
bool FollowRoute(const ReplayOptions& options, const std::string& route, const std::string& where,
                 PlanResult& result, std::string& error);

// Writes the decisions from a script of waypoints (the "#>" notes), playing
// the level from the start after every line; `where` names the script in
// messages, and showAll prints the cave after every line. A death or a
// waypoint not reached ends the program (status 1) with the cave printed.
// False with the reason on a bad line or a level that cannot be prepared.
bool FollowWaypoints(const ReplayOptions& options, const std::string& script,
                     const std::string& where, bool showAll, PlanResult& result,
                     std::string& error);

// The cave as it stands, under a ruler of column numbers.
void ShowCave(FILE* out);
