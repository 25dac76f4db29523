#include "game/main_loop.h"

#include <algorithm>

#include "cave/game_level.h"
#include "cave/player.h"
#include "core/settings.h"
#include "game/counters.h"
#include "game/editor_services.h"
#include "game/front_end.h"
#include "game/game_flow.h"
#include "game/hud.h"
#include "game/render.h"
#include "game/screen_machine.h"
#include "media/input_reading.h"
#include "media/music.h"
#include "media/sound_fx.h"
#include "platform/app.h"
#include "platform/clock.h"
#include "platform/input.h"
#include "sim/simulation.h"

int logicCycles = 0;
int logicStartTime = 0;
int logicTime = 0;
int FPS = 0;
int64_t maxMem = 0;
int showinfo = 0;

namespace {

constexpr int32_t kClockMask = 0x7FFFFFFF;

}  // namespace

void LoopServices::Tick() { LogicTick(); }
void LoopServices::Render() { ::Render(0); }
void LoopServices::PollEvents() { platform::PollSystem(); }
bool LoopServices::WindowQuit() {
  const bool asked = platform::AppTerminate();
  platform::ClearAppTerminate();
  return asked;
}
bool LoopServices::CommandQ() {
  return platform::KeyDown(platform::KEY_Q) &&
         (platform::KeyDown(platform::KEY_LSYS) || platform::KeyDown(platform::KEY_RSYS));
}
bool LoopServices::TerminationSignal() { return platform::TerminationSignalled(); }
bool LoopServices::InBackground() { return platform::AppSuspended(); }
bool LoopServices::DebugKeyHit() { return KeyHit(platform::KEY_F11) > 0; }
int64_t LoopServices::MemoryInUse() { return platform::MemoryInUse(); }

QuitVerdict DecideQuit(bool request, bool signal, int state, int editorActive) {
  if (signal) return QuitVerdict::kExit;
  if (!request) return QuitVerdict::kNone;
  if (state == GS_PLAY_TEST || editorActive != 0) return QuitVerdict::kDropped;
  return QuitVerdict::kExit;
}

void UpdatePause() {
  if (lostFocus == 0) {
    if (GetFireButton() >= 0 || KeyHit(platform::KEY_ESCAPE) > 0) {
      UnpauseGame();
    } else if (KeyHit(platform::KEY_Q) > 0) {
      QuitGame();
      UnpauseGame();
      if (gameState == GS_EDITOR) {
        // A play-test was quit: the editor keeps its cave standing.
        if (level) level->active = 0;
        if (player) player->lives = 0;
      }
    }
  } else if (!LoopServices::Get().InBackground()) {
    UnpauseGame();
    lostFocus = 0;
  }
}

void LogicTick() {
  logicStartTime = ClockMillisecs();
  TFX::Update(player ? float(player->x) : 0.0f);
  TMusic::Check();
  if (level && level->active != 0) {
    PlayTick();
  } else if (gamePaused == 1) {
    UpdatePause();
  }
  UpdateCoverFade();
  if (gameScreen != SCR_NONE) {
    if (!level || level->active == 0) {
      THUD::Update();
      TCounters::Update();
    }
    UpdateTextFade();
    UpdateGameScreens();
  }
  if (mainMenus != 0) {
    GetMouse();
    UpdateFrontEnd();
  }
}

void MainLoopFrame() {
  LoopServices& h = LoopServices::Get();
  const int32_t frameStart = systemTime;
  logicCycles = 0;
  while (gameTime < systemTime && logicCycles < kMaxTicksPerFrame) {
    h.Tick();
    // Wraps at 31 bits like the wall clock (added unsigned: the sum may pass
    // 2^31 - 1 before it is masked).
    gameTime = int32_t((uint32_t(gameTime) + kTickMs) & kClockMask);
    ++logicCycles;
  }
  logicTime = platform::MillisecsBetween(logicStartTime, ClockMillisecs());
  h.Render();
  ++frameCount;
  h.PollEvents();
  // Objects are freed as soon as nothing holds them: no collection step.
  systemTime = ClockMillisecs() & kClockMask;
  if (systemTime < frameStart) {
    // The clock passed 2^31 and wrapped: the logic clock and the rate
    // interval start again from the new reading.
    gameTime = systemTime;
    frameStartTime = systemTime;
    frameCount = 0;
  }
  if (logicCycles == kMaxTicksPerFrame) ResetTime();
  if (systemTime - frameStartTime >= 1000) {
    FPS = int(double(frameCount) * (1000.0 / double(systemTime - frameStartTime)));
    frameStartTime = systemTime;
    frameCount = 0;
  }
  if (h.DebugKeyHit()) showinfo ^= 1;
  maxMem = std::max(maxMem, h.MemoryInUse());

  // In full screen the window's close request is ignored; it is taken off
  // all the same, so that it cannot end the game later in a window.
  bool request = h.WindowQuit() && fullscreen == 0;
  if (!request) request = h.CommandQ();
  const bool signal = h.TerminationSignal();
  switch (DecideQuit(request, signal, gameState, EditorServices::Get().Active())) {
    case QuitVerdict::kExit:
      exitGame = 1;
      break;
    case QuitVerdict::kDropped:
      break;
    case QuitVerdict::kNone:
      if (gamePaused == 0 && h.InBackground()) {
        PauseGame();
        lostFocus = 1;
      }
      break;
  }
}

void MainLoop() {
  while (exitGame == 0) MainLoopFrame();
}
