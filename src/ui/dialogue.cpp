/*
 * Holds the gadgets of a dialogue, draws them and turns mouse clicks into answer strings.
 * AddGadget stores a gadget for drawing and one or more zones for clicking, tied by a shared
 * pointer; Draw walks the gadgets, while Check walks the zones and returns the id of the one hit.
 * The id is the gadget's own plus a letter for the part, which callers compare with. Drawing goes
 * through the painter's global colour, scale and viewport, so helpers that change the scale or
 * viewport set it back.
 */
#include "ui/dialogue.h"

#include <algorithm>
#include <cmath>

#include "core/settings.h"
#include "media/input_reading.h"
#include "media/media_loader.h"
#include "platform/input.h"
#include "ui/gui_painter.h"

// Written by Check just before it returns a slider or scroll bar zone; after other answers both
// still hold the older measurement.
float guiSliderRel = 0.0f;
int guiSliderActual = 0;
std::shared_ptr<TDialogue> dialogue;

namespace {

constexpr int kPiece = 24;  // the pieces of the button sheet are 24 x 24
constexpr int kListInset = 16;

// Frames of the interface button sheet.
enum Frame : int {
  kBarTop = 0, kBarRight = 1, kBarBottom = 2, kBarLeft = 3, kBarMiddleV = 4, kBarMiddleH = 5,
  kBox = 6, kTick = 7, kArrowUp = 8, kArrowRight = 9, kArrowDown = 10, kArrowLeft = 11,
  kThumb = 12,
};

// The highest first entry that still fills the list: with room for 3 rows, 10 entries give 7, and
// 2 entries give 0, as nothing needs scrolling.
int ListMaxStart(size_t entries, int height) {
  return std::max(0, static_cast<int>(entries) - (height - 2 * kListInset) / kListRowHeight);
}

// The arrow frame of an arrow caption, -1 for an ordinary caption.
int ArrowFrame(const std::string& label) {
  // An arrow caption is a bar and one letter, such as "|U" for up.
  if (label.size() != 2 || label[0] != '|') return -1;
  switch (label[1]) {
    case 'U': return kArrowUp;
    case 'D': return kArrowDown;
    case 'L': return kArrowLeft;
    case 'R': return kArrowRight;
    default: return -1;
  }
}

void TextColour(int active) {
  if (active != 0) Gui().SetColor(255, 255, 255);
  else Gui().SetColor(64, 64, 64);
  Gui().SetAlpha(1.0f);
}

// A middle piece stretched to fill the room between two end pieces.
void Stretched(int frame, int x, int y, float sx, float sy) {
  Gui().SetScale(sx, sy);
  Gui().Image(imgGUIButtons, static_cast<float>(x), static_cast<float>(y), frame);
  // The scale stays in force for later drawing, so it is set back to 1 here.
  Gui().SetScale(1.0f, 1.0f);
}

void PieceAt(int frame, int x, int y) {
  Gui().Image(imgGUIButtons, static_cast<float>(x), static_cast<float>(y), frame);
}

// Draws one gadget in two passes, Back for the pieces and Face for what lies on them, so that Draw
// can put the labels in between. It keeps a reference to the dialogue and must not outlive it.
class GadgetPainter {
 public:
  explicit GadgetPainter(const TDialogue& d) : d_(d) {}

  // Draws nothing: it sets the colour of the next pieces by whether the pointer lies in this
  // rectangle.
  void Zone(int x, int y, int w, int h) const { TDialogue::Color(x, y, w, h, d_.active, 0); }

  // A button up to 24 wide is a single box, a wider one two end pieces, and beyond 48 a middle
  // piece joins them. At 96 wide the middle is stretched by (96 - 48) / 24 = 2.
  void ButtonBack(const TGadget& g) const {
    const int X = g.x, Y = g.y, W = g.width, H = g.height;
    Zone(X, Y, W, H);
    if (W <= kPiece) {
      PieceAt(kBox, X, Y);
      return;
    }
    PieceAt(kBarLeft, X, Y);
    if (W < 2 * kPiece) {
      // The right end is cut where it would cover the left one.
      Gui().SetViewport(X + kPiece, Y, W - kPiece, kPiece);
      // At 40 wide the right piece starts at X + 16 and would cover 8 of the left one; the
      // viewport starting at X + 24 hides that part.
      PieceAt(kBarRight, X + W - kPiece, Y);
      Gui().SetViewport(0, 0, scrWidth, scrHeight);
    } else {
      PieceAt(kBarRight, X + W - kPiece, Y);
    }
    if (W > 2 * kPiece) Stretched(kBarMiddleH, X + kPiece, Y, (W - 2 * kPiece) / float(kPiece), 1.0f);
  }

