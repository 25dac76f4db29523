// TEMPORARY stand-in until the cave module lands: logs the lines of the
// tile animation file without building animations. A missing file is only
// logged, so that the game still reaches its title screen.
#include "cave/tile_anims.h"

#include "cave/object_tables.h"
#include "platform/files.h"
#include "startup/debug_log.h"
#include "startup/paths.h"

std::vector<std::shared_ptr<TAnim>> tileAnims;

void TAnim::Init() {
  tileAnims.assign(kObjectCodes, nullptr);
  LogLine("Reading tile animation data...");
  platform::StreamRef file = platform::OpenRead(pathGameData + "Gfx/tileData.ini");
  if (!file) {
    LogLine("  Failed to open tile animation file");
    return;
  }
  while (!file->Eof()) LogLine("  " + file->ReadLine());
  file->Close();
  LogLine("  Done");
}
