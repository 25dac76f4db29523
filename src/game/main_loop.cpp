// TEMPORARY stand-in until the game module lands: runs logic ticks and
// frames on the title screen until the player leaves.
#include "game/main_loop.h"

#include "cave/player.h"
#include "media/input_reading.h"
#include "media/music.h"
#include "media/panels.h"
#include "media/sound_fx.h"
#include "platform/app.h"
#include "platform/clock.h"
#include "platform/display.h"
#include "platform/draw.h"
#include "platform/input.h"
#include "core/settings.h"

std::string welcomeText = "WELCOME";
int welcomeTime = 0;

namespace {

constexpr int32_t kClockMask = 0x7FFFFFFF;

int32_t ClockNow() { return platform::Millisecs() & kClockMask; }

// True while the logic clock is behind the wall clock (both wrap at 31 bits).
bool LogicBehind() {
  int32_t ahead = (systemTime - gameTime) & kClockMask;
  return ahead != 0 && ahead < 0x40000000;
}

void Tick() {
  TFX::Update(player ? static_cast<float>(player->x) : 0.0f);
  TMusic::Check();
  if (gameState == 11 && welcomeTime > 0) --welcomeTime;
  if (mainMenus == 1) GetMouse();
  if (gameState == 11 && platform::KeyHit(platform::KEY_ESCAPE)) exitGame = 1;
}

void Render() {
  platform::Cls();
  platform::SetColor(255, 255, 255);
  platform::SetAlpha(1.0f);
  const std::string title = "Brimvale XL";
  int w = platform::ScreenWidth();
  int h = platform::ScreenHeight();
  platform::DrawText(title, static_cast<float>((w - platform::TextWidth(title)) / 2),
                     static_cast<float>(h / 2 - 16));
  if (welcomeTime > 0) {
    platform::SetAlpha(welcomeTime < 200 ? welcomeTime / 200.0f : 1.0f);
    platform::DrawText(welcomeText, static_cast<float>((w - platform::TextWidth(welcomeText)) / 2),
                       static_cast<float>(h / 2 + 16));
    platform::SetAlpha(1.0f);
  }
}

}  // namespace

void InitMenuGame() {
  TMusic::Play(6, 1);
  ResetTime();
  FlushAll();
  if (mainMenus == 0) HidePointer();
}

void MainLoop() {
  while (exitGame == 0) {
    systemTime = ClockNow();
    int ticks = 0;
    while (LogicBehind() && ticks < kMaxTicksPerFrame) {
      gameTime = (gameTime + kTickMs) & kClockMask;
      ++ticks;
      Tick();
      if (exitGame != 0) break;
    }
    if (ticks == kMaxTicksPerFrame) gameTime = systemTime;  // drop the backlog
    Render();
    platform::Flip(vSync != 0 ? platform::kSyncOn : platform::kSyncOff);
    ++frameCount;
    platform::PollSystem();
    if (platform::AppTerminate()) exitGame = 1;
  }
}