  // The two ends are coloured separately, so only the arrow under the pointer lights up. When the
  // dialogue is inactive the middle keeps the dim colour set for the right end.
  void ArrowsBack(const TGadget& g) const {
    const int X = g.x, Y = g.y, W = g.width, H = g.height;
    Zone(X, Y, kPiece, H);
    PieceAt(kBarLeft, X, Y);
    Zone(X + W - kPiece, Y, kPiece, kPiece);
    PieceAt(kBarRight, X + W - kPiece, Y);
    if (W <= 2 * kPiece) return;
    if (d_.active != 0) {
      // A selector's middle has no click zone, so it keeps a fixed colour; a slider's middle
      // lights up over the same stretch as its "S" zone.
      if (g.gType == Selector) {
        Gui().SetColor(100, 100, 150);
        Gui().SetAlpha(1.0f);
      } else {
        Zone(X + 36, Y, W - 72, H);
      }
    }
    Stretched(kBarMiddleH, X + kPiece, Y, (W - 2 * kPiece) / float(kPiece), 1.0f);
  }

  // The upright counterpart of ArrowsBack. The 36 left free at each end is an arrow piece of 24
  // plus half of the 24-high thumb.
  void BarBack(int sx, int y, int sw, int h) const {
    Zone(sx, y, sw, kPiece);
    PieceAt(kBarTop, sx, y);
    Zone(sx, y + h - kPiece, sw, kPiece);
    PieceAt(kBarBottom, sx, y + h - kPiece);
    if (h > 2 * kPiece) {
      Zone(sx, y + 36, sw, h - 72);
      Stretched(kBarMiddleV, sx, y + kPiece, 1.0f, (h - 2 * kPiece) / float(kPiece));
    }
  }

  void ListBack(const TGadget& g) const {
    const int X = g.x, Y = g.y, W = g.width, H = g.height;
    const int entries = static_cast<int>(g.list.size());
    if (d_.active != 0) Gui().SetColor(100, 100, 150);
    else Gui().SetColor(50, 50, 75);
    Gui().SetAlpha(1.0f);
    // The frame ends 32 short of the right edge: 24 for the scroll bar and a gap of 8.
    Gui().Border(X, Y, W - 32, H, 2, entries == 0 ? 1 : 0);
    if (entries > 0) {
      const int rowW = W - 4 * kListInset;
      // The loop below counts rows by the full height, more than the inset area holds; the
      // viewport cuts off what runs over.
      Gui().SetViewport(X + kListInset, Y + kListInset, rowW, H - 2 * kListInset);
      int r = g.listStart;
      int ry = Y + kListInset;
      for (int i = 0; i < H / kListRowHeight; ++i) {
        // Once r reaches the end of the list it stops rising, so the remaining rows are painted
        // empty.
        const bool entry = r >= 0 && r < entries;
        if (entry && d_.active != 0 && r == g.value) {
          Gui().SetColor(255, 180, 0);
          Gui().SetAlpha(1.0f);
        } else if (entry) {
          TDialogue::Color(X + kListInset, ry, rowW, kListRowHeight, d_.active, -4);
        } else {
          // A rectangle without size never contains the pointer, so empty rows do not light up.
          TDialogue::Color(-1, -1, 0, 0, d_.active, -4);
        }
        Gui().Rect(float(X + kListInset), float(ry), float(rowW), float(kListRowHeight));
        TextColour(d_.active);
        if (entry) {
          Gui().Text(kFontMain, g.list[size_t(r)], X + kListInset + rowW / 2, ry, 0, -1);
          ++r;
        }
        ry += kListRowHeight;
      }
      // Back to the whole screen, or the scroll bar and later gadgets would be clipped to the
      // list.
      Gui().SetViewport(0, 0, scrWidth, scrHeight);
    }
    BarBack(X + W - kPiece, Y, kPiece, H);
  }

