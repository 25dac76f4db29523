#include "media/media_loader.h"

#include "media/loading_screen.h"
#include "platform/display.h"
#include "platform/input.h"
#include "core/debug_log.h"
#include "core/paths.h"
#include "core/settings.h"

using platform::ImageRef;

int fontWidthSmall[kSmallGlyphs];
int fontWidthLarge[kRockGlyphs];
int fontWidthRock[kRockGlyphs];
int filesToLoad = 0;

ImageRef imgTitle, imgTitleBack, imgLogoLarge, imgProgress, imgPresents;
ImageRef imgFontSmall, imgFontLarge, imgFontRock;
ImageRef imgDobb, imgNasties, imgAnimTiles, imgEarth, imgTiles, imgBorders, imgExplosion,
    imgGUIButtons, imgGameIcons, imgBubbles, imgProgressBars, imgGameOver, imgTimeOut, imgOuch,
    imgTheEnd, imgGameLogo, imgLogoSmall, imgBacks, imgGameBorder, imgScores, imgGems,
    imgShimmer, imgDust, imgGloop, imgESBack;

namespace {

constexpr int kMediaSteps = 48;  // 28 images and 20 sound effects
constexpr int kTuneSteps = 7;

enum Handle { kTopLeft, kCentre, kTopMiddle32, kTopMiddleHalf };

struct Picture {
  const char* file;
  ImageRef* image;
  int cellWidth;   // 0: the whole picture is one frame
  int cellHeight;
  int frames;      // 0: as many 64 x 64 frames as the picture holds
  int mode;
  Handle handle;
};

using platform::kImageDefault;
using platform::kImageTile;

const Picture kStartPictures[] = {
    {"Gfx/title.png", &imgTitle, 0, 0, 1, kImageDefault, kCentre},
    {"Gfx/titleBack.png", &imgTitleBack, 0, 0, 1, kImageDefault, kCentre},
    {"Gfx/ktrLogoIntro.png", &imgLogoLarge, 0, 0, 1, kImageDefault, kCentre},
    {"Gfx/progressBar.png", &imgProgress, 0, 0, 1, kImageDefault, kTopLeft},
    {"Gfx/presents.png", &imgPresents, 0, 0, 1, kImageDefault, kCentre},
};

const Picture kFontSheets[] = {
    {"Gfx/fontMain.png", &imgFontSmall, 24, 24, kSmallGlyphs, kImageDefault, kTopLeft},
    {"Gfx/fontRock.png", &imgFontLarge, 32, 32, kRockGlyphs, kImageDefault, kTopLeft},
    {"Gfx/fontLargeRock.png", &imgFontRock, 64, 64, kRockGlyphs, kImageDefault, kTopLeft},
};

const Picture kGamePictures[] = {
    {"Gfx/dobb.png", &imgDobb, 64, 64, 0, kImageDefault, kCentre},
    {"Gfx/nasties.png", &imgNasties, 64, 64, 0, kImageDefault, kCentre},
    {"Gfx/mapAnim.png", &imgAnimTiles, 64, 64, 0, kImageDefault, kCentre},
    {"Gfx/earth.png", &imgEarth, 32, 32, 36, kImageDefault, kCentre},
    {"Gfx/map64.png", &imgTiles, 64, 64, 190, kImageTile, kCentre},
    {"Gfx/borders.png", &imgBorders, 16, 16, 36, kImageDefault, kTopLeft},
    {"Gfx/explosion.png", &imgExplosion, 64, 64, 10, kImageDefault, kCentre},
    {"Gfx/guiButtons.png", &imgGUIButtons, 24, 24, 13, kImageDefault, kTopLeft},
    {"Gfx/gameIcons.png", &imgGameIcons, 64, 64, 7, kImageDefault, kTopMiddle32},
    {"GfX/bubbles.png", &imgBubbles, 64, 64, 3, kImageDefault, kCentre},
    {"Gfx/bar.png", &imgProgressBars, 48, 8, 3, kImageDefault, kTopMiddleHalf},
    {"Gfx/gameOver.png", &imgGameOver, 0, 0, 1, kImageDefault, kCentre},
    {"Gfx/timeOut.png", &imgTimeOut, 0, 0, 1, kImageDefault, kCentre},
    {"Gfx/ouch.png", &imgOuch, 0, 0, 1, kImageDefault, kCentre},
    {"Gfx/theEnd.png", &imgTheEnd, 0, 0, 1, kImageDefault, kCentre},
    {"Gfx/gameLogo.png", &imgGameLogo, 0, 0, 1, kImageDefault, kTopLeft},
    {"Gfx/ktrLogo.png", &imgLogoSmall, 0, 0, 1, kImageDefault, kTopLeft},
    {"Gfx/backgrounds.png", &imgBacks, 256, 256, 4, kImageDefault, kCentre},
    {"Gfx/gameBorder.png", &imgGameBorder, 128, 128, 9, kImageDefault, kTopLeft},
    {"Gfx/scores.png", &imgScores, 64, 64, 6, kImageDefault, kCentre},
    {"Gfx/gems.png", &imgGems, 64, 64, 6, kImageDefault, kCentre},
    {"Gfx/shimmer.png", &imgShimmer, 64, 64, 21, kImageDefault, kCentre},
    {"Gfx/dust.png", &imgDust, 0, 0, 1, kImageDefault, kCentre},
    {"Gfx/gloop.png", &imgGloop, 32, 32, 13, kImageDefault, kCentre},
    {"Gfx/sky.png", &imgESBack, 0, 0, 1, kImageDefault, kCentre},
};

ImageRef Load(const Picture& p) {
  const std::string path = pathGameData + p.file;
  if (p.cellWidth == 0) return platform::LoadImage(path, p.mode);
  return platform::LoadAnimImage(path, p.cellWidth, p.cellHeight, 0, p.frames, p.mode);
}

void SetHandle(const Picture& p) {
  platform::Image* image = p.image->get();
  if (!image) return;
  switch (p.handle) {
    case kTopLeft:
      break;
    case kCentre:
      image->MidHandle();
      break;
    case kTopMiddle32:
      image->SetHandle(32, 0);
      break;
    case kTopMiddleHalf:
      image->SetHandle(float(image->Width() / 2), 0);
      break;
  }
}

}  // namespace

