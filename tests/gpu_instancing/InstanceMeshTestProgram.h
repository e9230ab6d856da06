#pragma once
// A stand-in for the instancing program in engine tests: the contract's kernels under the
// program's name, each running what the test gives it (nothing by default). The copy kernels of
// growth can be made to copy as the contract says, so that growth is seen to keep every table.
#include <algorithm>
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/gpu/ComputeShader.h"
#include "gpu_instancing/ComputeContract.h"

namespace GPUInstance::checks {

using KernelBody = std::function<void(const engine::KernelContext&)>;

// Registers the program; `reversed` registers the kernels in the opposite order of the contract,
// so that their indices differ from the lookup order.
inline void RegisterTestProgram(std::map<std::string, KernelBody> bodies = {}, bool reversed = false) {
    std::vector<engine::KernelDefinition> kernels;
    for (const KernelInfo& kernel : Kernels()) {
        const auto body = bodies.find(std::string(kernel.name));
        kernels.push_back({std::string(kernel.name), body != bodies.end() ? body->second : KernelBody([](const engine::KernelContext&) {})});
    }
    if (reversed) std::reverse(kernels.begin(), kernels.end());
    engine::ComputeShader::Register(std::string(kComputeProgramName), std::move(kernels));
}

namespace detail {

// Thread t of a copy kernel moves elements [t k, t k + k) of each pair, k being the pair's share
// of the first pair's old count (two matrices per instance in the object-to-world table).
inline void CopyPairs(const engine::KernelContext& ctx, const std::vector<std::string_view>& names, bool toResize) {
    const std::size_t pairs = names.size() / 2;
    const engine::ComputeBuffer* firstSaved = ctx.Buffer(names[pairs]);
    const int oldCount = firstSaved->count();
    for (std::size_t p = 0; p < pairs; ++p) {
        engine::ComputeBuffer* table = ctx.Buffer(names[p]);
        engine::ComputeBuffer* saved = ctx.Buffer(names[pairs + p]);
        const int k = saved->count() / oldCount;
        const std::size_t stride = static_cast<std::size_t>(table->stride());
        for (int t = ctx.group() * kThreadGroupX; t < (ctx.group() + 1) * kThreadGroupX && t < oldCount; ++t) {
            const std::size_t at = static_cast<std::size_t>(t) * k * stride;
            const std::size_t bytes = static_cast<std::size_t>(k) * stride;
            if (toResize) std::memcpy(saved->bytes().data() + at, table->bytes().data() + at, bytes);
            else std::memcpy(table->bytes().data() + at, saved->bytes().data() + at, bytes);
        }
    }
}

// The depth lists keep their slots when each depth gets more of them.
inline void CopyHierarchy(const engine::KernelContext& ctx, bool toResize) {
    engine::ComputeBuffer* table = ctx.Buffer("hierarchyDepthBuffer");
    engine::ComputeBuffer* saved = ctx.Buffer("hierarchyDepthResizeBuffer");
    const int oldPerDepth = ctx.Int("hierarchyOldResizeInstanceCountPerDepth");
    const int newPerDepth = ctx.Int("hierarchyNewResizeInstanceCountPerDepth");
    const int depths = saved->count() / oldPerDepth;
    auto* to = reinterpret_cast<std::int32_t*>(table->bytes().data());
    auto* from = reinterpret_cast<std::int32_t*>(saved->bytes().data());
    for (int i = ctx.group() * kThreadGroupX; i < (ctx.group() + 1) * kThreadGroupX && i < oldPerDepth; ++i)
        for (int d = 0; d < depths; ++d) {
            if (toResize) from[d * oldPerDepth + i] = to[d * oldPerDepth + i];
            else to[d * newPerDepth + i] = from[d * oldPerDepth + i];
        }
}

}  // namespace detail

// Bodies for the twelve copy kernels of growth.
inline std::map<std::string, KernelBody> CopyKernelBodies() {
    std::map<std::string, KernelBody> bodies;
    for (const KernelInfo& kernel : Kernels()) {
        if (kernel.phase != KernelPhase::Growth) continue;
        const std::string name(kernel.name);
        const bool toResize = name.starts_with("CopyFrom");
        if (name.find("Hierarchy") != std::string::npos) {
            bodies[name] = [toResize](const engine::KernelContext& ctx) { detail::CopyHierarchy(ctx, toResize); };
        } else {
            const std::vector<std::string_view> names = kernel.buffers;
            bodies[name] = [names, toResize](const engine::KernelContext& ctx) { detail::CopyPairs(ctx, names, toResize); };
        }
    }
    return bodies;
}

}  // namespace GPUInstance::checks
