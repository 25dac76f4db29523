// Display modes, the game screen and presenting frames.
#pragma once
#include <vector>

#include "platform/frame_cost.h"

namespace platform {

struct DisplayMode {
  int width = 0;
  int height = 0;
  int depth = 0;    // bits per pixel; a 24-bit colour format reports 32
  int refresh = 0;  // Hz, 0 when the display reports none
};

// The depth reported for a colour format of the given bits per pixel: a
// 24-bit format reports 32.
int ReportedDepth(int bitsPerPixel);
// Whether a listed mode fits a request; a requested value of 0 matches any,
// and a requested depth of 24 is compared as 32.
bool ModeMatches(const DisplayMode& mode, int width, int height, int depth, int refresh);

// Full-screen modes of the first display, in the platform's order.
std::vector<DisplayMode> ListFullscreenModes();
// Whether a full-screen mode exists; a requested value of 0 matches any.
bool FullscreenModeExists(int width, int height, int depth, int refresh);
// The desktop's mode of the first display (depth by the same rule).
DisplayMode DesktopMode();
// Whether the OpenGL-backed drawing driver can be there: the system's GL
// library loads. Nothing is opened to find out, so a driver that still
// cannot make a context the renderer accepts shows when OpenScreen fails.
bool OpenGLDriverAvailable();

// Opens the game screen. depth 0: a window of width × height (not resizable,
// titled with AppTitle()); refresh then is the rate of software-paced
// presentation (0: none). depth > 0: full-screen in that mode. Alpha
// blending is selected and the drawing state reset. Returns false on failure.
bool OpenScreen(int width, int height, int depth, int refresh);
void CloseScreen();
bool ScreenIsOpen();
int ScreenWidth();
int ScreenHeight();
bool ScreenIsFullscreen();

// Presents the frame drawn so far.
//   kSyncDefault: full-screen with a refresh rate waits for the vertical
//                 sync, a window with a refresh rate is paced in software to
//                 it, without a rate the frame is presented at once;
//   kSyncOff:     presented at once;
//   kSyncOn:      waits for the vertical sync; where the driver refuses a swap
//                 interval (Xvfb, llvmpipe) it is paced in software instead.
// A frame that is the same as the one presented last (the same drawing, no
// image's pixels changed, the screen not read back) is not drawn again:
// the picture stays, and Flip only takes the frame's time.
enum Sync { kSyncDefault = -1, kSyncOff = 0, kSyncOn = 1 };
void Flip(int sync = kSyncDefault);
// Frames presented since the screen opened, those left out not counted.
int FramesPresented();

// What the last frame presented asked of the renderer (frame_cost.h).
FrameCost LastFrameCost();

}  // namespace platform
