// The main loop: fixed logic ticks of 5 ms on the 31-bit logic clock, at
// most 10 a frame, one drawn frame per pass, and the frame duties (the
// debug overlay key, the quit request, the pause on focus loss).
#pragma once
#include <cstdint>
#include <string>

#include "core/game_state.h"

constexpr int kTickMs = 5;  // one logic tick
constexpr int kMaxTicksPerFrame = 10;

// The loop's own clock state (systemTime, gameTime, frameStartTime and
// frameCount) lives with the program-wide state, its pause flags too; what
// it measures for the debug overlay is declared with the frame drawing.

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
