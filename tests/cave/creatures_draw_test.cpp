// Drawing of gloop, monsters, pulsators and the in-level effects on an
// offscreen screen, from synthetic sheets whose frames are told apart by
// colour.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "cave/game_level.h"
#include "cave/object_tables.h"
#include "cave/player.h"
#include "cave/tile_anims.h"
#include "core/character_tables.h"
#include "core/settings.h"
#include "creatures/effects.h"
#include "creatures/gloop.h"
#include "creatures/monster.h"
#include "creatures/pulsator.h"
#include "media/media_loader.h"
#include "platform/display.h"
#include "platform/draw.h"
#include "platform/image.h"

namespace {

// Checks drawing by painting made-up frames into the global image sheets, calling a Draw or
// AddToMap routine and reading single screen pixels back. Sheet gives frames their own colours, so
// a pixel tells which frame was drawn and how strongly, and the place of the probe tells its
// offset and size. The fixture installs a new level and player before each test and puts the
// sheets and screen size back afterwards. Tests set fields of the created objects directly, to
// reach a chosen moment without playing up to it.
constexpr int kW = 320, kH = 240;

// A sheet whose frames each hold one opaque square (side `side`, centred
// `dy` pixels below the frame's centre) of the colour colourOf(frame);
// handles at the centre.
platform::ImageRef Sheet(int size, int frames, int side,
                         const std::function<uint32_t(int)>& colourOf, int dy = 0) {
  platform::ImageRef img = platform::CreateImage(size, size, frames);
  for (int f = 0; f < frames; f++) {
    platform::Pixmap px = img->FramePixels(f);
    const uint32_t c = colourOf(f);
    // Colour 0 leaves the frame as CreateImage made it; tests give 0 to the frames that must not
    // show.
    if (c != 0) {
      // Doubled coordinates measure pixel centres from the frame's centre without fractions: with
      // size 64 and side 12, |2x - 63| < 12 keeps x = 26 to 37, twelve columns. dy shifts the rows
      // alone, so side 4 with dy -12 fills rows 18 to 21.
      for (int y = 0; y < size; y++)
        for (int x = 0; x < size; x++)
          if (std::abs(2 * x + 1 - size) < side && std::abs(2 * (y - dy) + 1 - size) < side)
            px.pixels[size_t(y) * size + x] = 0xFF000000u | c;
    }
    img->SetFramePixels(f, px);
  }
  img->MidHandle();
  return img;
}

// Drops the top byte, so the result compares directly with the 0xRRGGBB colours given to Sheet.
uint32_t Pixel(int x, int y) { return platform::ReadScreenPixels(x, y, 1, 1)[0] & 0xFFFFFFu; }
int Red(uint32_t p) { return int(p >> 16 & 255); }
int Green(uint32_t p) { return int(p >> 8 & 255); }
int Blue(uint32_t p) { return int(p & 255); }

// One screen serves a whole suite, while sheets, objects and drawing state are renewed for each
// test. MonsterDrawTest inherits the suite functions and so opens and closes a screen of its own.
class CreatureDrawTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { ASSERT_TRUE(platform::OpenScreen(kW, kH, 0, 0)); }
  static void TearDownTestSuite() { platform::CloseScreen(); }
  void SetUp() override {
    // TearDown restores these by index, so the order here and there must stay the same.
    saved_ = {imgGloop, imgNasties, imgTiles, imgExplosion, imgScores};
    savedW_ = scrWidth;
    savedH_ = scrHeight;
    scrWidth = kW;
    scrHeight = kH;
    level = std::make_shared<TGameLevel>();
    player = std::make_shared<TPlayer>();
    level->width = level->height = 8;
    TGloop::DeleteAll();
    TMonster::DeleteAll();
    TPulsator::DeleteAll();
    // ExpectStateRestored compares with fixed values, not with a saved state, so each test has to
    // start from alpha 1, scale 1 and rotation 0.
    platform::SetColor(255, 255, 255);
    platform::SetAlpha(1.0f);
    platform::SetScale(1.0f, 1.0f);
    platform::SetRotation(0.0f);
    platform::SetOrigin(0, 0);
    platform::Cls();
  }
  void TearDown() override {
    TGloop::DeleteAll();
    TMonster::DeleteAll();
    TPulsator::DeleteAll();
    imgGloop = saved_[0];
    imgNasties = saved_[1];
    imgTiles = saved_[2];
    imgExplosion = saved_[3];
    imgScores = saved_[4];
    scrWidth = savedW_;
    scrHeight = savedH_;
  }
  // The state every drawing routine leaves behind.
  static void ExpectStateRestored() {
    float sx, sy;
    platform::GetScale(sx, sy);
    EXPECT_EQ(platform::GetAlpha(), 1.0f);
    EXPECT_EQ(sx, 1.0f);
    EXPECT_EQ(sy, 1.0f);
    EXPECT_EQ(platform::GetRotation(), 0.0f);
  }

