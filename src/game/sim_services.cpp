/*
 * Connects the simulation to the game's counters, display, music, profile and controls through two
 * interfaces, so that the simulation need not call those modules itself. Outputs are passed
 * straight on; inputs are read one part at a time into the caller's TickInput. InstallSimServices
 * has to run before the simulation asks for either service.
 */
#include "game/sim_services.h"

#include "core/game_services.h"
#include "core/settings.h"
#include "core/tick_input.h"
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

class GameOutputs : public GameServices {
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
  // Both conditions matter: streamed music gives false even when musicSeq is set.
  bool MusicInSequence() override { return musicLoaded != 0 && musicSeq != 0; }
  int AutoPlay() override { return autoPlay; }
  // Without a profile nothing is recorded; otherwise progress is saved right after the level is
  // added, so the save includes it.
  void ProfileAddLevel(int levelIndex) override {
    if (!profile) return;
    profile->AddLevel(levelIndex);
    SaveProgress();
  }
  // The leading :: picks the global function; without it each of these three methods would call
  // itself without end.
  void InitMenuGame() override { ::InitMenuGame(); }
  void QuitGame() override { ::QuitGame(); }
  void PauseGame() override { ::PauseGame(); }
};

// The controls through the input readers of media/input_reading.h.
class GameControls : public InputServices {
 public:
  // Fills only the fields of the requested part and leaves the rest of in as the caller had them.
  void Read(TickInput::Part part, TickInput& in) override {
    switch (part) {
      case TickInput::kPointer:
        // When the mouse does not steer, the pointer fields and mx, my keep their earlier values.
        in.mouseSteers = currentController == kMouse;
        if (in.mouseSteers) {
          // During play the hero keeps the pointer position for the game.
          mx = platform::MouseX();
          my = platform::MouseY();
          in.pointerX = mx;
          in.pointerY = my;
        }
        break;
      case TickInput::kDirections:
        ::GetDirs(in.dx, in.dy);
        break;
      case TickInput::kFire:
        in.fire = ::GetFireButton();
        break;
      case TickInput::kCommands:
        ::GetKeys(in.showMap, in.suicide, in.hudToggle, in.pauseMenu);
        break;
      case TickInput::kSpeed:
        // The lowest key wins: with 1 and 3 both hit, the speed is 1. 0 means that none was hit.
        in.speed = KeyHit(platform::KEY_1) != 0   ? 1
                   : KeyHit(platform::KEY_2) != 0 ? 2
                   : KeyHit(platform::KEY_3) != 0 ? 3
                                                  : 0;
        break;
      case TickInput::kSpace:
        in.spaceHits = KeyHit(platform::KEY_SPACE);
        break;
      case TickInput::kEnter:
        in.enterHits = KeyHit(platform::KEY_ENTER);
        break;
      case TickInput::kParts:
        break;
    }
  }
  void Flush() override { FlushAll(); }
};

// File-level objects, because the services are handed their addresses and go on using them after
// InstallSimServices returns.
GameOutputs outputs;
GameControls controls;

}  // namespace

void InstallSimServices() {
  GameServices::Set(&outputs);
  InputServices::Set(&controls);
}
