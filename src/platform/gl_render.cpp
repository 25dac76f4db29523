#include "platform/gl_render.h"

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/app.h"
#include "platform/gl_api.h"

namespace platform::internal {
namespace {

#include "font8x16.inc"  // kFont8x16[95][16][8]: coverage 0-255, made at build time

constexpr int kMaxQuads = 16384;  // indices stay within 16 bits
constexpr int kMostLeftOut = 30;  // frames in a row left out at most

// One drawing command of a frame: a batch of quads with its state, or a
// clear of the whole screen.
struct Command {
  bool clear = false;
  float red = 0, green = 0, blue = 0;
  GLuint texture = 0;
  bool exact = false, blend = true;
  int scissor[4] = {0, 0, 0, 0};
  size_t first = 0, count = 0;  // vertices of the frame
  bool operator==(const Command& o) const {
    return clear == o.clear && red == o.red && green == o.green && blue == o.blue &&
           texture == o.texture && exact == o.exact && blend == o.blend &&
           std::equal(scissor, scissor + 4, o.scissor) && first == o.first && count == o.count;
  }
};

struct Frame {
  std::vector<Command> commands;
  std::vector<Vertex> vertices;
  void Clear() {
    commands.clear();
    vertices.clear();
  }
  bool operator==(const Frame& o) const {
    return commands == o.commands && vertices.size() == o.vertices.size() &&
           (vertices.empty() ||
            std::memcmp(vertices.data(), o.vertices.data(), vertices.size() * sizeof(Vertex)) == 0);
  }
};

struct Renderer {
  bool active = false;
  bool es = false;
  int width = 0, height = 0;
  int drawWidth = 0, drawHeight = 0;
  GLuint program = 0, vao = 0, vbo = 0, ibo = 0;
  GLint screenLoc = -1;
  GLuint batchTexture = 0;
  GLuint boundTexture = 0;
  // Texel-exact quads sample through this nearest-texel sampler object.
  GLuint exactSampler = 0;
  bool batchExact = false;
  bool exactBound = false;
  bool exactUsable = false;  // the drawable maps 1:1 onto the screen
  // Whether the batch is blended, and the blending that is switched on.
  bool batchBlend = true;
  bool blendOn = true;
  GLuint font = 0;
  int maxLayers = 256;
  int maxSize = 2048;
  std::vector<Vertex> vertices;  // the batch being gathered
  int sx = 0, sy = 0, sw = 0, sh = 0;
  int appliedScissor[4] = {-1, -1, -1, -1};
  // The frame is recorded as it is drawn and sent to the driver when it is
  // presented (or earlier, when it is read back or a texture changes), so
  // that a frame the same as the one on the screen can be left out.
  Frame frame;
  size_t sent = 0;          // commands of the frame given to the driver
  bool mustShow = false;    // a texture changed or the frame was read back
  Frame shown;              // the frame on the screen
  bool shownKnown = false;  // whether `shown` holds it
  int presented = 0;
  int leftOut = 0;          // frames left out in a row
  bool pixelsReleased = false;  // images let their pixels go this frame
};

// Never destroyed: images held in globals may release their textures while
// the program's statics are being torn down.
Renderer& r = *new Renderer;
// Changes at every start, so textures made for an earlier context are known
// to be gone.
unsigned generation = 0;

const char* kVertexBody = R"(
in vec2 aPos;
in vec3 aTex;
in vec4 aColor;
uniform vec2 uScreen;
out vec3 vTex;
out vec4 vColor;
void main() {
  vTex = aTex;
  vColor = aColor;
  gl_Position = vec4(aPos.x / uScreen.x * 2.0 - 1.0, 1.0 - aPos.y / uScreen.y * 2.0, 0.0, 1.0);
}
)";

const char* kFragmentBody = R"(
uniform sampler2DArray uTex;
in vec3 vTex;
in vec4 vColor;
out vec4 fragColor;
void main() {
  vec4 t = texture(uTex, vec3(vTex.xy, max(vTex.z, 0.0)));
  if (vTex.z < 0.0) t = vec4(1.0);
  fragColor = t * vColor;
}
)";