void MeasureGlyphWidths(const platform::Image& sheet, int* widths, int count, int blankWidth) {
  for (int n = 1; n < count; ++n) {
    const platform::Pixmap& px = sheet.FramePixels(n);
    int width = 0;
    for (int col = px.width - 1; col >= 0 && width == 0; --col) {
      for (int row = 0; row < px.height; ++row) {
        if ((px.At(col, row) >> 24) != 0) {
          width = col + 1;
          break;
        }
      }
    }
    widths[n] = width;
  }
  if (count > 0) widths[0] = blankWidth;
}

ImageRef LoadSizedSheet(const std::string& path) {
  std::unique_ptr<platform::Pixmap> picture = platform::LoadPixmap(path);
  if (!picture) return nullptr;
  const int frames = (picture->width / 64) * (picture->height / 64);
  return platform::LoadAnimImage(path, 64, 64, 0, frames, kImageDefault);
}

const char* LoadMedia(int reload) {
  const bool first = reload == 0;
  const int advance = first ? 1 : 0;
  filesToLoad = kMediaSteps + (musicCache != 0 ? kTuneSteps : 0);
  if (first && fullscreen != 0) platform::HideSystemPointer();

  for (const Picture& p : kStartPictures) {
    *p.image = Load(p);
    SetHandle(p);
  }
  if (first) Intro();

  for (const Picture& p : kFontSheets) {
    *p.image = Load(p);
    UpdateLoadingBar(advance, 0);
  }
  if (!imgFontSmall || !imgFontLarge || !imgFontRock) return "Failed to load fonts";
  MeasureGlyphWidths(*imgFontSmall, fontWidthSmall, kSmallGlyphs, 8);
  MeasureGlyphWidths(*imgFontLarge, fontWidthLarge, kRockGlyphs, 10);
  MeasureGlyphWidths(*imgFontRock, fontWidthRock, kRockGlyphs, 20);

  for (const Picture& p : kGamePictures) {
    if (p.frames == 0) {
      // A sheet that cannot be read (again) keeps what it held before.
      ImageRef sheet = LoadSizedSheet(pathGameData + p.file);
      if (!sheet) continue;
      *p.image = std::move(sheet);
    } else {
      *p.image = Load(p);
    }
    UpdateLoadingBar(advance, 0);
  }
  for (const Picture& p : kGamePictures) {
    if (!*p.image) return "Failed to load graphics";
  }
  for (const Picture& p : kGamePictures) SetHandle(p);
  LogLine("  Success");
  return nullptr;
}
