#pragma once
// One linked GLSL program of a material's shader and keyword variant, with what it reads: its
// storage blocks (block i bound at storage binding i) and its uniforms by name, type and location.
// A source that does not compile or link is logged with the driver's message and leaves the
// program invalid. Owns the GL program; the device's table and context must outlive it. Main
// thread only, with the context current.
#include <set>
#include <string>
#include <vector>

#include "engine/gpu/gl/GlFunctions.h"
#include "engine/render/gl/RenderProgramRegistry.h"

namespace engine::gl {

class GlRenderProgram {
public:
    struct Uniform {
        std::string name;
        GLenum type = 0;
        GLint location = -1;
    };

    GlRenderProgram(const GlFunctions& gl, const std::string& shaderName, const RenderProgramSources& sources,
                    const std::set<std::string>& keywords);
    ~GlRenderProgram();
    GlRenderProgram(const GlRenderProgram&) = delete;
    GlRenderProgram& operator=(const GlRenderProgram&) = delete;

    bool valid() const { return mProgram != 0; }
    GLuint id() const { return mProgram; }
    // Block i is bound at storage binding i.
    const std::vector<std::string>& storageBlocks() const { return mBlocks; }
    const std::vector<Uniform>& uniforms() const { return mUniforms; }

private:
    GLuint Compile(GLenum stage, const std::string& source, const std::set<std::string>& keywords);
    void ReadInterface();

    const GlFunctions& mGl;
    std::string mShaderName;
    GLuint mProgram = 0;
    std::vector<std::string> mBlocks;
    std::vector<Uniform> mUniforms;
};

}  // namespace engine::gl