GLuint Compile(GLenum kind, const std::string& source) {
  GLuint shader = gl::CreateShader(kind);
  const char* text = source.c_str();
  gl::ShaderSource(shader, 1, &text, nullptr);
  gl::CompileShader(shader);
  GLint ok = 0;
  gl::GetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[1024] = {};
    gl::GetShaderInfoLog(shader, sizeof log, nullptr, log);
    std::fprintf(stderr, "shader: %s\n", log);
    gl::DeleteShader(shader);
    return 0;
  }
  return shader;
}

bool BuildProgram() {
  std::string head = r.es ? "#version 300 es\nprecision highp float;\nprecision mediump sampler2DArray;\n"
                          : "#version 330 core\n";
  GLuint vs = Compile(GL_VERTEX_SHADER, head + kVertexBody);
  GLuint fs = Compile(GL_FRAGMENT_SHADER, head + kFragmentBody);
  if (!vs || !fs) {
    if (vs) gl::DeleteShader(vs);
    if (fs) gl::DeleteShader(fs);
    return false;
  }
  r.program = gl::CreateProgram();
  gl::AttachShader(r.program, vs);
  gl::AttachShader(r.program, fs);
  gl::BindAttribLocation(r.program, 0, "aPos");
  gl::BindAttribLocation(r.program, 1, "aTex");
  gl::BindAttribLocation(r.program, 2, "aColor");
  gl::LinkProgram(r.program);
  gl::DeleteShader(vs);
  gl::DeleteShader(fs);
  GLint ok = 0;
  gl::GetProgramiv(r.program, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[1024] = {};
    gl::GetProgramInfoLog(r.program, sizeof log, nullptr, log);
    std::fprintf(stderr, "shader program: %s\n", log);
    gl::DeleteProgram(r.program);
    r.program = 0;
    return false;
  }
  gl::UseProgram(r.program);
  gl::Uniform1i(gl::GetUniformLocation(r.program, "uTex"), 0);
  r.screenLoc = gl::GetUniformLocation(r.program, "uScreen");
  return true;
}

void BindTexture(GLuint texture) {
  if (texture != r.boundTexture) {
    gl::BindTexture(GL_TEXTURE_2D_ARRAY, texture);
    r.boundTexture = texture;
  }
}

GLuint MakeArrayTexture(int width, int height, int layers, bool mipmapped, bool nearest) {
  GLuint id = 0;
  gl::GenTextures(1, &id);
  BindTexture(id);
  int levels = 1;
  if (mipmapped) {
    for (int size = std::max(width, height); size > 1; size /= 2) ++levels;
  }
  for (int level = 0, w = width, h = height; level < levels; ++level) {
    gl::TexImage3D(GL_TEXTURE_2D_ARRAY, level, GL_RGBA8, w, h, layers, 0, GL_RGBA,
                   GL_UNSIGNED_BYTE, nullptr);
    w = std::max(1, w / 2);
    h = std::max(1, h / 2);
  }
  gl::TexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MAX_LEVEL, levels - 1);
  gl::TexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MIN_FILTER,
                    nearest ? GL_NEAREST : mipmapped ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
  gl::TexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MAG_FILTER, nearest ? GL_NEAREST : GL_LINEAR);
  gl::TexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  gl::TexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  return id;
}

void MakeFontTexture() {
  std::vector<uint8_t> bytes(95 * 16 * 8 * 4);
  size_t i = 0;
  for (int c = 0; c < 95; ++c)
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 8; ++x) {
        bytes[i++] = 255;
        bytes[i++] = 255;
        bytes[i++] = 255;
        bytes[i++] = kFont8x16[c][y][x];
      }
  r.font = MakeArrayTexture(8, 16, 95, false, true);
  gl::TexSubImage3D(GL_TEXTURE_2D_ARRAY, 0, 0, 0, 0, 8, 16, 95, GL_RGBA, GL_UNSIGNED_BYTE,
                    bytes.data());
}

