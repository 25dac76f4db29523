// The OpenGL entry points the renderer uses, loaded through SDL once a
// context is current. Platform-internal.
#pragma once
#define GL_GLEXT_PROTOTYPES 1
#include <SDL2/SDL_opengl.h>

#define BV_GL_FUNCTIONS(X)                                                     \
  X(GetString) X(GetIntegerv) X(GetError) X(Viewport) X(Scissor) X(Enable)     \
  X(Disable) X(BlendFunc) X(ClearColor) X(Clear) X(ReadPixels) X(PixelStorei)  \
  X(Finish) X(Flush) X(GenTextures) X(DeleteTextures) X(BindTexture) X(TexParameteri)   \
  X(TexImage3D) X(TexSubImage3D) X(ActiveTexture)                             \
  X(CreateShader) X(ShaderSource) X(CompileShader) X(GetShaderiv)              \
  X(GetShaderInfoLog) X(DeleteShader) X(CreateProgram) X(AttachShader)         \
  X(BindAttribLocation) X(LinkProgram) X(GetProgramiv) X(GetProgramInfoLog)    \
  X(UseProgram) X(DeleteProgram) X(GetUniformLocation) X(Uniform1i)            \
  X(Uniform2f) X(GenBuffers) X(DeleteBuffers) X(BindBuffer) X(BufferData)      \
  X(BufferSubData) X(GenVertexArrays) X(BindVertexArray)                       \
  X(DeleteVertexArrays) X(VertexAttribPointer) X(EnableVertexAttribArray)      \
  X(DrawElements) X(GenSamplers) X(DeleteSamplers) X(BindSampler)              \
  X(SamplerParameteri)

namespace platform::gl {

#define BV_GL_DECLARE(name) extern decltype(&::gl##name) name;
BV_GL_FUNCTIONS(BV_GL_DECLARE)
#undef BV_GL_DECLARE

// Loads every entry point from the current context; false when one is
// missing.
bool LoadFunctions();

}  // namespace platform::gl
