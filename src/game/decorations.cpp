/*
 * Draws the front end's scenery and texts around its dialogues, picking them by gameState and, in
 * the preferences, by menuActive. Everything goes through the shared FramePainter, whose colour,
 * alpha and viewport carry over from one call to the next. The helpers that change them therefore
 * end on white, full alpha and the full screen, and a new helper must do the same. The three
 * public functions only draw: they read the greeting, page and score globals and leave them
 * unchanged.
 */
#include "game/decorations.h"

#include <algorithm>
#include <string>

#include "core/game_state.h"
#include "core/settings.h"
#include "game/frame_painter.h"
#include "levels/level_set.h"
#include "levels/profile.h"
#include "media/fonts.h"
#include "media/media_loader.h"
#include "ui/controls_dialogue.h"
#include "ui/dialogue.h"
#include "ui/menu.h"

std::string welcomeText = "WELCOME";
int welcomeTime = 0;
int scoresPages = 0;
int scoresPage = 0;
int scoresWidth = 0;

namespace {

constexpr int kPanelStyle = 1;
constexpr int kEditorBackFrame = 3;
constexpr int kPlateFrame = 6;
constexpr int kBlinkPeriod = 2000;
constexpr int kGreetingFade = 200;  // the greeting fades out over its last ticks
constexpr int kTableRowHeight = 24;

// The credits: who made this game.
struct Credit {
  const char* label;
  const char* name;
};
constexpr Credit kCredits[] = {
    {"Coding:", "Brimvale team"},
    {"Graphics:", "In-house"},
    {"Music:", "In-house"},
    {"Testing:", "Brimvale team"},
    {nullptr, "In-house"},
};
constexpr int kCreditTops[] = {16, 56, 96, 136, 160};
const char* const kCreditsFooter = "Thanks for playing Brimvale XL!";

int W() { return scrWidth; }
int H() { return scrHeight; }

// The bottom-left line, and the one above it.
void BottomLine(const std::string& text) {
  FramePainter().Text(kFontMain, text, 16, H() - 40, -1, -1);
}

std::string ProfileName(const char* label) {
  // Without a profile the label is dropped too, so the notice stands alone.
  return profile ? label + profile->name : "No profile loaded";
}

void Logos() {
  Painter& p = FramePainter();
  // Each logo is tested separately because its own size is needed to place it.
  if (imgGameLogo) p.Image(imgGameLogo, float((W() - imgGameLogo->Width()) / 2), 16.0f, 0);
  if (imgLogoSmall) {
    p.Image(imgLogoSmall, float(W() - 16 - imgLogoSmall->Width()),
            float(H() - 16 - imgLogoSmall->Height()), 0);
  }
}

void LevelSelectStatus() {
  Painter& p = FramePainter();
  BottomLine(ProfileName("Profile: "));
  if (levelSet) {
    p.Text(kFontMain, "Level set: " + levelSet->title, W() - 16, H() - 64, 1, -1);
    p.Text(kFontMain, "By: " + levelSet->creator, W() - 16, H() - 40, 1, -1);
  } else {
    p.Text(kFontMain, "No levels loaded", W() - 16, H() - 40, 1, -1);
  }
}

// Repeats the tint, plate frame and HUDalpha of TCounters::Draw, so a change of the setting shows
// here as it will in play. The text at H - 44 is 36 below the icon's top, matching the counters'
// number.
void TransparencyPreview() {
  Painter& p = FramePainter();
  p.SetAlpha(HUDalpha);
  p.SetColor(255, 64, 64);
  p.Image(imgGameIcons, float(W() / 2), float(H() - 80), kPlateFrame);
  p.SetAlpha(1.0f);
  p.SetColor(255, 255, 255);
  p.Image(imgGameIcons, float(W() / 2), float(H() - 80), 0);
  p.Text(kFontMain, "HUD", W() / 2, H() - 44, 0, -1);
}

void TitleScreen() {
  Painter& p = FramePainter();
  // The prompt shows in the first half of each period: a gameTime of 2500 leaves 500 and shows it,
  // 3200 leaves 1200 and hides it. During a screen fade it stays off.
  if (gameTime % kBlinkPeriod < kBlinkPeriod / 2 && fadeLevel == 0.0f) {
    BottomLine("Click mouse for menu");
  }
  if (welcomeTime == 0) return;
  const bool fading = welcomeTime < kGreetingFade;
  // The factor is 1 / kGreetingFade, so the fade starts from full alpha without a jump; 100 ticks
  // left give 0.5.
  if (fading) p.SetAlpha(float(welcomeTime) * 0.005f);
  p.Text(kFontLarge, welcomeText, W() / 2, H() / 2 - 64, 0, 0);
  p.SetColor(255, 255, 0);
  const std::string name = profile ? profile->name : std::string();
  p.Text(kFontMain, "If you are not " + name + ", then please remember to", W() / 2, H() / 2 + 48,
         0, 0);
  p.Text(kFontMain, "use the Profile Manager before starting a game", W() / 2, H() / 2 + 74, 0, 0);
  if (fading) p.SetAlpha(1.0f);
  p.SetColor(255, 255, 255);
}

void HallOfFame() {
  Painter& p = FramePainter();
  // The 306 covers the fixed columns: 186 left of the names and 120 right of them. The cap keeps
  // at least 24 pixels free on each side of the screen.
  const int w = std::min(scoresWidth + 306, W() - 48);
  // One page gives 80 + 480 = 560 for 20 rows of 24 pixels; two pages give 80 + 240 = 320 for 10
  // rows.
  const int h = 80 + 240 * (3 - scoresPages);
  const int px = (W() - w) / 2, py = (H() - h) / 2;
  p.SetColor(255, 128, 128);
  p.SetAlpha(0.8f);
  p.Border(px, py, w, h, kPanelStyle, 1);
  p.SetAlpha(1.0f);
  p.SetColor(255, 255, 255);
  if (!levelSet) {
    // Fire leaves this notice at once (the front end knows there is no set).
    p.Text(kFontMain, "No level set loaded at present", W() / 2, H() / 2, 0, 0);
    BottomLine("Hall of Fame (click to continue)");
    return;
  }
  p.Text(kFontMain, levelSet->title, px + w / 2, py + 24, 0, -1);
  if (scoresPages == 2) {
    BottomLine("Hall of Fame (page " + std::to_string(scoresPage + 1) + " of 2, click to continue)");
  } else {
    BottomLine("Hall of Fame");
  }
  p.SetColor(255, 255, 0);
  const int rows = scoresPages == 2 ? 10 : 20;
  for (int r = 0; r < rows; ++r) {
    // Row 3 of the second page is entry 13, printed as 14. The check below ends the table before
    // an index outside the score arrays is read.
    const int e = scoresPage * 10 + r;
    if (e < 0 || e >= kHiScoreEntries) break;
    const int y = py + 56 + kTableRowHeight * r;
    // scorePosition counts from 1, so 0 marks no row.
    const bool marked = e == scorePosition - 1;
    if (marked) p.SetColor(0, 0, 255);
    p.Text(kFontMain, std::to_string(e + 1), px + 48, y, 1, -1);
    p.Text(kFontMain, FormatNumber(std::to_string(levelSet->hiScores[e])), px + 170, y, 1, -1);
    // A first level of 0 leaves the level range blank.
    if (levelSet->hiFirst[e] != 0) {
      p.Text(kFontMain,
             std::to_string(levelSet->hiFirst[e]) + " - " + std::to_string(levelSet->hiLast[e]),
             px + w - 24, y, 1, -1);
    }
    // Clips the name to its own column, since a capped panel can be narrower than the longest
    // name, which would then run over the level range. The full viewport must return before the
    // next row, whose other columns lie outside this strip.
    p.SetViewport(px + 186, y, w - 306, kTableRowHeight);
    p.Text(kFontMain, levelSet->hiNames[e], px + 186, y, -1, -1);
    p.SetViewport(0, 0, W(), H());
    if (marked) p.SetColor(255, 255, 0);
  }
  p.SetColor(255, 255, 255);
}

void Credits() {
  Painter& p = FramePainter();
  const int px = (W() - 320) / 2, py = (H() - 200) / 2;
  p.SetColor(255, 128, 128);
  p.SetAlpha(0.8f);
  p.Border(px, py, 320, 200, kPanelStyle, 1);
  p.SetAlpha(1.0f);
  p.SetColor(255, 255, 255);
  for (size_t i = 0; i < std::size(kCredits); ++i) {
    // kCreditTops runs parallel to kCredits, so a new credit needs a top of its own. An entry with
    // a null label prints only its name, at the right edge.
    const int y = py + kCreditTops[i];
    if (kCredits[i].label) p.Text(kFontMain, kCredits[i].label, px + 16, y, -1, -1);
    p.Text(kFontMain, kCredits[i].name, px + 304, y, 1, -1);
  }
  BottomLine(kCreditsFooter);
}

}  // namespace

