// The music player: one tune at a time on one channel. Tunes 0 to 5 are the
// level tunes, 6 the menu tune. Pre-loaded tunes (musicLoaded 1) play once
// and are started again or followed by the next one; otherwise the tune is
// streamed from its file, decoded as it plays, and loops by itself.
#pragma once
#include "platform/audio.h"

constexpr int kLevelTunes = 6;  // tunes 0 to 5: level n plays tune n mod 6
constexpr int kMenuTune = 6;

class TMusic {
 public:
  static platform::ChannelRef channel;  // the current tune's channel, or null
  static float vol;        // the volume the current tune plays at
  static int paused;       // 1 while the player holds the channel paused
  static int tune;         // the tune playing (or fading), -1 when none
  static int Loop;         // at its end: 1 play the tune again, 0 the next one
  static float fader;      // fade-out level from 1 down; 0 when no fade runs
  static float fadeSpeed;  // fader fall per logic tick

  // Starts a tune unless it is the current one. A tune without a sound
  // stops the music.
  static void Play(int tune, int loop);
  // Once per logic tick: the end of a pre-loaded tune, and the fade.
  static void Check();
  // A new music volume; 0 holds the music paused.
  static void Volume(float volume);
  // Stops the music at once (seconds 0 or less) or fades it out over
  // seconds of logic ticks.
  static void Kill(float seconds);
  static void Pause();
  static void Resume();
};
