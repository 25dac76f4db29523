#include "media/media_loader.h"

#include <cstring>
#include <future>
#include <vector>

#include "media/loading_screen.h"
#include "platform/display.h"
#include "platform/input.h"
#include "platform/jobs.h"
#include "core/collision.h"
#include "core/debug_log.h"
#include "core/paths.h"
#include "core/settings.h"

using platform::ImageRef;

int fontWidthSmall[kSmallGlyphs];
int fontWidthLarge[kRockGlyphs];
int fontWidthRock[kRockGlyphs];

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
  // Shown only once a game reaches a screen of its own (a death, the game's
  // end): its pixels are let go once loaded and read again from the file
  // when it is first drawn, instead of waiting in memory (or as a texture)
  // for a screen that many runs never see. The other pictures go to the
  // driver as they are loaded.
  bool late = false;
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
    {"Gfx/gameOver.png", &imgGameOver, 0, 0, 1, kImageDefault, kCentre, true},
    {"Gfx/timeOut.png", &imgTimeOut, 0, 0, 1, kImageDefault, kCentre, true},
    {"Gfx/ouch.png", &imgOuch, 0, 0, 1, kImageDefault, kCentre, true},
    {"Gfx/theEnd.png", &imgTheEnd, 0, 0, 1, kImageDefault, kCentre, true},
    {"Gfx/gameLogo.png", &imgGameLogo, 0, 0, 1, kImageDefault, kTopLeft},
    {"Gfx/ktrLogo.png", &imgLogoSmall, 0, 0, 1, kImageDefault, kTopLeft},
    {"Gfx/backgrounds.png", &imgBacks, 256, 256, 4, kImageDefault, kCentre},
    {"Gfx/gameBorder.png", &imgGameBorder, 128, 128, 9, kImageDefault, kTopLeft},
    {"Gfx/scores.png", &imgScores, 64, 64, 6, kImageDefault, kCentre},
    {"Gfx/gems.png", &imgGems, 64, 64, 6, kImageDefault, kCentre},
    {"Gfx/shimmer.png", &imgShimmer, 64, 64, 21, kImageDefault, kCentre},
    {"Gfx/dust.png", &imgDust, 0, 0, 1, kImageDefault, kCentre},
    {"Gfx/gloop.png", &imgGloop, 32, 32, 13, kImageDefault, kCentre},
    {"Gfx/sky.png", &imgESBack, 0, 0, 1, kImageDefault, kCentre, true},
};

ImageRef Load(const std::string& path, const Picture& p) {
  if (p.frames == 0) return platform::LoadCellSheet(path, 64, 64, p.mode);
  if (p.cellWidth == 0) return platform::LoadImage(path, p.mode);
  return platform::LoadAnimImage(path, p.cellWidth, p.cellHeight, 0, p.frames, p.mode);
}

ImageRef Load(const Picture& p) { return Load(pathGameData + p.file, p); }

// The pictures whose pixels the collision masks (core/collision.h) are cut
// from, as the cave reads them: 0 the hero, 1 the creatures, 2 the tiles,
// 3 the tile animations; -1 for the others.
int MaskIndex(const Picture& p) {
  const char* const files[] = {"Gfx/dobb.png", "Gfx/nasties.png", "Gfx/map64.png",
                               "Gfx/mapAnim.png"};
  for (int i = 0; i < 4; ++i)
    if (std::strcmp(p.file, files[i]) == 0) return i;
  return -1;
}

// A picture decoded on a worker: its image (null when the file cannot be
// read or does not hold its cells) and, for the pictures of the collision
// masks, the sheet of its cells (empty when it cannot be read).
struct Decoded {
  ImageRef image;
  MaskSheet mask;
};

// Decodes the file once; touches nothing of the game.
Decoded DecodeAhead(const std::string& path, const Picture& p, bool withMask) {
  Decoded d;
  if (!withMask) {
    d.image = Load(path, p);
    return d;
  }
  std::unique_ptr<platform::Picture> picture = platform::LoadPicture(path);
  if (!picture) return d;
  d.image = p.frames == 0
                ? platform::CutPicture(*picture, 64, 64, 0, -1, p.mode)
                : platform::CutPicture(*picture, p.cellWidth, p.cellHeight, 0, p.frames, p.mode);
  const platform::Pixmap& px = picture->pixmap;
  d.mask = SheetFromPixels(px.width, px.height, px.pixels.data(), 64, 64);
  return d;
}

// The first load's pictures in the order it takes them, as the workers
// decode them, and how many it has taken. The workers are given a few
// pictures ahead of the one taken, not all of them at once: decoded pixels
// wait in memory until the load hands them to the driver, and the workers
// decode faster than the driver takes them.
constexpr size_t kDecodedAhead = 8;
platform::JobQueue* aheadJobs = nullptr;
std::vector<std::future<Decoded>> ahead;
size_t aheadTaken = 0;
// The collision sheets that came with them until they are installed.
bool masksAhead = false;
MaskSheet masksDecoded[4];

