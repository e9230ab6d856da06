#include "gpu_instancing/gl/InstanceMeshGlProgram.h"

#include <map>
#include <string>
#include <vector>

#include "engine/gpu/ComputeShader.h"
#include "gpu_instancing/ComputeContract.h"
#include "gpu_instancing/gl/DrawKernelSources.h"
#include "gpu_instancing/gl/GlKernelSources.h"
#include "gpu_instancing/gl/InstanceMeshGlsl.h"

namespace GPUInstance {

namespace {

std::vector<engine::GlKernelDefinition> MakeKernels() {
    // The kernel families, each in its own file; a new family adds its function here.
    static constexpr gl::KernelSources (*kFamilies[])() = {gl::UploadKernels, gl::CopyKernels, gl::TransformKernels,
                                                                 gl::VisibilityKernels, gl::SimulationKernels};
    std::map<std::string, std::string, std::less<>> sources;
    for (const auto family : kFamilies)
        for (auto& kernel : family())
            sources[kernel.name] = kernel.source.empty() ? std::string() : InstanceMeshGlslPrelude() + kernel.source;
    // In the contract's lookup order, so kernel indices match it.
    std::vector<engine::GlKernelDefinition> program;
    for (const KernelInfo& info : Kernels()) {
        if (const auto found = sources.find(info.name); found != sources.end())
            program.push_back({std::string(info.name), found->second});
    }
    return program;
}

}  // namespace

void RegisterInstanceMeshGlProgram() {
    // Every kernel carries the whole prelude: much text that only the GL device reads.
    engine::ComputeShader::RegisterGlOnFirstUse(std::string(kComputeProgramName), MakeKernels);
}

}  // namespace GPUInstance
