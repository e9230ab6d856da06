/*
 * Builds a GL program from two GLSL sources and a keyword set, then asks the driver what the
 * linked program reads. The constructor runs the whole sequence: compile both stages, link, and
 * only then ReadInterface, which needs a linked program. A failure at any step is logged and
 * leaves mProgram at 0, which is what valid() tests and what tells the destructor there is nothing
 * to delete.
 */
#include "engine/render/gl/GlRenderProgram.h"

#include <algorithm>
#include <cctype>

#include "engine/runtime/Debug.h"

namespace engine::gl {
namespace {

// A keyword becomes a preprocessor name only when it is one.
bool IsIdentifier(const std::string& keyword) {
    // Names such as 2SIDED or A-B are left out, since a #define of them would break the whole
    // source. The cast matters because isdigit and isalnum are undefined for negative char values.
    return !keyword.empty() && !std::isdigit(static_cast<unsigned char>(keyword[0])) &&
           std::all_of(keyword.begin(), keyword.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; });
}

}  // namespace

GlRenderProgram::GlRenderProgram(const GlFunctions& gl, const std::string& shaderName, const RenderProgramSources& sources,
                                 const std::set<std::string>& keywords)
    : mGl(gl), mShaderName(shaderName) {
    const GLuint vertex = Compile(GL_VERTEX_SHADER, sources.vertex, keywords);
    // The fragment stage is not tried after a vertex failure, so only the first broken stage is
    // logged.
    const GLuint fragment = vertex != 0 ? Compile(GL_FRAGMENT_SHADER, sources.fragment, keywords) : 0;
    if (vertex == 0 || fragment == 0) {
        if (vertex != 0) mGl.DeleteShader(vertex);
        return;
    }
    const GLuint program = mGl.CreateProgram();
    mGl.AttachShader(program, vertex);
    mGl.AttachShader(program, fragment);
    mGl.LinkProgram(program);
    // GL only marks an attached shader for deletion, so the program keeps both until it is deleted
    // itself.
    mGl.DeleteShader(vertex);
    mGl.DeleteShader(fragment);
    GLint linked = GL_FALSE;
    mGl.GetProgramiv(program, GL_LINK_STATUS, &linked);
    if (linked != GL_TRUE) {
        std::string log(1024, '\0');
        GLsizei length = 0;
        mGl.GetProgramInfoLog(program, static_cast<GLsizei>(log.size()), &length, log.data());
        log.resize(static_cast<std::size_t>(length));
        Debug::LogError(std::string("shader ").append(mShaderName).append(": the GL program does not link: ").append(log));
        mGl.DeleteProgram(program);
        return;
    }
    // Set only after a successful link; the failure path above has already deleted its program,
    // and the destructor must not delete it twice.
    mProgram = program;
    ReadInterface();
}

GlRenderProgram::~GlRenderProgram() {
    if (mProgram != 0) mGl.DeleteProgram(mProgram);
}

GLuint GlRenderProgram::Compile(GLenum stage, const std::string& source, const std::set<std::string>& keywords) {
    // GLSL wants #version ahead of everything but comments and blank space, so the header and the
    // defines go before the source, which therefore must not carry its own #version line.
    std::string text = "#version 450 core\n";
    for (const std::string& keyword : keywords)
        if (IsIdentifier(keyword)) text.append("#define ").append(keyword).append(" 1\n");
    text.append(source);
    const GLuint shader = mGl.CreateShader(stage);
    const char* pointer = text.c_str();
    mGl.ShaderSource(shader, 1, &pointer, nullptr);
    mGl.CompileShader(shader);
    GLint compiled = GL_FALSE;
    mGl.GetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (compiled == GL_TRUE) return shader;
    std::string log(1024, '\0');
    GLsizei length = 0;
    mGl.GetShaderInfoLog(shader, static_cast<GLsizei>(log.size()), &length, log.data());
    log.resize(static_cast<std::size_t>(length));
    Debug::LogError(std::string("shader ")
                        .append(mShaderName)
                        .append(": the ")
                        .append(stage == GL_VERTEX_SHADER ? "vertex" : "fragment")
                        .append(" stage does not compile: ")
                        .append(log));
    mGl.DeleteShader(shader);
    return 0;
}

void GlRenderProgram::ReadInterface() {
    GLint blocks = 0;
    mGl.GetProgramInterfaceiv(mProgram, GL_SHADER_STORAGE_BLOCK, GL_ACTIVE_RESOURCES, &blocks);
    for (GLint i = 0; i < blocks; ++i) {
        mBlocks.push_back(mGl.ResourceName(mProgram, GL_SHADER_STORAGE_BLOCK, static_cast<GLuint>(i)));
        // Makes the binding equal the index, so a caller can bind the buffer for
        // storageBlocks()[i] at i without asking GL.
        mGl.ShaderStorageBlockBinding(mProgram, static_cast<GLuint>(i), static_cast<GLuint>(i));
    }
    GLint uniforms = 0;
    mGl.GetProgramInterfaceiv(mProgram, GL_UNIFORM, GL_ACTIVE_RESOURCES, &uniforms);
    for (GLint i = 0; i < uniforms; ++i) {
        const GLenum properties[] = {GL_TYPE, GL_LOCATION};
        GLint values[2] = {0, -1};
        mGl.GetProgramResourceiv(mProgram, GL_UNIFORM, static_cast<GLuint>(i), 2, properties, 2, nullptr, values);
        // Members of storage blocks are uniforms of the interface too, without a location.
        if (values[1] < 0) continue;
        mUniforms.push_back({mGl.ResourceName(mProgram, GL_UNIFORM, static_cast<GLuint>(i)), static_cast<GLenum>(values[0]), values[1]});
    }
}

}  // namespace engine::gl
