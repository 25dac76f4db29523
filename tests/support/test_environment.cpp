// Sets the environment every test program runs in, before any test starts:
// headless video and audio, and where the built game and its data are.
// Values already set from outside are kept.
#include <cstdlib>

namespace {

struct TestEnvironment {
  TestEnvironment() {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
#ifdef BV_EXE_PATH
    setenv("BV_EXE", BV_EXE_PATH, 0);
#endif
#ifdef BV_DATA_DIR
    setenv("BV_DATA_DIR", BV_DATA_DIR, 0);
#endif
#ifdef BV_SOURCE_DIR
    setenv("BV_SOURCE_DIR", BV_SOURCE_DIR, 0);
#endif
  }
};

const TestEnvironment environment;

}  // namespace
