/*
 * Draws the full-screen messages and pictures of a running game from the shared game state, mainly
 * gameState, gameScreen, tempVars and deathMessage. Everything goes through FramePainter(), whose
 * colour and scale carry over from one call to the next, so the functions set a colour before they
 * draw and most put white back at the end. Positions are worked out from the screen size at each
 * call, usually as offsets from its centre.
 */
#include "game/game_screens.h"

#include <algorithm>
#include <string>

#include "cave/game_level.h"
#include "cave/player.h"
#include "core/game_state.h"
#include "core/number_readers.h"
#include "core/settings.h"
#include "game/frame_painter.h"
#include "game/lesson_texts.h"
#include "levels/level_set.h"
#include "levels/profile.h"
#include "media/fonts.h"
#include "media/media_loader.h"

namespace {

// Text places: the alignments of the bitmap fonts.
constexpr int kCentre = 0, kTop = -1, kLeft = -1, kRight = 1;
// Width and height of one frame of imgGameBorder, and so the thickness of the screen frame.
constexpr int kBorderCell = 128;
constexpr int kMaxLessonWidth = 800;

// On for the first 1000 of every 2000 units of gameTime: 2500 leaves 500 and shows the text, 3200
// leaves 1200 and hides it.
bool BlinkOn() { return gameTime % 2000 < 1000; }

std::string Grouped(int value) { return FormatNumber(std::to_string(value)); }

void Large(const std::string& text, int x, int y, int h, int v) {
  FramePainter().Text(kFontLarge, text, x, y, h, v);
}
void Main(const std::string& text, int x, int y, int h, int v) {
  FramePainter().Text(kFontMain, text, x, y, h, v);
}

// A label at the left and its number at the right of the tally's grid.
void TallyLine(const std::string& label, int value, int top, int cx) {
  Large(label, cx - 320, top, kLeft, kTop);
  Large(Grouped(value), cx + 320, top, kRight, kTop);
}

}  // namespace

// Frames 0 to 8 are laid out as a 3 by 3 grid, row by row; the middle one, 4, is not drawn, which
// leaves the cave visible. The corners go first, at the scale in force, which must therefore be 1
// on entry.
void DrawGameBorder() {
  Painter& p = FramePainter();
  const int w = scrWidth, h = scrHeight, c = kBorderCell;
  p.Image(imgGameBorder, 0, 0, 0);
  p.Image(imgGameBorder, float(w - c), 0, 2);
  p.Image(imgGameBorder, 0, float(h - c), 6);
  p.Image(imgGameBorder, float(w - c), float(h - c), 8);
  // Stretches one cell over the gap between two corners: on a screen 1024 wide, (1024 - 256) / 128
  // gives 6. The screen must be larger than two cells each way for the factors to stay positive.
  p.SetScale(float(w - 2 * c) / float(c), 1.0f);
  p.Image(imgGameBorder, float(c), 0, 1);
  p.Image(imgGameBorder, float(c), float(h - c), 7);
  p.SetScale(1.0f, float(h - 2 * c) / float(c));
  p.Image(imgGameBorder, float(w - c), float(c), 5);
  p.Image(imgGameBorder, 0, float(c), 3);
  // The scale stays in force after a call, so without this reset whatever is drawn next would be
  // stretched as well.
  p.SetScale(1.0f, 1.0f);
}

// With present 0 the note is added to the frame being built, and the caller remains responsible
// for showing it. The text is centred in the 128 by 32 panel: 64 right of and 16 below its corner.
void DrawLoadingMessage(int present) {
  Painter& p = FramePainter();
  if (present != 0) p.Cls();
  p.SetColor(150, 100, 50);
  p.Border(scrWidth - 144, scrHeight - 48, 128, 32, 2, 0);
  p.SetColor(255, 255, 255);
  Main("Loading...", scrWidth - 80, scrHeight - 32, kCentre, kCentre);
  if (present != 0) p.Present(-1);
}