void DrawFrontEndBackdrop() {
  Painter& p = FramePainter();
  switch (gameState) {
    case GS_EDITOR:
      // The grey darkens the tiled picture; white is restored before the frame so that it is not
      // darkened as well.
      p.SetColor(128, 128, 128);
      p.Tile(imgBacks, float(W() / 2), float(H() / 2), kEditorBackFrame);
      p.SetColor(255, 255, 255);
      p.Border(0, 0, W(), H(), 0, 0);
      break;
    case GS_LEVEL_SELECT:
      LevelSelectStatus();
      break;
    case GS_TUTORIAL_START:
      break;
    default:
      Logos();
      break;
  }
}

void DrawFrontEndDecoration() {
  Painter& p = FramePainter();
  switch (gameState) {
    case GS_PREFERENCES:
      switch (menuActive) {
        case 1:
          BottomLine("Display Settings");
          TransparencyPreview();
          break;
        case 2: BottomLine("Audio Settings"); break;
        case 3: BottomLine("Control Settings"); break;
        case 4: BottomLine("Controller Mappings"); break;
        default: break;
      }
      break;
    case GS_TITLE:
      TitleScreen();
      break;
    case GS_PROFILES:
      BottomLine(ProfileName("Current profile: "));
      break;
    case GS_HALL_OF_FAME:
      HallOfFame();
      break;
    case GS_LOAD_SET:
      BottomLine(levelSet ? "Current: " + levelSet->filename : std::string("No levels loaded"));
      p.Text(kFontMain, "Load Level Set", 16, H() - 64, -1, -1);
      break;
    case GS_CREDITS:
      Credits();
      break;
    default:
      break;
  }
}

void DrawOverDialogue() {
  Painter& p = FramePainter();
  if (gameState == GS_LEVEL_SELECT) {
    // In the colour the dialogue's drawing left: grey under a message box.
    p.Text(kFontLarge, "SELECT YOUR STARTING LEVEL", W() / 2, 16, 0, -1);
    return;
  }
  // A negative waitController means no control is being bound.
  if (gameState == GS_EDITOR || waitController < 0) return;
  const std::string prompt = "Make your new selection";
  const int tw = GetMainFontWidth(prompt);
  p.SetColor(255, 180, 0);
  p.SetAlpha(1.0f);
  // The box is 32 wider than the prompt, 16 on each side, and shares its centre with the text.
  p.Border((W() - (tw + 32)) / 2, (H() - 56) / 2, tw + 32, 56, kPanelStyle, 1);
  p.SetColor(255, 255, 255);
  p.SetAlpha(1.0f);
  p.Text(kFontMain, prompt, W() / 2, H() / 2, 0, 0);
}
