// A small X tool for the black-box tests, doing what a window manager or
// another application would do to the game's window:
//   bv_xwin close <window>   asks the window to close (WM_DELETE_WINDOW),
//                            as a title bar's close button does
//   bv_xwin unfocus          takes the input focus away from every window,
//                            as switching to another application does
// Exit status 0 on success.
#include <X11/Xlib.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  Display* d = XOpenDisplay(nullptr);
  if (!d) {
    std::fprintf(stderr, "no display\n");
    return 1;
  }
  int status = 2;
  if (std::strcmp(argv[1], "close") == 0 && argc >= 3) {
    const Window w = std::strtoul(argv[2], nullptr, 0);
    XEvent e;
    std::memset(&e, 0, sizeof e);
    e.xclient.type = ClientMessage;
    e.xclient.window = w;
    e.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
    e.xclient.format = 32;
    e.xclient.data.l[0] = long(XInternAtom(d, "WM_DELETE_WINDOW", False));
    e.xclient.data.l[1] = CurrentTime;
    status = XSendEvent(d, w, False, NoEventMask, &e) ? 0 : 1;
  } else if (std::strcmp(argv[1], "unfocus") == 0) {
    XSetInputFocus(d, PointerRoot, RevertToPointerRoot, CurrentTime);
    status = 0;
  }
  XSync(d, False);
  XCloseDisplay(d);
  return status;
}
