#include "platform/coverage.h"

#include <algorithm>
#include <cmath>


namespace platform::internal {
namespace {

constexpr int kCoverBand = 8;      // rows of a band of the cover
constexpr int kCoverMinWidth = 4;  // narrower runs of full alpha hide too little to count
constexpr int kPieceBand = 16;     // rows of a band of the pieces
constexpr long kLargeFrame = 128 * 128;  // smaller frames keep their bounds as one piece
constexpr int kMostPieces = 1024;

bool AllOpaque(const uint32_t* px, int w, const CellRect& r) {
  for (int y = r.y0; y < r.y1; ++y)
    for (int x = r.x0; x < r.x1; ++x)
      if ((px[size_t(y) * w + x] >> 24) != 255) return false;
  return true;
}

long Area(const CellRect& r) { return long(r.x1 - r.x0) * (r.y1 - r.y0); }

// Per band of rows, the runs of columns whose texels in the band are all
// of full alpha (opaque) or not all of alpha 0 (!opaque); each run as a
// rectangle of the band's rows.
void BandRuns(const uint32_t* px, int w, int h, int band, bool opaque, std::vector<CellRect>& out) {
  std::vector<uint8_t> hit(static_cast<size_t>(w));
  for (int y0 = 0; y0 < h; y0 += band) {
    const int y1 = std::min(h, y0 + band);
    for (int x = 0; x < w; ++x) {
      bool all = true, any = false;
      for (int y = y0; y < y1; ++y) {
        const uint32_t a = px[size_t(y) * w + x] >> 24;
        all = all && a == 255;
        any = any || a != 0;
      }
      hit[size_t(x)] = (opaque ? all : any) ? 1 : 0;
    }
    for (int x = 0; x < w;) {
      if (!hit[size_t(x)]) {
        ++x;
        continue;
      }
      const int start = x;
      while (x < w && hit[size_t(x)]) ++x;
      out.push_back({start, y0, x, y1, false});
    }
  }
}

}  // namespace

FrameShape ShapeOf(const uint32_t* px, int w, int h) {
  FrameShape s;
  s.width = w;
  s.height = h;
  if (w <= 0 || h <= 0) return s;
  CellRect b{w, h, 0, 0, false};
  bool opaque = true;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const uint32_t a = px[size_t(y) * w + x] >> 24;
      if (a != 255) opaque = false;
      if (a == 0) continue;
      b.x0 = std::min(b.x0, x);
      b.y0 = std::min(b.y0, y);
      b.x1 = std::max(b.x1, x + 1);
      b.y1 = std::max(b.y1, y + 1);
    }
  s.opaque = opaque;
  s.sameAlongX = s.sameAlongY = true;
  for (int y = 0; y < h && s.sameAlongX; ++y)
    for (int x = 1; x < w; ++x)
      if (px[size_t(y) * w + x] != px[size_t(y) * w]) {
        s.sameAlongX = false;
        break;
      }
  for (int y = 1; y < h && s.sameAlongY; ++y)
    for (int x = 0; x < w; ++x)
      if (px[size_t(y) * w + x] != px[x]) {
        s.sameAlongY = false;
        break;
      }
  if (b.Empty()) return s;
  b.opaque = opaque;
  s.bounds = b;
  if (opaque) {
    s.pieces.push_back(b);
    s.cover.push_back(b);
    return s;
  }

  // The cover: in bands of rows, the runs of columns of full alpha.
  BandRuns(px, w, h, kCoverBand, true, s.cover);
  s.cover.erase(std::remove_if(s.cover.begin(), s.cover.end(),
                               [](const CellRect& r) { return r.x1 - r.x0 < kCoverMinWidth; }),
                s.cover.end());

  // The pieces: a large frame whose texels lie scattered (a cloud of specks,
  // a frame round the screen) in bands of rows, each run of columns that
  // show cut down to the rows that do.
  CellRect whole = b;
  whole.opaque = AllOpaque(px, w, b);
  if (long(w) * h >= kLargeFrame) {
    std::vector<CellRect> runs;
    BandRuns(px, w, h, kPieceBand, false, runs);
    long area = 0;
    for (CellRect& r : runs) {
      int top = r.y1, bottom = r.y0;
      for (int y = r.y0; y < r.y1; ++y)
        for (int x = r.x0; x < r.x1; ++x)
          if ((px[size_t(y) * w + x] >> 24) != 0) {
            top = std::min(top, y);
            bottom = std::max(bottom, y + 1);
            break;
          }
      r.y0 = top;
      r.y1 = bottom;
      r.opaque = AllOpaque(px, w, r);
      area += Area(r);
    }
    // Worth the extra quads only when they leave out much.
    if (runs.size() <= size_t(kMostPieces) && area * 10 <= Area(b) * 7) {
      s.pieces = std::move(runs);
      return s;
    }
  }
  s.pieces.push_back(whole);
  return s;
}