  // Shared by scroll bars and list boxes, which pass value and listStart as the position.
  void BarFace(int sx, const TGadget& g, int position) const {
    const int Y = g.y, H = g.height;
    PieceAt(kArrowUp, sx, Y);
    PieceAt(kArrowDown, sx, Y + H - kPiece);
    Gui().Rect(float(sx + 11), float(Y + 36), 2.0f, float(H - 72));
    float thumb = float(Y + kPiece);
    // With a height of 172 the thumb travels 100, so position 5 of 10 puts it 50 below its top
    // place. A maximum below 1, such as the -1 of an emptied list, leaves it at the top and avoids
    // dividing by zero.
    if (g.maxValue >= 1) thumb += float(position) * float(H - 72) / float(g.maxValue);
    Gui().Image(imgGUIButtons, float(sx), thumb, kThumb);
  }

  void Face(const TGadget& g) const {
    const int X = g.x, Y = g.y, W = g.width, H = g.height;
    switch (g.gType) {
      case Button: {
        const int arrow = ArrowFrame(g.label);
        // The 12 is half a piece, which centres the arrow on the button.
        if (arrow >= 0) PieceAt(arrow, X + W / 2 - 12, Y + H / 2 - 12);
        else Gui().Text(kFontMain, g.label, X + W / 2, Y + H / 2, 0, 0);
        break;
      }
      case CheckBox:
        if (g.value != 0) PieceAt(kTick, X, Y);
        break;
      case Selector:
      case HSlider:
        PieceAt(kArrowLeft, X, Y);
        PieceAt(kArrowRight, X + W - kPiece, Y);
        if (g.gType == Selector) {
          Gui().Text(kFontMain, g.label, X + W / 2, Y + H / 2, 0, 0);
        } else {
          Gui().Rect(float(X + 36), float(Y + 11), float(W - 72), 2.0f);
          // A slider without a range keeps its thumb at the left end.
          float thumb = float(X + kPiece);
          // A slider 384 wide has a travel of 312, so 50 of 100 moves the thumb by 156.
          if (g.maxValue >= 1) thumb += float(g.value) * float(W - 72) / float(g.maxValue);
          Gui().Image(imgGUIButtons, thumb, float(Y), kThumb);
        }
        break;
      case VScrollBar:
        BarFace(X, g, g.value);
        break;
      case ListBox:
        BarFace(X + W - kPiece, g, g.listStart);
        break;
      case Area:
        Gui().SetColor(0, 0, 0);
        Gui().Rect(float(X), float(Y), float(W), float(H));
        // The area was painted black, so the text colour is set again for the gadgets drawn after
        // it.
        TextColour(d_.active);
        break;
      default:
        break;
    }
  }

  void Back(const TGadget& g) const {
    switch (g.gType) {
      case Button: ButtonBack(g); break;
      case CheckBox:
        Zone(g.x, g.y, g.width, g.height);
        PieceAt(kBox, g.x, g.y);
        break;
      case Selector:
      case HSlider: ArrowsBack(g); break;
      case ListBox: ListBack(g); break;
      case VScrollBar: BarBack(g.x, g.y, g.width, g.height); break;
      default: break;
    }
  }

 private:
  const TDialogue& d_;
};

// The zone shares ownership of its gadget, which lets Check change the gadget without looking it
// up by id.
void AddZone(TDialogue& d, const std::shared_ptr<TGadget>& g, const std::string& id, int x, int y,
             int w, int h, int kind) {
  auto z = std::make_shared<TZone>();
  z->id = id;
  z->gadget = g;
  z->x = x;
  z->y = y;
  z->width = w;
  z->height = h;
  z->gType = kind;
  d.zoneList.push_back(std::move(z));
}

// Where the pointer lies along a zone, 0 at its start; a zone without room
// measures 0.
float Relative(int pointer, int start, int length) {
  return length > 0 ? float(pointer - start) / float(length) : 0.0f;
}

}  // namespace

// Centres the dialogue on the screen size of this moment: 600 wide on a screen of 1024 starts at
// 212. The result is only returned; the caller decides whether it becomes the shared dialogue.
std::shared_ptr<TDialogue> TDialogue::Create(int width, int height, int showBack) {
  auto d = std::make_shared<TDialogue>();
  d->width = width;
  d->height = height;
  d->x = (scrWidth - width) / 2;
  d->y = (scrHeight - height) / 2;
  d->showBack = showBack;
  d->active = 1;
  return d;
}

void TDialogue::AddLabel(const std::string& text, int lx, int ly, int lcx, int lcy) {
  auto l = std::make_shared<TLabel>();
  l->text = text;
  l->x = x + lx;
  l->y = y + ly;
  l->cx = lcx;
  l->cy = lcy;
  labelList.push_back(std::move(l));
}

