#include "editor/painting.h"

namespace Editor {

std::shared_ptr<TLevel> editLevel;
int setDest = 0;
int padX = 0, padY = 0;

int GetLevel() { return 0; }
int WriteTile(int, int, int, int) { return 0; }
int RemovePad(int, int) { return 0; }
int ReplaceTiles(int, int, int) { return 0; }
int GetTransDetails(int, int, int&, int&) { return -1; }
int GetPadDetails(int, int, int&, int&) { return -1; }

}  // namespace Editor
