// The cave in play: one for every game, tutorial lesson, play-test and the
// demo behind the menus. Two layers of object codes per cell (0 what
// occupies it, 1 the item that stays when a mover leaves), the task
// counters, the exit, the time doors, the pads and transporters, the clock,
// the looks and the map view.
//
// This header is the record every part of the simulation shares, below the
// creatures. The operations that reach the creatures are defined above
// them, in src/sim/: the preparation (cave_preparation.cpp), the tick
// (cave_tick.cpp), the cell operations (cell_operations.cpp) and the
// drawing (cave_draw.cpp); the map view's layout and controls are in
// map_view.cpp.
#pragma once
#include <memory>

#include "levels/level_set.h"

constexpr int kLayerOccupancy = 0;
constexpr int kLayerItem = 1;

class TGameLevel {
 public:
  int active = 0;     // 1 while a cave is in play
  int lastLevel = 0;  // index of the last Prepare; -1 draws new looks next time
  int width = 0;      // cells, 1 to 64
  int height = 0;
  int map[2][kLevelMaxSize][kLevelMaxSize] = {};  // [layer][x][y]
  int time = 0;       // whole seconds left
  int timeLimit = 0;  // the level's limit plus the extra seconds
  int numGems = 0;    // gems still to collect, those in safes and pulsators too
  int numSafes = 0;   // safe colours still locked
  int safes[4] = {};  // per colour: 1 while locked safes of it remain
  int numTrans = 0;   // transporters not yet used
  int trans[kLevelMaxLinks][4] = {};  // x, y, destination x, y; x -1 used up
  int numMonsters = 0;   // eggs and monsters alive
  int numPulsators = 0;  // pulsators not yet caged
  int numTasks = 0;
  int numEarth = 0;
  int earthBonus = 0;
  int numBonus = 0;   // bonus letters still lying in the cave
  int newLife = 0;    // score of the next extra life
  int gotMap = 0;
  int exitKey = 0;    // 1 while the exit switch is a task still to do
  int exitOpen = 0;
  int exitX = -1;     // the exit cell; -1 when the cave has none
  int exitY = -1;
  int switchActive = 0;
  int bubble = -1;    // -1 none, 0 time running out, 1 switch armed, 2 exit open
  int bubbleTime = 0;
  int initialTime = 0;
  int initialTasks = 0;
  int mTime = 0;      // ticks left on the clock
  int totalTime = 0;  // seconds the clock has run
  int doorTime = 0;   // seconds before the open doors shut; 0 no countdown
  int doorMTime = 0;
  int numPads = 0;
  int pads[kLevelMaxLinks][4] = {};  // pad x, y, bomb cell x, y; x -1 used up
  int gloopSpeed = 0;
  int doorDelay = 0;
  int monsterDelay = 0;
  int wallCounts[4] = {};
  int wallStyles[3] = {};
  int background = 0;
  int padding = 0;    // code drawn for every cell outside the cave
  int mapWidth = 0, mapHeight = 0;
  int mapWinX = 0, mapWinY = 0;
  int mapPosX = 0, mapPosY = 0;
  int moveWidth = 0, moveHeight = 0;
  int mapScale = 1;
  int curRed = 0, curGreen = 0, curBlue = 0;
  int levelComplete = 0;  // 1 once the open exit has been reached
  int transRows = 0;      // rows of trans the preparation filled; numTrans counts down

  // Turns a stored level into the cave: mode 0 and 15 take
  // levelSet->levels[index], 1 demoSet->levels[0], 2 tutLevels->levels[index].
  int Prepare(int index, int mode);
  // The same from a level record.
  int PrepareFrom(const TLevel& source, int index, int mode);

  int Draw(int camX, int camY, int withHero);
  int DrawTile(int x, int y, int cx, int cy);
  int Update();

  bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
  // The occupancy code; 46 outside the cave.
  int Read(int x, int y) const {
    return Inside(x, y) ? map[kLayerOccupancy][x][y] : 46;
  }
  int ClearTile(int x, int y);
  int ReplaceTiles(int from, int to, int quiet);
  int BlowPad(int x, int y);
  int OpenExit();
  int OpenDoors();
  int CloseDoors();
  int PrepareMap();
  int DrawMap();
  int UpdateMap();

 private:
  // ReplaceTiles, also giving the number of cells replaced.
  int ReplaceCounted(int from, int to, int quiet, int& count);
};

extern std::shared_ptr<TGameLevel> level;

// Empties the lists of the cave's things: gems, boulders, pulsators,
// monsters, gloop and the effects.
void DeleteCaveThings();
