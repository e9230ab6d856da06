#pragma once
// The OpenGL 4.5 compute device: one surfaceless context (EglContext) with its function table,
// the buffers of the device's ComputeBuffers by GL name, and GLSL compute kernels compiled into
// one GL program each, kept per source for the life of the device, so every copy of a program
// shares them.
//
// A dispatch binds each storage block the kernel declares to the buffer bound under the block's
// name (a block without one fails the dispatch, as does one past the storage-block limit or
// empty), and each uniform block likewise (one without a buffer, or with fewer bytes than the
// block declares, fails it): a small table every thread reads whole, such as the camera's
// frustum, costs the software renderer far less from a uniform block than from storage. A
// sampler-buffer uniform named after a buffer with "Texels" appended reads that buffer through a
// buffer texture: a usamplerBuffer four 32-bit words to a texel (RGBA32UI), an isamplerBuffer one
// int (R32I); the software renderer fetches a texel in one step where storage moves one word per
// thread at a time, so the tables a kernel only reads are cheapest read that way (one without a
// buffer, or with more texels than a buffer texture holds, fails the dispatch). It sets
// every uniform of the kernel from the program's parameters of the same name (0 for one never set
// or set with another type), and runs in recorded order. Counts past the per-dimension group
// limit fold into rows of that many groups; the device prelude every kernel starts with gives the
// recombined group index and the dispatch's group count, so the groups past the count stay idle.
// Ordering on the GPU side: a buffer a dispatch bound as storage counts as written; a later
// dispatch binding it waits behind a shader-storage barrier (as a uniform block, behind a uniform
// barrier; as texels, behind a texture-fetch barrier), a later upload or read-back behind a buffer-update barrier, and the draws behind a
// command barrier (BarrierBeforeDraws). Each kind is issued only when such a write is pending,
// and counted for tests.
//
// Ownership: shared by everything made on it (buffers and program copies keep it open); the
// context closes with the last holder. Main thread only.
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "engine/gpu/ComputeShader.h"
#include "engine/gpu/gl/GlFunctions.h"

namespace engine::gl {

class EglContext;
struct GlKernel;

class GlDevice {
public:
    // What every kernel's source follows: the GLSL version, the dispatch's group count and the
    // recombined group index of a folded dispatch.
    static const std::string& Prelude();

    // Nullptr, with `error` naming the EGL or GL step that failed, when the context cannot open
    // or is no GL 4.5.
    static std::shared_ptr<GlDevice> Open(std::string& error);
    ~GlDevice();
    GlDevice(const GlDevice&) = delete;
    GlDevice& operator=(const GlDevice&) = delete;

    const GlFunctions& gl() const { return mGl; }
    void* ProcAddress(const char* name) const;
    // GL_VERSION and GL_RENDERER as the driver gives them.
    std::string Version() const;
    std::string Renderer() const;
    std::int64_t maxStorageBlockBytes() const { return mMaxBlockBytes; }
    int maxGroupsPerDimension() const { return mMaxGroups; }
    std::int64_t maxBufferTexels() const { return mMaxTexels; }

    // A zero-filled buffer of `bytes` (at least 1); 0, with `error` set, when the driver refuses.
    std::uint32_t CreateBuffer(std::size_t bytes, std::string& error);
    void DeleteBuffer(std::uint32_t buffer);
    void Write(std::uint32_t buffer, std::size_t at, std::span<const std::byte> source);
    void Read(std::uint32_t buffer, std::size_t at, std::span<std::byte> target);

    // Runs `source` (the kernel's GLSL after the prelude) over `groups` thread groups with
    // `buffers` and `parameters`; false, logged with `what` first, when it cannot compile or run.
    // An empty source is a kernel whose work another kernel of its program does on this device:
    // it runs nothing, waits for nothing and succeeds.
    bool Dispatch(const std::string& source, const std::string& what,
                  const std::map<std::string, std::shared_ptr<ComputeBuffer>, std::less<>>& buffers,
                  const std::map<std::string, KernelContext::Parameter, std::less<>>& parameters, int groups);
    // The barrier the draws need after the dispatches that filled their buffers.
    void BarrierBeforeDraws();

    struct Barriers {
        int shaderStorage = 0;
        int uniform = 0;
        int textureFetch = 0;
        int bufferUpdate = 0;
        int command = 0;
    };
    const Barriers& barriers() const { return mBarriers; }

private:
    GlDevice() = default;
    const GlKernel& Kernel(const std::string& source);
    void BeforeTransfer(std::uint32_t buffer);
    // The buffer texture over `buffer` in `format`, made on first use and kept with the buffer.
    std::uint32_t Texture(std::uint32_t buffer, std::uint32_t format);

    std::unique_ptr<EglContext> mContext;
    GlFunctions mGl;
    std::int64_t mMaxBlockBytes = 0;
    int mMaxGroups = 0;
    std::int64_t mMaxTexels = 0;
    std::unordered_map<std::string, std::unique_ptr<GlKernel>> mKernels;
    std::map<std::pair<std::uint32_t, std::uint32_t>, std::uint32_t> mTextures;  // by buffer and format
    // Buffers written by dispatches since the last barrier of each kind.
    std::set<std::uint32_t> mUnsyncedForShaders, mUnsyncedForUniforms, mUnsyncedForTextures, mUnsyncedForTransfers,
        mUnsyncedForDraws;
    Barriers mBarriers;
};

}  // namespace engine::gl
