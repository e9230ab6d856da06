/*
 * Runs GLSL compute kernels over GL buffers on the context that Open creates. Dispatch takes the
 * kernel from a cache keyed by source text, building it on first use, checks its blocks and
 * textures against the bound buffers and the driver's limits, then issues barriers, binds, sets
 * uniforms and dispatches. Build and Dispatch share one numbering: a position in a GlKernel list
 * is the binding point or texture unit. Buffers bound as storage enter five unsynced sets, one per
 * kind of later use; Dispatch, BeforeTransfer and BarrierBeforeDraws issue a barrier when their
 * set calls for it and then clear that set.
 */
#include "engine/gpu/gl/GlDevice.h"

#include <algorithm>
#include <cassert>
#include <vector>

#include "engine/gpu/ComputeBuffer.h"
#include "engine/gpu/gl/EglContext.h"
#include "engine/gpu/gl/GlBuffer.h"
#include "engine/runtime/Debug.h"
#include "engine/runtime/MainThread.h"

namespace engine::gl {

// One kernel as the driver linked it: its storage blocks (block i at binding i), its uniform
// blocks (block i at uniform binding i, with the bytes each declares), its buffer textures
// (sampler i on texture unit i) and the uniforms the parameters feed. A kernel that failed to
// build keeps its error and no program.
struct GlKernel {
    struct UniformBlock {
        std::string name;
        // The least a bound buffer must hold; a larger one is accepted.
        GLint bytes;
    };
    struct Texels {
        // The uniform's name without its Texels suffix, looked up among the bound buffers.
        std::string buffer;
        GLenum format;
        GLint texelBytes;
    };
    struct Uniform {
        std::string name;
        GLint location;
        GLenum type;
    };
    GLuint program = 0;
    std::string error;
    std::vector<std::string> blocks;
    std::vector<UniformBlock> uniformBlocks;
    std::vector<Texels> texels;
    std::vector<Uniform> uniforms;
    // Location of qo_GroupCount; it stays -1 when the linked program has no such active uniform,
    // and Dispatch then does not set it.
    GLint groupCount = -1;
};

namespace {

constexpr std::string_view kGroupCountUniform = "qo_GroupCount";
constexpr std::string_view kTexelsSuffix = "Texels";

// The texel format a sampler-buffer uniform of `type` reads its buffer in; false for other types.
bool TexelFormat(GLenum type, GLenum& format, GLint& bytes) {
    if (type == GL_UNSIGNED_INT_SAMPLER_BUFFER) {
        // One texel is four 32-bit words here and a single word in the signed case below, so the
        // index a kernel fetches with counts different units.
        format = GL_RGBA32UI;
        bytes = 16;
        return true;
    }
    if (type == GL_INT_SAMPLER_BUFFER) {
        format = GL_R32I;
        bytes = 4;
        return true;
    }
    return false;
}

// Serves shaders and programs alike: the caller passes the pair of GL functions that fits the
// object.
template <class Get, class GetLog>
std::string InfoLog(GLuint object, Get get, GetLog getLog) {
    GLint length = 0;
    get(object, GL_INFO_LOG_LENGTH, &length);
    // At least one character, so there is a buffer to pass even when the reported length is 0. The
    // terminating NUL and trailing newlines are trimmed afterwards.
    std::string log(static_cast<std::size_t>(std::max(length, 1)), '\0');
    getLog(object, length, nullptr, log.data());
    while (!log.empty() && (log.back() == '\0' || log.back() == '\n')) log.pop_back();
    return log;
}

// Links the kernel, then reads its blocks and uniforms; `kernel.error` says what failed.
void Build(const GlFunctions& gl, const std::string& source, GlKernel& kernel) {
    const GLuint shader = gl.CreateShader(GL_COMPUTE_SHADER);
    // The prelude goes first because GLSL wants #version ahead of all other code. The null length
    // array below makes GL read each string up to its NUL.
    const GLchar* texts[] = {GlDevice::Prelude().c_str(), source.c_str()};
    gl.ShaderSource(shader, 2, texts, nullptr);
    gl.CompileShader(shader);
    GLint ok = GL_FALSE;
    gl.GetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        kernel.error = "the kernel does not compile: " + InfoLog(shader, gl.GetShaderiv, gl.GetShaderInfoLog);
        gl.DeleteShader(shader);
        return;
    }
    const GLuint program = gl.CreateProgram();
    gl.AttachShader(program, shader);
    gl.LinkProgram(program);
    // A linked program keeps its own executable, so the shader object can go at once, whether or
    // not linking worked.
    gl.DetachShader(program, shader);
    gl.DeleteShader(shader);
    gl.GetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        kernel.error = "the kernel does not link: " + InfoLog(program, gl.GetProgramiv, gl.GetProgramInfoLog);
        gl.DeleteProgram(program);
        return;
    }
    GLint count = 0;
    gl.GetProgramInterfaceiv(program, GL_SHADER_STORAGE_BLOCK, GL_ACTIVE_RESOURCES, &count);
    for (GLint i = 0; i < count; ++i) {
        kernel.blocks.push_back(gl.ResourceName(program, GL_SHADER_STORAGE_BLOCK, static_cast<GLuint>(i)));
        // Overrides a binding written in the source: Dispatch binds the buffer for entry i of
        // kernel.blocks at point i.
        gl.ShaderStorageBlockBinding(program, static_cast<GLuint>(i), static_cast<GLuint>(i));
    }
    gl.GetProgramInterfaceiv(program, GL_UNIFORM_BLOCK, GL_ACTIVE_RESOURCES, &count);
    for (GLint i = 0; i < count; ++i) {
        const GLenum property = GL_BUFFER_DATA_SIZE;
        GLint bytes = 0;
        gl.GetProgramResourceiv(program, GL_UNIFORM_BLOCK, static_cast<GLuint>(i), 1, &property, 1, nullptr, &bytes);
        kernel.uniformBlocks.push_back({gl.ResourceName(program, GL_UNIFORM_BLOCK, static_cast<GLuint>(i)), bytes});
        gl.UniformBlockBinding(program, static_cast<GLuint>(i), static_cast<GLuint>(i));
    }
    gl.GetProgramInterfaceiv(program, GL_UNIFORM, GL_ACTIVE_RESOURCES, &count);
    for (GLint i = 0; i < count; ++i) {
        const GLenum properties[] = {GL_BLOCK_INDEX, GL_TYPE, GL_LOCATION, GL_ARRAY_SIZE};
        GLint values[4] = {};
        gl.GetProgramResourceiv(program, GL_UNIFORM, static_cast<GLuint>(i), 4, properties, 4, nullptr, values);
        // A block index other than -1 marks a member of a uniform block, which gets its value from
        // the bound buffer and not from a parameter.
        if (values[0] != -1) continue;
        std::string name = gl.ResourceName(program, GL_UNIFORM, static_cast<GLuint>(i));
        const auto type = static_cast<GLenum>(values[1]);
        // Taken out before the type check; as an ordinary uint it would be set from a parameter of
        // that name, or to 0 without one.
        if (name == kGroupCountUniform) {
            kernel.groupCount = values[2];
            continue;
        }
        GLenum format = 0;
        GLint texelBytes = 0;
        if (TexelFormat(type, format, texelBytes)) {
            // A sampler named SourceTexels reads the buffer Source. The bare name Texels would
            // leave an empty buffer name, so it is refused too.
            if (!name.ends_with(kTexelsSuffix) || name.size() == kTexelsSuffix.size()) {
                kernel.error =
                    std::string("the sampler ").append(name).append(" names no buffer (buffer name + Texels)");
                gl.DeleteProgram(program);
                return;
            }
            // The unit is the list's size before the entry is added: the first sampler gets unit
            // 0, the second unit 1, the order in which Dispatch binds them.
            gl.ProgramUniform1i(program, values[2], static_cast<GLint>(kernel.texels.size()));
            kernel.texels.push_back({name.substr(0, name.size() - kTexelsSuffix.size()), format, texelBytes});
            continue;
        }
        const bool settable = type == GL_INT || type == GL_UNSIGNED_INT || type == GL_FLOAT || type == GL_FLOAT_VEC4;
        // A parameter holds one value, so an array of more than one element is refused.
        if (!settable || values[3] != 1) {
            kernel.error = std::string("the uniform ").append(name).append(" is no int, uint, float or vec4 the parameters can set");
            gl.DeleteProgram(program);
            return;
        }
        kernel.uniforms.push_back({std::move(name), values[2], type});
    }
    // Set last: each failed return above leaves program at 0, which Dispatch reads as the sign to
    // report kernel.error.
    kernel.program = program;
}

