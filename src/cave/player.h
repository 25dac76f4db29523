// The hero, Dobb: his record and the globals of his transport, below the
// creatures, which read him and kill him. What he does is defined above
// them, in src/sim/: how a game and a level start him and his death
// (hero_life.cpp), his tick (hero_tick.cpp) and his arrival on a cell
// (hero_arrival.cpp); his drawing is in player_draw.cpp.
#pragma once
#include <memory>

class TickControls;

class TPlayer {
 public:
  int x = 0, y = 0;            // pixel position: the cell x 64 at rest
  int xd = 0, yd = 0;          // direction of the current step
  int mapX = 0, mapY = 0;      // his cell; during a step the one entered
  int oldMapX = 0, oldMapY = 0;  // the cell a step started from
  int stepCount = 0;           // ticks left in the step, 32 down to 0
  int auto_ = 0;               // "auto" (a keyword): 1 while a recording drives him
  int score = 0;
  int lives = 0;
  int currentLevel = 0;
  int startLevel = 0;
  int anim = 0;                // row of dobbAnims
  int frame = 0;               // position in the row, 1 the first frame
  int frameDelay = 0;
  int frameTime = 0;
  int lifeBonus = 0;
  int mapBonus = 0;
  int oldx = 0, oldy = 0;      // pixel position where a transport started
  int teleX = 0, teleY = 0;    // the transporter cell of that transport
  int pushing = 0;
  int dying = 0;               // 0 alive, 1 hit, 2 out of time
  int rise = 0;                // ticks since he died

  void Init(int levelIndex, int mode);
  void Reset(int newLevel);
  void Update();
  void ProcessObject();
  void Draw();
  // cause 0 a hit, any other value the level's time ran out. Does not test
  // whether he is already dying: the callers do.
  void Kill(int cause);

 private:
  // The walking part of the tick, reading the tick's controls as it needs
  // them; false when his arrival killed him.
  bool Walk(TickControls& controls);
  // The arrival on a transporter; false when it killed him.
  bool StartTransport();
  // The arrival on the open exit.
  void CompleteLevel();
};

extern std::shared_ptr<TPlayer> player;
extern int teleport;   // 0 none, 3 vanishing, 2 flight, 1 appearing
extern int teleCount;  // ticks left in the phase
extern float teleXdir, teleYdir;
extern int mDir;       // mouse direction: 1 up, 2 right, 3 down, 4 left, 5 none
extern int showHUD;    // 1 while the HUD and the task counters are wanted