  std::vector<platform::ImageRef> saved_;
  int savedW_ = 0, savedH_ = 0;
};

// Gloop quarter f is red 20 + 18 f, drawn at alpha 0.8 over black.
int GloopQuarter(int x, int y) {
  const int red = Red(Pixel(x, y));
  // Undoes the alpha, then the colour formula: frame 5 is red 110, shows as 88, and (88 / 0.8 -
  // 20) / 18 gives 5 again. Neighbouring frames lie 14.4 apart on the screen, so the rounding of a
  // channel cannot change the answer. A black pixel gives -1, which matches no frame.
  return int(std::lround((red / 0.8 - 20.0) / 18.0));
}

TEST_F(CreatureDrawTest, GloopQuartersFollowTheShapeAround) {
  // The squares fill their frames, so a probe anywhere in a quarter meets its colour; the last
  // frame, 12, has red 236 and still fits a byte.
  imgGloop = Sheet(32, 13, 32, [](int f) { return uint32_t(20 + 18 * f) << 16 | 0xFF; });
  struct Case {
    const char* name;
    std::vector<std::string> rows;  // ~ grown gloop, f fading gloop
    int cx, cy;                     // the cell drawn
    std::vector<int> quarters;      // top-left, top-right, bottom-left, bottom-right
  };
  // Two cases pin down what counts as a neighbour. The cave's edge gives the same quarters as the
  // top left of a block, so cells outside do not join, and gloop beside a fading cell looks like a
  // lone cell.
  const std::vector<Case> cases = {
      {"lone cell", {".....", ".~...", "....."}, 1, 1, {1, 2, 4, 3}},
      {"middle of a row", {".....", ".~~~.", "....."}, 2, 1, {5, 5, 7, 7}},
      {"left end of a row", {".....", ".~~~.", "....."}, 1, 1, {1, 5, 4, 7}},
      {"top left of a block", {".....", ".~~..", ".~~..", "....."}, 1, 1, {1, 5, 8, 0}},
      {"corner of an L", {".....", ".~~..", ".~...", "....."}, 1, 1, {1, 5, 8, 11}},
      {"inside a block", {"~~~..", "~~~..", "~~~.."}, 1, 1, {0, 0, 0, 0}},
      {"edge of the cave", {"~~...", "~~..."}, 0, 0, {1, 5, 8, 0}},
      {"beside gloop fading in", {".....", ".~f..", "....."}, 1, 1, {1, 2, 4, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Gloop of the previous case has to go before the level takes the size of the next one.
    TGloop::DeleteAll();
    level->height = int(c.rows.size());
    level->width = int(c.rows[0].size());
    for (int y = 0; y < level->height; y++)
      for (int x = 0; x < level->width; x++) {
        // The rows are indexed by y first, the level and gloop maps by x first.
        const char ch = c.rows[size_t(y)][size_t(x)];
        level->map[kLayerOccupancy][x][y] = ch == '.' ? 0 : 21;
        if (ch != '.') TGloop::Create(x, y, 1);
        // A fade above 0 marks gloop still coming in; its occupancy is the same 21 as that of
        // grown gloop, so only the fade tells them apart.
        if (ch == 'f') TGloop::map[x][y]->fade = 20;
      }
    platform::Cls();
    TGloop::Draw(c.cx, c.cy, 100, 100);
    // The probes lie 8 pixels diagonally from the drawing point (100, 100), one in each quarter.
    EXPECT_EQ(GloopQuarter(92, 92), c.quarters[0]);
    EXPECT_EQ(GloopQuarter(108, 92), c.quarters[1]);
    EXPECT_EQ(GloopQuarter(92, 108), c.quarters[2]);
    EXPECT_EQ(GloopQuarter(108, 108), c.quarters[3]);
    ExpectStateRestored();
  }
}

TEST_F(CreatureDrawTest, FadingGloopRisesInStrength) {
  imgGloop = Sheet(32, 13, 32, [](int) { return 0xC8C8C8u; });
  level->map[kLayerOccupancy][1][1] = 21;
  TGloop::Create(1, 1, 0);
  for (int fade : {50, 25, 0}) {
    SCOPED_TRACE(fade);
    TGloop::map[1][1]->fade = fade;
    platform::Cls();
    TGloop::Draw(1, 1, 100, 100);
    // The fade counts down from 50: at 50 nothing shows, at 25 the alpha is 0.4 and red 200 reads
    // 80, at 0 it is the full 0.8 and reads 160.
    const float alpha = fade == 0 ? 0.8f : (50 - fade) / 50.0f * 0.8f;
    EXPECT_NEAR(Red(Pixel(92, 92)), 200 * alpha, 2.0);
  }
}

// Monsters: bodies are a 12-pixel square of red 40 + 10 f; the eye is a
// blue dot 12 pixels above the centre of its frame, so it shows where the
// eye looks.
class MonsterDrawTest : public CreatureDrawTest {
 protected:
  void SetUp() override {
    CreatureDrawTest::SetUp();
    // Bodies carry green but no blue, so Pupil never counts them. Frames 14 and 15 stay blank
    // here.
    imgNasties = Sheet(64, 16, 12, [](int f) { return f < 14 ? uint32_t(40 + 10 * f) << 16 | 0xC800 : 0; });
    platform::ImageRef eye = Sheet(64, 1, 4, [](int) { return 0x0000FAu; }, -12);
    // The eye goes one frame past imgEye; frame 14 remains blank, so drawing that one would show
    // no pupil.
    imgNasties->SetFramePixels(15, eye->FramePixels(0));
    // Clears every row first, so that only the five rows below name frames. A monster's anim picks
    // the row and its frame the column: anim 2, frame 2 gives body frame 6.
    for (auto& row : monsterAnims) std::fill(std::begin(row), std::end(row), 0);
    const int rows[5][4] = {{10, 1, 2, -1}, {10, 3, 4, -1}, {10, 5, 6, -1}, {10, 7, 8, -1},
                            {10, 9, 10, -1}};
    for (int r = 0; r < 5; r++) std::copy(rows[r], rows[r] + 4, monsterAnims[r]);
    monsterType = 1;
    imgEye = 14;
    monsterEyeX = 30;
    monsterEyeY = 30;
  }
  std::shared_ptr<TMonster> Add(int state) {
    level->map[kLayerOccupancy][2][2] = 0;
    TMonster::Create(2, 2);
    std::shared_ptr<TMonster> m;
    // Keeps the last monster visited, which is the new one only because callers start from an
    // empty list.
    TMonster::monsterList->ForEach([&](const std::shared_ptr<TMonster>& x) { m = x; });
    m->state = state;
    m->frame = 1;
    m->x = 160;
    m->y = 120;
    return m;
  }
  // The centre of the blue pixels within 20 pixels of (x, y), as an offset
  // rounded to whole pixels; (99, 99) when there are none.
  static std::pair<int, int> Pupil(int x, int y) {
    const auto px = platform::ReadScreenPixels(x - 20, y - 20, 41, 41);
    long sx = 0, sy = 0, n = 0;
    for (int j = 0; j < 41; j++)
      for (int i = 0; i < 41; i++)
        if (Blue(px[size_t(j) * 41 + i] & 0xFFFFFF) > 100) sx += i - 20, sy += j - 20, n++;
    if (n == 0) return {99, 99};
    // Pixel centres lie half a pixel off the frame's centre.
    return {int(std::lround(double(sx) / n + 0.5)), int(std::lround(double(sy) / n + 0.5))};
  }
};

TEST_F(MonsterDrawTest, EyesLookAtTheHeroOrAlongTheWay) {
  struct Case {
    const char* name;
    int state, dir, xd, yd;
    int heroX, heroY;
    std::pair<int, int> pupil;
  };
  // The hugging cases put the hero away from the walking direction, so they show that the way
  // wins; when xd and yd are both 0 the eyes turn to the hero. Both eyes expect the same offset
  // because the direction is taken from the monster's centre (160, 120), not from each eye.
  const std::vector<Case> cases = {
      {"waking, hero above", TMonster::kWaking, 0, 0, 0, 160, 0, {0, -12}},
      {"chasing, hero to the right", TMonster::kChasing, 2, 1, 0, 400, 120, {12, 0}},
      {"chasing, hero below", TMonster::kChasing, 3, 0, 1, 160, 500, {0, 12}},
      {"chasing, hero to the left", TMonster::kChasing, 0, 0, 0, 0, 120, {-12, 0}},
      {"hugging, walking down", TMonster::kWallHugging, 3, 0, 1, 400, 120, {0, 12}},
      {"hugging, walking left", TMonster::kWallHugging, 4, -1, 0, 400, 120, {-12, 0}},
      {"hugging, standing", TMonster::kWallHugging, 0, 0, 0, 160, 500, {0, 12}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TMonster::DeleteAll();
    auto m = Add(c.state);
    m->dir = c.dir;
    m->xd = c.xd;
    m->yd = c.yd;
    player->x = c.heroX;
    player->y = c.heroY;
    platform::Cls();
    TMonster::Draw(0, 0);
    // The eyes sit 30 pixels to either side of the centre and 30 above it: (160 - 30, 120 - 30)
    // and (160 + 30, 120 - 30).
    EXPECT_EQ(Pupil(130, 90), c.pupil);
    EXPECT_EQ(Pupil(190, 90), c.pupil);
    EXPECT_EQ(Red(Pixel(160, 120)), 40 + 10 * monsterAnims[0][1]);  // the body, over the eyes
    ExpectStateRestored();
  }
}

TEST_F(MonsterDrawTest, BodyRowsOneEyeAndHatchingMonsters) {
  monsterType = 0;
  auto m = Add(TMonster::kChasing);
  m->anim = 2;
  m->frame = 2;
  // The arguments are subtracted as a scroll offset: the body moves from (160, 120) to (150, 100),
  // and a left eye would be at (120, 70).
  TMonster::Draw(10, 20);
  EXPECT_EQ(Red(Pixel(150, 100)), 40 + 10 * 6);
  EXPECT_EQ(Pupil(120, 70), (std::pair<int, int>{99, 99}));  // no eyes

  monsterType = 1;
  // With no sideways distance there is a single eye above the middle, so the second probe must
  // find nothing.
  monsterEyeX = 0;
  player->x = 160;
  player->y = 0;
  platform::Cls();
  TMonster::Draw(0, 0);
  EXPECT_EQ(Pupil(160, 90), (std::pair<int, int>{0, -12}));
  EXPECT_EQ(Pupil(100, 90), (std::pair<int, int>{99, 99}));

  m->state = TMonster::kHatching;
  platform::Cls();
  TMonster::Draw(0, 0);
  EXPECT_EQ(Pixel(160, 120), 0u);
  EXPECT_EQ(Pupil(160, 90), (std::pair<int, int>{99, 99}));
}

TEST_F(CreatureDrawTest, MapIconsOfMonstersAndPulsators) {
  imgTiles = Sheet(64, 190, 64, [](int f) {
    return f == 179 ? 0xFF00FFu : f == objImages[objPulsator] ? 0x00FF00u : 0u;
  });
  TMonster::Create(2, 1);  // hatching ones show too
  std::shared_ptr<TMonster> m;
  TMonster::monsterList->ForEach([&](const std::shared_ptr<TMonster>& x) { m = x; });
  m->x = 130;
  m->y = 64;
  TPulsator::Create(4, 3);
  for (int scale : {1, 2}) {
    SCOPED_TRACE(scale);
    level->mapScale = scale;
    platform::Cls();
    // The caller sets the map's scale and AddToMap has to keep it, which is why the check below
    // expects this scale and not 1.
    platform::SetScale(scale * 0.25f, scale * 0.25f);
    TMonster::AddToMap();
    TPulsator::AddToMap();
    // Screen pixels per map position: at mapScale 1 the pulsator's cell (4, 3), at 256, 192, lands
    // on 64, 48; at mapScale 2 it lands on 128, 96.
    const int d = 4 / scale;
    EXPECT_EQ(Pixel(130 / d, 64 / d), 0xFF00FFu);
    EXPECT_EQ(Pixel(256 / d, 192 / d), 0x00FF00u);
    float sx, sy;
    platform::GetScale(sx, sy);
    EXPECT_EQ(sx, scale * 0.25f);
  }
  platform::SetScale(1.0f, 1.0f);
}

TEST_F(CreatureDrawTest, PulsatorsDrawTranslucentAtTheirSize) {
  imgNasties = Sheet(64, 16, 20, [](int f) { return f == 11 ? 0xFFFFFFu : 0u; });
  for (auto& row : monsterAnims) std::fill(std::begin(row), std::end(row), 0);
  const int row[4] = {8, 11, -2, -1};
  std::copy(row, row + 4, monsterAnims[5]);
  TPulsator::Create(2, 2);
  std::shared_ptr<TPulsator> p;
  TPulsator::pulsatorList->ForEach([&](const std::shared_ptr<TPulsator>& x) { p = x; });
  // Half size turns the 20-pixel square into one of 10, columns 123 to 132, so the probe at 132 is
  // just inside and the one at 135 outside.
  p->size = 0.5f;
  TPulsator::Draw(0, 0);
  EXPECT_NEAR(Red(Pixel(128, 128)), 204, 2);  // alpha 0.8
  EXPECT_EQ(Pixel(128 + 7, 128), 0u);         // the 20-pixel square at half size
  EXPECT_NE(Pixel(128 + 4, 128), 0u);
  ExpectStateRestored();
}

TEST_F(CreatureDrawTest, StarBurstRingGrowsAroundItsCentre) {
  imgTiles = Sheet(64, 190, 6, [](int f) { return f == 175 ? 0xFFFF00u : 0u; });
  // SetUp does not clear star bursts, so the test empties the list before and after itself.
  TStarBurst::DeleteAll();
  platform::SetOrigin(kW / 2, kH / 2);  // as the cave's drawing sets it
  TStarBurst::Create(1000, 1000, 1, 4, 96.0f, 100);
  TStarBurst::Draw(1000, 1000);
  EXPECT_EQ(Pixel(160, 120), 0xFFFF00u);  // every star on the centre at first
  for (int i = 0; i < 50; i++) TStarBurst::Update();
  platform::Cls();
  TStarBurst::Draw(1000, 1000);  // half the radius, still at full strength
  EXPECT_EQ(Pixel(160, 120), 0u);
  // After 50 of 100 updates the radius is 48 of 96, which puts the four stars straight above,
  // right, below and left of (160, 120).
  for (auto [x, y] : std::vector<std::pair<int, int>>{{160, 72}, {208, 120}, {160, 168}, {112, 120}})
    EXPECT_EQ(Pixel(x, y), 0xFFFF00u) << x << "," << y;
  ExpectStateRestored();
  TStarBurst::Update();
  platform::Cls();
  TStarBurst::Draw(1000, 1000);  // fading and shrinking with time / 50
  // Time is now 49, so the strength is 49 / 50. The ring moves by about a pixel in one update, and
  // the 6-pixel star still covers the probe.
  EXPECT_NEAR(Red(Pixel(160, 72)), 255 * 0.98, 2.0);
  ExpectStateRestored();
  TStarBurst::DeleteAll();
  // ExpectStateRestored does not look at the origin, so it is put back by hand.
  platform::SetOrigin(0, 0);
}

TEST_F(CreatureDrawTest, ExplosionsDrawDoubleAndTintMonsterBlasts) {
  imgExplosion = Sheet(64, 10, 8, [](int) { return 0xFFFFFFu; });
  level->curRed = 200;
  level->curGreen = 150;
  level->curBlue = 100;
  TExplosion::DeleteAll();
  TExplosion::Create(100, 100, 1, 1);
  TExplosion::Create(200, 100, 0, 1);
  // Matches the level's current colour, which Draw must leave set after tinting the first blast.
  platform::SetColor(200, 150, 100);
  TExplosion::Draw(0, 0);
  const uint32_t green = Pixel(100, 100), plain = Pixel(200, 100);
  EXPECT_NEAR(Red(green), 100 * 0.8, 2.0);
  EXPECT_NEAR(Green(green), 255 * 0.8, 2.0);
  EXPECT_NEAR(Red(plain), 200 * 0.8, 2.0);  // the cave's colour
  EXPECT_NEAR(Blue(plain), 100 * 0.8, 2.0);
  // Doubled, the blast spans columns 192 to 207; at its own size it would end at 203 and miss this
  // probe.
  EXPECT_NE(Pixel(200 + 6, 100), 0u);  // twice the size of the 8-pixel blast
  int r, g, b;
  platform::GetColor(r, g, b);
  EXPECT_EQ(r, 200);
  EXPECT_EQ(g, 150);
  EXPECT_EQ(b, 100);
  ExpectStateRestored();
  TExplosion::DeleteAll();
}

TEST_F(CreatureDrawTest, VerdictsScoresAndFadingPicturesFadeByTheirTime) {
  imgTiles = Sheet(64, 190, 8, [](int f) {
    return f >= 163 && f <= 165 ? uint32_t(100 + 50 * (f - 163)) << 16 : f == 30 ? 0xC8u : 0u;
  });
  imgScores = Sheet(64, 6, 8, [](int f) { return uint32_t(40 * (f + 1)) << 8; });
  TPadMessage::DeleteAll();
  TScoreMessage::DeleteAll();
  TFadeObject::DeleteAll();
  TPadMessage::Create(1, 1, 2);
  TPadMessage::Create(3, 1, 0);
  TPadMessage::msgList->ForEach([](const std::shared_ptr<TPadMessage>& m) {
    // Picks the message of cell (3, 1) by its pixel position, 3 * 64; the other keeps its starting
    // time.
    if (m->x == 192) m->time = 50;
  });
  TScoreMessage::Create(100, 200, 5);
  TScoreMessage::scrList->ForEach([](const std::shared_ptr<TScoreMessage>& m) { m->time = 25; });
  TFadeObject::Create(objCage, 250, 200, 0.01f);
  TFadeObject::objList->ForEach([](const std::shared_ptr<TFadeObject>& f) { f->alpha = 0.5f; });
  TPadMessage::Draw(0, 0);
  TScoreMessage::Draw(0, 0);
  TFadeObject::Draw(0, 0);
  EXPECT_EQ(Red(Pixel(64, 64)), 200);            // verdict 2 at full strength
  // Strength is time / 100: verdict 0 has red 100 and shows 50 at time 50, and score picture 5 has
  // green 240 and shows 60 at time 25.
  EXPECT_NEAR(Red(Pixel(192, 64)), 50, 2.0);     // verdict 0 at time 50
  EXPECT_NEAR(Green(Pixel(100, 200)), 60, 2.0);  // picture 5 at time 25
  EXPECT_NEAR(Blue(Pixel(250, 200)), 100, 2.0);  // the cage at alpha 0.5
  ExpectStateRestored();
  TPadMessage::DeleteAll();
  TScoreMessage::DeleteAll();
  TFadeObject::DeleteAll();
}

}  // namespace
