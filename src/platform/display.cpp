#include "platform/display.h"

#include <SDL2/SDL.h>

#include <chrono>
#include <thread>

#include "platform/app.h"
#include "platform/gl_api.h"
#include "platform/gl_render.h"
#include "platform/sdl_internal.h"

namespace platform {
namespace {

using SteadyClock = std::chrono::steady_clock;

struct Screen {
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  int width = 0, height = 0;
  int refresh = 0;
  bool fullscreen = false;
  int swapInterval = -1;       // as last set; -1 unknown
  bool vsyncRefused = false;   // the driver will not wait for the vertical sync
  int fastSwaps = 0;           // frames in a row presented far faster than the rate
  SteadyClock::time_point lastSwap{};
  SteadyClock::time_point lastFlip{};
  bool paced = false;          // lastFlip holds a deadline of software pacing
};

Screen screen;
int openGLChecked = -1;  // -1 not yet, 0 no, 1 yes
// The driver check keeps the GL library loaded for the screen to come; SDL
// frees what it holds for the library only when the last load is undone.
bool glLibraryHeld = false;

void SetContextAttributes(bool es) {
  SDL_GL_ResetAttributes();
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
  if (es) {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  } else {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  }
}

// Makes a window with a current context of desktop GL 3.3 or, failing that,
// OpenGL ES 3.0. Returns the window (null on failure) and sets es.
SDL_Window* CreateGLWindow(const char* title, int w, int h, Uint32 flags, SDL_GLContext& ctx,
                           bool& es) {
  for (int attempt = 0; attempt < 2; ++attempt) {
    es = attempt == 1;
    SetContextAttributes(es);
    SDL_Window* win = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w,
                                       h, flags | SDL_WINDOW_OPENGL);
    if (!win) continue;
    ctx = SDL_GL_CreateContext(win);
    if (ctx && SDL_GL_MakeCurrent(win, ctx) == 0) return win;
    if (ctx) SDL_GL_DeleteContext(ctx);
    ctx = nullptr;
    SDL_DestroyWindow(win);
  }
  return nullptr;
}

void SetSwapInterval(int interval) {
  if (screen.swapInterval == interval) return;
  screen.swapInterval = interval;
  if (SDL_GL_SetSwapInterval(interval) != 0 && interval != 0) screen.vsyncRefused = true;
}

// Waits until one period after the previous paced frame.
void PaceTo(int rate) {
  if (rate <= 0) rate = 60;
  auto period = std::chrono::duration_cast<SteadyClock::duration>(
      std::chrono::duration<double>(1.0 / rate));
  auto now = SteadyClock::now();
  auto deadline = screen.lastFlip + period;
  if (!screen.paced || deadline + period < now) {
    // First paced frame, or far behind: start counting again from now.
    screen.lastFlip = now;
    screen.paced = true;
    return;
  }
  if (deadline > now) std::this_thread::sleep_until(deadline);
  screen.lastFlip = deadline;
}

}  // namespace

int ReportedDepth(int bitsPerPixel) { return bitsPerPixel == 24 ? 32 : bitsPerPixel; }

bool ModeMatches(const DisplayMode& mode, int width, int height, int depth, int refresh) {
  return (width == 0 || mode.width == width) && (height == 0 || mode.height == height) &&
         (depth == 0 || ReportedDepth(mode.depth) == ReportedDepth(depth)) &&
         (refresh == 0 || mode.refresh == refresh);
}

std::vector<DisplayMode> ListFullscreenModes() {
  std::vector<DisplayMode> modes;
  if (!internal::EnsureVideo()) return modes;
  int count = SDL_GetNumDisplayModes(0);
  for (int i = 0; i < count; ++i) {
    SDL_DisplayMode m;
    if (SDL_GetDisplayMode(0, i, &m) != 0 || m.w <= 0 || m.h <= 0) continue;
    modes.push_back({m.w, m.h, ReportedDepth(int(SDL_BITSPERPIXEL(m.format))), m.refresh_rate});
  }
  return modes;
}

bool FullscreenModeExists(int width, int height, int depth, int refresh) {
  for (const DisplayMode& m : ListFullscreenModes())
    if (ModeMatches(m, width, height, depth, refresh)) return true;
  return false;
}

DisplayMode DesktopMode() {
  DisplayMode d;
  SDL_DisplayMode m;
  if (internal::EnsureVideo() && SDL_GetDesktopDisplayMode(0, &m) == 0)
    d = {m.w, m.h, ReportedDepth(int(SDL_BITSPERPIXEL(m.format))), m.refresh_rate};
  return d;
}

bool OpenGLDriverAvailable() {
  if (screen.window) return true;
  if (openGLChecked >= 0) return openGLChecked == 1;
  if (!internal::EnsureVideo()) return false;
  // No window or context is made to find out: that costs as much as the
  // screen itself. The system's GL library must load; a screen that then
  // fails to open is reported by OpenScreen.
  glLibraryHeld = SDL_GL_LoadLibrary(nullptr) == 0;
  openGLChecked = glLibraryHeld ? 1 : 0;
  return openGLChecked == 1;
}