// The smaller levels of a mip-mapped layer, each pixel the average of the
// two by two above it (fewer at an odd edge), made here rather than by the
// driver, whose generator keeps shaders and copies of its own.
void UploadMipmaps(const std::vector<uint8_t>& base, int width, int height, int layer) {
  std::vector<uint8_t> above = base, level;
  for (int level_ = 1, w = width, h = height; std::max(w, h) > 1; ++level_) {
    const int lw = std::max(1, w / 2), lh = std::max(1, h / 2);
    level.assign(size_t(lw) * lh * 4, 0);
    for (int y = 0; y < lh; ++y)
      for (int x = 0; x < lw; ++x)
        for (int c = 0; c < 4; ++c) {
          unsigned sum = 0, n = 0;
          for (int dy = 0; dy < 2; ++dy)
            for (int dx = 0; dx < 2; ++dx) {
              const int sx = 2 * x + dx, sy = 2 * y + dy;
              if (sx >= w || sy >= h) continue;
              sum += above[(size_t(sy) * w + sx) * 4 + c];
              ++n;
            }
          level[(size_t(y) * lw + x) * 4 + c] = uint8_t((sum + n / 2) / n);
        }
    gl::TexSubImage3D(GL_TEXTURE_2D_ARRAY, level_, 0, 0, layer, lw, lh, 1, GL_RGBA,
                      GL_UNSIGNED_BYTE, level.data());
    above.swap(level);
    w = lw;
    h = lh;
  }
}

void ApplyScissor(const int rect[4]) {
  if (std::equal(rect, rect + 4, r.appliedScissor)) return;
  std::copy(rect, rect + 4, r.appliedScissor);
  // Drawing coordinates to drawable pixels, GL's origin at the bottom left.
  const int sx = rect[0], sy = rect[1], sw = rect[2], sh = rect[3];
  double fx = double(r.drawWidth) / r.width, fy = double(r.drawHeight) / r.height;
  int x0 = int(sx * fx + 0.5), x1 = int((sx + sw) * fx + 0.5);
  int y0 = int(sy * fy + 0.5), y1 = int((sy + sh) * fy + 0.5);
  gl::Scissor(x0, r.drawHeight - y1, std::max(0, x1 - x0), std::max(0, y1 - y0));
}

// Gives the driver the frame's commands not yet given.
void Send() {
  Frame& f = r.frame;
  for (; r.sent < f.commands.size(); ++r.sent) {
    const Command& c = f.commands[r.sent];
    if (c.clear) {
      gl::Disable(GL_SCISSOR_TEST);
      gl::ClearColor(c.red, c.green, c.blue, 1.0f);
      gl::Clear(GL_COLOR_BUFFER_BIT);
      gl::Enable(GL_SCISSOR_TEST);
      continue;
    }
    ApplyScissor(c.scissor);
    BindTexture(c.texture);
    if (c.exact != r.exactBound) {
      gl::BindSampler(0, c.exact ? r.exactSampler : 0);
      r.exactBound = c.exact;
    }
    if (c.blend != r.blendOn) {
      if (c.blend) gl::Enable(GL_BLEND);
      else gl::Disable(GL_BLEND);
      r.blendOn = c.blend;
    }
    // A fresh store of just the bytes used for every batch, so the driver
    // need not wait for the previous draw to finish reading the old one.
    gl::BufferData(GL_ARRAY_BUFFER, GLsizeiptr(c.count * sizeof(Vertex)), &f.vertices[c.first],
                   GL_STREAM_DRAW);
    gl::DrawElements(GL_TRIANGLES, GLsizei(c.count / 4 * 6), GL_UNSIGNED_SHORT, nullptr);
  }
}

// The recorded frame up to now reaches the driver before something that
// does not wait for it (a texture's pixels changing, the screen read); the
// frame is then shown whatever it holds.
void SendNow() {
  FlushBatch();
  Send();
  r.mustShow = true;
}

}  // namespace

