// A tiny program the harness tests drive in place of the game.
//   stand_in files <status> [args...]  write a report into $XDG_DATA_HOME,
//                                      print to stdout and stderr, exit
//   stand_in sleep                     print "sleeping", then sleep a minute
//   stand_in window                    open a 320x240 window at (100, 50),
//                                      left half red, right half blue; log
//                                      keys and clicks to events.txt in
//                                      $XDG_DATA_HOME/stand-in; Escape exits
//                                      with status 7
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// The marker keeps an unset variable apart from one set to nothing, which would be reported as
// "DISPLAY=".
std::string Env(const char* name) {
  const char* v = std::getenv(name);
  return v ? v : "(unset)";
}

// The result of mkdir is ignored because the folder may remain from an earlier launch. Only the
// last folder is made, so $XDG_DATA_HOME itself must exist.
std::string Folder() {
  std::string dir = Env("XDG_DATA_HOME") + "/stand-in";
  ::mkdir(dir.c_str(), 0755);
  return dir;
}

// Opening and closing the file for each line lets a test that polls it see the line at once, while
// this program still runs.
void Append(const std::string& path, const std::string& line) {
  FILE* f = std::fopen(path.c_str(), "a");
  if (!f) return;
  std::fprintf(f, "%s\n", line.c_str());
  std::fclose(f);
}

int Files(int argc, char** argv) {
  std::string report = Folder() + "/report.txt";
  std::string args;
  // User arguments start at argv[3], after the mode and the status. The separator is added from
  // the second one on, so none leads.
  for (int i = 3; i < argc; i++) args += std::string(i > 3 ? "|" : "") + argv[i];
  char cwd[4096] = "";
  if (!::getcwd(cwd, sizeof cwd)) cwd[0] = 0;
  for (const char* name : {"HOME", "XDG_DATA_HOME", "XDG_DOCUMENTS_DIR", "USER", "SDL_VIDEODRIVER",
                           "DISPLAY", "BV_EXTRA"})
    Append(report, std::string(name) + "=" + Env(name));
  Append(report, "ARGS=" + args);
  Append(report, std::string("CWD=") + cwd);
  std::printf("hello stdout\n");
  std::fprintf(stderr, "hello stderr\n");
  return std::atoi(argv[2]);
}

int RunWindow() {
  Display* d = XOpenDisplay(nullptr);
  if (!d) {
    std::fprintf(stderr, "no display\n");
    return 2;
  }
  int screen = DefaultScreen(d);
  ::Window w = XCreateSimpleWindow(d, RootWindow(d, screen), 100, 50, 320, 240, 0, 0, 0);
  // Xlib takes 32-bit property data as an array of long, even where long has 64 bits, so the
  // process id is held in one.
  long pid = ::getpid();
  XChangeProperty(d, w, XInternAtom(d, "_NET_WM_PID", False), XA_CARDINAL, 32, PropModeReplace,
                  reinterpret_cast<unsigned char*>(&pid), 1);
  XStoreName(d, w, "stand-in");
  // Events are selected before the window is mapped, or the first Expose could be missed and
  // nothing painted.
  XSelectInput(d, w, ExposureMask | KeyPressMask | ButtonPressMask);
  XMapWindow(d, w);
  GC gc = XCreateGC(d, w, 0, nullptr);
  std::string events = Folder() + "/events.txt";
  bool ready = false;
  for (;;) {
    XEvent e;
    XNextEvent(d, &e);
    if (e.type == Expose) {
      XSetForeground(d, gc, 0xff0000);
      XFillRectangle(d, w, gc, 0, 0, 160, 240);
      XSetForeground(d, gc, 0x0000ff);
      XFillRectangle(d, w, gc, 160, 0, 160, 240);
      // Waits until the server has handled the drawing, so the ready file never appears before the
      // colours.
      XSync(d, False);
      // Expose can come again, for instance after the window was covered, but the marker is
      // written once.
      if (!ready) Append(Folder() + "/window.ready", "ready");
      ready = true;
    } else if (e.type == KeyPress) {
      // Index 0 is the key's unshifted symbol, so the A key logs "a" with or without Shift.
      KeySym sym = XLookupKeysym(&e.xkey, 0);
      const char* name = XKeysymToString(sym);
      Append(events, std::string("key ") + (name ? name : "?"));
      if (sym == XK_Escape) break;
    } else if (e.type == ButtonPress) {
      Append(events, "button " + std::to_string(e.xbutton.button) + " " + std::to_string(e.xbutton.x) +
                         " " + std::to_string(e.xbutton.y));
    }
  }
  XFreeGC(d, gc);
  XCloseDisplay(d);
  return 7;
}

}  // namespace

int main(int argc, char** argv) {
  std::string mode = argc > 1 ? argv[1] : "";
  if (mode == "files" && argc > 2) return Files(argc, argv);
  if (mode == "sleep") {
    std::printf("sleeping\n");
    // Output to a pipe or file is held in a buffer, so without the flush the text would not appear
    // until the sleep ended.
    std::fflush(stdout);
    ::sleep(60);
    return 0;
  }
  if (mode == "window") return RunWindow();
  std::fprintf(stderr, "usage: stand_in files <status> [args] | sleep | window\n");
  return 64;
}
