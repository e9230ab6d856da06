/*
 * Draws the frame's recorded indirect draws for one camera into a framebuffer of its own and reads
 * the pixels back into memory. Open loads the GL entry points, Render sets up the target and walks
 * the frame, and Draw checks and issues a single record with a program from ProgramFor. Programs
 * are kept across renders, while the other GL objects made here belong to Scratch or DrawBuffers
 * and go when Render returns, by whichever path. A draw that fails a check is logged and skipped
 * without stopping the others. The GL context must be current throughout.
 */
#include "engine/render/gl/OffscreenRender.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

#include "engine/gpu/gl/GlDevice.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture2D.h"
#include "engine/runtime/Debug.h"

namespace engine::gl {
namespace {

constexpr const char* kMainTexture = "_MainTex";
constexpr const char* kViewProjection = "qo_MatrixVP";
constexpr std::array<std::uint8_t, 4> kWhite = {255, 255, 255, 255};

// The vertex layout of attributes 0 to 3.
struct Vertex {
    float position[3];
    float uv[2];
    std::int32_t bones[4];
    float weights[4];
};

// Returns void so that Draw can log and leave in one statement.
void Refuse(const DrawRecord& draw, const std::string& why) {
    Debug::LogError(std::string("offscreen render: the draw of mesh ")
                        .append(draw.mesh ? draw.mesh->name() : std::string("(none)"))
                        .append(" is skipped: ")
                        .append(why));
}

// Interleaves the mesh's separate arrays into one vertex per position. The uv and bone weight
// arrays may be shorter than the positions or empty; vertices beyond their end keep zeros.
std::vector<Vertex> Vertices(const Mesh& mesh) {
    const auto& positions = mesh.vertices();
    const auto& uv = mesh.uv();
    const auto& weights = mesh.boneWeights();
    std::vector<Vertex> vertices(positions.size());
    for (std::size_t i = 0; i < positions.size(); ++i) {
        Vertex& v = vertices[i];
        v = {{positions[i].x, positions[i].y, positions[i].z}, {0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}};
        if (i < uv.size()) {
            v.uv[0] = uv[i].x;
            v.uv[1] = uv[i].y;
        }
        if (i < weights.size()) {
            const BoneWeight& w = weights[i];
            std::int32_t bones[4] = {w.boneIndex0, w.boneIndex1, w.boneIndex2, w.boneIndex3};
            float amounts[4] = {w.weight0, w.weight1, w.weight2, w.weight3};
            std::memcpy(v.bones, bones, sizeof bones);
            std::memcpy(v.weights, amounts, sizeof amounts);
        }
    }
    return vertices;
}

}  // namespace

// The GL objects of one render, deleted when it ends.
struct OffscreenRender::Scratch {
    // Each name is recorded here right after it is created, so an early return from Render or Draw
    // leaks nothing. It keeps references to both function tables, which must outlive it.
    Scratch(const GlFunctions& device, const GlRenderFunctions& gl) : device(device), gl(gl) {}
    ~Scratch() {
        for (GLuint b : buffers) device.DeleteBuffers(1, &b);
        for (GLuint a : arrays) gl.DeleteVertexArrays(1, &a);
        for (GLuint t : textures) gl.DeleteTextures(1, &t);
        for (GLuint r : renderbuffers) gl.DeleteRenderbuffers(1, &r);
        if (framebuffer != 0) gl.DeleteFramebuffers(1, &framebuffer);
    }
    // The bytes are copied during the call, so the caller's vector may go afterwards. GL rejects a
    // size of 0; Draw turns empty meshes away before coming here.
    GLuint Buffer(const void* data, std::size_t bytes) {
        GLuint b = 0;
        device.CreateBuffers(1, &b);
        device.NamedBufferStorage(b, static_cast<GLsizeiptr>(bytes), data, 0);
        buffers.push_back(b);
        return b;
    }
    GLuint Texture(int width, int height, const void* rgba, FilterMode filter, TextureWrapMode wrap) {
        GLuint t = 0;
        gl.CreateTextures(GL_TEXTURE_2D, 1, &t);
        gl.TextureStorage2D(t, 1, GL_RGBA8, width, height);
        gl.TextureSubImage2D(t, 0, 0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
        // The storage has a single level, so neither filter asks for mipmaps. Any filter other
        // than Point becomes linear, and any wrap mode other than Clamp repeats.
        const GLint sampling = filter == FilterMode::Point ? GL_NEAREST : GL_LINEAR;
        const GLint edge = wrap == TextureWrapMode::Clamp ? GL_CLAMP_TO_EDGE : GL_REPEAT;
        gl.TextureParameteri(t, GL_TEXTURE_MIN_FILTER, sampling);
        gl.TextureParameteri(t, GL_TEXTURE_MAG_FILTER, sampling);
        gl.TextureParameteri(t, GL_TEXTURE_WRAP_S, edge);
        gl.TextureParameteri(t, GL_TEXTURE_WRAP_T, edge);
        textures.push_back(t);
        return t;
    }

    const GlFunctions& device;
    const GlRenderFunctions& gl;
    GLuint framebuffer = 0;
    std::vector<GLuint> buffers, arrays, textures, renderbuffers;
};

std::unique_ptr<OffscreenRender> OffscreenRender::Open(std::shared_ptr<GlDevice> device) {
    if (!device) {
        Debug::LogError("offscreen render: there is no GL device");
        return nullptr;
    }
    // Loaded into a local table first, so no OffscreenRender is ever made with a partly filled
    // one.
    GlRenderFunctions gl;
    std::string missing;
    if (!gl.Load([&device](const char* name) { return device->ProcAddress(name); }, missing)) {
        Debug::LogError(std::string("offscreen render: the GL driver has no ").append(missing));
        return nullptr;
    }
    return std::unique_ptr<OffscreenRender>(new OffscreenRender(std::move(device), gl));
}

std::optional<RenderedImage> OffscreenRender::Render(const Camera& camera, int width, int height) {
    // Checked before any GL object exists; it also keeps the pixel count below from being computed
    // with a negative size.
    if (width < 1 || height < 1 || width > kMaxSize || height > kMaxSize) {
        Debug::LogError(std::string("offscreen render: a size of ")
                            .append(std::to_string(width))
                            .append(" x ")
                            .append(std::to_string(height))
                            .append(" pixels is outside 1 to ")
                            .append(std::to_string(kMaxSize)));
        return std::nullopt;
    }
    Scratch scratch(mDevice->gl(), mGl);
    // Declared after scratch and so destroyed before it. One instance serves all draws of this
    // render, so a CPU buffer shared by several draws is uploaded once.
    DrawBuffers buffers(*mDevice);
    mGl.CreateFramebuffers(1, &scratch.framebuffer);
    const std::pair<GLenum, GLenum> attachments[] = {{GL_RGBA8, GL_COLOR_ATTACHMENT0}, {GL_DEPTH_COMPONENT24, GL_DEPTH_ATTACHMENT}};
    for (const auto& [format, attachment] : attachments) {
        GLuint renderbuffer = 0;
        mGl.CreateRenderbuffers(1, &renderbuffer);
        scratch.renderbuffers.push_back(renderbuffer);
        mGl.NamedRenderbufferStorage(renderbuffer, format, width, height);
        mGl.NamedFramebufferRenderbuffer(scratch.framebuffer, attachment, GL_RENDERBUFFER, renderbuffer);
    }
    if (mGl.CheckNamedFramebufferStatus(scratch.framebuffer, GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        Debug::LogError("offscreen render: the framebuffer is not complete");
        return std::nullopt;
    }
    mGl.BindFramebuffer(GL_FRAMEBUFFER, scratch.framebuffer);
    mGl.Viewport(0, 0, width, height);
    const Color& background = camera.backgroundColor();
    const GLfloat colour[] = {background.r, background.g, background.b, background.a};
    // 1 is the farthest depth, so with GL_LESS any nearer fragment passes. Where two draws meet at
    // equal depth, the earlier one stays.
    const GLfloat depth = 1.0f;
    mGl.ClearNamedFramebufferfv(scratch.framebuffer, GL_COLOR, 0, colour);
    mGl.ClearNamedFramebufferfv(scratch.framebuffer, GL_DEPTH, 0, &depth);
    mGl.Enable(GL_DEPTH_TEST);
    mGl.DepthFunc(GL_LESS);
    // Triangles show from both sides, whichever way they wind.
    mGl.Disable(GL_CULL_FACE);
    // What the device's dispatches wrote must be seen by the draws' arguments and storage reads.
    mDevice->BarrierBeforeDraws();
    // Records are drawn in the order the frame holds them. One without a camera is drawn for every
    // camera, one with a camera only for that same object.
    for (const FrameEntry& entry : Graphics::frame()) {
        if (entry.kind != FrameEntryKind::Draw) continue;
        const DrawRecord& draw = entry.draw();
        const Camera* only = draw.camera.get();
        if (only != nullptr && only != &camera) continue;
        Draw(draw, camera, buffers, scratch);
    }
    RenderedImage image{width, height, std::vector<Color32>(static_cast<std::size_t>(width) * static_cast<std::size_t>(height))};
    // Rows are packed without padding to match the pixel vector. GL returns the bottom row first,
    // so pixels[0] is the lower left corner. The read comes from the framebuffer bound above, so
    // it must happen before the unbinding below.
    mGl.PixelStorei(GL_PACK_ALIGNMENT, 1);
    mGl.ReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, image.pixels.data());
    mGl.BindVertexArray(0);
    mDevice->gl().UseProgram(0);
    mGl.BindFramebuffer(GL_FRAMEBUFFER, 0);
    // GL keeps an error until it is asked for, so this one check covers the calls of the whole
    // render, and an error in any draw gives up the image.
    if (const GLenum error = mDevice->gl().GetError(); error != GL_NO_ERROR) {
        Debug::LogError(std::string("offscreen render: the driver reported GL error ").append(std::to_string(error)));
        return std::nullopt;
    }
    return image;
}

// The caller must have checked that the draw has a material with a shader. The pointer returned
// stays owned by mPrograms.
GlRenderProgram* OffscreenRender::ProgramFor(const DrawRecord& draw) {
    const std::string& name = draw.material->shader()->shaderName();
    const auto sources = FindRenderProgram(name);
    if (!sources) {
        Refuse(draw, std::string("shader ").append(name).append(" has no GL program"));
        return nullptr;
    }
    // The source texts are part of the key, so registering new sources under the same shader name
    // builds a new program. Programs that failed are kept too: later draws are refused without
    // compiling again.
    auto key = std::make_tuple(name, draw.material->shaderKeywords(), sources->vertex, sources->fragment);
    auto found = mPrograms.find(key);
    if (found == mPrograms.end())
        found = mPrograms.emplace(key, std::make_unique<GlRenderProgram>(mDevice->gl(), name, *sources, draw.material->shaderKeywords())).first;
    if (!found->second->valid()) {
        Refuse(draw, std::string("the GL program of shader ").append(name).append(" did not build"));
        return nullptr;
    }
    return found->second.get();
}

// The checks come first and the vertex array, mesh buffers and texture are made only once they
// pass, so a refused draw creates none of these. Compute buffers may already have been uploaded by
// then; they stay with the render's DrawBuffers for later draws.
void OffscreenRender::Draw(const DrawRecord& draw, const Camera& camera, DrawBuffers& buffers, Scratch& scratch) {
    if (!draw.mesh || !draw.material || !draw.material->shader()) return Refuse(draw, "it has no mesh, material or shader");
    GlRenderProgram* program = ProgramFor(draw);
    if (program == nullptr) return;
    const Material& material = *draw.material;

    // Storage blocks by the material's buffers of the same names.
    std::vector<GLuint> blocks;
    // Names are collected in block order, because the position in this vector becomes the storage
    // binding further down.
    for (const std::string& block : program->storageBlocks()) {
        const auto buffer = material.GetBuffer(block);
        if (!buffer || !buffer->IsValid())
            return Refuse(draw, std::string("the material has no live buffer for the storage block ").append(block));
        const GLuint name = buffers.BufferOf(buffer);
        if (name == 0) return Refuse(draw, std::string("the buffer ").append(block).append(" is not on the GL side"));
        blocks.push_back(name);
    }
    if (!draw.argsBuffer || !draw.argsBuffer->IsValid()) return Refuse(draw, "its arguments buffer is released");
    const GLuint args = buffers.BufferOf(draw.argsBuffer);
    if (args == 0) return Refuse(draw, "its arguments buffer is not on the GL side");

    const Mesh& mesh = *draw.mesh;
    const std::vector<Vertex> vertices = Vertices(mesh);
    const std::vector<int>& indices = mesh.triangles();
    if (vertices.empty() || indices.empty()) return Refuse(draw, "its mesh has no triangles");
    // GL reads indices and vertices unchecked: the words the CPU wrote (index count, first index,
    // base vertex) must stay inside the mesh.
    const std::uint64_t indexEnd = std::uint64_t{draw.args[0]} + draw.args[2];
    // With 36 indices, a count of 30 from first index 6 ends at 36 and passes, while first index 7
    // ends at 37 and is refused. With 24 vertices and a highest index of 23, only base vertex 0
    // passes. The sums are 64 bits wide so that large words cannot wrap round to a small value.
    // The lowest and highest are taken over the whole mesh, not just the range drawn.
    const auto [lowest, highest] = std::minmax_element(indices.begin(), indices.end());
    if (indexEnd > indices.size() || *lowest < 0 || std::uint64_t{draw.args[3]} + static_cast<std::uint64_t>(*highest) >= vertices.size())
        return Refuse(draw, "its arguments reach past its mesh's indices or vertices");
    GLuint array = 0;
    mGl.CreateVertexArrays(1, &array);
    scratch.arrays.push_back(array);
    // All attributes share binding 0, whose stride is the 52 bytes of a Vertex.
    mGl.VertexArrayVertexBuffer(array, 0, scratch.Buffer(vertices.data(), vertices.size() * sizeof(Vertex)), 0, sizeof(Vertex));
    mGl.VertexArrayElementBuffer(array, scratch.Buffer(indices.data(), indices.size() * sizeof(int)));
    // The locations are a contract with the shaders' vertex inputs. The byte offsets come to 0,
    // 12, 20 and 36.
    const struct {
        GLuint location;
        GLint size;
        bool integer;
        GLuint offset;
    } attributes[] = {{0, 3, false, offsetof(Vertex, position)},
                      {1, 2, false, offsetof(Vertex, uv)},
                      {2, 4, true, offsetof(Vertex, bones)},
                      {3, 4, false, offsetof(Vertex, weights)}};
    for (const auto& a : attributes) {
        mGl.EnableVertexArrayAttrib(array, a.location);
        // Bone indices need the integer format to reach an integer shader input unchanged; the
        // other call would convert them to floats.
        if (a.integer) mGl.VertexArrayAttribIFormat(array, a.location, a.size, GL_INT, a.offset);
        else mGl.VertexArrayAttribFormat(array, a.location, a.size, GL_FLOAT, GL_FALSE, a.offset);
        mGl.VertexArrayAttribBinding(array, a.location, 0);
    }

    // The main texture's texels, opaque white without them.
    const auto texture = std::dynamic_pointer_cast<Texture2D>(material.GetTexture(kMainTexture));
    // A texture that is not a Texture2D fails the cast and counts as missing. The texels are
    // uploaded anew for each draw and live until the render ends.
    const bool textured = texture && !texture->pixels().empty();
    const GLuint sampled = textured ? scratch.Texture(texture->width(), texture->height(), texture->pixels().data(),
                                                      texture->filterMode(), texture->wrapMode())
                                    : scratch.Texture(1, 1, kWhite.data(), FilterMode::Point, TextureWrapMode::Clamp);

    const GLuint id = program->id();
    // The camera matrix stands on the right and so applies first: world to camera, then camera to
    // clip space.
    const Matrix4x4 viewProjection = camera.projectionMatrix() * camera.worldToCameraMatrix();
    for (const GlRenderProgram::Uniform& u : program->uniforms()) {
        // The material's own value wins over the global one. Uniform values stay in the cached
        // program between draws, so they are set again here for each draw. An int uniform gets the
        // float cut toward zero, so 2.9 becomes 2. Types without a branch below, such as vectors,
        // are not written.
        const bool own = material.HasProperty(u.name);
        const float value = own ? material.GetFloat(u.name) : Shader::GetGlobalFloat(u.name);
        if (u.name == kViewProjection && u.type == GL_FLOAT_MAT4) mGl.ProgramUniformMatrix4fv(id, u.location, 1, GL_FALSE, &viewProjection.m[0][0]);
        else if (u.name == kMainTexture && u.type == GL_SAMPLER_2D) mDevice->gl().ProgramUniform1i(id, u.location, 0);
        else if (u.type == GL_INT) mDevice->gl().ProgramUniform1i(id, u.location, static_cast<GLint>(value));
        else if (u.type == GL_FLOAT) mDevice->gl().ProgramUniform1f(id, u.location, value);
    }
    mDevice->gl().UseProgram(id);
    // Matches ReadInterface, which gave block i the storage binding i.
    for (std::size_t i = 0; i < blocks.size(); ++i) mDevice->gl().BindBufferBase(GL_SHADER_STORAGE_BUFFER, static_cast<GLuint>(i), blocks[i]);
    // Unit 0 is the one the main texture's sampler uniform was set to above.
    mGl.BindTextureUnit(0, sampled);
    mGl.BindVertexArray(array);
    mGl.BindBuffer(GL_DRAW_INDIRECT_BUFFER, args);
    // With a buffer bound for indirect drawing, the last argument is a byte offset into it, not an
    // address. A command is five 32-bit words, so offset 20 would name the second of a packed row.
    // The int indices can be read as unsigned because negative ones were refused above.
    mGl.DrawElementsIndirect(GL_TRIANGLES, GL_UNSIGNED_INT,
                             reinterpret_cast<const void*>(static_cast<std::uintptr_t>(draw.argsOffset)));
    mGl.BindBuffer(GL_DRAW_INDIRECT_BUFFER, 0);
}

}  // namespace engine::gl