// The stored type must match exactly: a float uniform whose parameter was set to 3 with SetInt
// gets 0, not 3.0.
template <class T>
T ParameterOr0(const std::map<std::string, KernelContext::Parameter, std::less<>>& parameters, const std::string& name) {
    const auto found = parameters.find(name);
    if (found == parameters.end()) return T{};
    const T* value = std::get_if<T>(&found->second);
    return value != nullptr ? *value : T{};
}

}  // namespace

const std::string& GlDevice::Prelude() {
    static const std::string prelude =
        "#version 450 core\n"
        "// The thread groups dispatched; the groups a fold adds past them stay idle.\n"
        "uniform uint qo_GroupCount;\n"
        "// The group's index in the one-dimensional dispatch, recombined from the rows of a fold.\n"
        "uint qo_GroupIndex() { return gl_WorkGroupID.y * gl_NumWorkGroups.x + gl_WorkGroupID.x; }\n"
        "bool qo_IdleGroup() { return qo_GroupIndex() >= qo_GroupCount; }\n"
        "#line 1\n";
    return prelude;
}

std::shared_ptr<GlDevice> GlDevice::Open(std::string& error) {
    assert(MainThread::IsMainThread());
    std::shared_ptr<GlDevice> device(new GlDevice());
    device->mContext = EglContext::Open(error);
    if (device->mContext == nullptr) return nullptr;
    // Entry points are looked up through the context, so it must be open by now. A non-empty
    // result names what was not found.
    if (const std::string missing = device->mGl.Load(*device->mContext); !missing.empty()) {
        error = "the GL driver has no " + missing;
        return nullptr;
    }
    const GlFunctions& gl = device->mGl;
    GLint major = 0, minor = 0;
    gl.GetIntegerv(GL_MAJOR_VERSION, &major);
    gl.GetIntegerv(GL_MINOR_VERSION, &minor);
    if (major < 4 || (major == 4 && minor < 5)) {
        error = "the context is GL " + device->Version() + ", not 4.5";
        return nullptr;
    }
    GLint blockBytes = 0, groupsX = 0, groupsY = 0, texels = 0;
    gl.GetIntegerv(GL_MAX_SHADER_STORAGE_BLOCK_SIZE, &blockBytes);
    gl.GetIntegerv(GL_MAX_TEXTURE_BUFFER_SIZE, &texels);
    gl.GetIntegeri_v(GL_MAX_COMPUTE_WORK_GROUP_COUNT, 0, &groupsX);
    gl.GetIntegeri_v(GL_MAX_COMPUTE_WORK_GROUP_COUNT, 1, &groupsY);
    device->mMaxBlockBytes = blockBytes;
    // Dispatch uses this one number to limit both columns and rows, so it has to be the smaller of
    // the two limits.
    device->mMaxGroups = std::min(groupsX, groupsY);
    device->mMaxTexels = texels;
    return device;
}

