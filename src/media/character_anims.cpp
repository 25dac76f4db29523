#include "media/character_anims.h"

#include "platform/app.h"
#include "platform/display.h"
#include "platform/files.h"
#include "core/debug_log.h"
#include "core/paths.h"


void InitCharacterAnims() {
  LogLine("Initialising character animations...");
  if (!ReadCharacterAnims(pathGameData + "Gfx/animData.ini")) {
    LogLine("  Failed to load character animation file");
    AbandonLogFile();
    platform::CloseScreen();
    platform::Notify("Failed to initialise character animations - ");
    platform::EndProgram(0);
  }
  LogLine("  Done");
}
