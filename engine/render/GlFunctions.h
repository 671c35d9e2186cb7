/*
 * Keeps a single list of OpenGL functions and turns it into declarations of pointer variables
 * inside eng::render::gl. The implementation expands the same list twice more, once to define the
 * pointers and once to fill them, so the three can't drift apart. Load has to succeed, with a GL
 * context current, before code calls through these names. Until then they hold null. Code that
 * pulls in the namespace then writes calls such as glClear(mask) in the usual way, although each
 * goes through a pointer.
 */
#pragma once
// The GL 3.3 core entry points the renderer uses, loaded through the host's proc-address function.
#include <GL/glcorearb.h>

// Each row gives a pointer type and a function name to whatever macro is passed as X, so the list
// itself produces no code. To add a function, add one row with the PFN type that belongs to it;
// the loader casts the address to that type and nothing checks the pair, so a wrong type would
// call with the wrong arguments. A row also makes the function mandatory, since Load reports
// failure if one is absent. Every row but the last needs its trailing backslash, or the macro ends
// early.
#define ENG_GL_FUNCTIONS(X)                                                                                 \
  X(PFNGLGETSTRINGPROC, glGetString)                                                                       \
  X(PFNGLGETERRORPROC, glGetError)                                                                         \
  X(PFNGLGETINTEGERVPROC, glGetIntegerv)                                                                   \
  X(PFNGLENABLEPROC, glEnable)                                                                             \
  X(PFNGLDISABLEPROC, glDisable)                                                                           \
  X(PFNGLBLENDFUNCPROC, glBlendFunc)                                                                       \
  X(PFNGLDEPTHMASKPROC, glDepthMask)                                                                       \
  X(PFNGLDEPTHFUNCPROC, glDepthFunc)                                                                       \
  X(PFNGLPOLYGONOFFSETPROC, glPolygonOffset)                                                               \
  X(PFNGLCOLORMASKPROC, glColorMask)                                                                       \
  X(PFNGLVIEWPORTPROC, glViewport)                                                                         \
  X(PFNGLSCISSORPROC, glScissor)                                                                           \
  X(PFNGLCLEARCOLORPROC, glClearColor)                                                                     \
  X(PFNGLCLEARDEPTHPROC, glClearDepth)                                                                     \
  X(PFNGLCLEARPROC, glClear)                                                                               \
  X(PFNGLPIXELSTOREIPROC, glPixelStorei)                                                                   \
  X(PFNGLREADPIXELSPROC, glReadPixels)                                                                     \
  X(PFNGLGENTEXTURESPROC, glGenTextures)                                                                   \
  X(PFNGLDELETETEXTURESPROC, glDeleteTextures)                                                             \
  X(PFNGLBINDTEXTUREPROC, glBindTexture)                                                                   \
  X(PFNGLTEXIMAGE2DPROC, glTexImage2D)                                                                     \
  X(PFNGLTEXPARAMETERIPROC, glTexParameteri)                                                               \
  X(PFNGLACTIVETEXTUREPROC, glActiveTexture)                                                               \
  X(PFNGLGENERATEMIPMAPPROC, glGenerateMipmap)                                                             \
  X(PFNGLGENBUFFERSPROC, glGenBuffers)                                                                     \
  X(PFNGLDELETEBUFFERSPROC, glDeleteBuffers)                                                               \
  X(PFNGLBINDBUFFERPROC, glBindBuffer)                                                                     \
  X(PFNGLBUFFERDATAPROC, glBufferData)                                                                     \
  X(PFNGLBUFFERSUBDATAPROC, glBufferSubData)                                                               \
  X(PFNGLGENVERTEXARRAYSPROC, glGenVertexArrays)                                                           \
  X(PFNGLDELETEVERTEXARRAYSPROC, glDeleteVertexArrays)                                                     \
  X(PFNGLBINDVERTEXARRAYPROC, glBindVertexArray)                                                           \
  X(PFNGLENABLEVERTEXATTRIBARRAYPROC, glEnableVertexAttribArray)                                           \
  X(PFNGLDISABLEVERTEXATTRIBARRAYPROC, glDisableVertexAttribArray)                                         \
  X(PFNGLVERTEXATTRIBPOINTERPROC, glVertexAttribPointer)                                                   \
  X(PFNGLVERTEXATTRIB4FPROC, glVertexAttrib4f)                                                             \
  X(PFNGLDRAWELEMENTSPROC, glDrawElements)                                                                 \
  X(PFNGLDRAWARRAYSPROC, glDrawArrays)                                                                     \
  X(PFNGLCREATESHADERPROC, glCreateShader)                                                                 \
  X(PFNGLDELETESHADERPROC, glDeleteShader)                                                                 \
  X(PFNGLSHADERSOURCEPROC, glShaderSource)                                                                 \
  X(PFNGLCOMPILESHADERPROC, glCompileShader)                                                               \
  X(PFNGLGETSHADERIVPROC, glGetShaderiv)                                                                   \
  X(PFNGLGETSHADERINFOLOGPROC, glGetShaderInfoLog)                                                         \
  X(PFNGLCREATEPROGRAMPROC, glCreateProgram)                                                               \
  X(PFNGLDELETEPROGRAMPROC, glDeleteProgram)                                                               \
  X(PFNGLATTACHSHADERPROC, glAttachShader)                                                                 \
  X(PFNGLBINDATTRIBLOCATIONPROC, glBindAttribLocation)                                                     \
  X(PFNGLLINKPROGRAMPROC, glLinkProgram)                                                                   \
  X(PFNGLGETPROGRAMIVPROC, glGetProgramiv)                                                                 \
  X(PFNGLGETPROGRAMINFOLOGPROC, glGetProgramInfoLog)                                                       \
  X(PFNGLUSEPROGRAMPROC, glUseProgram)                                                                     \
  X(PFNGLGETUNIFORMLOCATIONPROC, glGetUniformLocation)                                                     \
  X(PFNGLUNIFORM1IPROC, glUniform1i)                                                                       \
  X(PFNGLUNIFORM1FPROC, glUniform1f)                                                                       \
  X(PFNGLUNIFORM3FPROC, glUniform3f)                                                                       \
  X(PFNGLUNIFORM4FPROC, glUniform4f)                                                                       \
  X(PFNGLUNIFORM4FVPROC, glUniform4fv)                                                                     \
  X(PFNGLUNIFORMMATRIX4FVPROC, glUniformMatrix4fv)                                                         \
  X(PFNGLGENFRAMEBUFFERSPROC, glGenFramebuffers)                                                           \
  X(PFNGLDELETEFRAMEBUFFERSPROC, glDeleteFramebuffers)                                                     \
  X(PFNGLBINDFRAMEBUFFERPROC, glBindFramebuffer)                                                           \
  X(PFNGLFRAMEBUFFERTEXTURE2DPROC, glFramebufferTexture2D)                                                 \
  X(PFNGLFRAMEBUFFERRENDERBUFFERPROC, glFramebufferRenderbuffer)                                           \
  X(PFNGLCHECKFRAMEBUFFERSTATUSPROC, glCheckFramebufferStatus)                                             \
  X(PFNGLGENRENDERBUFFERSPROC, glGenRenderbuffers)                                                         \
  X(PFNGLDELETERENDERBUFFERSPROC, glDeleteRenderbuffers)                                                   \
  X(PFNGLBINDRENDERBUFFERPROC, glBindRenderbuffer)                                                         \
  X(PFNGLRENDERBUFFERSTORAGEPROC, glRenderbufferStorage)                                                   \
  X(PFNGLBLITFRAMEBUFFERPROC, glBlitFramebuffer)

namespace eng::render::gl {
// The extern matters: this header may be included in several source files, and without it each of
// them would define its own copy of the variables and the link would fail. As an example, the row
// for glClear becomes extern PFNGLCLEARPROC glClear; and the matching definition, set to nullptr,
// stands in the renderer's source file. The semicolon belongs to the macro because the rows of the
// list have none between them.
#define ENG_GL_DECLARE(type, name) extern type name;
// Expands to one declaration per row, all inside the gl namespace, which keeps these variables
// apart from global functions of the same names that a system GL library may export. The helper
// macro is dropped right afterwards so that it can't leak into files that include this header,
// while ENG_GL_FUNCTIONS stays defined because the source file still needs it to define and load
// the pointers.
ENG_GL_FUNCTIONS(ENG_GL_DECLARE)
#undef ENG_GL_DECLARE
// Loads every entry point; false (with the name of the first missing one) when any is absent.
bool Load(void* (*getProc)(const char*), const char** missing);
}  // namespace eng::render::gl