GlDevice::~GlDevice() {
    // A device whose opening failed gets here too, without a context or with entry points still
    // null. Buffers need no cleanup here: each GlBuffer holds a shared pointer to its device, so
    // none can outlive it.
    if (mContext == nullptr || mGl.DeleteProgram == nullptr) return;
    for (const auto& [key, texture] : mTextures) mGl.DeleteTextures(1, &texture);
    for (const auto& [source, kernel] : mKernels)
        if (kernel->program != 0) mGl.DeleteProgram(kernel->program);
}

void* GlDevice::ProcAddress(const char* name) const { return mContext->ProcAddress(name); }

std::string GlDevice::Version() const { return reinterpret_cast<const char*>(mGl.GetString(GL_VERSION)); }

std::string GlDevice::Renderer() const { return reinterpret_cast<const char*>(mGl.GetString(GL_RENDERER)); }

std::uint32_t GlDevice::CreateBuffer(std::size_t bytes, std::string& error) {
    // Errors left by earlier calls must not be taken for this one's (a bounded drain: a lost
    // context may keep reporting).
    for (int i = 0; i < 8 && mGl.GetError() != GL_NO_ERROR; ++i) {
    }
    GLuint buffer = 0;
    mGl.CreateBuffers(1, &buffer);
    // GL refuses storage of 0 bytes, so an empty buffer gets one byte and still has a valid name.
    // The dynamic storage flag is what lets Write update the buffer through glNamedBufferSubData.
    mGl.NamedBufferStorage(buffer, static_cast<GLsizeiptr>(std::max<std::size_t>(bytes, 1)), nullptr, GL_DYNAMIC_STORAGE_BIT);
    // No data clears to zero.
    mGl.ClearNamedBufferData(buffer, GL_R8UI, GL_RED_INTEGER, GL_UNSIGNED_BYTE, nullptr);
    if (const GLenum fault = mGl.GetError(); fault != GL_NO_ERROR) {
        // Returning 0 is the failure signal, since GL never gives that name to a buffer;
        // GlBuffer::valid tests for it.
        mGl.DeleteBuffers(1, &buffer);
        error = fault == GL_OUT_OF_MEMORY ? "the driver has no memory for it" : "the driver refuses it";
        return 0;
    }
    return buffer;
}