// Positions are given from the dialogue's corner and stored as screen positions, so x and y must
// be set before. The ids have to differ, as both Find and the answers go by them.
void TDialogue::AddGadget(const std::string& id, int gType, int gx, int gy, int w, int h, int value,
                          const std::string& label, int maxValue,
                          const std::vector<std::string>& list) {
  auto g = std::make_shared<TGadget>();
  gadgetList.push_back(g);
  const int X = x + gx, Y = y + gy;
  g->id = id;
  g->gType = gType;
  g->x = X;
  g->y = Y;
  g->width = w;
  g->height = h;
  g->label = label;
  // A list box ignores the value and maximum passed in: nothing is selected at first, and the
  // maximum is the last useful first row.
  if (gType == ListBox) {
    g->value = -1;
    g->list = list;
    g->maxValue = ListMaxStart(list.size(), h);
    g->listStart = 0;
  } else {
    g->value = value;
    g->maxValue = maxValue;
  }
  switch (gType) {
    case Button:
    case CheckBox:
    case Area:
      AddZone(*this, g, id, X, Y, w, h, gType);
      break;
    case Selector:
      AddZone(*this, g, id + "L", X, Y, 24, h, Selector);
      AddZone(*this, g, id + "R", X + w - 24, Y, 24, h, Selector);
      break;
    case HSlider:
      AddZone(*this, g, id + "L", X, Y, 24, h, HSlider);
      AddZone(*this, g, id + "R", X + w - 24, Y, 24, h, HSlider);
      // The track zone leaves out 36 at each end, so its ends match the thumb's centre at the
      // lowest and highest value.
      AddZone(*this, g, id + "S", X + 36, Y, w - 72, h, HSlider);
      break;
    case VScrollBar:
      AddZone(*this, g, id + "T", X, Y, w, 24, VScrollBar);
      AddZone(*this, g, id + "B", X, Y + h - 24, w, 24, VScrollBar);
      AddZone(*this, g, id + "S", X, Y + 36, w, h - 72, VScrollBar);
      break;
    case ListBox:
      AddZone(*this, g, id + "L", X + 16, Y + 16, w - 64, h - 32, ListBox);
      AddZone(*this, g, id + "T", X + w - 24, Y, 24, 24, ListBox);
      AddZone(*this, g, id + "B", X + w - 24, Y + h - 24, 24, 24, ListBox);
      // The kind is VScrollBar although the gadget is a ListBox: Check then measures this part
      // like a scroll bar and moves listStart.
      AddZone(*this, g, id + "S", X + w - 24, Y + 36, 24, h - 72, VScrollBar);
      break;
    default:
      break;  // an unknown kind has no zone
  }
}

// The first gadget with the id is returned, so a duplicate added later would never be found.
std::shared_ptr<TGadget> TDialogue::Find(const std::string& id) const {
  for (const auto& g : gadgetList) {
    if (g->id == id) return g;
  }
  return nullptr;
}

// The list decides what happens: empty sets the value alone, a first entry "*" empties the
// gadget's list, and other entries replace it and drop the selection and scroll position. An empty
// label keeps the caption, and an unknown id changes nothing.
void TDialogue::Update(const std::string& id, int value, const std::string& label,
                       const std::vector<std::string>& list) {
  const auto g = Find(id);
  if (!g) return;
  if (list.empty()) {
    g->value = value;
  } else if (list.front() == "*") {
    g->list.clear();
    g->maxValue = -1;
    g->value = -1;
    g->listStart = 0;
  } else {
    g->list = list;
    g->maxValue = ListMaxStart(list.size(), g->height);
    g->value = -1;
    g->listStart = 0;
  }
  if (!label.empty()) g->label = label;
}

// Unlike Update, an empty list here does clear the entries, and "*" counts as an ordinary entry.
void TDialogue::SetList(const std::string& id, const std::vector<std::string>& entries) {
  const auto g = Find(id);
  if (!g) return;
  g->list = entries;
  g->maxValue = entries.empty() ? -1 : ListMaxStart(entries.size(), g->height);
  g->value = -1;
  g->listStart = 0;
}

