#pragma once
// The OpenGL 4.5 entry points the offscreen render draws with beyond the GL device's own table
// (GlFunctions: programs, buffers, uniforms), taken by name from the device's procedure lookup as
// the device takes its own (the engine links no GL library). Load fails, naming the first entry point the driver lacks, and then leaves the
// table unusable. A plain table of pointers; main thread only, like the context it came from.
#include <GL/glcorearb.h>

#include <functional>
#include <string>

namespace engine::gl {

#define QO_GL_RENDER_FUNCTIONS(X)                                                      \
    X(PFNGLENABLEPROC, Enable)                                                         \
    X(PFNGLDISABLEPROC, Disable)                                                       \
    X(PFNGLDEPTHFUNCPROC, DepthFunc)                                                   \
    X(PFNGLVIEWPORTPROC, Viewport)                                                     \
    X(PFNGLPIXELSTOREIPROC, PixelStorei)                                               \
    X(PFNGLREADPIXELSPROC, ReadPixels)                                                 \
    X(PFNGLCREATEFRAMEBUFFERSPROC, CreateFramebuffers)                                 \
    X(PFNGLDELETEFRAMEBUFFERSPROC, DeleteFramebuffers)                                 \
    X(PFNGLBINDFRAMEBUFFERPROC, BindFramebuffer)                                       \
    X(PFNGLNAMEDFRAMEBUFFERRENDERBUFFERPROC, NamedFramebufferRenderbuffer)             \
    X(PFNGLCHECKNAMEDFRAMEBUFFERSTATUSPROC, CheckNamedFramebufferStatus)               \
    X(PFNGLCLEARNAMEDFRAMEBUFFERFVPROC, ClearNamedFramebufferfv)                       \
    X(PFNGLCREATERENDERBUFFERSPROC, CreateRenderbuffers)                               \
    X(PFNGLDELETERENDERBUFFERSPROC, DeleteRenderbuffers)                               \
    X(PFNGLNAMEDRENDERBUFFERSTORAGEPROC, NamedRenderbufferStorage)                     \
    X(PFNGLPROGRAMUNIFORMMATRIX4FVPROC, ProgramUniformMatrix4fv)                       \
    X(PFNGLBINDBUFFERPROC, BindBuffer)                                                 \
    X(PFNGLCREATEVERTEXARRAYSPROC, CreateVertexArrays)                                 \
    X(PFNGLDELETEVERTEXARRAYSPROC, DeleteVertexArrays)                                 \
    X(PFNGLBINDVERTEXARRAYPROC, BindVertexArray)                                       \
    X(PFNGLVERTEXARRAYVERTEXBUFFERPROC, VertexArrayVertexBuffer)                       \
    X(PFNGLVERTEXARRAYELEMENTBUFFERPROC, VertexArrayElementBuffer)                     \
    X(PFNGLENABLEVERTEXARRAYATTRIBPROC, EnableVertexArrayAttrib)                       \
    X(PFNGLVERTEXARRAYATTRIBFORMATPROC, VertexArrayAttribFormat)                       \
    X(PFNGLVERTEXARRAYATTRIBIFORMATPROC, VertexArrayAttribIFormat)                     \
    X(PFNGLVERTEXARRAYATTRIBBINDINGPROC, VertexArrayAttribBinding)                     \
    X(PFNGLCREATETEXTURESPROC, CreateTextures)                                         \
    X(PFNGLDELETETEXTURESPROC, DeleteTextures)                                         \
    X(PFNGLTEXTURESTORAGE2DPROC, TextureStorage2D)                                     \
    X(PFNGLTEXTURESUBIMAGE2DPROC, TextureSubImage2D)                                   \
    X(PFNGLTEXTUREPARAMETERIPROC, TextureParameteri)                                   \
    X(PFNGLBINDTEXTUREUNITPROC, BindTextureUnit)                                       \
    X(PFNGLDRAWELEMENTSINDIRECTPROC, DrawElementsIndirect)

struct GlRenderFunctions {
    using Lookup = std::function<void*(const char* name)>;

#define QO_GL_DECLARE(type, name) type name = nullptr;
    QO_GL_RENDER_FUNCTIONS(QO_GL_DECLARE)
#undef QO_GL_DECLARE

    // Every entry point from `lookup`; false, with `missing` naming the first it did not find.
    bool Load(const Lookup& lookup, std::string& missing);
};

}  // namespace engine::gl