void GlDevice::DeleteBuffer(std::uint32_t buffer) {
    // Keys are ordered by buffer and then format, so the textures of one buffer sit side by side
    // from {buffer, 0} on. They must leave the cache with the buffer, or a new buffer given the
    // same name would be read through a texture of the old storage.
    for (auto at = mTextures.lower_bound({buffer, 0}); at != mTextures.end() && at->first.first == buffer;) {
        mGl.DeleteTextures(1, &at->second);
        at = mTextures.erase(at);
    }
    mGl.DeleteBuffers(1, &buffer);
    // GL hands the name out again.
    for (auto* unsynced :
         {&mUnsyncedForShaders, &mUnsyncedForUniforms, &mUnsyncedForTextures, &mUnsyncedForTransfers, &mUnsyncedForDraws})
        unsynced->erase(buffer);
}

std::uint32_t GlDevice::Texture(std::uint32_t buffer, std::uint32_t format) {
    // A missing entry is inserted as 0, which marks a texture still to be made. Later calls with
    // the same buffer and format reuse it, and it sees new contents because it refers to the
    // buffer's storage.
    GLuint& texture = mTextures[{buffer, format}];
    if (texture == 0) {
        mGl.CreateTextures(GL_TEXTURE_BUFFER, 1, &texture);
        mGl.TextureBuffer(texture, format, buffer);
    }
    return texture;
}

void GlDevice::BeforeTransfer(std::uint32_t buffer) {
    // Only a buffer that a dispatch has bound as storage since the last such barrier needs one;
    // other transfers go ahead without it.
    if (!mUnsyncedForTransfers.contains(buffer)) return;
    mGl.MemoryBarrier(GL_BUFFER_UPDATE_BARRIER_BIT);
    ++mBarriers.bufferUpdate;
    // The barrier covers all earlier shader writes, not just those to this buffer, so the whole
    // set is settled.
    mUnsyncedForTransfers.clear();
}

void GlDevice::Write(std::uint32_t buffer, std::size_t at, std::span<const std::byte> source) {
    BeforeTransfer(buffer);
    mGl.NamedBufferSubData(buffer, static_cast<GLintptr>(at), static_cast<GLsizeiptr>(source.size()), source.data());
}

void GlDevice::Read(std::uint32_t buffer, std::size_t at, std::span<std::byte> target) {
    BeforeTransfer(buffer);
    // Returns with the bytes in target, so the caller waits here for any dispatch that is still
    // writing them.
    mGl.GetNamedBufferSubData(buffer, static_cast<GLintptr>(at), static_cast<GLsizeiptr>(target.size()), target.data());
}

// A kernel that failed to build is cached as well, so dispatching it again reports the same error
// without compiling again. The returned reference stays valid as the map grows, because each entry
// owns its kernel through a pointer.
const GlKernel& GlDevice::Kernel(const std::string& source) {
    auto& kernel = mKernels[source];
    if (kernel == nullptr) {
        kernel = std::make_unique<GlKernel>();
        Build(mGl, source, *kernel);
    }
    return *kernel;
}

