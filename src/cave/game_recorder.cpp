/*
 * Stores the hero's moves as runs, a code in buffer and its length in bufferCount, and plays them
 * back one decision at a time. Recording goes Reset, Record for each decision, then MarkEnd;
 * playback goes Cue, then Get until it clears autoFlag. Both share index and count, so Cue must
 * rewind between them. FromBytes and ToBytes convert the same two lists from and to bytes.
 */
#include "cave/game_recorder.h"

#include <algorithm>

#include "cave/player.h"
#include "core/game_services.h"
#include "core/tick_input.h"
#include "core/game_state.h"
#include "core/paths.h"
#include "platform/files.h"

std::shared_ptr<TGameRecorder> bufferDemo;
std::shared_ptr<TGameRecorder> bufferGame;

namespace {
constexpr size_t kRecordBytes = 5;
}  // namespace

std::shared_ptr<TGameRecorder> TGameRecorder::FromBytes(const std::string& bytes) {
  auto recorder = std::make_shared<TGameRecorder>();
  const size_t records = std::min(bytes.size() / kRecordBytes, size_t(kEntries));
  for (size_t k = 0; k < records; ++k) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data() + k * kRecordBytes);
    recorder->buffer[k] = p[0];
    const uint32_t n = uint32_t(p[1]) | uint32_t(p[2]) << 8 | uint32_t(p[3]) << 16 |
                       uint32_t(p[4]) << 24;
    recorder->bufferCount[k] = static_cast<int32_t>(n);
  }
  return recorder;
}

std::string TGameRecorder::ToBytes(int last) const {
  std::string out;
  for (int k = 0; k <= last && k < kEntries; ++k) {
    const uint32_t n = static_cast<uint32_t>(bufferCount[size_t(k)]);
    out.push_back(static_cast<char>(buffer[size_t(k)]));
    for (int b = 0; b < 4; ++b) out.push_back(static_cast<char>((n >> (8 * b)) & 0xFF));
  }
  return out;
}

std::shared_ptr<TGameRecorder> TGameRecorder::Init(int load) {
  if (load == 0) return std::make_shared<TGameRecorder>();
  // Records past the 6000th are never read, nor kept in memory: a file
  // costs at most the 30,000 bytes of the records taken.
  platform::StreamRef in = platform::OpenRead(pathLevelsBackup + "Trainers/Demo.dat");
  if (!in) {
    auto recorder = std::make_shared<TGameRecorder>();
    recorder->buffer[0] = kMoveEndMark;  // a recording that ends at once
    return recorder;
  }
  std::string bytes(kRecordBytes * kEntries, '\0');
  bytes.resize(in->ReadBytes(bytes.data(), bytes.size()));
  return FromBytes(bytes);
}

// Clears only the first entry; Record overwrites later ones as it reaches them.
void TGameRecorder::Reset() {
  index = 0;
  count = 0;
  bufferCount[0] = 0;
  buffer[0] = 0;
}

void TGameRecorder::Record(int xd, int yd) {
  if (index >= kEntries) return;
  const int code = (yd < 0 ? 1 : 0) + (yd > 0 ? 2 : 0) + (xd < 0 ? 4 : 0) + (xd > 0 ? 8 : 0);
  if (code == buffer[size_t(index)]) {
    ++count;
    return;
  }
  // A run's length is written only when the move changes: after Reset, one still tick, two right
  // and one up give code 0 for 1, code 8 for 2, and code 1 still counting.
  bufferCount[size_t(index)] = count;
  ++index;
  if (index < kEntries) buffer[size_t(index)] = static_cast<uint8_t>(code);
  count = 1;
}

void TGameRecorder::MarkEnd() {
  // The last run is still open here, so its length is stored before the end mark goes after it.
  lastIndex = index;
  if (index < kEntries) bufferCount[size_t(index)] = count;
  ++index;
  if (index < kEntries) buffer[size_t(index)] = kMoveEndMark;
}

void TGameRecorder::Cue() {
  index = 0;
  count = 0;
  if (GameServices::Get().AutoPlay() != 0 && player) player->auto_ = 1;
}

void TGameRecorder::Get(float& dx, float& dy, int& autoFlag) {
  if (index < 0 || index >= kEntries) {
    dx = 0;
    dy = 0;
    autoFlag = 0;
    autoSpeed = 1;
    InputServices::Get().Flush();
    return;
  }
  const int code = buffer[size_t(index)];
  if (code == kMoveEndMark) {
    autoFlag = 0;
    autoSpeed = 1;
    InputServices::Get().Flush();
  } else {
    if (code & 1) {
      dy = -1;
    } else if (code & 2) {
      dy = 1;
    }
    if (code & 4) {
      dx = -1;
    } else if (code & 8) {
      dx = 1;
    }
  }
  ++count;
  if (autoFlag != 0 && count >= bufferCount[size_t(index)]) {
    count = 0;
    ++index;
  } else if (autoFlag == 0) {
    // Once auto-play is off, the current entry, even an end mark, becomes code 0 with no ticks
    // counted, from which Record can carry on.
    count = 0;
    buffer[size_t(index)] = 0;
  }
  if (lastIndex != 0 && index >= lastIndex - 30) autoSpeed = 1;
}

// With lastIndex 100 the asked speed is taken up to index 69; from 70 on it is 1.
void TGameRecorder::SetSpeed(int speed) { autoSpeed = index < lastIndex - 30 ? speed : 1; }
