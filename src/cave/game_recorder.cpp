// TEMPORARY stand-in until the cave module lands: reads the demo recording
// into a recorder, no playing or recording yet.
#include "cave/game_recorder.h"

#include "platform/files.h"
#include "core/paths.h"

std::shared_ptr<TGameRecorder> bufferDemo;
std::shared_ptr<TGameRecorder> bufferGame;

std::shared_ptr<TGameRecorder> TGameRecorder::Init(int load) {
  auto recorder = std::make_shared<TGameRecorder>();
  if (load == 0) return recorder;
  platform::StreamRef file = platform::OpenRead(pathLevelsBackup + "Trainers/Demo.dat");
  if (!file) {
    recorder->buffer[0] = 255;  // the end mark: an empty recording
    return recorder;
  }
  for (size_t i = 0; i < static_cast<size_t>(kEntries) && !file->Eof(); ++i) {
    recorder->buffer[i] = static_cast<uint8_t>(file->ReadByte());
    recorder->bufferCount[i] = file->ReadInt();
  }
  file->Close();
  return recorder;
}
