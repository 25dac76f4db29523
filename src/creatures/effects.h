// The in-level effects: pad verdicts, score pictures, star bursts, fading
// tile pictures and explosions. They take no part in play: the cave and
// its creatures make them, the cave's tick ages them and its drawing draws
// them at their cave pixel position minus the camera point.
#pragma once
#include <memory>

#include "platform/object_list.h"

// The verdict left on a pressure pad after its blast: 0 harmless, 1 maybe
// needed, 2 the level is lost.
class TPadMessage {
 public:
  int x = 0, y = 0;  // pixels
  int symbol = 0;
  int time = 0;      // ticks of life left

  static std::unique_ptr<platform::ObjectList<TPadMessage>> msgList;

  // A verdict on cell (x, y) with 800 ticks of life.
  static void Create(int x, int y, int symbol);
  static void Update();
  static void Draw(int camX, int camY);
  static void DeleteAll();
};

// The picture of the points just earned, standing where they were earned.
class TScoreMessage {
 public:
  int x = 0, y = 0;  // pixels
  int img = 0;       // frame of the score sheet
  int time = 0;      // ticks of life left

  static std::unique_ptr<platform::ObjectList<TScoreMessage>> scrList;

  // Picture `picture` at pixel (px, py) for 600 ticks, the last 100 fading.
  static void Create(int px, int py, int picture);
  static void update();
  static void Draw(int camX, int camY);
  static void DeleteAll();
};

// A ring of stars growing from a point and fading over its last 50 ticks.
class TStarBurst {
 public:
  int x = 0, y = 0;     // pixels, centre of the ring
  float life = 0.0f;    // whole lifetime in ticks
  float time = 0.0f;    // ticks left
  float radius = 0.0f;  // final radius in pixels
  int num = 0;          // number of stars
  int img = 0;          // star picture 0 to 4

  static std::unique_ptr<platform::ObjectList<TStarBurst>> starList;

  static void Create(int px, int py, int image, int count, float radius, int life);
  static void Update();
  static void Draw(int camX, int camY);
  static void DeleteAll();
};

// The tile picture of an object that has just changed or gone, fading out.
class TFadeObject {
 public:
  int obj = 0;         // frame of the tile sheet
  int x = 0, y = 0;    // pixels
  float alpha = 0.0f;  // current opacity
  float speed = 0.0f;  // opacity lost per tick

  static std::unique_ptr<platform::ObjectList<TFadeObject>> objList;

  // The picture of object `code` at pixel (px, py), from alpha 1 down by
  // `step` a tick.
  static void Create(int code, int px, int py, float step);
  static void Update();
  static void Draw(int camX, int camY);
  static void DeleteAll();
};

// A ten-frame blast; green for an egg or a monster.
class TExplosion {
 public:
  int x = 0, y = 0;     // pixels
  int frame = 0;        // 0 to 9
  int frameTime = 0;    // ticks left on the frame
  int monster = 0;      // not 0: drawn green

  static std::unique_ptr<platform::ObjectList<TExplosion>> explosionList;

  // An explosion at pixel (px, py); plays the explosion sound unless it is
  // a monster's blast or silent.
  static void Create(int px, int py, int monster, int silent);
  static void Update();
  static void Draw(int camX, int camY);
  static void DeleteAll();
};
