// Level-set sources: the text format the level compiler turns into ".BVXL"
// files, read into a level set in memory.
//
// A source is a text file of lines (a UTF-8 byte-order mark at its start is
// skipped); "#" starts a comment line. Set lines:
//   title <text>          creator <text>
// then one block per level:
//   level <name>          starts a level (the name is for the reader only)
//   time <seconds>        gloop <speed>   door <seconds>   monster <steps>
//   difficulty <0-99>     version <2049-32000>
//   map                   the rows of cells follow, one character per cell,
//   ...                   through the legend below, up to the line "end"
//   end
//   trans <x> <y> <dx> <dy>   transporter at (x, y) sends the hero to (dx, dy)
//   pad <x> <y> <tx> <ty>     pressure pad at (x, y) blows up (tx, ty)
// Legend: . empty, : earth, * gem, O boulder, e egg, 1-4 safes, a-d keys,
// T transporter, C cage, ^ > v < arrows, g gloop, X skull, H heart, D time
// door, s door switch, t clock, h hidden blockade, _ pad, M map, E exit,
// k exit switch, G S R N Q gates (gems, safes, transporters, monsters,
// pulsators), 5-9 letters B O N U S, @ the hero, p a pulsator; walls
// # (rock), = (crystal), & (brick) are shaped by their neighbours of the same
// family (the edge of the level counts as wall); % (metal plates) comes in
// single blocks, pairs and 2 x 2 blocks only, shaped by its neighbours alone.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "levels/level_set.h"

struct LevelSource {
  std::shared_ptr<TLevelSet> set;   // null when errors were found
  std::vector<std::string> errors;  // "<file>:<line>: <what>"
  std::vector<std::string> names;   // each level's name, in level order
};

// Reads a source. The reader's bounds always hold (sizes 1 to 64, known
// cell characters, at most 64 links of coordinates 0 to 255, settings within
// their fields, 1 to 100 levels). contentChecks adds the rules a supplied
// level keeps: one hero and one exit, links inside the level on their
// cells, safe transporter destinations, a link for every transporter and
// pad, a version and a time limit.
LevelSource ParseLevelSource(const std::string& text, const std::string& fileName,
                             bool contentChecks);
// The same from a file; an unreadable file gives one error.
LevelSource ReadLevelSource(const std::string& path, bool contentChecks);
