/*
 * Paints one complete frame, back to front, and presents it. Render lays down the cave, the fading
 * backdrop and the border, then hands over to GameLayers during play or FrontEndLayers when a menu
 * is up, and puts the debug overlay on top. Drawing that belongs to other modules goes through the
 * painter's Layer call with DrawLayer as the callback. Alpha and colour are painter state that
 * carries over from one step to the next, so steps that change them set them back for whatever
 * follows.
 */
#include "game/render.h"

#include <cstdint>
#include <string>

#include "cave/game_level.h"
#include "cave/game_recorder.h"
#include "cave/player.h"
#include "core/game_state.h"
#include "core/settings.h"
#include "game/counters.h"
#include "game/decorations.h"
#include "game/editor_services.h"
#include "game/end_sequence.h"
#include "game/game_screens.h"
#include "game/hud.h"
#include "media/controls.h"
#include "media/fonts.h"
#include "media/input_reading.h"
#include "media/media_loader.h"
#include "media/panels.h"
#include "platform/app.h"
#include "platform/audio.h"
#include "platform/clock.h"
#include "platform/display.h"
#include "platform/draw.h"
#include "platform/input.h"
#include "ui/dialogue.h"
#include "ui/dialogue_box.h"
#include "ui/input_box.h"
#include "ui/menu.h"

// Top left corner of the debug overlay's text, in pixels; the shadow pass adds one to both.
int infoX = 0, infoY = 0;

namespace {

// The drawing of another module, as the screen painter does it for a layer.
void DrawLayer(int layer) {
  // The objects reached through pointers may be absent, and their layer then draws nothing. The
  // cave needs both level and player, because the view is placed by the player's position.
  switch (layer) {
    case kLayerCave:
      if (level && player) level->Draw(player->x, player->y, 1);
      break;
    case kLayerGameBorder: DrawGameBorder(); break;
    case kLayerDeathScreen: DrawDeathScreen(); break;
    case kLayerShowPosition: ShowPosition(); break;
    case kLayerIntroScreen: DrawIntroScreen(); break;
    case kLayerBonusScreen: DrawBonusScreen(); break;
    case kLayerMap: DrawMap(); break;
    case kLayerEndSequence: DrawEndSequenceBackground(); break;
    case kLayerLoadingMessage: DrawLoadingMessage(0); break;
    case kLayerMenu:
      if (menu) menu->Draw(1);
      break;
    case kLayerDialogue:
      if (dialogue) dialogue->Draw();
      break;
    case kLayerEditor:
      EditorServices::Get().Render();
      break;
    case kLayerDialogueBox:
      if (dialogueBox) dialogueBox->Draw();
      break;
    case kLayerInputBox:
      if (inputBox) inputBox->Draw();
      break;
    case kLayerMouse:
      DrawMouse();
      break;
    default:
      break;
  }
}

}  // namespace

