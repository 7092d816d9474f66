/*
 * Builds a table of OpenGL function pointers from a single macro list, so that the members and the
 * code that loads them cannot drift apart. The struct expands the list into null pointers, and
 * loadGlApi expands the same list into lookups. Callers reach the one shared table by const
 * reference through glApi(), and must not call through it before a load has returned true, because
 * until then its pointers are null. Since a load succeeds only when every entry was found, callers
 * need not test single pointers afterwards.
 */
#pragma once
// The OpenGL 3.3 core functions the backend calls, filled from the current
// context with SDL_GL_GetProcAddress (no loader library). Call as
// `const GlApi& gl = glApi(); gl.Clear(GL_COLOR_BUFFER_BIT);`. To use
// another function, add a line to the list below.
#include <string>

#include <GL/glcorearb.h>

namespace eng {

// Each entry pairs a pointer type from glcorearb.h with the function's name without its gl prefix,
// and the macro passed as X decides what the pair becomes. For X(PFNGLCLEARPROC, Clear) the struct
// gets a member Clear, and the loader asks SDL for "glClear" and casts the result to
// PFNGLCLEARPROC. Type and name must belong together: the cast accepts any pairing, so the
// compiler cannot notice a mismatch. Every line but the last needs its trailing backslash, and a
// // comment inside the list would swallow the entries after it.
#define SL_GL_FUNCTIONS(X)                                             \
    X(PFNGLGETSTRINGPROC, GetString)                                   \
    X(PFNGLGETINTEGERVPROC, GetIntegerv)                               \
    X(PFNGLGETERRORPROC, GetError)                                     \
    X(PFNGLCLEARPROC, Clear)                                           \
    X(PFNGLCLEARCOLORPROC, ClearColor)                                 \
    X(PFNGLCLEARDEPTHPROC, ClearDepth)                                 \
    X(PFNGLENABLEPROC, Enable)                                         \
    X(PFNGLDISABLEPROC, Disable)                                       \
    X(PFNGLDEPTHFUNCPROC, DepthFunc)                                   \
    X(PFNGLDEPTHMASKPROC, DepthMask)                                   \
    X(PFNGLCOLORMASKPROC, ColorMask)                                   \
    X(PFNGLBLENDFUNCPROC, BlendFunc)                                   \
    X(PFNGLBLENDFUNCSEPARATEPROC, BlendFuncSeparate)                   \
    X(PFNGLBLENDEQUATIONPROC, BlendEquation)                           \
    X(PFNGLCULLFACEPROC, CullFace)                                     \
    X(PFNGLFRONTFACEPROC, FrontFace)                                   \
    X(PFNGLVIEWPORTPROC, Viewport)                                     \
    X(PFNGLSCISSORPROC, Scissor)                                       \
    X(PFNGLPIXELSTOREIPROC, PixelStorei)                               \
    X(PFNGLREADBUFFERPROC, ReadBuffer)                                 \
    X(PFNGLREADPIXELSPROC, ReadPixels)                                 \
    X(PFNGLFINISHPROC, Finish)                                         \
    X(PFNGLFLUSHPROC, Flush)                                           \
    X(PFNGLCREATESHADERPROC, CreateShader)                             \
    X(PFNGLSHADERSOURCEPROC, ShaderSource)                             \
    X(PFNGLCOMPILESHADERPROC, CompileShader)                           \
    X(PFNGLGETSHADERIVPROC, GetShaderiv)                               \
    X(PFNGLGETSHADERINFOLOGPROC, GetShaderInfoLog)                     \
    X(PFNGLDELETESHADERPROC, DeleteShader)                             \
    X(PFNGLCREATEPROGRAMPROC, CreateProgram)                           \
    X(PFNGLATTACHSHADERPROC, AttachShader)                             \
    X(PFNGLLINKPROGRAMPROC, LinkProgram)                               \
    X(PFNGLGETPROGRAMIVPROC, GetProgramiv)                             \
    X(PFNGLGETPROGRAMINFOLOGPROC, GetProgramInfoLog)                   \
    X(PFNGLDELETEPROGRAMPROC, DeleteProgram)                           \
    X(PFNGLUSEPROGRAMPROC, UseProgram)                                 \
    X(PFNGLGETUNIFORMLOCATIONPROC, GetUniformLocation)                 \
    X(PFNGLUNIFORM1IPROC, Uniform1i)                                   \
    X(PFNGLUNIFORM1FPROC, Uniform1f)                                   \
    X(PFNGLUNIFORM2FPROC, Uniform2f)                                   \
    X(PFNGLUNIFORM3FPROC, Uniform3f)                                   \
    X(PFNGLUNIFORM4FPROC, Uniform4f)                                   \
    X(PFNGLUNIFORMMATRIX4FVPROC, UniformMatrix4fv)                     \
    X(PFNGLGENVERTEXARRAYSPROC, GenVertexArrays)                       \
    X(PFNGLBINDVERTEXARRAYPROC, BindVertexArray)                       \
    X(PFNGLDELETEVERTEXARRAYSPROC, DeleteVertexArrays)                 \
    X(PFNGLGENBUFFERSPROC, GenBuffers)                                 \
    X(PFNGLBINDBUFFERPROC, BindBuffer)                                 \
    X(PFNGLBUFFERDATAPROC, BufferData)                                 \
    X(PFNGLBUFFERSUBDATAPROC, BufferSubData)                           \
    X(PFNGLDELETEBUFFERSPROC, DeleteBuffers)                           \
    X(PFNGLENABLEVERTEXATTRIBARRAYPROC, EnableVertexAttribArray)       \
    X(PFNGLVERTEXATTRIBPOINTERPROC, VertexAttribPointer)               \
    X(PFNGLVERTEXATTRIBDIVISORPROC, VertexAttribDivisor)               \
    X(PFNGLDRAWARRAYSPROC, DrawArrays)                                 \
    X(PFNGLDRAWELEMENTSPROC, DrawElements)                             \
    X(PFNGLDRAWARRAYSINSTANCEDPROC, DrawArraysInstanced)               \
    X(PFNGLDRAWELEMENTSINSTANCEDPROC, DrawElementsInstanced)           \
    X(PFNGLGENTEXTURESPROC, GenTextures)                               \
    X(PFNGLBINDTEXTUREPROC, BindTexture)                               \
    X(PFNGLDELETETEXTURESPROC, DeleteTextures)                         \
    X(PFNGLACTIVETEXTUREPROC, ActiveTexture)                           \
    X(PFNGLTEXIMAGE2DPROC, TexImage2D)                                 \
    X(PFNGLTEXSUBIMAGE2DPROC, TexSubImage2D)                           \
    X(PFNGLTEXPARAMETERIPROC, TexParameteri)                           \
    X(PFNGLGENERATEMIPMAPPROC, GenerateMipmap)                         \
    X(PFNGLGENFRAMEBUFFERSPROC, GenFramebuffers)                       \
    X(PFNGLBINDFRAMEBUFFERPROC, BindFramebuffer)                       \
    X(PFNGLDELETEFRAMEBUFFERSPROC, DeleteFramebuffers)                 \
    X(PFNGLGENRENDERBUFFERSPROC, GenRenderbuffers)                     \
    X(PFNGLBINDRENDERBUFFERPROC, BindRenderbuffer)                     \
    X(PFNGLRENDERBUFFERSTORAGEPROC, RenderbufferStorage)               \
    X(PFNGLDELETERENDERBUFFERSPROC, DeleteRenderbuffers)               \
    X(PFNGLFRAMEBUFFERRENDERBUFFERPROC, FramebufferRenderbuffer)       \
    X(PFNGLFRAMEBUFFERTEXTURE2DPROC, FramebufferTexture2D)             \
    X(PFNGLCHECKFRAMEBUFFERSTATUSPROC, CheckFramebufferStatus)        \
    X(PFNGLRENDERBUFFERSTORAGEMULTISAMPLEPROC, RenderbufferStorageMultisample) \
    X(PFNGLBLITFRAMEBUFFERPROC, BlitFramebuffer)

// Holds nothing but plain pointers, so one assignment copies the whole table; loadGlApi relies on
// this to fill a local table and publish it in one step. The pointers belong to the context that
// was current during the load. Some platforms return different addresses for different contexts,
// so load again after replacing the context.
struct GlApi {
// The semicolon is part of this macro because the list puts no separator between entries:
// X(PFNGLFLUSHPROC, Flush) becomes PFNGLFLUSHPROC Flush = nullptr; and the next member follows
// directly.
#define SL_GL_MEMBER(type, name) type name = nullptr;
    // Only the helper macro is undefined afterwards. SL_GL_FUNCTIONS has to stay defined past this
    // header, because GlApi.cpp expands it a second time with its own macro.
    SL_GL_FUNCTIONS(SL_GL_MEMBER)
#undef SL_GL_MEMBER
};

// The table of the process; valid once loadGlApi has succeeded with a context current.
const GlApi& glApi();
// Fills the table from the current context. False, with the names that
// could not be found in `missing`, when the context lacks any of them.
bool loadGlApi(std::string& missing);

}  // namespace eng