void DrawIntroScreen() {
  Painter& p = FramePainter();
  const int cx = scrWidth / 2, cy = scrHeight / 2;
  if (gameState == GS_GAME) {
    // Moves the two heading lines up by 80 to balance the extra-time line below: they then stand
    // at cy - 120 and cy - 40 instead of cy - 40 and cy + 40.
    const int up = tempVars[kExtraTime] > 0 ? 80 : 0;
    p.SetColor(255, 255, 0);
    Large("GET READY FOR", cx, cy - 40 - up, kCentre, kCentre);
    p.SetColor(255, 255, 255);
    Large("LEVEL " + std::to_string(player->currentLevel + 1), cx, cy + 40 - up, kCentre, kCentre);
    if (tempVars[kExtraTime] != 0) {
      p.SetColor(255, 180, 0);
      std::string extra = "+";  // built in steps: g++ 12 warns falsely on "+" + ...
      extra += std::to_string(tempVars[kExtraTime]);
      extra += " SECS EXTRA TIME";
      Large(extra, cx, cy + 120, kCentre, kCentre);
    }
  } else {
    // Without a tutorial set the heading still appears, with 0 as the number of lessons.
    const int lessons = tutLevels ? tutLevels->numLevels : 0;
    p.SetColor(255, 255, 0);
    Large("LESSON " + std::to_string(player->currentLevel + 1) + " OF " + std::to_string(lessons),
          cx, cy - 128, kCentre, kCentre);
    p.SetColor(255, 255, 255);
    // A lesson beyond the table of texts shows its title alone.
    const std::string& text = LessonText(player->currentLevel);
    if (!text.empty()) {
      // Three quarters of the screen width, but at most 800: a width of 1024 gives 768, while 1280
      // would give 960 and is cut to 800.
      const int width = std::min(int(float(scrWidth) * 0.75f), kMaxLessonWidth);
      p.WrappedText(text, cx, cy - 64, width, 1);
    }
  }
  p.SetColor(255, 255, 255);
  // The prompt is tied to SCR_GET_READY, so the same picture can be drawn in another screen state
  // without asking for a key.
  if (gameScreen == SCR_GET_READY && BlinkOn())
    Main("Press Space/Enter or button to start", cx, scrHeight - 104, kCentre, kCentre);
}

void DrawBonusScreen() {
  Painter& p = FramePainter();
  const int cx = scrWidth / 2, cy = scrHeight / 2;
  // Lessons have no tally, so this branch leaves before any of the tempVars slots is read.
  if (gameState != GS_GAME) {
    p.SetColor(255, 255, 0);
    Large("LESSON COMPLETE", cx, cy, kCentre, kCentre);
    p.SetColor(255, 255, 255);
    return;
  }
  p.SetColor(255, 255, 255);
  Large("LEVEL " + std::to_string(tempVars[kTallyLevel]) + " COMPLETE", cx, cy - 272, kCentre, kTop);
  p.SetColor(160, 160, 160);
  // Only exactly 1 takes the singular; 0 reads "0 LEVELS TO GO".
  Large(std::to_string(tempVars[kTallyLevelsToGo]) + " LEVEL" +
            (tempVars[kTallyLevelsToGo] == 1 ? "" : "S") + " TO GO", cx,
        cy - 208, kCentre, kTop);
  p.SetColor(255, 180, 0);
  Large("REWARD TIME:", cx, cy - 112, kCentre, kTop);
  p.SetColor(224, 224, 0);
  TallyLine("TIME:", tempVars[kTallyTime], cy - 16, cx);
  TallyLine("MAP:", tempVars[kTallyMap], cy + 48, cx);
  TallyLine("LIFE:", tempVars[kTallyLife], cy + 112, cx);
  p.SetColor(255, 255, 0);
  TallyLine("TOTAL: ", tempVars[kTallyTotal], cy + 208, cx);
  p.SetColor(255, 255, 255);
  // The prompt appears only while the total stands at zero, so it stays away as long as there are
  // points left in the tally.
  if (tempVars[kTallyTotal] == 0 && gameScreen == SCR_LEVEL_BONUS && BlinkOn())
    Main("Press Space/Enter or button to continue", cx, scrHeight - 40, kCentre, kTop);
}

void DrawMap() {
  FramePainter().SetColor(255, 255, 255);
  if (level) level->DrawMap();
}

void DrawDeathScreen() {
  if (deathMessage == 0) return;
  Painter& p = FramePainter();
  const float cx = float(scrWidth / 2), cy = float(scrHeight / 2);
  // This test comes first so that losing the last life shows game over whatever the cause: with no
  // lives left, deathMessage 2 gives this picture and not the time-out one. The hero must exist
  // whenever deathMessage is nonzero.
  if (player->lives == 0 || deathMessage == 3) {
    p.SetColor(250, 200, 150);
    p.Image(imgGameOver, cx, cy, 0);
    p.SetColor(255, 255, 255);
    ShowPosition();
  } else if (deathMessage == 2) {
    p.SetColor(200, 250, 150);
    p.Image(imgTimeOut, cx, cy, 0);
  } else {
    p.SetColor(255, 255, 50);
    p.Image(imgOuch, cx, cy, 0);
  }
  p.SetColor(255, 255, 255);
}

// Draws nothing for position 0, which means the score did not enter the table. First place has its
// own sentence; the others get a number with its ending, as in 2nd, 3rd or 4th.
void ShowPosition() {
  if (scorePosition == 0) return;
  const std::string name = profile ? profile->name : std::string();
  std::string text;
  if (scorePosition == 1) {
    text = "Well done " + name + ", you have the HIGHEST SCORE!";
  } else {
    const char* suffix = scorePosition == 2 ? "nd" : scorePosition == 3 ? "rd" : "th";
    text = "Well done " + name + ", your score is in " + std::to_string(scorePosition) + suffix +
           " position!";
  }
  Painter& p = FramePainter();
  p.SetColor(255, 255, 0);
  Main(text, scrWidth / 2, scrHeight / 2 + 96, kCentre, kCentre);
  p.SetColor(255, 255, 255);
}