// The first load's pictures, in its order.
const Picture& InLoadOrder(size_t n) {
  constexpr size_t kStart = std::size(kStartPictures), kFonts = std::size(kFontSheets);
  if (n < kStart) return kStartPictures[n];
  if (n < kStart + kFonts) return kFontSheets[n - kStart];
  return kGamePictures[n - kStart - kFonts];
}
constexpr size_t kLoadOrderCount =
    std::size(kStartPictures) + std::size(kFontSheets) + std::size(kGamePictures);

// Gives the workers the next pictures until a few are ahead of the load:
// at first in their order, then each as one is taken, ahead of whatever
// else the workers were given meanwhile (the sounds), for the load waits
// on it sooner.
void QueueAhead(bool first) {
  while (aheadJobs && ahead.size() < kLoadOrderCount && ahead.size() < aheadTaken + kDecodedAhead) {
    const Picture& p = InLoadOrder(ahead.size());
    const bool withMask = MaskIndex(p) >= 0;
    auto decode = [path = pathGameData + p.file, p, withMask] { return DecodeAhead(path, p, withMask); };
    ahead.push_back(first ? aheadJobs->AddFirst(std::move(decode)) : aheadJobs->Add(std::move(decode)));
  }
}

// The next picture of a load: the one decoded ahead, else decoded now.
ImageRef Next(const Picture& p) {
  if (aheadTaken >= ahead.size()) return Load(p);
  Decoded d = ahead[aheadTaken++].get();
  const int m = MaskIndex(p);
  if (m >= 0) masksDecoded[m] = std::move(d.mask);
  QueueAhead(true);
  if (aheadTaken == ahead.size()) {
    ahead.clear();
    aheadTaken = 0;
    aheadJobs = nullptr;
  }
  return d.image;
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
  return platform::LoadCellSheet(path, 64, 64, kImageDefault);
}

void PrefetchPictures(platform::JobQueue& jobs) {
  DropPrefetchedPictures();
  masksAhead = true;
  aheadJobs = &jobs;
  QueueAhead(false);
}

void DropPrefetchedPictures() {
  // Sheets of pictures never taken are not there to install.
  if (aheadTaken < ahead.size()) masksAhead = false;
  ahead.clear();
  aheadTaken = 0;
  aheadJobs = nullptr;
}

bool InstallPrefetchedMasks() {
  if (!masksAhead) return false;
  masksAhead = false;
  masksDobb = std::move(masksDecoded[0]);
  masksNasties = std::move(masksDecoded[1]);
  masksTiles = std::move(masksDecoded[2]);
  animTileFrames = masksDecoded[3].Frames();
  for (MaskSheet& m : masksDecoded) m = MaskSheet{};
  return true;
}

const char* LoadMedia(int reload) {
  const bool first = reload == 0;
  const int advance = first ? 1 : 0;
  filesToLoad = kMediaSteps + (musicCache != 0 ? kTuneSteps : 0);
  if (first && fullscreen != 0) platform::HideSystemPointer();
  // Pictures decoded ahead serve the first load alone.
  if (!first) DropPrefetchedPictures();

  for (const Picture& p : kStartPictures) {
    *p.image = Next(p);
    SetHandle(p);
  }
  if (first) Intro();
  // The intro's logo and its "presents" are shown no more: they go (and
  // their textures with them).
  imgLogoLarge = imgPresents = nullptr;

  for (const Picture& p : kFontSheets) {
    *p.image = Next(p);
    UpdateLoadingBar(advance, 0);
  }
  if (!imgFontSmall || !imgFontLarge || !imgFontRock) return "Failed to load fonts";
  MeasureGlyphWidths(*imgFontSmall, fontWidthSmall, kSmallGlyphs, 8);
  MeasureGlyphWidths(*imgFontLarge, fontWidthLarge, kRockGlyphs, 10);
  MeasureGlyphWidths(*imgFontRock, fontWidthRock, kRockGlyphs, 20);
  // Each picture goes to the driver as it is loaded, its pixels let go
  // before the next one comes.
  for (const Picture& p : kFontSheets) platform::UploadImage(*p.image);

  for (const Picture& p : kGamePictures) {
    ImageRef image = Next(p);
    // A sheet that cannot be read (again) keeps what it held before.
    if (p.frames == 0 && !image) continue;
    if (p.late && image) {
      image->ReleasePixels();
    } else {
      platform::UploadImage(image);
    }
    *p.image = std::move(image);
    UpdateLoadingBar(advance, 0);
  }
  for (const Picture& p : kGamePictures) {
    if (!*p.image) return "Failed to load graphics";
  }
  for (const Picture& p : kGamePictures) SetHandle(p);
  LogLine("  Success");
  return nullptr;
}
