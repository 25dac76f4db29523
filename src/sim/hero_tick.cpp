// The hero's tick: the mouse direction, walking from cell to cell with the
// boulders' tick, the decision at each cell, the transport phases, the
// rising ghost, the in-game keys and the animation.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "cave/game_level.h"
#include "cave/game_recorder.h"
#include "cave/object_tables.h"
#include "cave/player.h"
#include "core/character_tables.h"
#include "core/game_services.h"
#include "core/game_state.h"
#include "core/settings.h"
#include "core/sound_events.h"
#include "core/tick_input.h"
#include "creatures/boulder.h"
#include "creatures/effects.h"
#include "creatures/gloop.h"
#include "creatures/monster.h"

namespace {

int Sign(float v) { return v < 0 ? -1 : v > 0 ? 1 : 0; }

bool FreeForHero(int code) { return objMovementData[kMoverHero][size_t(code)] == 1; }

int DobbDelay(int anim) { return dobbAnims[anim][0]; }

}  // namespace

// The mouse direction is worked out even while the screen is faded; everything after it waits.
// Movement comes before the keys, so a death in this tick's step already shuts out the map and
// suicide keys.
void TPlayer::Update() {
  GameServices& io = GameServices::Get();
  InputServices& input = InputServices::Get();
  TickControls controls;
  // 1. The mouse direction.
  const TickInput& in = controls.Get(TickInput::kPointer);
  if (in.mouseSteers) {
    const int ox = in.pointerX - scrWidth / 2, oy = in.pointerY - scrHeight / 2;
    if (std::abs(oy) >= std::abs(ox)) {
      // The larger offset from the screen centre decides, with ties going to the vertical: 1 is
      // up, 2 right, 3 down, 4 left, and 5 means within 16 pixels on both axes. An offset of (40,
      // -50) gives 1.
      mDir = oy < -16 ? 1 : oy > 16 ? 3 : 5;
    } else {
      mDir = ox < -16 ? 4 : ox > 16 ? 2 : 5;
    }
  }
  // 2. Nothing more while the screen is faded.
  if (fadeLevel != 0) return;

  // 3, 4. Movement, transport or the rising ghost.
  if (dying == 0) {
    if (teleport == 0) {
      if (!Walk(controls)) return;  // his arrival killed him
    } else if (teleport == 3) {
      if (--teleCount == 0) {
        teleCount = 64;
        teleport = 2;
        level->ClearTile(teleX, teleY);
        TExplosion::Create(oldx, oldy, 0, 0);
      }
    } else if (teleport == 2) {
      // Phase 2 moves him at counts 63 down to 0, which is 64 moves; the tick after that goes
      // below zero and ends it.
      if (--teleCount < 0) {
        teleport = 1;
        teleCount = 100;
        PlayFx(Sfx::TeleportIn, 1.0f, -1, -1, 0);
      } else {
        x = int(float(64 - teleCount) * teleXdir + float(oldx));
        y = int(float(64 - teleCount) * teleYdir + float(oldy));
      }
    } else if (teleport == 1) {
      if (--teleCount == 0) {
        // Setting the exact cell position drops any fraction lost during the flight.
        x = mapX * 64;
        y = mapY * 64;
        // Must come before ProcessObject, which sets teleport to 3 again if he has landed on
        // another transporter.
        teleport = 0;
        ProcessObject();
        // The cell he stands on is his own now, also after a transport
        // onward from it: the next tick has no step to end.
        oldMapX = mapX;
        oldMapY = mapY;
      }
    }
  } else {
    // One pixel a tick: on a screen 768 high the test below first holds at 432, since 384 - 432 is
    // -48.
    ++rise;
    if (scrHeight / 2 - rise < -47) {
      if (mainMenus != 0) {
        // Behind the menus the demo starts again; the life-lost screen
        // belongs to play.
        io.InitMenuGame();
      } else if (fadeRequest == 0 && gameState != GS_PLAY_TEST) {
        fadeRequest = 1;
        gameScreen = SCR_LIFE_LOST;
      } else {
        io.QuitGame();
      }
    }
  }

  // 5. Keys.
  int keyHud = 0, keyPause = 0;
  if (dying == 0 && auto_ == 0) {
    if (gameState == GS_GAME || gameState == GS_TUTORIAL || gameState == GS_PLAY_TEST) {
      // The result is not taken: the lines below read through the reference bound at the pointer
      // read, and so rely on Get filling that same record.
      controls.Get(TickInput::kCommands);
      keyHud = in.hudToggle;
      keyPause = in.pauseMenu;
      if (in.showMap != 0 && level->gotMap != 0) {
        // Ten looks at the map use up a bonus of 5000.
        if (mapBonus > 0) mapBonus = std::max(0, mapBonus - 500);
        level->PrepareMap();
        gameScreen = SCR_MAP;
        fadeRequest = 1;
        input.Flush();
      }
      if (in.suicide != 0) Kill(0);
    }
  } else if (gameState == GS_DEMO) {
    const int spaces = controls.Get(TickInput::kSpace).spaceHits;
    keyPause = controls.Get(TickInput::kCommands).pauseMenu;
    // In a demo, fire or a single space counts as the pause key, which the last step turns into
    // QuitGame.
    if (keyPause == 0 && (controls.Get(TickInput::kFire).fire >= 0 || spaces == 1)) {
      keyPause = 1;
      input.Flush();
    }
  } else if (auto_ == 1 && gameState == GS_GAME) {
    keyPause = controls.Get(TickInput::kCommands).pauseMenu;
    if (keyPause != 0) input.Flush();
  }
  if (keyHud != 0) {
    showHUD = 1 - showHUD;
    if (showHUD == 0) {
      io.CountersHide(0);
      io.HudHide(0);
    } else {
      io.CountersShow();
      io.HudShow();
    }
  }

  // 6. Animation.
  if (--frameTime < 0) {
    // The count has to pass below zero, so a frame lasts one tick longer than its delay: a delay
    // of 3 gives 4 ticks.
    frameTime = frameDelay;
    ++frame;
    // The bounds are tested first so that the table is not read outside its rows. An entry of -1
    // goes back to the first frame; -2 steps back and so holds the last one.
    if (anim < 0 || anim >= kDobbAnims || frame >= kDobbSlots) {
      frame = 1;
    } else if (dobbAnims[anim][frame] == -1) {
      frame = 1;
    } else if (dobbAnims[anim][frame] == -2) {
      --frame;
    }
  }

  // 7. Pause.
  if (keyPause != 0 && gameScreen == SCR_NONE && mainMenus == 0) {
    if (gameState == GS_DEMO) {
      io.QuitGame();
    } else {
      io.PauseGame();
    }
  }
}

