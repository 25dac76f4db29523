/*
 * Animates and paints the closing screens: a message scrolling letter by letter, gems falling at
 * three speeds, and the texts and bonus table over them. TEndSequence::Init prepares both the
 * scroller and the gems, while each has its own Update. DrawEndSequenceBackground paints from back
 * to front and uses gameScreen and textFade to blend one screen into the next. The scroller and
 * the gem list outlive a run and are emptied and restarted by the next Init.
 */
#include "game/end_sequence.h"

#include <algorithm>

#include "cave/player.h"
#include "core/game_state.h"
#include "core/number_readers.h"
#include "core/random.h"
#include "core/settings.h"
#include "game/frame_painter.h"
#include "game/game_screens.h"
#include "media/fonts.h"
#include "media/media_loader.h"

std::shared_ptr<TEndSequence> TEndSequence::es;
std::unique_ptr<std::list<TFallingGem>> TFallingGem::gemList;

namespace {

constexpr int kFirstGlyph = 32, kLastGlyph = 90;  // the large font's characters
constexpr int kSlowGems = 100, kMediumGems = 50;

std::string Grouped(int value) { return FormatNumber(std::to_string(value)); }

void Large(const std::string& text, int x, int y, int h, int v) {
  FramePainter().Text(kFontLarge, text, x, y, h, v);
}

// A label left/top at cx - 360 and its number right/top at cx + 360.
void BonusLine(const std::string& label, int value, int top, int cx) {
  Large(label, cx - 360, top, -1, -1);
  Large(Grouped(value), cx + 360, top, 1, -1);
}

}  // namespace

const std::string& EndScrollerText() {
  // Built on the first call and kept, so the returned reference stays valid. The spaces at both
  // ends leave a gap before the message repeats.
  static const std::string text =
      std::string(20, ' ') +
      "CONGRATULATIONS!  YOU HAVE SUCCESSFULLY GUIDED DOBB THROUGH ALL OF THE LEVELS IN THIS "
      "ADVENTURE." +
      std::string(10, ' ') +
      "HAVING NOW COLLECTED ALL THE RICHES THAT CAN BE FOUND AND DISPENSED WITH ALL OF THE "
      "NASTY CREATURES ENCOUNTERED, DOBB FINALLY MAKES IT BACK INTO THE OUTSIDE WORLD AFTER "
      "SPENDING SO LONG IN THE DARK UNDERGROUND.  HE NOW VENTURES HOME TO PONDER ON WHAT HE "
      "WILL DO WITH HIS NEW FOUND WEALTH AND ENJOY A NICE CUP OF TEA." +
      std::string(20, ' ') + "PRESS SPACE OR A FIRE BUTTON FOR YOUR BIG POINTS BONUS!" +
      std::string(67, ' ');
  return text;
}

std::shared_ptr<TScrollerLetter> TScrollerLetter::Create(const std::string& ch) {
  auto letter = std::make_shared<TScrollerLetter>();
  letter->x = scrWidth;
  letter->y = scrHeight - 96;
  letter->width = GetLargeFontWidth(ch);
  letter->char_ = ch;
  return letter;
}

void TEndSequence::Init() {
  if (!es) {
    es = std::make_shared<TEndSequence>();
    es->message = EndScrollerText();
  } else {
    // Only the letters in flight are dropped; the message is already set.
    es->scroller.clear();
  }
  es->index = 0;
  es->nextLetterDelay = 0;
  TFallingGem::Init();
}

void TEndSequence::Update() {
  if (!es || es->message.empty()) return;
  TEndSequence& s = *es;
  // Letters move one pixel per update, so waiting for a glyph's width sets the next one directly
  // behind it: a letter 30 wide has moved 30 pixels when its successor starts at the right edge.
  if (s.nextLetterDelay == 0) {
    const std::string ch = s.message.substr(size_t(s.index), 1);
    s.scroller.push_back(TScrollerLetter::Create(ch));
    // A glyph without an advance still takes one tick, or the next letter
    // would never come.
    s.nextLetterDelay = std::max(1, GetLargeFontWidth(ch));
    if (++s.index >= int(s.message.size())) s.index = 0;
  }
  for (auto it = s.scroller.begin(); it != s.scroller.end();) {
    TScrollerLetter& letter = **it;
    --letter.x;
    // A letter goes only once it is wholly past the left edge. erase returns the following
    // element, so the iterator must not be advanced again in that branch.
    if (letter.x < -letter.width) {
      it = s.scroller.erase(it);
    } else {
      ++it;
    }
  }
  --s.nextLetterDelay;
}

void TEndSequence::Draw() {
  if (!es) return;
  for (const auto& letter : es->scroller) {
    if (letter->char_.empty()) continue;
    const int code = static_cast<unsigned char>(letter->char_[0]);
    // The font picture holds codes 32 to 90 in order, making a space frame 0 and "A" (65) frame
    // 33. Other characters, lower case included, take up their time but are not drawn.
    if (code < kFirstGlyph || code > kLastGlyph) continue;
    FramePainter().Image(imgFontRock, float(letter->x), float(letter->y), code - kFirstGlyph);
  }
}

