// The sound-effects player.
#pragma once

class TFX {
 public:
  static void Update(float referenceX);
};