// A step is 32 ticks of 2 pixels, one cell of 64, and he decides only when stepCount has reached
// zero. The tick that ends a step also handles the arrival and takes the next decision, so walking
// on has no pause. False means the arrival killed him.
bool TPlayer::Walk(TickControls& controls) {
  InputServices& input = InputServices::Get();
  auto& cells = level->map;
  if (stepCount != 0) {
    x += 2 * xd;
    y += 2 * yd;
    --stepCount;
  }
  if (stepCount != 0) {
    TBoulder::Update();
    return true;
  }

  // The cell boundary.
  const int prevXd = xd, prevYd = yd, prevPushing = pushing;
  xd = yd = 0;
  // A difference means a step has just ended: the cell he left is handed back first, then the new
  // one is dealt with.
  if (mapX != oldMapX || mapY != oldMapY) {
    if (level->Inside(oldMapX, oldMapY)) {
      const int ox = oldMapX, oy = oldMapY;
      const int item = cells[kLayerItem][ox][oy];
      const auto& gloop = TGloop::map[ox][oy];
      // A hidden blockade closes behind him, in both layers, once he has stepped off it.
      if (item == objBlockadeHidden) {
        cells[kLayerOccupancy][ox][oy] = objBlockade;
        cells[kLayerItem][ox][oy] = objBlockade;
        PlayFx(Sfx::Blockade, 1.0f, float(ox * 64), float(x), 0);
        TMonster::Check(objBlockade, ox * 64, oy * 64);
        if (TGloop::map[ox][oy]) TGloop::Kill(ox, oy, 1);
      } else if (!gloop) {
        cells[kLayerOccupancy][ox][oy] = item;
      } else if (gloop->pDelay == 0) {
        cells[kLayerOccupancy][ox][oy] = objGloop;
      } else {
        cells[kLayerOccupancy][ox][oy] = item;
      }
    }
    ProcessObject();
    if (dying != 0) return false;
  }
  // This runs on every tick he stands on the switch, so the door countdown starts only when he
  // leaves.
  if (cells[kLayerItem][mapX][mapY] == objDoorSwitch) level->OpenDoors();
  // The boulders move before the input is read, so that his decision sees the cells as they now
  // are.
  TBoulder::Update();

  // Input.
  float dx = 0, dy = 0;
  bool record = false;
  int pushStarted = 0;
  // The arrival above may have begun a transport, and then no direction is read.
  if (teleport == 0) {
    const int item = cells[kLayerItem][mapX][mapY];
    // An arrow decides for him and the step is not recorded. Playback reads no entry on an arrow
    // either, so the two stay in step.
    if (item >= objArrowUp && item <= objArrowLeft) {
      static const int kArrowX[4] = {0, 1, 0, -1}, kArrowY[4] = {-1, 0, 1, 0};
      dx = float(kArrowX[item - objArrowUp]);
      dy = float(kArrowY[item - objArrowUp]);
    } else if (gameState == GS_GAME || gameState == GS_TUTORIAL) {
      const TickInput& in = controls.Get(TickInput::kDirections);
      dx = in.dx;
      dy = in.dy;
      if (auto_ == 0) {
        record = true;
      } else {
        // Any direction or a press of fire ends the playback, and recording goes on from this
        // decision.
        bool takeOver = dx != 0 || dy != 0, fire = false;
        if (!takeOver && controls.Get(TickInput::kFire).fire >= 0) takeOver = fire = true;
        if (takeOver) {
          auto_ = 0;
          bufferGame->SetSpeed(1);
          record = true;
          if (fire) input.Flush();
        } else {
          bufferGame->Get(dx, dy, auto_);
          const int speed = controls.Get(TickInput::kSpeed).speed;
          if (speed != 0) bufferGame->SetSpeed(speed);
        }
      }
    } else if (auto_ == 0) {
      if (gameState == GS_PLAY_TEST) {
        const TickInput& in = controls.Get(TickInput::kDirections);
        dx = in.dx;
        dy = in.dy;
      }
    } else if (bufferDemo) {
      bufferDemo->Get(dx, dy, auto_);
    }
  }
  xd = Sign(dx);
  yd = Sign(dy);

  // Axis choice.
  auto horizontal = [&]() {
    const int c = level->Read(mapX + xd, mapY);
    if (c == objBoulder || c == objEgg) {
      // Roll code 4 in the cell beyond is what lets a boulder or egg be pushed.
      if (objRollData[size_t(level->Read(mapX + 2 * xd, mapY))] == 4) {
        TBoulder::Push(mapX + xd, mapY, xd);
        if (pushing == 0) PlayFx(Sfx::Pushing, 1.0f, -1, -1, 0);
        pushStarted = 1;
        pushing = 1;
      } else {
        xd = 0;
        pushing = 0;
      }
    } else if (!FreeForHero(c)) {
      xd = 0;
      pushing = 0;
    } else {
      pushing = 0;
    }
  };
  // The stronger axis is tried first, the vertical on a tie, and the other only if that one is
  // blocked; never both, so there are no diagonal steps. With dx and dy both 1 and the cell below
  // barred, he goes right.
  if (std::fabs(dx) <= std::fabs(dy)) {
    if (yd != 0) {
      if (!FreeForHero(level->Read(mapX, mapY + yd))) {
        yd = 0;
      } else {
        xd = 0;
        pushing = 0;
      }
    }
    if (xd != 0 && yd == 0) {
      horizontal();
    } else {
      pushing = 0;
    }
  } else {
    horizontal();
    if (yd != 0 && xd == 0) {
      if (!FreeForHero(level->Read(mapX, mapY + yd))) yd = 0;
    } else {
      yd = 0;
    }
  }

  // What is recorded is the step after blocked directions are dropped, standing still included.
  if (record && bufferGame) bufferGame->Record(xd, yd);

  // The decision is carried out.
  if (xd == 0 && yd == 0) {
    // Done only on the tick he stops; repeated on each idle tick it would hold the standing
    // animation at its first frame.
    if (prevXd != 0 || prevYd != 0) {
      oldMapX = mapX;
      oldMapY = mapY;
      anim = 0;
      frame = 1;
      frameDelay = DobbDelay(0);
      pushing = 0;
    }
  } else {
    oldMapX = mapX;
    oldMapY = mapY;
    mapX += xd;
    mapY += yd;
    // The new cell is claimed at once, and the old one stays his until the step ends, so for those
    // 32 ticks he holds both.
    cells[kLayerOccupancy][mapX][mapY] = objHero;
    stepCount = 32;
    // An unchanged direction keeps the animation running across cells instead of starting it over.
    if (xd != prevXd || yd != prevYd || pushStarted != prevPushing) {
      if (xd < 0) {
        anim = pushStarted ? 3 : 1;
      } else if (xd > 0) {
        anim = pushStarted ? 4 : 2;
      } else {
        anim = yd < 0 ? 5 : 6;
      }
      frame = 1;
      frameDelay = DobbDelay(anim);
    }
  }
  return true;
}
