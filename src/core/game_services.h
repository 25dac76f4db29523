// What the cave, the hero and the creatures ask of the game around them:
// the task counters, the heads-up display, the music, the profile and the
// game flow. The game installs its implementation at start-up; the
// headless tools and the tests run on the defaults, which do nothing. The
// simulation's input comes through its own door (core/tick_input.h).
#pragma once

#include "core/seam.h"

class GameServices : public Seam<GameServices> {
 public:
  virtual ~GameServices() = default;

  // Task counters: 0 gems, 1 safes, 2 transporters, 3 monsters, 4 pulsators,
  // 5 exit switch.
  virtual void CountersSet(int gems, int safes, int trans, int monsters, int pulsators,
                           int exitKey) {}
  virtual void CountersUpdateValue(int index, int value) {}
  virtual void CountersUpdate() {}
  virtual void CountersShow() {}
  virtual void CountersHide(int atOnce) {}
  // Heads-up display.
  virtual void HudInit() {}
  virtual void HudUpdate() {}
  virtual void HudShow() {}
  virtual void HudHide(int atOnce) {}

  // Music: fades the tune out over the seconds given (0 stops it at once).
  virtual void MusicKill(float seconds) {}
  // True when the tunes were pre-loaded and play one after another.
  virtual bool MusicInSequence() { return false; }

  // The player's profile: the auto-play setting in use (0 off, 1 on), and
  // recording a completed level of the current set.
  virtual int AutoPlay() { return 0; }
  virtual void ProfileAddLevel(int levelIndex) {}

  // Game flow.
  virtual void InitMenuGame() {}
  virtual void QuitGame() {}
  virtual void PauseGame() {}
};