namespace {

// A bit per screen pixel, row by row.
class Mask {
 public:
  void Reset(int width, int height) {
    width_ = width;
    height_ = height;
    words_ = (width + 63) / 64;
    bits_.assign(size_t(words_) * size_t(std::max(0, height)), 0);
  }

  // 0: no pixel of r set, 1: some, 2: all. r lies on the screen.
  int Test(const CellRect& r) const {
    const Span span(r);
    uint64_t any = 0, all = ~uint64_t(0);  // of the bits within r; outside it counts as set
    const uint64_t* row = &bits_[size_t(r.y0) * words_];
    for (int y = r.y0; y < r.y1; ++y, row += words_) {
      if (span.first == span.last) {
        const uint64_t v = row[span.first];
        any |= v & span.only;
        all &= v | ~span.only;
      } else {
        any |= row[span.first] & span.head;
        all &= row[span.first] | ~span.head;
        for (int w = span.first + 1; w < span.last; ++w) {
          any |= row[w];
          all &= row[w];
        }
        any |= row[span.last] & span.tail;
        all &= row[span.last] | ~span.tail;
      }
      if (any != 0 && all != ~uint64_t(0)) return 1;
    }
    return any != 0 ? 2 : 0;
  }

  void Set(const CellRect& r) {
    const Span span(r);
    uint64_t* row = &bits_[size_t(r.y0) * words_];
    for (int y = r.y0; y < r.y1; ++y, row += words_) {
      if (span.first == span.last) {
        row[span.first] |= span.only;
        continue;
      }
      row[span.first] |= span.head;
      for (int w = span.first + 1; w < span.last; ++w) row[w] = ~uint64_t(0);
      row[span.last] |= span.tail;
    }
  }

  // The runs of clear pixels of row y within [x0, x1), appended as pairs.
  void ClearRuns(int y, int x0, int x1, std::vector<int>& runs) const {
    const uint64_t* row = &bits_[size_t(y) * words_];
    int x = x0;
    while (x < x1) {
      // Skip set pixels, then take clear ones.
      x = Next(row, x, x1, true);
      if (x >= x1) break;
      const int end = Next(row, x, x1, false);
      runs.push_back(x);
      runs.push_back(end);
      x = end;
    }
  }

 private:
  // The words of a row that [x0, x1) touches, and its bits in the first
  // and the last of them (in the one, when they are the same).
  struct Span {
    int first, last;
    uint64_t head, tail, only;
    explicit Span(const CellRect& r)
        : first(r.x0 >> 6), last((r.x1 - 1) >> 6), head(~uint64_t(0) << (r.x0 & 63)),
          tail((r.x1 & 63) == 0 ? ~uint64_t(0) : (uint64_t(1) << (r.x1 & 63)) - 1),
          only(head & tail) {}
  };

  // The first pixel at or after x (before x1) whose bit is not `set`.
  static int Next(const uint64_t* row, int x, int x1, bool set) {
    while (x < x1) {
      const int w = x >> 6, bit = x & 63;
      uint64_t v = set ? ~row[w] : row[w];
      v &= ~uint64_t(0) << bit;
      if (v != 0) return std::min(x1, w * 64 + __builtin_ctzll(v));
      x = (w + 1) * 64;
    }
    return x1;
  }

