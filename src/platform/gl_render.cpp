#include "platform/gl_render.h"

#include <algorithm>
#include <cmath>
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
constexpr int kUploadBandBytes = 256 * 1024;  // a picture goes to the driver this much at a time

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
  std::vector<QuadNote> notes;  // one per quad of `vertices`
  void Clear() {
    commands.clear();
    vertices.clear();
    notes.clear();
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
  // The program of every quad, and one for textured quads of a white tint
  // at full alpha, which need not multiply by it: the same pixels, less
  // work for a software renderer.
  GLuint program = 0, plainProgram = 0, vao = 0, vbo = 0, ibo = 0;
  GLuint usedProgram = 0;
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
  std::vector<QuadNote> notes;   // and what is known of its quads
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
  FrameCost cost;           // of the frame being sent
  FrameCost presentedCost;  // of the frame presented last
  int leftOut = 0;          // frames left out in a row
  bool pixelsReleased = false;  // images let their pixels go this frame
  bool saveFill = true;         // SetFillSaving
  // Scratch of Send, kept for its memory.
  std::vector<QuadRef> refs;
  std::vector<QuadFate> fates;
  std::vector<Vertex> pieces, out, opaqueOut, blendedOut;
  std::vector<uint8_t> outFlags;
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

const char* kPlainFragmentBody = R"(
uniform sampler2DArray uTex;
in vec3 vTex;
out vec4 fragColor;
void main() {
  fragColor = texture(uTex, vTex);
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

GLuint BuildProgram(const char* fragmentBody) {
  std::string head = r.es ? "#version 300 es\nprecision highp float;\nprecision mediump sampler2DArray;\n"
                          : "#version 330 core\n";
  GLuint vs = Compile(GL_VERTEX_SHADER, head + kVertexBody);
  GLuint fs = Compile(GL_FRAGMENT_SHADER, head + fragmentBody);
  if (!vs || !fs) {
    if (vs) gl::DeleteShader(vs);
    if (fs) gl::DeleteShader(fs);
    return 0;
  }
  GLuint program = gl::CreateProgram();
  gl::AttachShader(program, vs);
  gl::AttachShader(program, fs);
  gl::BindAttribLocation(program, 0, "aPos");
  gl::BindAttribLocation(program, 1, "aTex");
  gl::BindAttribLocation(program, 2, "aColor");
  gl::LinkProgram(program);
  gl::DeleteShader(vs);
  gl::DeleteShader(fs);
  GLint ok = 0;
  gl::GetProgramiv(program, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[1024] = {};
    gl::GetProgramInfoLog(program, sizeof log, nullptr, log);
    std::fprintf(stderr, "shader program: %s\n", log);
    gl::DeleteProgram(program);
    return 0;
  }
  gl::UseProgram(program);
  gl::Uniform1i(gl::GetUniformLocation(program, "uTex"), 0);
  gl::Uniform2f(gl::GetUniformLocation(program, "uScreen"), float(r.width), float(r.height));
  return program;
}

bool BuildPrograms() {
  r.program = BuildProgram(kFragmentBody);
  r.plainProgram = r.program ? BuildProgram(kPlainFragmentBody) : 0;
  if (!r.plainProgram) return false;
  gl::UseProgram(r.program);
  r.usedProgram = r.program;
  return true;
}

void UseProgram(GLuint program) {
  if (program != r.usedProgram) {
    gl::UseProgram(program);
    r.usedProgram = program;
  }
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

// The pixels of a quad within a clip rectangle: exact for a quad on the
// screen's axes, the share of its bounding box within the clip otherwise.
double VisiblePixels(const Vertex* q, const int clip[4]) {
  const double cx0 = clip[0], cy0 = clip[1], cx1 = clip[0] + clip[2], cy1 = clip[1] + clip[3];
  double x0 = q[0].x, x1 = q[0].x, y0 = q[0].y, y1 = q[0].y;
  double area = 0;
  for (int i = 0; i < 4; ++i) {
    const Vertex& a = q[i];
    const Vertex& b = q[(i + 1) % 4];
    area += double(a.x) * b.y - double(b.x) * a.y;
    x0 = std::min(x0, double(a.x));
    x1 = std::max(x1, double(a.x));
    y0 = std::min(y0, double(a.y));
    y1 = std::max(y1, double(a.y));
  }
  const double box = (x1 - x0) * (y1 - y0);
  if (!(box > 0)) return 0;
  const double w = std::min(x1, cx1) - std::max(x0, cx0), h = std::min(y1, cy1) - std::max(y0, cy0);
  if (w <= 0 || h <= 0) return 0;
  return std::fabs(area) / 2 * (w * h / box);
}

void Count(const Command& c, const Vertex* vertices, size_t count) {
  const double screen = double(r.width) * r.height;
  double pixels = 0;
  for (size_t q = 0; q < count; q += 4) pixels += VisiblePixels(vertices + q, c.scissor);
  r.cost.drawCalls++;
  r.cost.quads += int(count / 4);
  r.cost.screens += pixels / screen;
  if (c.blend) r.cost.blendedScreens += pixels / screen;
}

void SetBlend(bool blend) {
  if (blend != r.blendOn) {
    if (blend) gl::Enable(GL_BLEND);
    else gl::Disable(GL_BLEND);
    r.blendOn = blend;
  }
}

// Draws quads of a batch, blended or not, in draws of at most kMaxQuads
// quads, each with the plain program when all its quads are textured in
// white at full alpha.
void Draw(const Command& c, bool blend, const Vertex* vertices, size_t count) {
  if (count == 0) return;
  SetBlend(blend);
  for (size_t first = 0; first < count; first += size_t(kMaxQuads) * 4) {
    const size_t n = std::min(count - first, size_t(kMaxQuads) * 4);
    bool plain = r.saveFill;
    for (size_t v = first; v < first + n && plain; v += 4)
      plain = vertices[v].layer >= 0 && vertices[v].rgba == 0xFFFFFFFFu;
    UseProgram(plain ? r.plainProgram : r.program);
    // A fresh store of just the bytes used for every batch, so the driver
    // need not wait for the previous draw to finish reading the old one.
    gl::BufferData(GL_ARRAY_BUFFER, GLsizeiptr(n * sizeof(Vertex)), vertices + first,
                   GL_STREAM_DRAW);
    gl::DrawElements(GL_TRIANGLES, GLsizei(n / 4 * 6), GL_UNSIGNED_SHORT, nullptr);
    Command counted = c;
    counted.blend = blend;
    Count(counted, vertices + first, n);
  }
}

// The bounds of a quad.
struct Box {
  float x0, y0, x1, y1;
  bool Overlaps(const Box& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
};

Box BoxOf(const Vertex* q) {
  Box b{q[0].x, q[0].y, q[0].x, q[0].y};
  for (int i = 1; i < 4; ++i) {
    b.x0 = std::min(b.x0, q[i].x);
    b.x1 = std::max(b.x1, q[i].x);
    b.y0 = std::min(b.y0, q[i].y);
    b.y1 = std::max(b.y1, q[i].y);
  }
  return b;
}

// The quads of a frame as they are given to the driver: groups of one
// batch's quads that draw in one state, each drawn where it stands or with
// an earlier group of the same state (its target).
struct Group {
  const Command* command;  // texture, sampler, clip rectangle
  bool blend = true;
  bool plain = false;      // every quad textured in white at full alpha
  size_t first = 0, count = 0;  // vertices in `groupVertices`
  Box bounds{};
  int target = 0;
  int next = -1, last = 0;  // the groups drawn with it, in their order
};

std::vector<Group> groups;
std::vector<Vertex> groupVertices;

void AddGroup(const Command* c, bool blend, const Vertex* v, size_t count) {
  if (count == 0) return;
  Group g;
  g.command = c;
  g.blend = blend;
  g.first = groupVertices.size();
  g.count = count;
  g.plain = r.saveFill;
  g.bounds = BoxOf(v);
  for (size_t q = 0; q < count; q += 4) {
    g.plain = g.plain && v[q].layer >= 0 && v[q].rgba == 0xFFFFFFFFu;
    const Box b = BoxOf(v + q);
    g.bounds = {std::min(g.bounds.x0, b.x0), std::min(g.bounds.y0, b.y0),
                std::max(g.bounds.x1, b.x1), std::max(g.bounds.y1, b.y1)};
  }
  g.target = int(groups.size());
  g.last = g.target;
  groupVertices.insert(groupVertices.end(), v, v + count);
  groups.push_back(g);
}

// A blended batch: its opaque quads that lie over none of the batch's
// quads before them go first, without blending, then the rest. A quad
// moved forward meets only what it already lay over.
void AddBlended(const Command* c) {
  constexpr size_t kMostCompared = 256;  // quads; larger batches go as they are
  const size_t quads = r.out.size() / 4;
  if (quads > kMostCompared) {
    AddGroup(c, true, r.out.data(), r.out.size());
    return;
  }
  r.opaqueOut.clear();
  r.blendedOut.clear();
  for (size_t q = 0; q < quads; ++q) {
    const Vertex* quad = &r.out[q * 4];
    bool forward = (r.outFlags[q] & kQuadOpaque) != 0;
    const Box box = BoxOf(quad);
    for (size_t b = 0; forward && b < r.blendedOut.size(); b += 4)
      if (box.Overlaps(BoxOf(&r.blendedOut[b]))) forward = false;
    auto& into = forward ? r.opaqueOut : r.blendedOut;
    into.insert(into.end(), quad, quad + 4);
  }
  AddGroup(c, false, r.opaqueOut.data(), r.opaqueOut.size());
  AddGroup(c, true, r.blendedOut.data(), r.blendedOut.size());
}

bool SameState(const Group& a, const Group& b) {
  const Command& x = *a.command;
  const Command& y = *b.command;
  return x.texture == y.texture && x.exact == y.exact && a.blend == b.blend && a.plain == b.plain &&
         std::equal(x.scissor, x.scissor + 4, y.scissor);
}

bool GroupsOverlap(const Group& a, const Group& b) {
  if (!a.bounds.Overlaps(b.bounds)) return false;
  for (size_t i = a.first; i < a.first + a.count; i += 4) {
    const Box qa = BoxOf(&groupVertices[i]);
    if (!qa.Overlaps(b.bounds)) continue;
    for (size_t j = b.first; j < b.first + b.count; j += 4)
      if (qa.Overlaps(BoxOf(&groupVertices[j]))) return true;
  }
  return false;
}

// Each group joins the latest earlier group of its state when no group in
// between has a quad over its quads, so that the frame takes fewer draws
// (each costs the driver a copy of its state). Its quads then go after that
// group's and before the groups in between, which they do not meet.
void MergeGroups() {
  constexpr int kLookBack = 24;
  for (int g = 0; g < int(groups.size()); ++g) {
    for (int p = g - 1; p >= 0 && p >= g - kLookBack; --p) {
      if (groups[p].target == p && SameState(groups[p], groups[g])) {
        groups[g].target = p;
        groups[groups[p].last].next = g;
        groups[p].last = g;
        break;
      }
      if (GroupsOverlap(groups[p], groups[g])) break;
    }
  }
}

// Gives the driver the frame's commands not yet given, leaving out what
// the quads drawn after them hide.
void Send() {
  Frame& f = r.frame;
  if (r.sent >= f.commands.size()) return;
  // Everything before the last clear is cleared away.
  size_t start = r.sent;
  for (size_t i = f.commands.size(); i-- > r.sent;)
    if (f.commands[i].clear) {
      start = i;
      break;
    }
  r.refs.clear();
  r.pieces.clear();
  size_t firstQuad = SIZE_MAX;
  for (size_t i = start; i < f.commands.size(); ++i) {
    const Command& c = f.commands[i];
    if (c.clear) continue;
    if (firstQuad == SIZE_MAX) firstQuad = c.first / 4;
    for (size_t v = c.first; v < c.first + c.count; v += 4)
      r.refs.push_back({&f.vertices[v], f.notes[v / 4], c.scissor});
  }
  bool covered = false;
  if (r.saveFill) {
    covered = HideCovered(r.refs, r.width, r.height, r.fates, r.pieces);
  } else {
    r.fates.assign(r.refs.size(), QuadFate{});
  }

  groups.clear();
  groupVertices.clear();
  const Command* clear = nullptr;
  for (size_t i = start; i < f.commands.size(); ++i) {
    const Command& c = f.commands[i];
    if (c.clear) {
      clear = &c;
      continue;
    }
    r.out.clear();
    r.outFlags.clear();
    for (size_t v = c.first; v < c.first + c.count; v += 4) {
      const QuadFate& fate = r.fates[v / 4 - firstQuad];
      const uint8_t flags = f.notes[v / 4].flags;
      if (fate.kind == QuadFate::kKept) {
        r.out.insert(r.out.end(), &f.vertices[v], &f.vertices[v] + 4);
        r.outFlags.push_back(flags);
      } else if (fate.kind == QuadFate::kSplit) {
        r.out.insert(r.out.end(), &r.pieces[fate.first], &r.pieces[fate.first] + fate.count);
        r.outFlags.insert(r.outFlags.end(), fate.count / 4, flags);
      }
    }
    if (c.blend && r.saveFill) {
      AddBlended(&c);
    } else {
      AddGroup(&c, c.blend, r.out.data(), r.out.size());
    }
  }
  r.sent = f.commands.size();
  if (r.saveFill) MergeGroups();

  // A clear that what is drawn after it covers entirely cannot show, and
  // filling the screen is not free.
  if (clear && !covered) {
    gl::Disable(GL_SCISSOR_TEST);
    gl::ClearColor(clear->red, clear->green, clear->blue, 1.0f);
    gl::Clear(GL_COLOR_BUFFER_BIT);
    gl::Enable(GL_SCISSOR_TEST);
  }
  for (int g = 0; g < int(groups.size()); ++g) {
    if (groups[g].target != g) continue;
    r.out.clear();
    for (int m = g; m >= 0; m = groups[m].next) {
      const Group& member = groups[m];
      r.out.insert(r.out.end(), &groupVertices[member.first],
                   &groupVertices[member.first] + member.count);
    }
    const Command& c = *groups[g].command;
    ApplyScissor(c.scissor);
    BindTexture(c.texture);
    if (c.exact != r.exactBound) {
      gl::BindSampler(0, c.exact ? r.exactSampler : 0);
      r.exactBound = c.exact;
    }
    Draw(c, groups[g].blend, r.out.data(), r.out.size());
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
  if (!gl::LoadFunctions() || !BuildPrograms()) return false;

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
  if (r.plainProgram) gl::DeleteProgram(r.plainProgram);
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
  r.frame.notes.insert(r.frame.notes.end(), r.notes.begin(), r.notes.end());
  r.frame.commands.push_back(c);
  r.vertices.clear();
  r.notes.clear();
}

bool EndFrame() {
  if (!r.active) return false;
  FlushBatch();
  ReturnReleasedPixels();
  // Nothing given to the driver yet and the same as the frame on the
  // screen: the picture cannot have changed.
  // A window system that loses the picture without saying so gets it back
  // within half a second at 60 frames a second.
  if (!r.mustShow && r.sent == 0 && r.shownKnown && r.leftOut < kMostLeftOut &&
      r.frame == r.shown) {
    r.frame.Clear();
    r.cost = FrameCost{};
    ++r.leftOut;
    return false;
  }
  r.leftOut = 0;
  Send();
  // A swap flushes a window's drawing; a surface that no window shows
  // (the offscreen driver's) would let it pile up instead, and drop it.
  gl::Flush();
  r.presentedCost = r.cost;
  r.cost = FrameCost{};
  std::swap(r.shown, r.frame);
  r.shownKnown = true;
  r.frame.Clear();
  r.sent = 0;
  r.mustShow = false;
  ++r.presented;
  return true;
}

void ReturnReleasedPixels() {
  if (!r.pixelsReleased) return;
  r.pixelsReleased = false;
  ReleaseFreeMemory();
}

int PresentedFrames() { return r.presented; }
void SetFillSaving(bool on) {
  SendNow();
  r.saveFill = on;
}
FrameCost PresentedCost() { return r.presentedCost; }
void ShowNextFrame() { r.mustShow = true; }

namespace {

void Push(const Vertex corners[4], const QuadNote& note) {
  if (r.vertices.size() >= size_t(kMaxQuads) * 4) FlushBatch();
  r.vertices.insert(r.vertices.end(), corners, corners + 4);
  r.notes.push_back(note);
}

// A quad fetching the texels of its frame one for one, on whole pixels:
// the pieces of the frame that show, each a quad of its own, those outside
// the clip rectangle left out. The same pixels: what is left out is of
// alpha 0.
void PushPieces(const Vertex q[4], QuadNote note, const FrameShape& shape) {
  const int clipX0 = r.sx, clipY0 = r.sy, clipX1 = r.sx + r.sw, clipY1 = r.sy + r.sh;
  const bool tintOpaque = (note.flags & kQuadTintOpaque) != 0;
  for (const CellRect& p : shape.pieces) {
    const float x0 = q[0].x + float(p.x0), x1 = q[0].x + float(p.x1);
    const float y0 = q[0].y + float(p.y0), y1 = q[0].y + float(p.y1);
    if (x1 <= float(clipX0) || x0 >= float(clipX1) || y1 <= float(clipY0) || y0 >= float(clipY1))
      continue;
    const float u0 = float(p.x0) / float(shape.width), u1 = float(p.x1) / float(shape.width);
    const float v0 = float(p.y0) / float(shape.height), v1 = float(p.y1) / float(shape.height);
    const Vertex piece[4] = {{x0, y0, u0, v0, q[0].layer, q[0].rgba},
                             {x1, y0, u1, v0, q[0].layer, q[0].rgba},
                             {x1, y1, u1, v1, q[0].layer, q[0].rgba},
                             {x0, y1, u0, v1, q[0].layer, q[0].rgba}};
    note.flags = uint8_t((note.flags & ~kQuadOpaque) | (p.opaque && tintOpaque ? kQuadOpaque : 0));
    Push(piece, note);
  }
}

// A filtered quad on the screen's axes, not shrunk, whose frame's texels
// show only in part of it: the clip rectangle for it, cut down to its
// frame's bounds with a margin for the filter. False when that leaves out
// too little to be worth a draw of its own.
bool FilteredClip(const Vertex q[4], const FrameShape& shape, int clip[4]) {
  if (!(q[0].y == q[1].y && q[1].x == q[2].x && q[2].y == q[3].y && q[3].x == q[0].x))
    return false;
  const double du = q[1].u - q[0].u, dv = q[3].v - q[0].v;
  const double w = q[1].x - q[0].x, h = q[3].y - q[0].y;
  if (du == 0 || dv == 0 || std::fabs(w) < std::fabs(du) * shape.width ||
      std::fabs(h) < std::fabs(dv) * shape.height)
    return false;
  // Texels within two of the bounds may reach a pixel through the filter.
  constexpr double kMargin = 2;
  const CellRect& b = shape.bounds;
  auto sx = [&](double texel) { return q[0].x + (texel / shape.width - q[0].u) / du * w; };
  auto sy = [&](double texel) { return q[0].y + (texel / shape.height - q[0].v) / dv * h; };
  const double ax = sx(b.x0 - kMargin), bx = sx(b.x1 + kMargin);
  const double ay = sy(b.y0 - kMargin), by = sy(b.y1 + kMargin);
  constexpr double kFar = 1 << 24;
  if (!(std::fabs(ax) < kFar && std::fabs(bx) < kFar && std::fabs(ay) < kFar && std::fabs(by) < kFar))
    return false;
  const int x0 = std::max(r.sx, int(std::floor(std::min(ax, bx))) - 1);
  const int x1 = std::min(r.sx + r.sw, int(std::ceil(std::max(ax, bx))) + 1);
  const int y0 = std::max(r.sy, int(std::floor(std::min(ay, by))) - 1);
  const int y1 = std::min(r.sy + r.sh, int(std::ceil(std::max(ay, by))) + 1);
  const double kept = double(std::max(0, x1 - x0)) * std::max(0, y1 - y0);
  const double whole = std::fabs(w * h);
  constexpr double kWorthPixels = 4096;
  if (whole - kept < std::max(kWorthPixels, whole / 4)) return false;
  clip[0] = x0;
  clip[1] = y0;
  clip[2] = std::max(0, x1 - x0);
  clip[3] = std::max(0, y1 - y0);
  return true;
}

// A quad of a whole frame on the screen's axes with whole-pixel corners,
// unscaled along one axis and stretched (not shrunk) along the other, along
// which the frame is the same from end to end: the filter of the stretch
// gives every texel as it is, and so do unscaled copies of the frame side
// by side over the quad, the last one cut short. Pushes the copies and
// returns true, or returns false for any other quad and where the copies
// would be too many.
bool PushStretchAsCopies(unsigned texture, const Vertex q[4], bool opaque, const FrameShape& shape) {
  if (!r.exactUsable) return false;  // the copies would be filtered too
  if (!(q[0].y == q[1].y && q[1].x == q[2].x && q[2].y == q[3].y && q[3].x == q[0].x)) return false;
  if (q[0].u != 0 || q[0].v != 0 || q[2].u != 1 || q[2].v != 1) return false;
  auto whole = [](float v) { return std::floor(v) == v && std::fabs(v) < float(1 << 24); };
  if (!whole(q[0].x) || !whole(q[0].y) || !whole(q[2].x) || !whole(q[2].y)) return false;
  const int x0 = int(q[0].x), y0 = int(q[0].y), w = int(q[2].x) - x0, h = int(q[2].y) - y0;
  const bool alongX = h == shape.height && w > shape.width && shape.sameAlongX;
  const bool alongY = w == shape.width && h > shape.height && shape.sameAlongY;
  if (!alongX && !alongY) return false;
  const int size = alongX ? shape.width : shape.height, length = alongX ? w : h;
  // Small frames stretched far would make many small quads, which cost
  // more than the filter saves.
  constexpr int kLeastSize = 64, kMostCopies = 32;
  if (size < kLeastSize || length > size * kMostCopies) return false;
  for (int at = 0; at < length; at += size) {
    const int n = std::min(size, length - at);
    const float f = float(n) / float(size);
    Vertex c[4];
    for (int i = 0; i < 4; ++i) c[i] = q[i];
    if (alongX) {
      c[0].x = c[3].x = float(x0 + at);
      c[1].x = c[2].x = float(x0 + at + n);
      c[1].u = c[2].u = f;
    } else {
      c[0].y = c[1].y = float(y0 + at);
      c[2].y = c[3].y = float(y0 + at + n);
      c[2].v = c[3].v = f;
    }
    // A copy cut short shows part of the frame: not the frame's shape.
    AddQuad(texture, c, kSampleExact, opaque, n == size ? &shape : nullptr);
  }
  return true;
}

}  // namespace

void AddQuad(unsigned texture, const Vertex corners[4], Sampling sampling, bool opaque,
             const FrameShape* shape) {
  if (!r.active) return;
  if (!r.saveFill) shape = nullptr;
  if (shape && shape->pieces.empty()) return;  // nothing of its frame shows
  if (shape && sampling == kSampleOwn && PushStretchAsCopies(texture, corners, opaque, *shape)) return;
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
  QuadNote note;
  note.shape = shape;
  if (opaque) note.flags |= kQuadOpaque;
  if ((corners[0].rgba >> 24) == 255) note.flags |= kQuadTintOpaque;
  const bool untextured = corners[0].layer < 0;
  const bool texelExact = untextured || (sampling == kSampleExact && r.batchExact);
  if (texelExact) note.flags |= kQuadTexelExact;
  if (shape && !untextured) {
    const CellRect& whole = shape->pieces.front();
    const bool all = shape->pieces.size() == 1 && whole.x0 == 0 && whole.y0 == 0 &&
                     whole.x1 == shape->width && whole.y1 == shape->height;
    if (texelExact && sampling == kSampleExact) {
      if (!all) {
        PushPieces(corners, note, *shape);
        return;
      }
    } else if (!all && !r.batchExact) {
      int clip[4];
      if (FilteredClip(corners, *shape, clip)) {
        // A batch of its own in the clip rectangle.
        FlushBatch();
        const int saved[4] = {r.sx, r.sy, r.sw, r.sh};
        r.sx = clip[0];
        r.sy = clip[1];
        r.sw = clip[2];
        r.sh = clip[3];
        Push(corners, note);
        FlushBatch();
        r.sx = saved[0];
        r.sy = saved[1];
        r.sw = saved[2];
        r.sh = saved[3];
        return;
      }
    }
  }
  Push(corners, note);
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

bool FrameTexture(Image& image, int frame, unsigned& texture, float& layer,
                  const FrameShape*& shape) {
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
  if (t.shapes.size() != size_t(image.Frames())) t.shapes.assign(size_t(image.Frames()), FrameShape{});
  if (t.anyDirty) {
    // What was drawn before with the old pixels goes to the driver first.
    SendNow();
    // A mip-mapped frame goes whole (its smaller levels are made from it);
    // any other in bands of rows, so that a large picture costs the driver's
    // copy and a band beside its own pixels, not a third copy of itself.
    const int bandRows = tile ? h : std::clamp(kUploadBandBytes / (w * 4), 1, h);
    std::vector<uint8_t> bytes(size_t(w) * bandRows * 4);
    for (int f = 0; f < image.Frames(); ++f) {
      if (!t.dirty[f]) continue;
      const Pixmap& px = image.FramePixels(f);
      int chunk = f / t.layersPerChunk;
      BindTexture(t.ids[chunk]);
      for (int top = 0; top < h; top += bandRows) {
        const int rows = std::min(bandRows, h - top);
        const size_t first = size_t(top) * w, count = size_t(rows) * w;
        // Pixels short of the frame (none, once let go) leave the rest clear.
        for (size_t i = 0; i < count; ++i) {
          const uint32_t p = first + i < px.pixels.size() ? px.pixels[first + i] : 0;
          bytes[i * 4 + 0] = uint8_t(p >> 16);
          bytes[i * 4 + 1] = uint8_t(p >> 8);
          bytes[i * 4 + 2] = uint8_t(p);
          bytes[i * 4 + 3] = uint8_t(p >> 24);
        }
        gl::TexSubImage3D(GL_TEXTURE_2D_ARRAY, 0, 0, top, f % t.layersPerChunk, w, rows, 1,
                          GL_RGBA, GL_UNSIGNED_BYTE, bytes.data());
      }
      if (px.pixels.size() == size_t(w) * h) {
        t.shapes[size_t(f)] = ShapeOf(px.pixels.data(), w, h);
      } else {
        // Pixels short of the frame: a frame that shows whatever it holds.
        FrameShape& all = t.shapes[size_t(f)];
        all = FrameShape{};
        all.width = w;
        all.height = h;
        all.bounds = {0, 0, w, h, false};
        all.pieces.push_back(all.bounds);
      }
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
  shape = &t.shapes[size_t(frame)];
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
