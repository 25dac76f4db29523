/*
 * Passes the calls of the cave and the hero on to the counters, the HUD, the music, the input
 * readers and the game flow. Most overrides forward their arguments unchanged; recording a level,
 * testing the music mode and reading the pointer do some work of their own. One shared object
 * serves the whole program once InstallGameServices has registered it.
 */
#include "game/game_hooks.h"

#include "core/game_services.h"
#include "core/settings.h"
#include "game/counters.h"
#include "game/game_flow.h"
#include "game/hud.h"
#include "levels/profile.h"
#include "media/controls.h"
#include "media/input_reading.h"
#include "media/music.h"
#include "media/sound_loader.h"
#include "platform/input.h"

namespace {

class GameHooks : public GameServices {
 public:
  void CountersSet(int gems, int safes, int trans, int monsters, int pulsators,
                   int exitKey) override {
    TCounters::Set(gems, safes, trans, monsters, pulsators, exitKey);
  }
  void CountersUpdateValue(int index, int value) override { TCounters::UpdateValue(index, value); }
  void CountersUpdate() override { TCounters::Update(); }
  void CountersShow() override { TCounters::Show(); }
  void CountersHide(int atOnce) override { TCounters::Hide(atOnce); }
  void HudInit() override { THUD::Init(); }
  void HudUpdate() override { THUD::Update(); }
  void HudShow() override { THUD::Show(); }
  void HudHide(int atOnce) override { THUD::Hide(atOnce); }
  void MusicKill(float seconds) override { TMusic::Kill(seconds); }
  // Both globals must be nonzero: with musicLoaded 0 the tunes are streamed from files, and
  // musicSeq does not count.
  bool MusicInSequence() override { return musicLoaded != 0 && musicSeq != 0; }
  int AutoPlay() override { return autoPlay; }
  // Without a profile nothing is recorded or written. Otherwise the level is added before
  // SaveProgress, so that the save includes it.
  void ProfileAddLevel(int levelIndex) override {
    if (!profile) return;
    profile->AddLevel(levelIndex);
    SaveProgress();
  }
  // The leading :: picks the global function; without it the name would find this member, which
  // would call itself without end.
  void InitMenuGame() override { ::InitMenuGame(); }
  void QuitGame() override { ::QuitGame(); }
  void PauseGame() override { ::PauseGame(); }
  void FlushAll() override { ::FlushAll(); }
  void MouseRelease() override { ::MouseRelease(); }
  void GetDirs(float& dx, float& dy) override { ::GetDirs(dx, dy); }
  void GetKeys(int& showMap, int& suicide, int& hudToggle, int& pauseMenu) override {
    ::GetKeys(showMap, suicide, hudToggle, pauseMenu);
  }
  int GetFireButton() override { return ::GetFireButton(); }
  int KeyHit(int keyCode) override { return platform::KeyHit(keyCode); }
  int Controller() override { return currentController; }
  // Refreshes the globals mx and my too, so code reading those sees the same point as the caller.
  void ReadPointer(int& x, int& y) override {
    mx = platform::MouseX();
    my = platform::MouseY();
    x = mx;
    y = my;
  }
};

GameHooks hooks;

}  // namespace

void InstallGameServices() { SetGameServices(&hooks); }