void TFallingGem::Init() {
  if (gemList) {
    gemList->clear();
  } else {
    gemList = std::make_unique<std::list<TFallingGem>>();
  }
  for (int i = 0; i < kGems; ++i) {
    TFallingGem gem;
    gem.x = RandRange(0, scrWidth);
    gem.y = RandRange(0, scrHeight);
    gem.col = RandRange(0, 5);
    // Gems 0 to 99 get speed 1, 100 to 149 speed 2, the rest 3. Draw depends on the list being
    // grouped by speed.
    gem.speed = i < kSlowGems ? 1 : i < kSlowGems + kMediumGems ? 2 : 3;
    gemList->push_back(gem);
  }
}

void TFallingGem::Update() {
  if (!gemList) return;
  for (TFallingGem& gem : *gemList) {
    gem.y += gem.speed;
    // A gem past the bottom re-enters above the top with a new column and picture. Its speed is
    // kept, or the grouping would break.
    if (gem.y > scrHeight + 32) {
      gem.y = -32;
      gem.x = RandRange(0, scrWidth);
      gem.col = RandRange(0, 5);
    }
  }
}

void TFallingGem::Draw() {
  if (!gemList) return;
  Painter& p = FramePainter();
  int lastSpeed = -1;
  for (const TFallingGem& gem : *gemList) {
    // Speeds 1, 2 and 3 give scales 0.5, 0.75 and 1. Because the list is grouped, the scale is set
    // once per group, and the larger, faster gems come out in front.
    if (gem.speed != lastSpeed) {
      const float scale = 0.5f + 0.25f * float(gem.speed - 1);
      p.SetScale(scale, scale);
      lastSpeed = gem.speed;
    }
    p.Image(imgGems, float(gem.x), float(gem.y), gem.col);
  }
  p.SetScale(1.0f, 1.0f);
}

void DrawEndSequenceBackground() {
  Painter& p = FramePainter();
  const int w = scrWidth, h = scrHeight, cx = w / 2, cy = h / 2;
  const int screen = gameScreen;

  // 1. The base alpha.
  float base = 1.0f;
  if (screen == SCR_END_SEQUENCE && textFade < 1.0f) {
    base = textFade;
  } else if (screen == SCR_FINAL) {
    // The closing picture goes down first at full strength and everything later is laid over it at
    // 1 - textFade, so at 0.25 the old screen still covers it with alpha 0.75 and at 1 it is fully
    // revealed.
    p.SetAlpha(1.0f);
    p.SetColor(255, 255, 255);
    p.Image(imgTheEnd, float(cx), float(cy), 0);
    ShowPosition();
    base = 1.0f - textFade;
  }
  p.SetAlpha(base);

  // 2-4. Black, the sky across the screen's width, the rain.
  p.SetColor(0, 0, 0);
  p.Rect(0, 0, float(w), float(h));
  p.SetColor(255, 255, 255);
  if (imgESBack && imgESBack->Width() > 0) {
    // A picture 640 wide on a screen of 1280 is doubled in both directions, which keeps its
    // proportions. The width test above prevents a division by zero.
    const float scale = float(w) / float(imgESBack->Width());
    p.SetScale(scale, scale);
    p.Image(imgESBack, float(cx), float(cy), 0);
    p.SetScale(1.0f, 1.0f);
  }
  TFallingGem::Draw();

  // 5. The congratulations, fading out under the bonus table.
  const bool bonusFadingIn = screen == SCR_COMPLETION_BONUS && textFade < 1.0f;
  if (screen == SCR_END_SEQUENCE || bonusFadingIn) {
    // The two texts cross-fade: at a textFade of 0.3 the congratulations have alpha 0.7 and the
    // table 0.3.
    if (bonusFadingIn) p.SetAlpha(1.0f - textFade);
    p.SetColor(255, 255, 255);
    Large("CONGRATULATIONS", cx, 32, 0, -1);
    p.SetColor(255, 200, 200);
    Large("YOU HAVE COMPLETED ALL LEVELS", cx, cy, 0, 0);
    p.SetColor(255, 255, 0);
    TEndSequence::Draw();
  }

  // 6. The bonus table.
  if (screen == SCR_COMPLETION_BONUS || screen == SCR_FINAL) {
    // At a textFade of 1 the base alpha stays in force: 1 on the bonus screen, 0 on the final one,
    // where the table has then vanished.
    if (textFade < 1.0f) p.SetAlpha(screen == SCR_COMPLETION_BONUS ? textFade : 1.0f - textFade);
    p.SetColor(255, 255, 255);
    Large("COMPLETION BONUS", cx, 32, 0, -1);
    p.SetColor(224, 224, 0);
    BonusLine("LEVELS PASSED:", tempVars[kCompletionLevels], cy - 176, cx);
    BonusLine("LIVES LEFT:", tempVars[kCompletionLives], cy - 96, cx);
    Large("X 1,000", cx + 360, cy - 16, 1, -1);
    p.SetColor(255, 255, 0);
    BonusLine("TOTAL: ", tempVars[kCompletionTotal], cy + 112, cx);
    p.SetColor(255, 200, 200);
    BonusLine("YOUR SCORE:", player ? player->score : 0, h - 96, cx);
  }

  // 7. The frame round the screen, in the colour last set.
  p.SetAlpha(1.0f);
  p.Border(0, 0, w, h, 0, 0);
}
