// What the cave, the hero and the creatures need of the game loop, the
// screens, the heads-up display, the music and the input readers, gathered
// in one interface so that the simulation runs without them. The game
// installs its implementation at start-up; the headless tools install their
// own (scripted input). The defaults do nothing and read no input.
#pragma once

class GameServices {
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

  // Input. GetDirs leaves an axis no control moves as it found it; GetKeys
  // only ever sets its flags.
  virtual void FlushAll() {}
  virtual void MouseRelease() {}
  virtual void GetDirs(float& dx, float& dy) {}
  virtual void GetKeys(int& showMap, int& suicide, int& hudToggle, int& pauseMenu) {}
  virtual int GetFireButton() { return -1; }
  virtual int KeyHit(int keyCode) { return 0; }  // hits since the last query
  // The input device in use: 0 keyboard, 1 mouse, 2 gamepad.
  virtual int Controller() { return 0; }
  // Refreshes the pointer position (screen pixels) and gives it.
  virtual void ReadPointer(int& x, int& y) {}
};

// The installed services, or the do-nothing defaults.
GameServices& Services();
// Installs (null: the defaults). The caller keeps the object alive.
void SetGameServices(GameServices* services);
