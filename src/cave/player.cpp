#include "cave/player.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "cave/earth.h"
#include "cave/game_level.h"
#include "cave/game_recorder.h"
#include "cave/object_tables.h"
#include "core/character_tables.h"
#include "core/game_services.h"
#include "core/game_state.h"
#include "core/number_readers.h"
#include "core/settings.h"
#include "core/sound_events.h"
#include "core/tick_input.h"
#include "creatures/boulder.h"
#include "creatures/effects.h"
#include "creatures/gloop.h"
#include "creatures/monster.h"
#include "levels/level_set.h"

std::shared_ptr<TPlayer> player;
int teleport = 0;
int teleCount = 0;
float teleXdir = 0, teleYdir = 0;
int mDir = 0;
int showHUD = 1;

namespace {

int Sign(float v) { return v < 0 ? -1 : v > 0 ? 1 : 0; }

bool FreeForHero(int code) { return objMovementData[kMoverHero][size_t(code)] == 1; }

int DobbDelay(int anim) { return dobbAnims[anim][0]; }

}  // namespace

void TPlayer::Init(int levelIndex, int mode) {
  score = 0;
  if (mode == GS_DEMO) {
    lives = 1;
    auto_ = 1;
    if (bufferDemo) bufferDemo->Cue();
  } else if (mode == GS_TUTORIAL || mode == GS_PLAY_TEST) {
    lives = 1;
    auto_ = 0;
  } else {
    lives = 3;
    auto_ = 0;
  }
  currentLevel = startLevel = levelIndex;
}

void TPlayer::Reset(int newLevel) {
  anim = 0;
  frame = 1;
  frameDelay = DobbDelay(0);
  frameTime = frameDelay;
  stepCount = 0;
  dying = 0;
  rise = 0;
  autoSpeed = 1;
  if (gameState == GS_GAME) {
    if (newLevel != 0) {
      lifeBonus = 10000;
      mapBonus = 5000;
      if (bufferGame) bufferGame->Reset();
    } else {
      if (lifeBonus != 0) lifeBonus = std::max(0, lifeBonus - 1000);
      if (GameServices::Get().AutoPlay() == 0) {
        if (bufferGame) bufferGame->Reset();
      } else {
        autoSpeed = 1;
        if (bufferGame) bufferGame->Cue();
      }
    }
  } else if (gameState == GS_TUTORIAL) {
    if (newLevel != 0) {
      lifeBonus = 10000;
    } else if (lifeBonus != 0) {
      lifeBonus = std::max(0, lifeBonus - 1000);
    }
    if (tutLevels && currentLevel == tutLevels->numLevels - 1 && bufferGame) {
      if (newLevel != 0) {
        bufferGame->Reset();
      } else {
        autoSpeed = 1;
        bufferGame->Cue();
        auto_ = 1;
      }
    }
  }
}

void TPlayer::Kill(int cause) {
  dying = cause == 0 ? 1 : 2;
  anim = 7;
  frame = 1;
  frameDelay = DobbDelay(7);
  if (lives != 0) {
    --lives;
    if (gameState == GS_TUTORIAL && lives == 0) lives = 1;
  }
  tempVars[kExtraTime] = 0;
  PlayFx(Sfx::Death, 1.0f, -1, -1, 0);
  deathMessage = dying;
  if (gameState != GS_DEMO && mainMenus == 0 && auto_ == 0 && bufferGame) bufferGame->MarkEnd();
  auto_ = 0;
  autoSpeed = 1;
}

