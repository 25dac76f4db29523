// The OpenGL renderer behind draw.h and image.h: the quads of a frame,
// recorded as they are drawn and given to the driver in batches with what
// cannot show left out (coverage.h), and the textures of images (one array
// texture per image, one layer per frame). Platform-internal.
#pragma once
#include <cstdint>
#include <vector>

#include "platform/coverage.h"
#include "platform/frame_cost.h"
#include "platform/image.h"
#include "platform/vertex.h"

namespace platform::internal {

// Starts the renderer on the current context for a screen of the given size
// (drawing coordinates) drawn into a drawable of the given size. es: the
// context is OpenGL ES 3. False when the GL is unusable.
bool RendererStart(int width, int height, int drawableWidth, int drawableHeight, bool es);
void RendererStop();

// Resets the drawing state of draw.h to its defaults (draw.cpp).
void ResetDrawState();

// How a quad's texture is to be sampled.
//   kSampleOwn:   by the texture's own filters;
//   kSampleExact: the quad lies on whole pixels, unscaled and unrotated, so
//                 every pixel centre falls on a texel centre, where the
//                 nearest texel is what any filter gives; it is fetched alone;
//   kSampleAny:   the same either way (untextured, or a nearest texture).
enum Sampling { kSampleOwn, kSampleExact, kSampleAny };
// Queues a quad (corners top-left, top-right, bottom-right, bottom-left).
// texture 0 with untextured vertices keeps the batch's texture. opaque: the
// quad covers what lies beneath entirely (every texel and its tint of full
// alpha), so that blending it changes nothing. A batch begun with a quad
// that is not to be filtered fetches texels until one that is joins it;
// one begun with an opaque quad is drawn without blending until one that
// is not joins it. shape: where the texels of the quad's frame show, when
// the quad shows a whole frame. Only what can show is filled: a quad
// fetching its texels alone fills just the pieces of its frame, a filtered
// one is clipped to its frame's bounds, and none is queued of a frame with
// nothing to show.
void AddQuad(unsigned texture, const Vertex corners[4], Sampling sampling = kSampleAny,
             bool opaque = false, const FrameShape* shape = nullptr);
// Whether the renderer leaves out what cannot show (what later quads
// cover, texels of alpha 0, clears drawn over) and draws opaque quads and
// quads of a white tint the cheaper way: on unless a test compares the
// pictures drawn either way, which are the same.
void SetFillSaving(bool on);
// Ends the batch being gathered; it joins the frame's commands.
void FlushBatch();
// Ends the frame: its commands go to the driver and true is returned, the
// frame to be presented; false, with nothing drawn, when the frame is the
// same as the one presented last (the same commands and quads, no texture
// changed, nothing read back), so that the picture cannot have changed.
bool EndFrame();
// Frames EndFrame has had presented since the renderer started.
int PresentedFrames();
// What the frame presented last cost (display.h).
FrameCost PresentedCost();
// The next frame is presented whatever it holds (the window's picture was
// lost or moved).
void ShowNextFrame();
// Clip rectangle in screen pixels.
void SetScissor(int x, int y, int width, int height);
// Clears the whole screen, ignoring the clip rectangle.
void ClearScreen(float r, float g, float b);
// Reads a rectangle of the back buffer as ARGB, top row first, with alpha
// 255; pixels outside the screen read 0.
std::vector<uint32_t> ReadPixels(int x, int y, int width, int height);
// The font texture: 95 layers of 8 × 16, characters 32 to 126.
unsigned FontTexture();
// The texture and layer that draw a frame of an image, uploading its pixels
// when they changed or the context is new, and the frame's shape (valid
// until its pixels change or the texture goes). False when nothing can be
// drawn.
bool FrameTexture(Image& image, int frame, unsigned& texture, float& layer,
                  const FrameShape*& shape);
// The memory of pixels that images let go since the last call (or the end
// of the last frame) goes back to the system.
void ReturnReleasedPixels();
// Forgets (and, in the current context, deletes) an image's textures.
void ReleaseTexture(Image::Texture& texture);

}  // namespace platform::internal
