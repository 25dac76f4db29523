/*
 * Runs the start-up read of the animation tables, logs the outcome and passes a failure to the
 * caller.
 */
#include "media/character_anims.h"

#include "core/debug_log.h"
#include "core/paths.h"

bool InitCharacterAnims() {
  LogLine("Initialising character animations...");
  if (!ReadCharacterAnims(pathGameData + "Gfx/animData.ini")) {
    LogLine("  Failed to load character animation file");
    return false;
  }
  LogLine("  Done");
  return true;
}
