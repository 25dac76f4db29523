// The move recorder: run-length lists of the hero's decisions for
// auto-play and the demo.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// Move codes: the sum of 1 up, 2 down, 4 left, 8 right; 0 no move.
constexpr int kMoveEndMark = 255;

class TGameRecorder {
 public:
  static constexpr int kEntries = 6000;
  std::vector<int> bufferCount = std::vector<int>(kEntries, 0);   // run lengths
  std::vector<uint8_t> buffer = std::vector<uint8_t>(kEntries, 0);  // move codes
  int index = 0;
  int count = 0;
  int lastIndex = 0;

  // A new recorder; load not 0 reads "Trainers/Demo.dat" of the supplied
  // sets into it (a missing file gives a recording that ends at once).
  static std::shared_ptr<TGameRecorder> Init(int load);
  // A recorder holding the records of a demo-recording image: five bytes a
  // record (code, signed 32-bit little-endian run length), at most 6000; a
  // final incomplete record is dropped.
  static std::shared_ptr<TGameRecorder> FromBytes(const std::string& bytes);
  // The records 0 to last as a demo-recording image.
  std::string ToBytes(int last) const;

  void Reset();
  void Record(int xd, int yd);
  void MarkEnd();
  void Cue();
  // Plays one decision into dx, dy (left as they were for an axis without a
  // move); clears autoFlag at the end of the recording.
  void Get(float& dx, float& dy, int& autoFlag);
  void SetSpeed(int speed);
};

extern std::shared_ptr<TGameRecorder> bufferDemo;
extern std::shared_ptr<TGameRecorder> bufferGame;