namespace {

constexpr int kMoveStop = 4;           // the "Move / Stop" control
constexpr int kPointerFrame = 166;     // the plain pointer; + mDir the steering arrows
constexpr int kNoDirection = 5;
constexpr int kBlinkPeriod = 2000;     // ms of logic time: on for the first half
constexpr int kRiseTicks = 200;        // the death picture fades in over these

// At gameTime 4300 the remainder is 300, so the text shows; at 5200 it is 1200, so it does not.
// The main loop advances gameTime during a pause too, so blinking goes on.
bool BlinkOn() { return gameTime % kBlinkPeriod < kBlinkPeriod / 2; }

// Draws the panels first, then the notices, the death picture and the current screen, so later
// ones lie over earlier ones.
void GameLayers(Painter& p, int loading) {
  const int w = scrWidth, h = scrHeight;
  TCounters::Draw();
  THUD::Draw();

  if (player && player->auto_ != 0 && fadeLevel == 0.0f && BlinkOn()) {
    if (gameState == GS_DEMO) {
      // The notice sits 24 pixels above this counter, or above the bottom edge while the counter
      // does not exist.
      const int top = TCounters::counters[5] ? TCounters::counters[5]->y : h;
      p.Text(kFontMain, "Demo mode - Click mouse for menu", w / 2, top - 24, 0, 0);
    } else {
      p.Text(kFontMain, "Auto-play active", w / 2, h - 128, 0, 0);
      if (gamePaused == 0) {
        std::string speed = "x";
        speed += std::to_string(autoSpeed);
        p.Text(kFontMain, speed, w / 2, h - 104, 0, 0);
      }
    }
  }

  if (player && player->dying != 0) {
    // A rise of 50 gives alpha 0.25; from 200 on it stays at 1.
    p.SetAlpha(player->rise <= kRiseTicks ? float(player->rise) / kRiseTicks : 1.0f);
    p.Layer(kLayerDeathScreen, DrawLayer);
    p.SetAlpha(1.0f);
  }

  if (gameScreen == SCR_NONE) {
    if (currentController == kMouse && fullscreen == 1 && customCursors == 1) {
      // Red for values from 5 up; below that, green while the stop button is held and amber
      // otherwise.
      if (mDir >= kNoDirection) {
        p.SetColor(255, 0, 0);
      } else {
        const int button = currentCtrlConfig[kMouse][kMoveStop];
        // The range test comes first, so a binding outside 1 to 3 is never passed to MouseDown and
        // counts as not held.
        const bool held = button >= 1 && button <= 3 && platform::MouseDown(button);
        if (held) {
          p.SetColor(0, 255, 0);
        } else {
          p.SetColor(255, 200, 0);
        }
      }
      p.SetAlpha(0.7f);
      p.Image(imgTiles, float(mx), float(my), kPointerFrame + mDir);
      p.SetAlpha(1.0f);
      p.SetColor(255, 255, 255);
    }
    // A pause caused by lost focus shows no prompt: UpdatePause ignores the keys then and resumes
    // once the focus is back.
    if (gamePaused == 1 && lostFocus == 0) {
      p.SetColor(255, 255, 0);
      p.Text(kFontLarge, "PAUSED", w / 2, h / 2, 0, 0);
      p.SetColor(255, 255, 255);
      p.Text(kFontMain, "Press Q to quit, or Space/mouse button to resume", w / 2, h - 104, 0, 0);
    }
  } else {
    switch (gameScreen) {
      case SCR_GET_READY:
        // Cross-fade: at textFade 0.25 the intro screen is drawn at 0.25 and the screen it
        // replaces at 0.75.
        p.SetAlpha(textFade);
        p.Layer(kLayerIntroScreen, DrawLayer);
        if (fromPreviousScr == SCR_LEVEL_BONUS) {
          p.SetAlpha(1.0f - textFade);
          p.Layer(kLayerBonusScreen, DrawLayer);
        } else if (fromPreviousScr == SCR_LIFE_LOST) {
          p.SetAlpha(1.0f - textFade);
          p.Layer(kLayerDeathScreen, DrawLayer);
        }
        break;
      case SCR_LEVEL_BONUS:
        p.SetAlpha(textFade);
        p.Layer(kLayerBonusScreen, DrawLayer);
        break;
      case SCR_MAP:
        p.SetAlpha(fadeLevel);
        p.Layer(kLayerMap, DrawLayer);
        // The map fades with fadeLevel, but the pointer over it is drawn at full strength.
        p.SetAlpha(1.0f);
        p.Layer(kLayerMouse, DrawLayer);
        break;
      case SCR_GAME_OVER:
        p.SetAlpha(1.0f);
        p.Layer(kLayerDeathScreen, DrawLayer);
        break;
      case SCR_END_SEQUENCE:
        if (fromPreviousScr == SCR_LEVEL_BONUS) {
          p.SetAlpha(1.0f - textFade);
          p.Layer(kLayerBonusScreen, DrawLayer);
          p.SetColor(255, 255, 255);
        }
        p.Layer(kLayerEndSequence, DrawLayer);
        break;
      case SCR_COMPLETION_BONUS:
      case SCR_FINAL:
        p.Layer(kLayerEndSequence, DrawLayer);
        break;
      default:
        break;
    }
    // Several cases leave a partial alpha behind; without this the loading message would inherit
    // it.
    p.SetAlpha(1.0f);
  }

  if (loading == 1) p.Layer(kLayerLoadingMessage, DrawLayer);
}

void FrontEndLayers(Painter& p) {
  DrawFrontEndBackdrop();
  DrawFrontEndDecoration();
  if (menu) {
    p.Layer(kLayerMenu, DrawLayer);
    p.SetColor(255, 255, 255);
  }
  if (dialogue) {
    p.Layer(kLayerDialogue, DrawLayer);
    if (gameState == GS_EDITOR) {
      p.Layer(kLayerEditor, DrawLayer);
    } else {
      DrawOverDialogue();
    }
  }
  // A dialogue box takes precedence: while one exists, the input box is not drawn. In the editor,
  // the editor's layer goes down first so that the box lies over it.
  if (dialogueBox) {
    if (gameState == GS_EDITOR) p.Layer(kLayerEditor, DrawLayer);
    p.Layer(kLayerDialogueBox, DrawLayer);
  } else if (inputBox) {
    if (gameState == GS_EDITOR) p.Layer(kLayerEditor, DrawLayer);
    p.Layer(kLayerInputBox, DrawLayer);
  }
  // Last, so that the pointer stays above menus and boxes.
  p.Layer(kLayerMouse, DrawLayer);
}

void DebugOverlay(Painter& p, int32_t frameStart) {
  const int64_t mem = platform::MemoryInUse();
  const std::string audio = platform::AudioAvailable() ? "SDL audio" : "none";
  // Black pass first, white pass second, so the text covers its own shadow.
  for (int pass = 0; pass < 2; ++pass) {
    const int d = pass == 0 ? 1 : 0;  // the shadow lies one pixel right and down
    if (pass == 0) {
      p.SetColor(0, 0, 0);
    } else {
      p.SetColor(255, 255, 255);
    }
    const float x = float(infoX + d);
    auto line = [&](int offset, const std::string& text) {
      p.DebugText(text, x, float(infoY + offset + d));
    };
    const int32_t now = ClockMillisecs();
    line(0, "v1.00 (Build 2012.2.25)");
    line(20, "FPS: " + std::to_string(FPS));
    // In whole kilobytes, rounded down: 2047 bytes show as 1K. The peak in brackets is updated
    // after drawing, so it covers earlier frames only.
    line(35, "Mem: " + std::to_string(mem / 1024) + "K (" + std::to_string(maxMem / 1024) + "K)");
    line(50, "Cyc: " + std::to_string(logicCycles));
    // LogicTick restarts logicStartTime on every tick, so this and the total below count from the
    // start of the latest tick.
    line(65, "Log: " + std::to_string(logicTime) + "ms");
    line(80, "Ren: " + std::to_string(platform::MillisecsBetween(frameStart, now)) + "ms");
    line(95, "Tot: " + std::to_string(platform::MillisecsBetween(logicStartTime, ClockMillisecs())) + "ms");
    line(110, "Aud: " + audio);
    line(155, "Idx: " + std::to_string(bufferGame ? bufferGame->index : 0));
    line(170, "Cnt: " + std::to_string(bufferGame ? bufferGame->count : 0));
    line(185, "LIx: " + std::to_string(bufferGame ? bufferGame->lastIndex : 0));
  }
}

}  // namespace