void TPlayer::Update() {
  GameServices& io = GameServices::Get();
  InputServices& input = InputServices::Get();
  TickControls controls;
  // 1. The mouse direction.
  const TickInput& in = controls.Get(TickInput::kPointer);
  if (in.mouseSteers) {
    const int ox = in.pointerX - scrWidth / 2, oy = in.pointerY - scrHeight / 2;
    if (std::abs(oy) >= std::abs(ox)) {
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
        x = mapX * 64;
        y = mapY * 64;
        teleport = 0;
        ProcessObject();
        // The cell he stands on is his own now, also after a transport
        // onward from it: the next tick has no step to end.
        oldMapX = mapX;
        oldMapY = mapY;
      }
    }
  } else {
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
      controls.Get(TickInput::kCommands);
      keyHud = in.hudToggle;
      keyPause = in.pauseMenu;
      if (in.showMap != 0 && level->gotMap != 0) {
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
    frameTime = frameDelay;
    ++frame;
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
  if (mapX != oldMapX || mapY != oldMapY) {
    if (level->Inside(oldMapX, oldMapY)) {
      const int ox = oldMapX, oy = oldMapY;
      const int item = cells[kLayerItem][ox][oy];
      const auto& gloop = TGloop::map[ox][oy];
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
  if (cells[kLayerItem][mapX][mapY] == objDoorSwitch) level->OpenDoors();
  TBoulder::Update();

  // Input.
  float dx = 0, dy = 0;
  bool record = false;
  int pushStarted = 0;
  if (teleport == 0) {
    const int item = cells[kLayerItem][mapX][mapY];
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

  if (record && bufferGame) bufferGame->Record(xd, yd);

  // The decision is carried out.
  if (xd == 0 && yd == 0) {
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
    cells[kLayerOccupancy][mapX][mapY] = objHero;
    stepCount = 32;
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

void TPlayer::ProcessObject() {
  GameServices& io = GameServices::Get();
  auto& cells = level->map;
  if (!level->Inside(mapX, mapY)) {
    Kill(0);
    return;
  }
  const int item = cells[kLayerItem][mapX][mapY];
  const auto& gloop = TGloop::map[mapX][mapY];
  if (objMovementData[kMoverHero][size_t(item)] == 0 || TBoulder::map[mapX][mapY] ||
      (gloop && gloop->deadly != 0)) {
    Kill(0);
    return;
  }

  switch (item) {
    case objGem:
      score += 100;
      --level->numGems;
      --level->numTasks;
      io.CountersUpdateValue(0, level->numGems);
      level->ClearTile(mapX, mapY);
      PlayFx(Sfx::Gem, 1.0f, float(x), float(x), 0);
      TStarBurst::Create(x, y, 0, 8, 64.0f, 100);
      TScoreMessage::Create(x, y, 1);
      if (level->numGems == 0) level->ReplaceTiles(objGateGems, objEmpty, 0);
      break;
    case objEarth:
      score += 1;
      if (--level->numEarth == 0) {
        score += level->earthBonus;
        TScoreMessage::Create(x, y, 4);
      }
      level->ClearTile(mapX, mapY);
      break;
    case objKey:
    case objKey + 1:
    case objKey + 2:
    case objKey + 3: {
      const int colour = item - objKey;
      score += 300;
      level->ClearTile(mapX, mapY);
      PlayFx(Sfx::Key, 1.0f, float(x), float(x), 0);
      TScoreMessage::Create(x, y, 2);
      if (level->safes[colour] != 0) {
        level->safes[colour] = 0;
        --level->numSafes;
        --level->numTasks;
        io.CountersUpdateValue(1, level->numSafes);
        level->ReplaceTiles(objSafe + colour, objGem, 0);
        if (level->numSafes == 0) level->ReplaceTiles(objGateSafes, objEmpty, 0);
      }
      break;
    }
    case objTransporter:
      if (!StartTransport()) return;
      break;
    case objPad:
      level->BlowPad(mapX, mapY);
      break;
    case objExitSwitchArmed:
      if (level->exitOpen == 0) {
        level->OpenExit();
        level->ReplaceTiles(objExitSwitchArmed, objExitSwitch, 0);
        --level->numTasks;
        level->exitKey = 0;
        io.CountersUpdateValue(5, 0);
      }
      break;
    case objExitOpen:
      CompleteLevel();
      break;
    case objDoorSwitch:
      level->OpenDoors();
      break;
    case objClock:
      level->time = level->initialTime;
      level->mTime = level->time * 200;
      level->ClearTile(mapX, mapY);
      PlayFx(Sfx::Clock, 1.0f, float(x), float(x), 0);
      break;
    case objMap:
      level->ClearTile(mapX, mapY);
      level->gotMap = 1;
      score += 50;
      PlayFx(Sfx::Map, 1.0f, float(x), float(x), 0);
      TScoreMessage::Create(x, y, 0);
      break;
    case objLetterB:
    case objLetterO:
    case objLetterN:
    case objLetterU:
    case objLetterS:
      --level->numBonus;
      score += 500;
      level->ClearTile(mapX, mapY);
      PlayFx(Sfx::Bonus, 1.0f, float(x), float(x), 0);
      TStarBurst::Create(x, y, 3, 12, 96.0f, 100);
      if (level->numBonus == 0) {
        score += 5000;
        TScoreMessage::Create(x, y - 16, 5);
        TScoreMessage::Create(x, y + 16, 3);
      } else {
        TScoreMessage::Create(x, y, 3);
      }
      break;
    case objHeart:
      if (lives < 99) {
        ++lives;
      } else {
        score += 10000;
        TScoreMessage::Create(x, y, 5);
      }
      level->ClearTile(mapX, mapY);
      PlayFx(Sfx::Life, 1.0f, float(x), float(x), 0);
      TStarBurst::Create(x, y, 4, 12, 96.0f, 100);
      break;
    case objSkull:
      Kill(0);
      break;
    default:
      TEarth::Clear(mapX, mapY);
      break;
  }
  cells[kLayerOccupancy][mapX][mapY] = objHero;
}

bool TPlayer::StartTransport() {
  GameServices& io = GameServices::Get();
  int r = -1;
  for (int i = 0; i < level->transRows; ++i) {
    if (level->trans[i][0] == mapX && level->trans[i][1] == mapY) {
      r = i;
      break;
    }
  }
  if (r < 0) return true;
  const int destX = level->trans[r][2], destY = level->trans[r][3];
  if (!level->Inside(destX, destY)) {
    // Nowhere to go inside the cave: the transporter kills.
    Kill(0);
    return false;
  }
  teleX = mapX;
  teleY = mapY;
  mapX = destX;
  mapY = destY;
  oldx = x;
  oldy = y;
  teleport = 3;
  teleXdir = float(mapX * 64 - oldx) / 64.0f;
  teleYdir = float(mapY * 64 - oldy) / 64.0f;
  teleCount = 100;
  level->trans[r][0] = -1;
  --level->numTrans;
  --level->numTasks;
  io.CountersUpdateValue(2, level->numTrans);
  PlayFx(Sfx::TeleportOut, 1.0f, -1, -1, 0);
  TScoreMessage::Create(oldx, oldy, 2);
  score += 300;
  if (level->numTrans == 0) level->ReplaceTiles(objGateTransporters, objEmpty, 0);
  return true;
}

void TPlayer::CompleteLevel() {
  GameServices& io = GameServices::Get();
  if (mainMenus != 0 || gameState == GS_DEMO) {
    io.InitMenuGame();
    return;
  }
  if (gameState == GS_GAME) {
    const int t = level->time;
    tempVars[kTallyTime] = t * 100;
    tempVars[kTallyMap] = level->gotMap != 0 ? mapBonus : 0;
    tempVars[kTallyLife] = lifeBonus;
    tempVars[kTallyTotal] = tempVars[kTallyTime] + tempVars[kTallyMap] + tempVars[kTallyLife];
    tempVars[kTallyLevel] = currentLevel + 1;
    tempVars[kTallyLevelsToGo] = (levelSet ? levelSet->numLevels : 0) - currentLevel - 1;
    // A level without a clock leaves no share of time to carry over.
    tempVars[kExtraTime] = level->initialTime > 0
                      ? std::clamp(int(double(t) / double(level->initialTime) * 100.0), 0, 100)
                      : 0;
    io.ProfileAddLevel(currentLevel);
    screenDelay = 800;
  } else if (gameState == GS_TUTORIAL) {
    const bool last = tutLevels && currentLevel + 1 == tutLevels->numLevels;
    if (!io.MusicInSequence() || last) io.MusicKill(2);
    screenDelay = last ? 800 : 400;
  } else {
    io.QuitGame();
    return;
  }
  gameScreen = SCR_LEVEL_BONUS;
  level->levelComplete = 1;
  fadeRequest = 1;
  textFade = 0;
  textFadeRequest = 1;
  io.HudShow();
  io.CountersShow();
  InputServices::Get().Flush();
}
