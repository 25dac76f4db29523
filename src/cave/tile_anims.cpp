// TEMPORARY stand-in until the cave module lands: logs the lines of the
// tile animation file without building animations yet. Without the file it
// fails, and start-up ends, as it will with the real reader.
#include "cave/tile_anims.h"

#include "cave/object_tables.h"
#include "platform/files.h"
#include "core/debug_log.h"
#include "core/paths.h"

std::vector<std::shared_ptr<TAnim>> tileAnims;

bool TAnim::Init() {
  tileAnims.assign(kObjectCodes, nullptr);
  LogLine("Reading tile animation data...");
  platform::StreamRef file = platform::OpenRead(pathGameData + "Gfx/tileData.ini");
  if (!file) {
    LogLine("  Failed to open tile animation file");
    return false;
  }
  while (!file->Eof()) LogLine("  " + file->ReadLine());
  file->Close();
  LogLine("  Done");
  return true;
}