bool RendererStart(int width, int height, int drawableWidth, int drawableHeight, bool es) {
  if (r.active) RendererStop();
  r = Renderer{};
  r.es = es;
  r.width = std::max(1, width);
  r.height = std::max(1, height);
  r.drawWidth = std::max(1, drawableWidth);
  r.drawHeight = std::max(1, drawableHeight);
  ++generation;
  if (!gl::LoadFunctions() || !BuildProgram()) return false;

  gl::GetIntegerv(GL_MAX_ARRAY_TEXTURE_LAYERS, &r.maxLayers);
  gl::GetIntegerv(GL_MAX_TEXTURE_SIZE, &r.maxSize);
  r.maxLayers = std::max(1, r.maxLayers);

  gl::GenVertexArrays(1, &r.vao);
  gl::BindVertexArray(r.vao);
  gl::GenBuffers(1, &r.vbo);
  gl::BindBuffer(GL_ARRAY_BUFFER, r.vbo);
  // Its store comes with each batch, as large as the batch.
  gl::GenBuffers(1, &r.ibo);
  gl::BindBuffer(GL_ELEMENT_ARRAY_BUFFER, r.ibo);
  std::vector<uint16_t> indices(kMaxQuads * 6);
  for (int q = 0; q < kMaxQuads; ++q) {
    uint16_t b = uint16_t(q * 4);
    uint16_t* o = &indices[q * 6];
    o[0] = b; o[1] = uint16_t(b + 1); o[2] = uint16_t(b + 2);
    o[3] = b; o[4] = uint16_t(b + 2); o[5] = uint16_t(b + 3);
  }
  gl::BufferData(GL_ELEMENT_ARRAY_BUFFER, indices.size() * 2, indices.data(), GL_STATIC_DRAW);
  gl::VertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, x)));
  gl::VertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, u)));
  gl::VertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, rgba)));
  for (int a = 0; a < 3; ++a) gl::EnableVertexAttribArray(a);

  gl::Viewport(0, 0, r.drawWidth, r.drawHeight);
  gl::Uniform2f(r.screenLoc, float(r.width), float(r.height));
  gl::ActiveTexture(GL_TEXTURE0);
  gl::PixelStorei(GL_UNPACK_ALIGNMENT, 1);
  gl::PixelStorei(GL_PACK_ALIGNMENT, 1);
  gl::Enable(GL_BLEND);
  gl::BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  gl::Enable(GL_SCISSOR_TEST);
  // Room for a usual batch; a larger one grows it up to kMaxQuads.
  r.vertices.reserve(1024 * 4);
  gl::GenSamplers(1, &r.exactSampler);
  gl::SamplerParameteri(r.exactSampler, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  gl::SamplerParameteri(r.exactSampler, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  gl::SamplerParameteri(r.exactSampler, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  gl::SamplerParameteri(r.exactSampler, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  r.exactUsable = r.drawWidth == r.width && r.drawHeight == r.height;
  MakeFontTexture();
  r.active = true;
  SetScissor(0, 0, r.width, r.height);
  const int whole[4] = {0, 0, r.width, r.height};
  ApplyScissor(whole);
  return true;
}

void RendererStop() {
  if (!r.active) return;
  r.vertices.clear();
  if (r.font) gl::DeleteTextures(1, &r.font);
  if (r.exactSampler) gl::DeleteSamplers(1, &r.exactSampler);
  if (r.vbo) gl::DeleteBuffers(1, &r.vbo);
  if (r.ibo) gl::DeleteBuffers(1, &r.ibo);
  if (r.vao) gl::DeleteVertexArrays(1, &r.vao);
  if (r.program) gl::DeleteProgram(r.program);
  r = Renderer{};
}

unsigned FontTexture() { return r.font; }

void FlushBatch() {
  if (!r.active || r.vertices.empty()) return;
  Command c;
  c.texture = r.batchTexture;
  c.exact = r.batchExact;
  c.blend = r.batchBlend;
  c.scissor[0] = r.sx;
  c.scissor[1] = r.sy;
  c.scissor[2] = r.sw;
  c.scissor[3] = r.sh;
  c.first = r.frame.vertices.size();
  c.count = r.vertices.size();
  r.frame.vertices.insert(r.frame.vertices.end(), r.vertices.begin(), r.vertices.end());
  r.frame.commands.push_back(c);
  r.vertices.clear();
}

bool EndFrame() {
  if (!r.active) return false;
  FlushBatch();
  if (r.pixelsReleased) {
    r.pixelsReleased = false;
    ReleaseFreeMemory();
  }
  // Nothing given to the driver yet and the same as the frame on the
  // screen: the picture cannot have changed.
  // A window system that loses the picture without saying so gets it back
  // within half a second at 60 frames a second.
  if (!r.mustShow && r.sent == 0 && r.shownKnown && r.leftOut < kMostLeftOut &&
      r.frame == r.shown) {
    r.frame.Clear();
    ++r.leftOut;
    return false;
  }
  r.leftOut = 0;
  Send();
  std::swap(r.shown, r.frame);
  r.shownKnown = true;
  r.frame.Clear();
  r.sent = 0;
  r.mustShow = false;
  ++r.presented;
  return true;
}

int PresentedFrames() { return r.presented; }
void ShowNextFrame() { r.mustShow = true; }

void AddQuad(unsigned texture, const Vertex corners[4], Sampling sampling, bool opaque) {
  if (!r.active) return;
  if (texture != 0 && texture != r.batchTexture) {
    FlushBatch();
    r.batchTexture = texture;
  }
  if (r.vertices.size() >= size_t(kMaxQuads) * 4) FlushBatch();
  // Fetching one texel instead of filtering four, and drawing over instead
  // of blending, is most of the cost of a pixel in a software renderer. A
  // batch takes both from its first quad: it fetches texels unless that
  // quad must be filtered, and skips blending when that quad is opaque.
  // Quads on whole pixels and opaque quads come out the same either way,
  // so only a quad to be filtered in a batch that fetches texels, or one to
  // be blended in a batch that does not blend, begins a new batch.
  const bool filter = sampling == kSampleOwn || (sampling == kSampleExact && !r.exactUsable);
  if (!r.vertices.empty() && ((filter && r.batchExact) || (!opaque && !r.batchBlend)))
    FlushBatch();
  if (r.vertices.empty()) {
    r.batchExact = !filter && r.exactUsable;
    r.batchBlend = !opaque;
  }
  r.vertices.insert(r.vertices.end(), corners, corners + 4);
}

void SetScissor(int x, int y, int width, int height) {
  width = std::max(0, width);
  height = std::max(0, height);
  if (x == r.sx && y == r.sy && width == r.sw && height == r.sh) return;
  FlushBatch();
  r.sx = x; r.sy = y; r.sw = width; r.sh = height;
}

void ClearScreen(float red, float green, float blue) {
  if (!r.active) return;
  FlushBatch();
  Command c;
  c.clear = true;
  c.red = red;
  c.green = green;
  c.blue = blue;
  r.frame.commands.push_back(c);
}

std::vector<uint32_t> ReadPixels(int x, int y, int width, int height) {
  std::vector<uint32_t> out;
  if (width <= 0 || height <= 0) return out;
  out.assign(size_t(width) * height, 0);
  if (!r.active) return out;
  SendNow();
  // Screen pixels map 1:1 to the drawable unless a high-density display
  // scales them; then the nearest drawable pixel is read for each.
  int x0 = std::max(0, x), y0 = std::max(0, y);
  int x1 = std::min(r.width, x + width), y1 = std::min(r.height, y + height);
  if (x0 >= x1 || y0 >= y1) return out;
  if (r.drawWidth == r.width && r.drawHeight == r.height) {
    int w = x1 - x0, h = y1 - y0;
    std::vector<uint8_t> rgba(size_t(w) * h * 4);
    gl::ReadPixels(x0, r.drawHeight - y1, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    for (int row = 0; row < h; ++row) {
      const uint8_t* p = &rgba[size_t(h - 1 - row) * w * 4];  // GL rows run bottom up
      uint32_t* o = &out[size_t(y0 + row - y) * width + (x0 - x)];
      for (int col = 0; col < w; ++col, p += 4)
        o[col] = 0xFF000000u | uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2];
    }
    return out;
  }
  std::vector<uint8_t> rgba(size_t(r.drawWidth) * 4);
  for (int sy = y0; sy < y1; ++sy) {
    int dy = int((sy + 0.5) * r.drawHeight / r.height);
    gl::ReadPixels(0, r.drawHeight - 1 - dy, r.drawWidth, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    for (int sx = x0; sx < x1; ++sx) {
      int dx = int((sx + 0.5) * r.drawWidth / r.width);
      const uint8_t* p = &rgba[size_t(dx) * 4];
      out[size_t(sy - y) * width + (sx - x)] =
          0xFF000000u | uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2];
    }
  }
  return out;
}

bool FrameTexture(Image& image, int frame, unsigned& texture, float& layer, bool& opaque) {
  if (!r.active || frame < 0 || frame >= image.Frames()) return false;
  int w = image.Width(), h = image.Height();
  if (w <= 0 || h <= 0 || w > r.maxSize || h > r.maxSize) return false;
  Image::Texture& t = image.TextureState();
  if (t.generation != generation) {
    // Made for a context that is gone: its names died with it.
    t.ids.clear();
    t.generation = generation;
    t.dirty.assign(image.Frames(), 1);
    t.anyDirty = true;
  }
  bool tile = image.Mode() == kImageTile;
  if (t.ids.empty()) {
    t.layersPerChunk = std::min(image.Frames(), r.maxLayers);
    for (int first = 0; first < image.Frames(); first += t.layersPerChunk) {
      int layers = std::min(t.layersPerChunk, image.Frames() - first);
      t.ids.push_back(MakeArrayTexture(w, h, layers, tile, false));
    }
    t.dirty.assign(image.Frames(), 1);
    t.anyDirty = true;
  }
  if (t.opaque.size() != size_t(image.Frames())) t.opaque.assign(image.Frames(), 0);
  if (t.anyDirty) {
    // What was drawn before with the old pixels goes to the driver first.
    SendNow();
    std::vector<uint8_t> bytes(size_t(w) * h * 4);
    for (int f = 0; f < image.Frames(); ++f) {
      if (!t.dirty[f]) continue;
      const Pixmap& px = image.FramePixels(f);
      uint32_t alphas = 0xFF000000u;
      for (size_t i = 0; i < px.pixels.size() && i * 4 < bytes.size(); ++i) {
        uint32_t p = px.pixels[i];
        alphas &= p;
        bytes[i * 4 + 0] = uint8_t(p >> 16);
        bytes[i * 4 + 1] = uint8_t(p >> 8);
        bytes[i * 4 + 2] = uint8_t(p);
        bytes[i * 4 + 3] = uint8_t(p >> 24);
      }
      t.opaque[f] = alphas == 0xFF000000u && px.pixels.size() == size_t(w) * h;
      int chunk = f / t.layersPerChunk;
      BindTexture(t.ids[chunk]);
      gl::TexSubImage3D(GL_TEXTURE_2D_ARRAY, 0, 0, 0, f % t.layersPerChunk, w, h, 1, GL_RGBA,
                        GL_UNSIGNED_BYTE, bytes.data());
      if (tile) UploadMipmaps(bytes, w, h, f % t.layersPerChunk);
      t.dirty[f] = 0;
    }
    t.anyDirty = false;
    // The driver holds the pixels now; a picture read from a file lets its
    // own copy go, and the memory goes back at the end of the frame.
    if (image.ReleasePixels()) r.pixelsReleased = true;
  }
  texture = t.ids[frame / t.layersPerChunk];
  layer = float(frame % t.layersPerChunk);
  opaque = t.opaque[frame] != 0;
  return true;
}

void ReleaseTexture(Image::Texture& t) {
  if (r.active && t.generation == generation) {
    SendNow();
    for (GLuint id : t.ids) {
      if (r.boundTexture == id) r.boundTexture = 0;
      if (r.batchTexture == id) r.batchTexture = 0;
      gl::DeleteTextures(1, &id);
    }
  }
  t.ids.clear();
  t.generation = 0;
}

}  // namespace platform::internal

namespace platform {

Image::Texture::~Texture() {
  if (generation != 0) internal::ReleaseTexture(*this);
}

}  // namespace platform
