#pragma once
// The GL 4.5 entry points the compute device calls, each taken from the context's
// eglGetProcAddress (nothing is linked). A plain table, filled once per context; other GL users
// (the offscreen renderer) load the entry points they need the same way through
// GlDevice::ProcAddress. Main thread only, like the context.
#include <GL/glcorearb.h>

#include <string>

#define QO_GL_FUNCTIONS(X)                                        \
    X(PFNGLGETSTRINGPROC, GetString)                              \
    X(PFNGLGETINTEGERVPROC, GetIntegerv)                          \
    X(PFNGLGETINTEGERI_VPROC, GetIntegeri_v)                      \
    X(PFNGLGETERRORPROC, GetError)                                \
    X(PFNGLFINISHPROC, Finish)                                    \
    X(PFNGLCREATEBUFFERSPROC, CreateBuffers)                      \
    X(PFNGLDELETEBUFFERSPROC, DeleteBuffers)                      \
    X(PFNGLNAMEDBUFFERSTORAGEPROC, NamedBufferStorage)            \
    X(PFNGLNAMEDBUFFERSUBDATAPROC, NamedBufferSubData)            \
    X(PFNGLGETNAMEDBUFFERSUBDATAPROC, GetNamedBufferSubData)      \
    X(PFNGLCLEARNAMEDBUFFERDATAPROC, ClearNamedBufferData)        \
    X(PFNGLBINDBUFFERBASEPROC, BindBufferBase)                    \
    X(PFNGLCREATETEXTURESPROC, CreateTextures)                    \
    X(PFNGLDELETETEXTURESPROC, DeleteTextures)                    \
    X(PFNGLTEXTUREBUFFERPROC, TextureBuffer)                      \
    X(PFNGLBINDTEXTUREUNITPROC, BindTextureUnit)                  \
    X(PFNGLCREATESHADERPROC, CreateShader)                        \
    X(PFNGLSHADERSOURCEPROC, ShaderSource)                        \
    X(PFNGLCOMPILESHADERPROC, CompileShader)                      \
    X(PFNGLGETSHADERIVPROC, GetShaderiv)                          \
    X(PFNGLGETSHADERINFOLOGPROC, GetShaderInfoLog)                \
    X(PFNGLDELETESHADERPROC, DeleteShader)                        \
    X(PFNGLCREATEPROGRAMPROC, CreateProgram)                      \
    X(PFNGLATTACHSHADERPROC, AttachShader)                        \
    X(PFNGLDETACHSHADERPROC, DetachShader)                        \
    X(PFNGLLINKPROGRAMPROC, LinkProgram)                          \
    X(PFNGLGETPROGRAMIVPROC, GetProgramiv)                        \
    X(PFNGLGETPROGRAMINFOLOGPROC, GetProgramInfoLog)              \
    X(PFNGLDELETEPROGRAMPROC, DeleteProgram)                      \
    X(PFNGLUSEPROGRAMPROC, UseProgram)                            \
    X(PFNGLGETPROGRAMINTERFACEIVPROC, GetProgramInterfaceiv)      \
    X(PFNGLGETPROGRAMRESOURCEIVPROC, GetProgramResourceiv)        \
    X(PFNGLGETPROGRAMRESOURCENAMEPROC, GetProgramResourceName)    \
    X(PFNGLSHADERSTORAGEBLOCKBINDINGPROC, ShaderStorageBlockBinding) \
    X(PFNGLUNIFORMBLOCKBINDINGPROC, UniformBlockBinding)          \
    X(PFNGLPROGRAMUNIFORM1IPROC, ProgramUniform1i)                \
    X(PFNGLPROGRAMUNIFORM1UIPROC, ProgramUniform1ui)              \
    X(PFNGLPROGRAMUNIFORM1FPROC, ProgramUniform1f)                \
    X(PFNGLPROGRAMUNIFORM4FPROC, ProgramUniform4f)                \
    X(PFNGLDISPATCHCOMPUTEPROC, DispatchCompute)                  \
    X(PFNGLMEMORYBARRIERPROC, MemoryBarrier)

namespace engine::gl {

class EglContext;

// Each member is the GL function without its "gl" prefix: gl.DispatchCompute(x, y, 1).
struct GlFunctions {
#define QO_GL_MEMBER(type, name) type name = nullptr;
    QO_GL_FUNCTIONS(QO_GL_MEMBER)
#undef QO_GL_MEMBER

    // Fills every entry from the context; the name of the first one missing ("glDispatchCompute"),
    // empty when all were found.
    std::string Load(const EglContext& context);

    // The name of a linked program's resource (a storage block, a uniform) by its index.
    std::string ResourceName(GLuint program, GLenum interface, GLuint index) const;
};

}  // namespace engine::gl