// Sets the colour for the next drawing: dim when inactive, green under the pointer, otherwise
// bluish grey. The shade is added to each part, so -4 makes list rows slightly darker.
void TDialogue::Color(int cx, int cy, int w, int h, int active, int shade) {
  if (active == 0) {
    Gui().SetColor(50, 50, 75);
  } else if (mx >= cx && mx < cx + w && my >= cy && my < cy + h) {
    Gui().SetColor(50 + shade, 200 + shade, 100 + shade);
  } else {
    Gui().SetColor(100 + shade, 100 + shade, 150 + shade);
  }
  Gui().SetAlpha(1.0f);
}

void TDialogue::Draw() {
  if (active != 0) Gui().SetColor(255, 128, 128);
  else Gui().SetColor(127, 64, 64);
  Gui().SetAlpha(0.8f);
  if (showBack != 0) Gui().Border(x, y, width, height, 1, 1);

  const GadgetPainter painter(*this);
  // Backs, labels, then faces: a label may lie on a gadget's pieces, while captions, ticks and
  // thumbs stay on top.
  for (const auto& g : gadgetList) painter.Back(*g);
  TextColour(active);
  for (const auto& l : labelList) Gui().Text(kFontMain, l->text, l->x, l->y, l->cx, l->cy);
  for (const auto& g : gadgetList) painter.Face(*g);
  TextColour(active);
  Gui().SetScale(1.0f, 1.0f);
}

// Returns the id of the first zone under the pointer while button 1 or 2 is down, or an empty
// string. Sliders and scroll bars also set the two slider globals, and list boxes scroll or select
// by themselves; for the other kinds the caller changes the gadget.
std::string TDialogue::Check() {
  if (zoneList.empty() || active == 0 || (mb != 1 && mb != 2)) return "";
  for (const auto& z : zoneList) {
    // The right edge itself still counts, which lets a slider reach exactly 1.0.
    if (mx < z->x || mx > z->x + z->width || my < z->y || my >= z->y + z->height) continue;
    TGadget& g = *z->gadget;
    switch (z->gType) {
      case HSlider:
        guiSliderRel = Relative(mx, z->x, z->width);
        // Adding a half before the floor rounds to the nearest step: 0.456 of 100 gives 46.
        guiSliderActual = static_cast<int>(std::floor(float(g.maxValue) * guiSliderRel + 0.5f));
        return z->id;
      case VScrollBar:
        guiSliderRel = Relative(my, z->y, z->height);
        guiSliderActual = static_cast<int>(std::floor(float(g.maxValue) * guiSliderRel + 0.5f));
        // The first visible entry stays within the list, also for a list
        // that was emptied.
        if (g.gType == ListBox) g.listStart = std::clamp(guiSliderActual, 0, std::max(0, g.maxValue));
        return z->id;
      case ListBox: {
        const char part = z->id.empty() ? '\0' : z->id.back();
        if (part == 'T') {
          // Scrolling stops at 0 here and at maxValue below; with the -1 of an emptied list the
          // lower arrow does nothing.
          if (g.listStart > 0) --g.listStart;
          MouseRelease();
          return z->id;
        }
        if (part == 'B') {
          if (g.listStart < g.maxValue) ++g.listStart;
          MouseRelease();
          return z->id;
        }
        if (part == 'L') {
          const int row = static_cast<int>((my - z->y) / double(kListRowHeight));
          const int entry = row + g.listStart;
          // A click on the empty rows below the last entry gives no answer and keeps the
          // selection.
          if (entry < 0 || entry >= static_cast<int>(g.list.size())) return "";
          g.value = entry;
          MouseRelease();
          // Entry 5 of a list box "A" answers "AL*5", which SplitListPick takes apart.
          return z->id + "*" + std::to_string(entry);
        }
        return z->id;
      }
      default:
        return z->id;
    }
  }
  return "";
}

// Splits "AL*5" into "AL" and 5. On false, zone and entry are left untouched, since both are
// written only after each digit has passed.
bool SplitListPick(const std::string& answer, std::string& zone, int& entry) {
  const size_t star = answer.find('*');
  if (star == std::string::npos) return false;
  const std::string digits = answer.substr(star + 1);
  // Nine digits give at most 999999999, which still fits an int of 32 bits.
  if (digits.empty() || digits.size() > 9) return false;
  int value = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
  zone = answer.substr(0, star);
  entry = value;
  return true;
}

// Enter is tested first and wins if both keys were hit; without either the answer is empty, as
// from Check.
std::string KeyAnswer(const std::string& enter, const std::string& escape) {
  if (KeyHit(platform::KEY_ENTER) > 0) return enter;
  if (KeyHit(platform::KEY_ESCAPE) > 0) return escape;
  return std::string();
}
