/*
 * Defines a pointer, null at first, for each listed GL function; LoadFunctions looks them up by
 * name through SDL.
 */
#include "platform/gl_api.h"

#include <SDL2/SDL.h>

namespace platform::gl {

#define BV_GL_DEFINE(name) decltype(&::gl##name) name = nullptr;
BV_GL_FUNCTIONS(BV_GL_DEFINE)
#undef BV_GL_DEFINE

bool LoadFunctions() {
  bool ok = true;
// A missing function makes the result false, yet the rest still load.
#define BV_GL_LOAD(name)                                                   \
  name = reinterpret_cast<decltype(name)>(SDL_GL_GetProcAddress("gl" #name)); \
  if (!name) ok = false;
  BV_GL_FUNCTIONS(BV_GL_LOAD)
#undef BV_GL_LOAD
  return ok;
}

}  // namespace platform::gl
