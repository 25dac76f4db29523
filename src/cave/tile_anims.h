// Tile animations: some object codes are drawn as looping animations of
// the animated tile sheet instead of a still tile, one per code, read at
// start-up from "Gfx/tileData.ini".
#pragma once
#include <memory>
#include <string>
#include <vector>

class TAnim {
 public:
  int obj = 0;         // the object code, 0 to 168
  int frame = 0;       // index into anim of the frame shown
  int frameDelay = 0;  // ticks each frame is shown
  int numFrames = 0;
  int frameTime = 0;   // ticks left before the next frame
  std::vector<int> anim;  // frames of the animated tile sheet, in display order

  // Every animation read, in file order.
  static std::vector<std::shared_ptr<TAnim>> animList;

  // Reads pathGameData + "Gfx/tileData.ini" into tileAnims and animList,
  // logging each line. A line outside the format's limits (a code outside
  // 0-168, 1 to 125 frames, exactly that many frame values, each a frame the
  // animated sheet holds: animTileFrames) is logged and skipped. False when
  // the file cannot be read or lacks an animation for code 21 or 167; the
  // start-up then ends the program.
  static bool Init();
  // The same from a given file.
  static bool ReadFile(const std::string& path);
  // Advances every animation by one tick.
  static void Update();

  // Draws the current frame centred on the screen point (x, y).
  void Draw(int x, int y);
};

// One entry per object code, null where the code has no animation.
extern std::vector<std::shared_ptr<TAnim>> tileAnims;