// The checks on buffers and group count come before any barrier, binding or uniform call, so a
// refused dispatch runs nothing. groups must be at least 1: with 0 there would be 0 columns to
// divide by. The names in what open each logged failure.
bool GlDevice::Dispatch(const std::string& source, const std::string& what,
                        const std::map<std::string, std::shared_ptr<ComputeBuffer>, std::less<>>& buffers,
                        const std::map<std::string, KernelContext::Parameter, std::less<>>& parameters, int groups) {
    assert(MainThread::IsMainThread());
    // Waking the driver's threads for a kernel with no work would cost the most of a small one.
    if (source.empty()) return true;
    const GlKernel& kernel = Kernel(source);
    const auto fail = [&](std::string_view why) {
        Debug::LogError(std::string(what).append(": ").append(why));
        return false;
    };
    if (kernel.program == 0) return fail(kernel.error);
    std::vector<GlBuffer*> bound;
    for (const std::string& block : kernel.blocks) {
        const auto found = buffers.find(block);
        if (found == buffers.end()) return fail(std::string("the storage block ").append(block).append(" has no buffer bound"));
        GlBuffer* buffer = found->second->glBuffer();
        // A buffer of size 0 still has one byte of GL storage, but that byte is not part of its
        // contents, so it is not bound.
        if (buffer == nullptr || buffer->size() == 0)
            return fail(std::string("the buffer ").append(block).append(" holds no bytes to bind"));
        if (static_cast<std::int64_t>(buffer->size()) > mMaxBlockBytes)
            return fail(std::string("the buffer ").append(block).append(" holds ").append(std::to_string(buffer->size()))
                            .append(" bytes, past the storage-block limit of ").append(std::to_string(mMaxBlockBytes)).append(" bytes"));
        bound.push_back(buffer);
    }
    std::vector<GlBuffer*> read;
    for (const GlKernel::UniformBlock& block : kernel.uniformBlocks) {
        const auto found = buffers.find(block.name);
        if (found == buffers.end())
            return fail(std::string("the uniform block ").append(block.name).append(" has no buffer bound"));
        GlBuffer* buffer = found->second->glBuffer();
        // A uniform block is read at its declared size, so a shorter buffer would leave some
        // members without data behind them.
        if (buffer == nullptr || buffer->size() < static_cast<std::size_t>(block.bytes))
            return fail(std::string("the buffer ").append(block.name).append(" holds ")
                            .append(std::to_string(buffer != nullptr ? buffer->size() : 0)).append(" bytes, fewer than the ")
                            .append(std::to_string(block.bytes)).append(" its uniform block declares"));
        read.push_back(buffer);
    }
    std::vector<GlBuffer*> fetched;
    for (const GlKernel::Texels& texels : kernel.texels) {
        const auto found = buffers.find(texels.buffer);
        if (found == buffers.end())
            return fail(std::string("the buffer texture ").append(texels.buffer).append(" has no buffer bound"));
        GlBuffer* buffer = found->second->glBuffer();
        if (buffer == nullptr || buffer->size() < static_cast<std::size_t>(texels.texelBytes))
            return fail(std::string("the buffer ").append(texels.buffer).append(" holds no texel to fetch"));
        // Rounds down: 40 bytes read as 16-byte texels give 2 texels, and the last 8 bytes cannot
        // be fetched.
        const auto count = static_cast<std::int64_t>(buffer->size() / static_cast<std::size_t>(texels.texelBytes));
        if (count > mMaxTexels)
            return fail(std::string("the buffer ").append(texels.buffer).append(" holds ").append(std::to_string(count))
                            .append(" texels, past the buffer-texture limit of ").append(std::to_string(mMaxTexels))
                            .append(" texels"));
        fetched.push_back(buffer);
    }
    // Folds a count past the per-dimension limit into rows, rounding up. With a limit of 65535,
    // 100000 groups become 65535 columns and 2 rows, 131070 groups in all; the 31070 extra ones
    // have an index of at least qo_GroupCount, and qo_IdleGroup is true for them.
    const int columns = std::min(groups, mMaxGroups);
    const int rows = (groups + columns - 1) / columns;
    if (rows > mMaxGroups) return fail(std::to_string(groups).append(" thread groups are more than a folded dispatch holds"));

    // Without this barrier the kernel could read storage from before an earlier dispatch's writes.
    // Buffers no dispatch has written since the last barrier cost nothing.
    if (std::any_of(bound.begin(), bound.end(), [&](GlBuffer* b) { return mUnsyncedForShaders.contains(b->name()); })) {
        mGl.MemoryBarrier(GL_SHADER_STORAGE_BARRIER_BIT);
        ++mBarriers.shaderStorage;
        mUnsyncedForShaders.clear();
    }
    if (std::any_of(read.begin(), read.end(), [&](GlBuffer* b) { return mUnsyncedForUniforms.contains(b->name()); })) {
        mGl.MemoryBarrier(GL_UNIFORM_BARRIER_BIT);
        ++mBarriers.uniform;
        // Each set is cleared only by its own kind of barrier: one for uniform reads does not make
        // the same writes visible to texture fetches or transfers.
        mUnsyncedForUniforms.clear();
    }
    const auto fetchesUnsynced = [&](GlBuffer* b) { return mUnsyncedForTextures.contains(b->name()); };
    if (std::any_of(fetched.begin(), fetched.end(), fetchesUnsynced)) {
        mGl.MemoryBarrier(GL_TEXTURE_FETCH_BARRIER_BIT);
        ++mBarriers.textureFetch;
        mUnsyncedForTextures.clear();
    }
    mGl.UseProgram(kernel.program);
    // Prepare writes a pending host edit to the GL buffer before it is bound, so the kernel sees
    // it. For a buffer bound in several roles, the later Prepare calls find nothing left to write.
    for (std::size_t i = 0; i < bound.size(); ++i) mGl.BindBufferBase(GL_SHADER_STORAGE_BUFFER, static_cast<GLuint>(i), bound[i]->Prepare());
    for (std::size_t i = 0; i < read.size(); ++i) mGl.BindBufferBase(GL_UNIFORM_BUFFER, static_cast<GLuint>(i), read[i]->Prepare());
    for (std::size_t i = 0; i < fetched.size(); ++i)
        mGl.BindTextureUnit(static_cast<GLuint>(i), Texture(fetched[i]->Prepare(), kernel.texels[i].format));
    for (const GlKernel::Uniform& uniform : kernel.uniforms) {
        switch (uniform.type) {
            case GL_INT: mGl.ProgramUniform1i(kernel.program, uniform.location, ParameterOr0<int>(parameters, uniform.name)); break;
            // Parameters have no unsigned type, so an int is converted: -1 arrives in the kernel
            // as 4294967295.
            case GL_UNSIGNED_INT:
                mGl.ProgramUniform1ui(kernel.program, uniform.location,
                                      static_cast<GLuint>(ParameterOr0<int>(parameters, uniform.name)));
                break;
            case GL_FLOAT: mGl.ProgramUniform1f(kernel.program, uniform.location, ParameterOr0<float>(parameters, uniform.name)); break;
            // Build lets only four types through, so what remains here is a vec4.
            default: {
                const Vector4 v = ParameterOr0<Vector4>(parameters, uniform.name);
                mGl.ProgramUniform4f(kernel.program, uniform.location, v.x, v.y, v.z, v.w);
            }
        }
    }
    // Passes the count asked for, not columns times rows, which is how a kernel can tell the
    // groups added by the fold.
    if (kernel.groupCount >= 0) mGl.ProgramUniform1ui(kernel.program, kernel.groupCount, static_cast<GLuint>(groups));
    mGl.DispatchCompute(static_cast<GLuint>(columns), static_cast<GLuint>(rows), 1);
    // Each storage buffer counts as written, even if the kernel only reads it, because the list
    // does not record which it does. Its host copy goes stale, and each later kind of use needs
    // its own barrier.
    for (GlBuffer* buffer : bound) {
        buffer->DeviceWrote();
        for (auto* unsynced : {&mUnsyncedForShaders, &mUnsyncedForUniforms, &mUnsyncedForTextures, &mUnsyncedForTransfers,
                               &mUnsyncedForDraws})
            unsynced->insert(buffer->name());
    }
    // Comes after the buffers are marked, so a dispatch that reports an error still makes later
    // reads fetch from the device.
    if (const GLenum fault = mGl.GetError(); fault != GL_NO_ERROR)
        return fail(std::string("the driver reports GL error ").append(std::to_string(fault)));
    return true;
}

// Call it after the dispatches that fill the buffers and before the draws that use them. With
// nothing unsynced it makes no GL call.
void GlDevice::BarrierBeforeDraws() {
    GLbitfield bits = 0;
    if (!mUnsyncedForDraws.empty()) {
        // Covers draw commands that the GPU reads from a buffer.
        bits |= GL_COMMAND_BARRIER_BIT;
        ++mBarriers.command;
    }
    // The vertex stage reads the tables as storage too.
    if (!mUnsyncedForShaders.empty()) {
        bits |= GL_SHADER_STORAGE_BARRIER_BIT;
        ++mBarriers.shaderStorage;
    }
    if (bits != 0) mGl.MemoryBarrier(bits);
    // Only these two sets are settled; uniform reads, texture fetches and transfers still wait for
    // their own barriers.
    mUnsyncedForDraws.clear();
    mUnsyncedForShaders.clear();
}

}  // namespace engine::gl