  int width_ = 0, height_ = 0, words_ = 0;
  std::vector<uint64_t> bits_;
};

Mask mask;

bool Whole(float v) { return std::floor(v) == v && std::fabs(v) < float(1 << 24); }

// Whether a quad lies on the screen's axes as top-left, top-right,
// bottom-right, bottom-left with whole-pixel corners; its rectangle then.
bool PixelRect(const Vertex* q, CellRect& r) {
  if (!(q[0].y == q[1].y && q[1].x == q[2].x && q[2].y == q[3].y && q[3].x == q[0].x)) return false;
  if (!(q[0].x < q[1].x && q[0].y < q[3].y)) return false;
  if (!Whole(q[0].x) || !Whole(q[0].y) || !Whole(q[2].x) || !Whole(q[2].y)) return false;
  r = {int(q[0].x), int(q[0].y), int(q[2].x), int(q[2].y), false};
  return true;
}

// Every pixel a quad may touch: its bounding box, out to whole pixels.
CellRect Bounds(const Vertex* q) {
  float x0 = q[0].x, x1 = q[0].x, y0 = q[0].y, y1 = q[0].y;
  for (int i = 1; i < 4; ++i) {
    x0 = std::min(x0, q[i].x);
    x1 = std::max(x1, q[i].x);
    y0 = std::min(y0, q[i].y);
    y1 = std::max(y1, q[i].y);
  }
  constexpr float kFar = 1 << 24;
  auto to = [&](float v, bool up) {
    if (!(v > -kFar)) return -int(kFar);
    if (!(v < kFar)) return int(kFar);
    return int(up ? std::ceil(v) : std::floor(v));
  };
  return {to(x0, false), to(y0, false), to(x1, true), to(y1, true), false};
}

CellRect Intersect(CellRect a, const CellRect& b) {
  a.x0 = std::max(a.x0, b.x0);
  a.y0 = std::max(a.y0, b.y0);
  a.x1 = std::min(a.x1, b.x1);
  a.y1 = std::min(a.y1, b.y1);
  return a;
}

// The part [x0, x1) × [y0, y1) of a quad on the screen's axes, its texture
// coordinates taken along from the corners.
void AppendPart(const Vertex* q, int x0, int y0, int x1, int y1, std::vector<Vertex>& out) {
  const double qx0 = q[0].x, qx1 = q[1].x, qy0 = q[0].y, qy1 = q[3].y;
  auto u = [&](int x) { return float(q[0].u + (q[1].u - q[0].u) * ((x - qx0) / (qx1 - qx0))); };
  auto v = [&](int y) { return float(q[0].v + (q[3].v - q[0].v) * ((y - qy0) / (qy1 - qy0))); };
  const float u0 = u(x0), u1 = u(x1), v0 = v(y0), v1 = v(y1);
  const float layer = q[0].layer;
  const uint32_t rgba = q[0].rgba;
  out.push_back({float(x0), float(y0), u0, v0, layer, rgba});
  out.push_back({float(x1), float(y0), u1, v0, layer, rgba});
  out.push_back({float(x1), float(y1), u1, v1, layer, rgba});
  out.push_back({float(x0), float(y1), u0, v1, layer, rgba});
}

// The parts of r left clear in the mask, as rectangles: rows of the same
// runs go together.
void AppendClearParts(const Vertex* q, const CellRect& r, std::vector<Vertex>& out) {
  static std::vector<int> runs, open;  // open: the runs of the rows since openTop
  runs.clear();
  open.clear();
  int openTop = r.y0;
  auto close = [&](int bottom) {
    for (size_t i = 0; i < open.size(); i += 2) AppendPart(q, open[i], openTop, open[i + 1], bottom, out);
  };
  for (int y = r.y0; y < r.y1; ++y) {
    runs.clear();
    mask.ClearRuns(y, r.x0, r.x1, runs);
    if (runs != open) {
      close(y);
      open.swap(runs);
      openTop = y;
    }
  }
  close(r.y1);
}

}  // namespace

bool HideCovered(const std::vector<QuadRef>& quads, int width, int height,
                 std::vector<QuadFate>& fates, std::vector<Vertex>& pieces) {
  fates.assign(quads.size(), QuadFate{});
  mask.Reset(width, height);
  const CellRect screen{0, 0, width, height, false};
  for (size_t i = quads.size(); i-- > 0;) {
    const QuadRef& q = quads[i];
    const CellRect clip =
        Intersect({q.clip[0], q.clip[1], q.clip[0] + q.clip[2], q.clip[1] + q.clip[3], false},
                  screen);
    CellRect exact;
    const bool onPixels = PixelRect(q.corners, exact);
    const CellRect drawn = Intersect(onPixels ? exact : Bounds(q.corners), clip);
    QuadFate& fate = fates[i];
    if (drawn.Empty()) {
      fate.kind = QuadFate::kLeftOut;
      continue;
    }
    const int covered = mask.Test(drawn);
    if (covered == 2) {
      fate.kind = QuadFate::kLeftOut;
      continue;
    }
    if (covered == 1 && onPixels && (q.note.flags & kQuadTexelExact)) {
      fate.kind = QuadFate::kSplit;
      fate.first = uint32_t(pieces.size());
      AppendClearParts(q.corners, drawn, pieces);
      fate.count = uint32_t(pieces.size()) - fate.first;
    }
    // What this quad hides of the quads before it.
    if (!onPixels) continue;
    if (q.note.flags & kQuadOpaque) {
      mask.Set(drawn);
    } else if ((q.note.flags & kQuadTexelExact) && (q.note.flags & kQuadTintOpaque) && q.note.shape) {
      const FrameShape& s = *q.note.shape;
      // Where the frame's texel (0, 0) lies.
      const int ox = int(std::lround(q.corners[0].x - q.corners[0].u * s.width));
      const int oy = int(std::lround(q.corners[0].y - q.corners[0].v * s.height));
      for (const CellRect& c : s.cover) {
        const CellRect on = Intersect({c.x0 + ox, c.y0 + oy, c.x1 + ox, c.y1 + oy, false}, drawn);
        if (!on.Empty()) mask.Set(on);
      }
    }
  }
  return !screen.Empty() && mask.Test(screen) == 2;
}

}  // namespace platform::internal
