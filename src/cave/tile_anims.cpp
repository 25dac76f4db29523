// TEMPORARY stand-in until the cave module lands: logs the lines of the
// tile animation file without building animations yet. Without the file the
// start-up ends, as it will with the real reader.
#include "cave/tile_anims.h"

#include "cave/object_tables.h"
#include "platform/app.h"
#include "platform/display.h"
#include "platform/files.h"
#include "core/debug_log.h"
#include "core/paths.h"

std::vector<std::shared_ptr<TAnim>> tileAnims;

void TAnim::Init() {
  tileAnims.assign(kObjectCodes, nullptr);
  LogLine("Reading tile animation data...");
  platform::StreamRef file = platform::OpenRead(pathGameData + "Gfx/tileData.ini");
  if (!file) {
    LogLine("  Failed to open tile animation file");
    AbandonLogFile();
    platform::CloseScreen();
    platform::Notify("Failed to initialise tile animations");
    platform::EndProgram(0);
  }
  while (!file->Eof()) LogLine("  " + file->ReadLine());
  file->Close();
  LogLine("  Done");
}
