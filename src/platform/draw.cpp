#include "platform/draw.h"

#include <algorithm>
#include <cmath>

#include "platform/display.h"
#include "platform/gl_render.h"

namespace platform {
namespace {

struct DrawState {
  int r = 255, g = 255, b = 255;
  float alpha = 1;
  float sx = 1, sy = 1;
  float rotation = 0;
  float cosR = 1, sinR = 0;
  float ox = 0, oy = 0;
  int vx = 0, vy = 0, vw = 0, vh = 0;
};

DrawState st;

uint32_t PackColor() {
  int a = int(std::lround(std::clamp(st.alpha, 0.0f, 1.0f) * 255.0f));
  return uint32_t(st.r) | uint32_t(st.g) << 8 | uint32_t(st.b) << 16 | uint32_t(a) << 24;
}

// Places a point given relative to an anchor: scaled, rotated clockwise,
// then moved to the anchor and the origin.
void Place(float ax, float ay, float dx, float dy, float& x, float& y) {
  dx *= st.sx;
  dy *= st.sy;
  x = ax + st.ox + dx * st.cosR - dy * st.sinR;
  y = ay + st.oy + dx * st.sinR + dy * st.cosR;
}

bool Whole(float v) { return std::isfinite(v) && std::floor(v) == v; }

// A quad of local corners (x0,y0)-(x1,y1) about an anchor. `shape` tells
// that the quad spans its texture's frame of that shape, which then is
// texel-exact when drawn unscaled and unrotated on whole pixels.
void Quad(unsigned texture, float layer, float ax, float ay, float x0, float y0, float x1,
          float y1, uint32_t color, const internal::FrameShape* shape = nullptr,
          bool opaque = false) {
  internal::Vertex v[4];
  const float lx[4] = {x0, x1, x1, x0}, ly[4] = {y0, y0, y1, y1};
  const float u[4] = {0, 1, 1, 0}, w[4] = {0, 0, 1, 1};
  for (int i = 0; i < 4; ++i) {
    Place(ax, ay, lx[i], ly[i], v[i].x, v[i].y);
    v[i].u = u[i];
    v[i].v = w[i];
    v[i].layer = layer;
    v[i].rgba = color;
  }
  internal::Sampling sampling = internal::kSampleAny;
  if (shape) {
    const bool exact = st.sx == 1 && st.sy == 1 && st.sinR == 0 && st.cosR == 1 &&
                       Whole(v[0].x) && Whole(v[0].y);
    sampling = exact ? internal::kSampleExact : internal::kSampleOwn;
    opaque = shape->opaque;
  }
  internal::AddQuad(texture, v, sampling, opaque && (color >> 24) == 255, shape);
}

// An untransformed solid block of whole pixels.
void Block(int x, int y, int w, int h, uint32_t color) {
  internal::Vertex v[4];
  const float px[4] = {float(x), float(x + w), float(x + w), float(x)};
  const float py[4] = {float(y), float(y), float(y + h), float(y + h)};
  for (int i = 0; i < 4; ++i) v[i] = {px[i], py[i], 0, 0, -1, color};
  internal::AddQuad(0, v, internal::kSampleAny, (color >> 24) == 255);
}

}  // namespace

namespace internal {
void ResetDrawState() {
  st = DrawState{};
  st.vw = ScreenWidth();
  st.vh = ScreenHeight();
  SetScissor(0, 0, st.vw, st.vh);
}
}  // namespace internal

void SetColor(int r, int g, int b) {
  st.r = std::clamp(r, 0, 255);
  st.g = std::clamp(g, 0, 255);
  st.b = std::clamp(b, 0, 255);
}
void GetColor(int& r, int& g, int& b) { r = st.r; g = st.g; b = st.b; }
void SetAlpha(float alpha) { st.alpha = alpha; }
float GetAlpha() { return st.alpha; }
void SetScale(float sx, float sy) { st.sx = sx; st.sy = sy; }
void GetScale(float& sx, float& sy) { sx = st.sx; sy = st.sy; }
void SetRotation(float degrees) {
  st.rotation = degrees;
  double rad = double(degrees) * M_PI / 180.0;
  st.cosR = float(std::cos(rad));
  st.sinR = float(std::sin(rad));
}
float GetRotation() { return st.rotation; }
void SetOrigin(float x, float y) { st.ox = x; st.oy = y; }
void GetOrigin(float& x, float& y) { x = st.ox; y = st.oy; }
void SetViewport(int x, int y, int width, int height) {
  st.vx = x; st.vy = y; st.vw = width; st.vh = height;
  internal::SetScissor(x, y, width, height);
}
void GetViewport(int& x, int& y, int& width, int& height) {
  x = st.vx; y = st.vy; width = st.vw; height = st.vh;
}

void Cls() { internal::ClearScreen(0, 0, 0); }

void DrawImage(const ImageRef& image, float x, float y, int frame) {
  unsigned texture = 0;
  float layer = 0;
  const internal::FrameShape* shape = nullptr;
  if (!image || !internal::FrameTexture(*image, frame, texture, layer, shape)) return;
  float hx = image->HandleX(), hy = image->HandleY();
  Quad(texture, layer, x, y, -hx, -hy, image->Width() - hx, image->Height() - hy, PackColor(),
       shape);
}

void TileImage(const ImageRef& image, float x, float y, int frame) {
  unsigned texture = 0;
  float layer = 0;
  const internal::FrameShape* shape = nullptr;
  if (!image || !internal::FrameTexture(*image, frame, texture, layer, shape)) return;
  float w = float(image->Width()), h = float(image->Height());
  if (st.vw <= 0 || st.vh <= 0) return;
  // Copies unscaled and unrotated, one of them with its handle on (x, y).
  double left = double(x) + st.ox - image->HandleX(), top = double(y) + st.oy - image->HandleY();
  if (!std::isfinite(left) || !std::isfinite(top)) return;
  // The first column and row at or left of / above the viewport's corner,
  // found by remainder so that a far-off grid point costs nothing.
  double offX = std::fmod(left - st.vx, double(w)), offY = std::fmod(top - st.vy, double(h));
  if (offX > 0) offX -= w;
  if (offY > 0) offY -= h;
  float startX = float(st.vx + offX), startY = float(st.vy + offY);
  uint32_t color = PackColor();
  const bool opaque = shape->opaque && (color >> 24) == 255;
  const internal::Sampling sampling =
      Whole(startX) && Whole(startY) ? internal::kSampleExact : internal::kSampleOwn;
  for (float ty = startY; ty < st.vy + st.vh; ty += h) {
    for (float tx = startX; tx < st.vx + st.vw; tx += w) {
      internal::Vertex v[4] = {{tx, ty, 0, 0, layer, color},
                               {tx + w, ty, 1, 0, layer, color},
                               {tx + w, ty + h, 1, 1, layer, color},
                               {tx, ty + h, 0, 1, layer, color}};
      internal::AddQuad(texture, v, sampling, opaque, shape);
    }
  }
}

void DrawRect(float x, float y, float width, float height) {
  Quad(0, -1, x, y, 0, 0, width, height, PackColor(), nullptr, true);
}

void DrawLine(float x1, float y1, float x2, float y2) {
  // The far end is placed relative to the near one, so scale and rotation
  // turn the line about its start; then every pixel from end to end is set.
  float ax, ay, bx, by;
  Place(x1, y1, 0, 0, ax, ay);
  Place(x1, y1, x2 - x1, y2 - y1, bx, by);
  // Ends beyond any screen (or not numbers) would make the walk endless.
  constexpr float kFar = 1 << 24;
  for (float v : {ax, ay, bx, by})
    if (!(std::fabs(v) < kFar)) return;
  int px = int(std::floor(ax)), py = int(std::floor(ay));
  int qx = int(std::floor(bx)), qy = int(std::floor(by));
  uint32_t color = PackColor();
  int dx = std::abs(qx - px), dy = -std::abs(qy - py);
  int stepX = px < qx ? 1 : -1, stepY = py < qy ? 1 : -1;
  int err = dx + dy;
  // Pixels are gathered into runs along the major axis, one quad each.
  int runX = px, runY = py, runLen = 0;
  bool xMajor = dx >= -dy;
  // Only the part of a run on the screen is queued: a long line off to the
  // side costs a walk but no quads.
  const int screenW = ScreenWidth(), screenH = ScreenHeight();
  auto emit = [&]() {
    if (runLen == 0) return;
    int bx0 = runX, by0 = runY, bw = 1, bh = 1;
    if (xMajor) {
      bx0 = std::min(runX, runX + stepX * (runLen - 1));
      bw = runLen;
    } else {
      by0 = std::min(runY, runY + stepY * (runLen - 1));
      bh = runLen;
    }
    runLen = 0;
    const int cx0 = std::max(bx0, 0), cy0 = std::max(by0, 0);
    const int cx1 = std::min(bx0 + bw, screenW), cy1 = std::min(by0 + bh, screenH);
    if (cx0 < cx1 && cy0 < cy1) Block(cx0, cy0, cx1 - cx0, cy1 - cy0, color);
  };
  int cx = px, cy = py;
  for (;;) {
    bool sameRun = runLen > 0 && (xMajor ? cy == runY : cx == runX);
    if (!sameRun) {
      emit();
      runX = cx;
      runY = cy;
    }
    ++runLen;
    if (cx == qx && cy == qy) break;
    int e2 = 2 * err;
    if (e2 >= dy) { err += dy; cx += stepX; }
    if (e2 <= dx) { err += dx; cy += stepY; }
  }
  emit();
}

void DrawText(const std::string& text, float x, float y) {
  unsigned font = internal::FontTexture();
  if (!font) return;
  uint32_t color = PackColor();
  for (size_t i = 0; i < text.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    if (c <= 32 || c > 126) continue;  // blanks
    float left = 8.0f * float(i);
    Quad(font, float(c - 32), x, y, left, 0, left + 8, 16, color);
  }
}

int TextWidth(const std::string& text) { return int(text.size()) * 8; }
int TextHeight(const std::string&) { return 16; }

std::vector<uint32_t> ReadScreenPixels(int x, int y, int width, int height) {
  return internal::ReadPixels(x, y, width, height);
}

// Declared with the images; it gives one to the driver.
void UploadImage(const ImageRef& image) {
  if (!image || image->Frames() == 0 || !ScreenIsOpen()) return;
  unsigned texture = 0;
  float layer = 0;
  const internal::FrameShape* shape = nullptr;
  internal::FrameTexture(*image, 0, texture, layer, shape);
  internal::ReturnReleasedPixels();
}

// Declared with the images; it reads the screen.
void GrabImage(const ImageRef& image, int x, int y, int frame) {
  if (!image || frame < 0 || frame >= image->Frames() || !ScreenIsOpen()) return;
  Pixmap px;
  px.width = image->Width();
  px.height = image->Height();
  px.pixels = internal::ReadPixels(x, y, px.width, px.height);
  // What lies outside the screen stays transparent.
  for (int row = 0; row < px.height; ++row)
    for (int col = 0; col < px.width; ++col) {
      int sx = x + col, sy = y + row;
      if (sx < 0 || sy < 0 || sx >= ScreenWidth() || sy >= ScreenHeight())
        px.pixels[size_t(row) * px.width + col] = 0;
    }
  image->SetFramePixels(frame, std::move(px));
}

}  // namespace platform
