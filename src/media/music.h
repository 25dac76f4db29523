// The music player.
#pragma once

class TMusic {
 public:
  static void Play(int tune, int loop);
  static void Check();
  static void Kill(float seconds);
};
