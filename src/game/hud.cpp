/*
 * Slides the status panels in from the screen edges and draws score, level, lives, remaining time
 * and remaining tasks on them. Init, Show and Hide choose a target position, Update moves the
 * offset one pixel towards it per call, and Draw places every panel from that offset. All of them
 * work on the single shared THUD object, which the first Init creates; until then the other
 * methods do nothing.
 */
#include "game/hud.h"

#include "cave/game_level.h"
#include "cave/player.h"
#include "core/game_state.h"
#include "core/settings.h"
#include "game/frame_painter.h"
#include "media/fonts.h"
#include "media/media_loader.h"

std::shared_ptr<THUD> THUD::hud;

namespace {

constexpr int kFirstAttemptBonus = 10000;
constexpr int kPanelStyle = 3;
constexpr float kBarHeight = 240.0f;
constexpr float kPiece = 8.0f;  // height of one bar piece
constexpr int kTicksPerSecond = 200;
constexpr int kWarningSeconds = 30;

// The time bar (and its caps) centred on x; fill colour as given.
void DrawBar(Painter& p, int x, int h2, float filled, int r, int g, int b) {
  const float top = float(h2 - 120), bottom = float(h2 + 120);
  p.SetScale(1.0f, 1.0f);
  p.SetColor(255, 255, 255);
  p.Image(imgProgressBars, float(x), bottom, 2);
  p.Image(imgProgressBars, float(x), float(h2 - 128), 0);
  const float s = filled / kPiece;
  p.SetScale(1.0f, s);
  p.SetColor(r, g, b);
  p.Image(imgProgressBars, float(x), bottom - filled, 1);
  p.SetScale(1.0f, kBarHeight / kPiece - s);
  p.SetColor(255, 255, 255);
  p.Image(imgProgressBars, float(x), top, 1);
  p.SetScale(1.0f, 1.0f);
}

}  // namespace

// Below a minute the bare number is shown; from 60 on, minutes and two-digit seconds: 59 gives
// "59", 60 gives "1:00" and 125 gives "2:05".
std::string HudTimeText(int seconds) {
  if (seconds < 60) return std::to_string(seconds);
  const int rest = seconds % 60;
  return std::to_string(seconds / 60) + ":" + (rest < 10 ? "0" : "") + std::to_string(rest);
}

float HudBarFill(float part, float whole) {
  // Avoids a division by zero for a level without tasks or time; written as a negation, it also
  // catches a NaN.
  if (!(whole > 0.0f)) return 0.0f;
  return part * (kBarHeight / whole);
}

void THUD::Init() {
  if (!hud) {
    hud = std::make_shared<THUD>();
    hud->offset = kHidden;
    hud->position = kShown;
    hud->visible = 1;
    return;
  }
  // Only a fresh start slides the panels in again: the hero is on the level the game began with
  // and still has the full life bonus. On later levels and lives the HUD is left as it was, except
  // in a play-test.
  const bool firstAttempt = player && player->currentLevel == player->startLevel &&
                            player->lifeBonus == kFirstAttemptBonus;
  if (!firstAttempt && gameState != GS_PLAY_TEST) return;
  // The demo keeps its current offset, so the panels do not jump out of view when it restarts.
  if (gameState != GS_DEMO) hud->offset = kHidden;
  hud->position = kShown;
  hud->visible = 1;
}

void THUD::Update() {
  if (!hud) return;
  if (hud->offset < hud->position) {
    ++hud->offset;
  } else if (hud->offset > hud->position) {
    --hud->offset;
  }
}

// Mode 0 lets Update slide the panels out; any other value also moves the offset, so they vanish
// at once.
void THUD::Hide(int mode) {
  if (!hud) return;
  hud->position = kHidden;
  if (mode != 0) hud->offset = kHidden;
  hud->visible = 0;
}

void THUD::Show() {
  if (!hud) return;
  hud->position = kShown;
  hud->visible = 1;
}

void THUD::Draw() {
  // kHidden is the lowest offset, with the panels fully off the screen, so there is nothing to
  // draw there.
  if (!hud || hud->offset <= kHidden || !player || !level) return;
  Painter& p = FramePainter();
  const int o = hud->offset;
  const int w = scrWidth, w2 = scrWidth / 2, h2 = scrHeight / 2;

  p.SetAlpha(HUDalpha);
  p.SetColor(128, 128, 255);
  p.Border(w2 - 128, o, 256, 64, kPanelStyle, 1);
  p.Border(w2 - 224, o, 80, 64, kPanelStyle, 1);
  p.Border(w2 + 144, o, 80, 64, kPanelStyle, 1);
  p.SetColor(64, 192, 64);
  p.Border(o, h2 - 152, 64, 304, kPanelStyle, 1);
  // The right-hand panel subtracts the offset, mirroring the left one, so both slide in from their
  // own edges.
  p.Border(w - 64 - o, h2 - 152, 64, 304, kPanelStyle, 1);

  p.SetAlpha(1.0f);
  p.SetColor(192, 255, 255);
  p.Text(kFontMain, "Score", w2, o + 6, 0, -1);
  p.Text(kFontMain, "Level", w2 - 184, o + 6, 0, -1);
  p.Text(kFontMain, "Lives", w2 + 184, o + 6, 0, -1);
  p.SetColor(255, 255, 128);
  p.Text(kFontMain, "Time", o + 32, h2 - 146, 0, -1);
  p.Text(kFontMain, "Level", w - 32 - o, h2 - 146, 0, -1);
  p.SetColor(255, 255, 255);
  p.Text(kFontRock, FormatNumber(std::to_string(player->score)), w2, o + 26, 0, -1);
  p.Text(kFontRock, std::to_string(player->currentLevel + 1), w2 - 184, o + 24, 0, -1);
  p.Text(kFontRock, std::to_string(player->lives), w2 + 184, o + 24, 0, -1);
  p.Text(kFontMain, HudTimeText(level->time), o + 32, h2 + 124, 0, -1);
  p.Text(kFontMain, std::to_string(level->numTasks), w - 32 - o, h2 + 124, 0, -1);

  // mTime counts ticks and initialTime seconds, hence the factor of 200: 6000 ticks left of 60
  // seconds is half of 12000 and fills 120 pixels.
  const float timeFill = HudBarFill(float(level->mTime), float(level->initialTime) * kTicksPerSecond);
  // In the last 30 seconds of play the red bar turns yellow for just under half of each second,
  // while mTime % 200 is 101 to 199. With any other screen up it stays red.
  const bool yellow = level->time <= kWarningSeconds && gameScreen == SCR_NONE &&
                      level->mTime % kTicksPerSecond > 100;
  DrawBar(p, o + 32, h2, timeFill, 255, yellow ? 255 : 0, 0);
  DrawBar(p, w - 32 - o, h2, HudBarFill(float(level->numTasks), float(level->initialTasks)), 0, 0,
          255);

  p.SetAlpha(1.0f);
  p.SetColor(255, 255, 255);
  p.SetScale(1.0f, 1.0f);
}