bool OpenScreen(int width, int height, int depth, int refresh) {
  if (screen.window) CloseScreen();
  if (width <= 0 || height <= 0 || !internal::EnsureVideo()) return false;
  bool full = depth > 0;
  SDL_GLContext ctx = nullptr;
  bool es = false;
  SDL_Window* win =
      CreateGLWindow(AppTitle().c_str(), width, height, full ? SDL_WINDOW_HIDDEN : 0, ctx, es);
  if (!win) return false;
  if (full) {
    SDL_DisplayMode want{};
    want.w = width;
    want.h = height;
    want.refresh_rate = refresh;
    SDL_DisplayMode closest;
    if (SDL_GetClosestDisplayMode(0, &want, &closest)) SDL_SetWindowDisplayMode(win, &closest);
    SDL_SetWindowFullscreen(win, SDL_WINDOW_FULLSCREEN);
    SDL_ShowWindow(win);
  }
  int w = width, h = height, dw = 0, dh = 0;
  SDL_GetWindowSize(win, &w, &h);
  SDL_GL_GetDrawableSize(win, &dw, &dh);
  if (w <= 0 || h <= 0) { w = width; h = height; }
  if (dw <= 0 || dh <= 0) { dw = w; dh = h; }
  if (!internal::RendererStart(w, h, dw, dh, es)) {
    SDL_GL_MakeCurrent(win, nullptr);
    SDL_GL_DeleteContext(ctx);
    SDL_DestroyWindow(win);
    return false;
  }
  screen = Screen{};
  screen.window = win;
  screen.context = ctx;
  screen.width = w;
  screen.height = h;
  screen.refresh = refresh;
  screen.fullscreen = full;
  // The offscreen driver shows its surface on no display: it has no
  // vertical sync to wait for, though it takes a swap interval.
  const char* driver = SDL_GetCurrentVideoDriver();
  screen.vsyncRefused = driver && SDL_strcmp(driver, "offscreen") == 0;
  openGLChecked = 1;
  internal::ResetDrawState();
  internal::OnScreenOpened();
  return true;
}

void CloseScreen() {
  if (!screen.window) return;
  internal::OnScreenClosing();
  internal::RendererStop();
  SDL_GL_MakeCurrent(screen.window, nullptr);
  SDL_GL_DeleteContext(screen.context);
  SDL_DestroyWindow(screen.window);
  screen = Screen{};
}

bool ScreenIsOpen() { return screen.window != nullptr; }
int ScreenWidth() { return screen.width; }
int ScreenHeight() { return screen.height; }
bool ScreenIsFullscreen() { return screen.fullscreen; }
int FramesPresented() { return internal::PresentedFrames(); }
FrameCost LastFrameCost() { return internal::PresentedCost(); }

void Flip(int sync) {
  if (!screen.window) return;
  const bool changed = internal::EndFrame();
  bool waitSync = false;  // ask the driver for the vertical sync
  int paceRate = 0;       // software pacing, 0 none
  if (sync == kSyncDefault) {
    if (screen.refresh > 0) {
      if (screen.fullscreen) waitSync = true;
      else paceRate = screen.refresh;
    }
  } else if (sync != kSyncOff) {
    waitSync = true;
  }
  if (waitSync) {
    SetSwapInterval(1);
    if (screen.vsyncRefused) {
      waitSync = false;
      paceRate = screen.refresh > 0 ? screen.refresh : 60;
    }
  } else {
    SetSwapInterval(0);
  }
  if (!changed) {
    // The picture on the screen stays; the frame still takes its time,
    // as a presented one would.
    if (paceRate > 0) PaceTo(paceRate);
    else if (waitSync) PaceTo(screen.refresh);
    return;
  }
  if (paceRate > 0) PaceTo(paceRate);
  SDL_GL_SwapWindow(screen.window);
  auto now = SteadyClock::now();
  if (waitSync) {
    // Some drivers accept a swap interval and still never wait (software
    // rendering, virtual displays). A run of frames presented much faster
    // than the display's rate shows it; they are paced in software then.
    int rate = screen.refresh > 0 ? screen.refresh : 60;
    auto half = std::chrono::duration_cast<SteadyClock::duration>(
        std::chrono::duration<double>(0.5 / rate));
    if (screen.lastSwap != SteadyClock::time_point{} && now - screen.lastSwap < half) {
      if (++screen.fastSwaps >= 8) screen.vsyncRefused = true;
    } else {
      screen.fastSwaps = 0;
    }
    screen.paced = false;
  } else if (paceRate <= 0) {
    screen.paced = false;
  }
  screen.lastSwap = now;
}

namespace internal {

bool EnsureVideo() {
  static bool ready = false;
  if (!ready) ready = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
  return ready;
}

SDL_Window* Window() { return screen.window; }

void ReleaseVideo() {
  if (screen.window) CloseScreen();
  if (glLibraryHeld) {
    SDL_GL_UnloadLibrary();
    glLibraryHeld = false;
    openGLChecked = -1;
  }
}

}  // namespace internal
}  // namespace platform
