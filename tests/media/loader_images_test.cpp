// Image loading: glyph widths from the pixels of a sheet, sheets whose frame
// count comes from the picture's size, and whole loads and reloads of the
// game's pictures.
#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "media/loading_screen.h"
#include "media/media_loader.h"
#include "cave/collision_masks.h"
#include "core/collision.h"
#include "platform/jobs.h"
#include "platform/display.h"
#include "platform/draw.h"
#include "platform/gl_render.h"
#include "platform/files.h"
#include "core/paths.h"
#include "core/settings.h"
#include "startup/startup_failure.h"
#include "support/temp_dir.h"

namespace {

// Writes a PNG of ARGB pixels, with or without its alpha channel.
bool WritePng(const std::string& path, int width, int height, const std::vector<uint32_t>& argb,
              bool alpha) {
  std::vector<uint8_t> bytes;
  for (uint32_t p : argb) {
    bytes.push_back(uint8_t(p >> 16));
    bytes.push_back(uint8_t(p >> 8));
    bytes.push_back(uint8_t(p));
    if (alpha) bytes.push_back(uint8_t(p >> 24));
  }
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = png_uint_32(width);
  image.height = png_uint_32(height);
  image.format = alpha ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
  return png_image_write_to_file(&image, path.c_str(), 0, bytes.data(), 0, nullptr) != 0;
}

platform::Pixmap Frame(int size, std::vector<std::pair<int, int>> pixels, uint32_t argb) {
  platform::Pixmap px;
  px.width = px.height = size;
  px.pixels.assign(size_t(size) * size, 0x00FFFFFFu);  // white, fully transparent
  for (auto [x, y] : pixels) px.pixels[size_t(y) * size + x] = argb;
  return px;
}

TEST(LoaderImages, GlyphWidthsFromFramePixels) {
  for (int s : {24, 32, 64}) {
    SCOPED_TRACE(s);
    struct Glyph {
      std::vector<std::pair<int, int>> pixels;
      uint32_t argb;
      int width;
    } glyphs[] = {
        {{{3, 3}, {s - 1, 0}}, 0xFFFFFFFF, 9},  // the blank: its width is fixed
        {{}, 0, 0},                              // nothing visible
        {{{s - 1, s - 1}}, 0xFFFFFFFF, s},       // last column
        {{{0, 0}}, 0xFFFFFFFF, 1},               // first column only
        {{{0, 5}, {6, s - 1}, {2, 0}}, 0xFFFFFFFF, 7},
        {{{4, 9}}, 0x01FFFFFF, 5},               // alpha 1 counts
        {{{10, 2}}, 0xFF000000, 11},             // opaque black counts
    };
    const int count = int(std::size(glyphs));
    platform::ImageRef sheet = platform::CreateImage(s, s, count);
    ASSERT_TRUE(sheet);
    for (int n = 0; n < count; ++n) sheet->SetFramePixels(n, Frame(s, glyphs[n].pixels, glyphs[n].argb));
    std::vector<int> widths(size_t(count), -1);
    MeasureGlyphWidths(*sheet, widths.data(), count, 9);
    for (int n = 0; n < count; ++n) EXPECT_EQ(widths[size_t(n)], glyphs[n].width) << "frame " << n;
  }
}

TEST(LoaderImages, SheetWithoutAlphaMeasuresOnlyNonBlack) {
  bvtest::TempDir dir;
  // Two 24-pixel cells on black: frame 1 holds a dark grey pixel in column
  // 7; its black never counts.
  std::vector<uint32_t> pixels(48 * 24, 0xFF000000u);
  pixels[size_t(5) * 48 + 24 + 7] = 0xFF010101u;
  ASSERT_TRUE(WritePng(dir / "font.png", 48, 24, pixels, false));
  platform::ImageRef sheet = platform::LoadAnimImage(dir / "font.png", 24, 24, 0, 2);
  ASSERT_TRUE(sheet);
  int widths[2] = {-1, -1};
  MeasureGlyphWidths(*sheet, widths, 2, 8);
  EXPECT_EQ(widths[0], 8);
  EXPECT_EQ(widths[1], 8);
}

TEST(LoaderImages, FrameCountFromPictureSize) {
  bvtest::TempDir dir;
  struct Case {
    int width, height, frames;
  } cases[] = {{512, 384, 48}, {520, 400, 48}, {64, 64, 1}, {130, 63, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
    const std::string path = dir / "sheet.png";
    ASSERT_TRUE(WritePng(path, c.width, c.height,
                         std::vector<uint32_t>(size_t(c.width) * c.height, 0xFF808080u), true));
    platform::ImageRef sheet = LoadSizedSheet(path);
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->Frames(), c.frames);
    EXPECT_EQ(sheet->Width(), 64);
  }
  EXPECT_FALSE(LoadSizedSheet(dir / "missing.png"));
  ASSERT_TRUE(bvtest::WriteFileBytes(dir / "broken.png", "\x89PNG\r\n\x1a\n"));
  EXPECT_FALSE(LoadSizedSheet(dir / "broken.png"));
}

TEST(LoaderImages, FrameBeyondTheSheetDrawsNothing) {
  bvtest::TempDir dir;
  ASSERT_TRUE(WritePng(dir / "sheet.png", 128, 64, std::vector<uint32_t>(128 * 64, 0xFFFFFFFFu), true));
  platform::ImageRef sheet = LoadSizedSheet(dir / "sheet.png");
  ASSERT_TRUE(sheet);
  ASSERT_EQ(sheet->Frames(), 2);
  ASSERT_TRUE(platform::OpenScreen(256, 128, 0, 0));
  for (int frame : {1, 2, 1000, -1}) {
    SCOPED_TRACE(frame);
    platform::Cls();
    platform::DrawImage(sheet, 0, 0, frame);
    std::vector<uint32_t> shown = platform::ReadScreenPixels(0, 0, 64, 64);
    int lit = 0;
    for (uint32_t p : shown) lit += (p & 0xFFFFFF) != 0;
    EXPECT_EQ(lit, frame == 1 ? 64 * 64 : 0);
  }
  platform::CloseScreen();
}

// Loads from a copy of the game's pictures so that a test can take some away.
class LoaderMediaTest : public testing::Test {
 protected:
  void SetUp() override {
    for (const char* folder : {"Gfx", "GfX"}) {
      std::filesystem::copy(std::string(BV_DATA_DIR) + folder, dir_ / folder,
                            std::filesystem::copy_options::recursive);
    }
    pathGameData = dir_.Path() + "/";
    ASSERT_TRUE(platform::OpenScreen(1024, 768, 0, 0));
  }
  void TearDown() override { platform::CloseScreen(); }
  bvtest::TempDir dir_;
};

TEST_F(LoaderMediaTest, ReloadSetsEveryImageAndHandle) {
  LoadMedia(1);
  EXPECT_EQ(filesToLoad, 48);
  EXPECT_EQ(loadingProgress, 0.0f);  // a reload counts no steps
  struct Expect {
    const char* name;
    const platform::ImageRef& image;
    int width, height, frames;
    float handleX, handleY;
  } expects[] = {
      {"fontMain", imgFontSmall, 24, 24, 95, 0, 0},
      {"fontRock", imgFontLarge, 32, 32, 59, 0, 0},
      {"fontLargeRock", imgFontRock, 64, 64, 59, 0, 0},
      {"earth", imgEarth, 32, 32, 36, 16, 16},
      {"map64", imgTiles, 64, 64, 190, 32, 32},
      {"borders", imgBorders, 16, 16, 36, 0, 0},
      {"gameIcons", imgGameIcons, 64, 64, 7, 32, 0},
      {"bubbles", imgBubbles, 64, 64, 3, 32, 32},
      {"bar", imgProgressBars, 48, 8, 3, 24, 0},
      {"backgrounds", imgBacks, 256, 256, 4, 128, 128},
      {"gameBorder", imgGameBorder, 128, 128, 9, 0, 0},
      {"gloop", imgGloop, 32, 32, 13, 16, 16},
  };
  for (const Expect& e : expects) {
    SCOPED_TRACE(e.name);
    ASSERT_TRUE(e.image);
    EXPECT_EQ(e.image->Width(), e.width);
    EXPECT_EQ(e.image->Height(), e.height);
    EXPECT_EQ(e.image->Frames(), e.frames);
    EXPECT_EQ(e.image->HandleX(), e.handleX);
    EXPECT_EQ(e.image->HandleY(), e.handleY);
  }
  EXPECT_EQ(imgTiles->Mode(), platform::kImageTile);
  EXPECT_EQ(imgEarth->Mode(), platform::kImageDefault);
  for (const platform::ImageRef* whole : {&imgTitle, &imgGameOver, &imgDust, &imgESBack}) {
    ASSERT_TRUE(*whole);
    EXPECT_EQ((*whole)->HandleX(), (*whole)->Width() * 0.5f);
  }
  ASSERT_TRUE(imgProgress);
  EXPECT_EQ(imgProgress->HandleX(), 0.0f);
  ASSERT_TRUE(imgGameLogo);
  EXPECT_EQ(imgGameLogo->HandleX(), 0.0f);
  ASSERT_TRUE(imgDobb);
  EXPECT_GT(imgDobb->Frames(), 0);

  EXPECT_EQ(fontWidthSmall[0], 8);
  EXPECT_EQ(fontWidthLarge[0], 10);
  EXPECT_EQ(fontWidthRock[0], 20);
  // 'A' is a visible glyph of each sheet and fits its cell.
  for (int w : {fontWidthSmall['A' - 32], fontWidthLarge['A' - 32], fontWidthRock['A' - 32]}) {
    EXPECT_GT(w, 0);
  }
  EXPECT_LE(fontWidthSmall['A' - 32], 24);
  std::vector<int> before(fontWidthRock, fontWidthRock + kRockGlyphs);

  // A second reload measures the same widths; the sized sheets that can no
  // longer be read stay as they were, every other picture is loaded anew.
  platform::ImageRef dobb = imgDobb, earth = imgEarth;
  ASSERT_TRUE(platform::DeleteFile(dir_ / "Gfx/dobb.png"));
  LoadMedia(1);
  EXPECT_EQ(std::vector<int>(fontWidthRock, fontWidthRock + kRockGlyphs), before);
  EXPECT_EQ(imgDobb, dobb);
  EXPECT_NE(imgEarth, earth);
  ASSERT_TRUE(imgEarth);
}

// Every picture goes to the driver as it is loaded and lets its pixels go,
// but those of the screens a game reaches late, which wait without pixels
// or texture; the pixels come back from the file when they are asked for.
// The intro's own pictures are not kept past it.
TEST_F(LoaderMediaTest, PicturesGoToTheDriverAsTheyLoadButTheLateOnes) {
  LoadMedia(1);
  EXPECT_FALSE(imgLogoLarge);
  EXPECT_FALSE(imgPresents);
  EXPECT_TRUE(imgTitle);
  for (const platform::ImageRef* late : {&imgGameOver, &imgTimeOut, &imgOuch, &imgTheEnd, &imgESBack}) {
    ASSERT_TRUE(*late);
    EXPECT_TRUE((*late)->PixelsReleased());
    EXPECT_TRUE((*late)->TextureState().ids.empty());
  }
  for (const platform::ImageRef* drawn : {&imgDust, &imgTiles, &imgFontRock, &imgGameBorder}) {
    ASSERT_TRUE(*drawn);
    EXPECT_TRUE((*drawn)->PixelsReleased());
    EXPECT_FALSE((*drawn)->TextureState().ids.empty());
  }
  const platform::Pixmap& px = imgGameOver->FramePixels(0);
  ASSERT_EQ(px.pixels.size(), size_t(imgGameOver->Width()) * imgGameOver->Height());
  EXPECT_TRUE(std::any_of(px.pixels.begin(), px.pixels.end(), [](uint32_t p) { return p >> 24 != 0; }));
}

TEST_F(LoaderMediaTest, MusicPreloadCountsItsSteps) {
  musicCache = 1;
  LoadMedia(1);
  EXPECT_EQ(filesToLoad, 55);
  musicCache = 0;
}

TEST_F(LoaderMediaTest, MissingStartUpPicturesAreNotFatal) {
  for (const char* name : {"title.png", "titleBack.png", "ktrLogoIntro.png", "progressBar.png",
                           "presents.png"}) {
    ASSERT_TRUE(platform::DeleteFile(dir_ / ("Gfx/" + std::string(name))));
  }
  LoadMedia(1);
  EXPECT_FALSE(imgTitle);
  EXPECT_FALSE(imgPresents);
  EXPECT_TRUE(imgFontSmall);
  EXPECT_TRUE(imgESBack);
}

// Every image of a load by its frame size, frames, handle and pixels.
std::vector<uint64_t> LoadedImages() {
  const platform::ImageRef* all[] = {
      &imgTitle, &imgTitleBack, &imgLogoLarge, &imgProgress, &imgPresents, &imgFontSmall,
      &imgFontLarge, &imgFontRock, &imgDobb, &imgNasties, &imgAnimTiles, &imgEarth, &imgTiles,
      &imgBorders, &imgExplosion, &imgGUIButtons, &imgGameIcons, &imgBubbles, &imgProgressBars,
      &imgGameOver, &imgTimeOut, &imgOuch, &imgTheEnd, &imgGameLogo, &imgLogoSmall, &imgBacks,
      &imgGameBorder, &imgScores, &imgGems, &imgShimmer, &imgDust, &imgGloop, &imgESBack};
  std::vector<uint64_t> out;
  for (const platform::ImageRef* image : all) {
    if (!*image) {
      out.push_back(0);
      continue;
    }
    const platform::Image& im = **image;
    uint64_t h = 1469598103934665603u;
    auto mix = [&h](uint64_t v) { h = (h ^ v) * 1099511628211u; };
    mix(uint64_t(im.Width()) << 32 | uint32_t(im.Height()));
    mix(uint64_t(im.Frames()) << 8 | uint64_t(im.Mode()));
    mix(uint64_t(im.HandleX() * 2) << 32 | uint32_t(im.HandleY() * 2));
    for (int f = 0; f < im.Frames(); ++f)
      for (uint32_t p : im.FramePixels(f).pixels) mix(p);
    out.push_back(h);
  }
  return out;
}

std::vector<std::vector<uint8_t>> Masks() {
  std::vector<std::vector<uint8_t>> out;
  for (const MaskSheet* sheet : {&masksDobb, &masksNasties, &masksTiles}) {
    out.emplace_back();
    for (const CollisionMask& m : sheet->frames) out.back().insert(out.back().end(), m.solid.begin(), m.solid.end());
  }
  out.push_back({uint8_t(animTileFrames)});
  return out;
}

// The first load from pictures decoded ahead on workers: the same images,
// handles and glyph widths, and the same collision masks as the cave reads
// from the files, as a first load that decodes them itself.
TEST_F(LoaderMediaTest, PicturesDecodedAheadLoadAsTheFilesDo) {
  const float progress = loadingProgress;
  // Without its logo the intro is left out.
  ASSERT_TRUE(platform::DeleteFile(dir_ / "Gfx/ktrLogoIntro.png"));
  ASSERT_EQ(LoadMedia(0), nullptr);
  const std::vector<uint64_t> direct = LoadedImages();
  const std::vector<int> widths(fontWidthSmall, fontWidthSmall + kSmallGlyphs);
  ASSERT_TRUE(LoadCollisionMasks(pathGameData));
  const auto masks = Masks();
  ASSERT_GT(masks[0].size(), 0u);

  imgDobb = imgTiles = imgFontSmall = nullptr;
  masksDobb = masksTiles = MaskSheet{};
  animTileFrames = 0;
  {
    platform::JobQueue jobs(3);
    PrefetchPictures(jobs);
    ASSERT_EQ(LoadMedia(0), nullptr);
    jobs.Stop();
  }
  DropPrefetchedPictures();
  EXPECT_EQ(LoadedImages(), direct);
  EXPECT_EQ(std::vector<int>(fontWidthSmall, fontWidthSmall + kSmallGlyphs), widths);
  ASSERT_TRUE(InstallPrefetchedMasks());
  EXPECT_EQ(Masks(), masks);
  EXPECT_FALSE(InstallPrefetchedMasks()) << "installed once";

  // Pictures queued and never taken leave no masks to install; a reload
  // decodes for itself.
  {
    platform::JobQueue jobs(2);
    PrefetchPictures(jobs);
    ASSERT_EQ(LoadMedia(1), nullptr);
  }
  EXPECT_FALSE(InstallPrefetchedMasks());
  EXPECT_EQ(LoadedImages(), direct);
  loadingProgress = progress;  // the two first loads counted their steps
}

// A failed check, handed to the start-up's fatal exit as start-up does,
// ends the program with status 0 after its message.
TEST_F(LoaderMediaTest, FailedChecksEndTheProgram) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  auto loadOrEnd = [] {
    if (const char* failure = LoadMedia(1)) StartupFailed(failure);
  };
  // Five whole cells where six gems are needed.
  ASSERT_TRUE(WritePng(dir_ / "Gfx/gems.png", 5 * 64 + 40, 64,
                       std::vector<uint32_t>(size_t(5 * 64 + 40) * 64, 0xFFFFFFFFu), true));
  EXPECT_EXIT(loadOrEnd(), testing::ExitedWithCode(0), "Failed to load graphics");
  ASSERT_TRUE(platform::DeleteFile(dir_ / "Gfx/fontRock.png"));
  EXPECT_EXIT(loadOrEnd(), testing::ExitedWithCode(0), "Failed to load fonts");
}

}  // namespace
