// Placeholder entry until start-up lands: opens a window and waits for a
// quit request.
#include "platform/app.h"
#include "platform/display.h"
#include "platform/draw.h"
#include "platform/input.h"

void platform::GameMain() {
  platform::SetAppTitle("Brimvale XL");
  platform::OpenScreen(1024, 768, 0, 60);
  while (!platform::AppTerminate() && !platform::KeyHit(platform::KEY_ESCAPE)) {
    platform::Cls();
    platform::Flip(platform::kSyncOn);
    platform::PollSystem();
  }
  platform::EndProgram(0);
}