void Render(int loading) {
  Painter& p = FramePainter();
  const int32_t frameStart = ClockMillisecs();
  const int w = scrWidth, h = scrHeight;
  p.Cls();

  // Halves the cave's brightness behind menus, except on the title, and on the demo's start
  // screen.
  const bool dim = (mainMenus == 1 && gameState != GS_TITLE) || gameScreen == SCR_DEMO_START;
  if (dim) p.SetColor(128, 128, 128);
  // A paused cave is not active, so the pause flag is tested as well to keep it in view.
  if ((level && level->active != 0) || gamePaused != 0) p.Layer(kLayerCave, DrawLayer);
  if (dim) p.SetColor(255, 255, 255);

  if (fadeLevel > 0.0f) {
    p.SetAlpha(fadeLevel);
    p.SetColor(160, 160, 160);
    p.Tile(imgBacks, float(w / 2), float(h / 2), 2);
    p.SetColor(255, 255, 255);
    if (fromPreviousScr == SCR_GAME_OVER) {
      p.Layer(kLayerDeathScreen, DrawLayer);
    } else if (fromPreviousScr == SCR_FINAL) {
      p.Image(imgTheEnd, float(w / 2), float(h / 2), 0);
      p.Layer(kLayerShowPosition, DrawLayer);
    }
    p.SetAlpha(1.0f);
  }

  // Drawn after the backdrop, so the fade does not cover the border.
  if (gameState != GS_EDITOR) p.Layer(kLayerGameBorder, DrawLayer);

  if (mainMenus == 0) {
    GameLayers(p, loading);
  } else {
    FrontEndLayers(p);
  }

  // The layers may leave another colour set.
  p.SetColor(255, 255, 255);
  if (showinfo == 1) DebugOverlay(p, frameStart);
  p.Present(vSync);
}
