// The main loop: fixed logic ticks of 5 ms on the 31-bit logic clock, at
// most 10 a frame, one drawn frame per pass, and the frame duties (the
// debug overlay key, the quit request, the pause on focus loss).
#pragma once
#include <cstdint>
#include <string>

#include "core/game_state.h"
#include "game/game_flow.h"  // starting and ending games, which the loop runs

constexpr int kTickMs = 5;  // one logic tick
constexpr int kMaxTicksPerFrame = 10;

extern std::string welcomeText;  // the title-screen greeting
extern int welcomeTime;          // ticks the greeting stays

// The loop's own state (systemTime, gameTime, frameStartTime and frameCount
// live with the program-wide state).
extern int logicCycles;     // ticks run so far in this frame, 0 to 10
extern int logicStartTime;  // unmasked clock reading at the start of the last tick
extern int logicTime;       // ms from the start of the last tick to the end of the frame's ticks
extern int FPS;             // frames per second over the last interval of 1 s or more
extern int64_t maxMem;      // most bytes of object memory in use seen at a frame end
extern int showinfo;        // 1 while the debug overlay is shown (F11)
extern int gamePaused;      // 1 while the game is paused
extern int lostFocus;       // 1 while the pause came from the focus going away

// What one frame of the loop takes from outside itself: the real ones
// unless a test installs its own.
class LoopServices : public Seam<LoopServices> {
 public:
  virtual ~LoopServices() = default;
  virtual void Tick();               // one logic tick
  virtual void Render();             // draw and present the frame
  virtual void PollEvents();         // let the window system deliver its events
  virtual bool WindowQuit();         // the user asked to quit; reading clears it
  virtual bool CommandQ();           // Q held with a Command key
  virtual bool TerminationSignal();  // the system asked the program to end
  virtual bool InBackground();       // the application lost the focus
  virtual bool DebugKeyHit();        // F11 hit since the last look
  virtual int64_t MemoryInUse();     // bytes of object memory in use
};

// What the frame does with a request to quit.
enum class QuitVerdict { kNone, kExit, kDropped };
// The close request and Command-Q end the program unless the editor or a
// play-test runs; a termination signal always does.
QuitVerdict DecideQuit(bool request, bool signal, int state, int editorActive);

// One logic tick, in its fixed order.
void LogicTick();
// The pause screen's input, run by the tick while the cave stands paused.
void UpdatePause();
// One pass of the loop: the owed ticks, the frame, the frame duties.
void MainLoopFrame();
// Runs frames until exitGame is set; the program's exit duties (the music,
// the configuration and profiles, the start-up log) are the caller's.
void MainLoop();
