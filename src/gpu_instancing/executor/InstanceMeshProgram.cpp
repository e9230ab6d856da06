/*
 * Builds the list of named kernels that the engine runs for the instance mesh compute program and
 * hands it to the engine's ComputeShader. The contract's Kernels() sets the order and the buffers
 * each kernel needs, while a map here gives the function behind each name. Each entry wraps its
 * function in a buffer check made in thread group 0, and the function runs there only if that
 * check passes.
 */
#include "gpu_instancing/executor/InstanceMeshProgram.h"

#include <map>
#include <string>
#include <vector>

#include "engine/gpu/ComputeShader.h"
#include "gpu_instancing/ComputeContract.h"
#include "gpu_instancing/executor/Kernels.h"

namespace GPUInstance {

void RegisterInstanceMeshProgram() {
    using Kernel = void (*)(const engine::KernelContext&);
    namespace x = executor;
    // The map serves lookup by name only, so its own order reaches nothing else. at() throws for a
    // contract name without a row here, so a kernel added to the contract needs one too.
    static const std::map<std::string_view, Kernel> kernels = {
        {"UpdateBuffers", x::UpdateBuffers},
        {"MotionUpdate", x::MotionUpdate},
        {"CalcObjectToWorld", x::CalcObjectToWorld},
        {"UpdateHierarchy", x::UpdateHierarchy},
        {"CopyToInstanceBuffers", x::CopyToInstanceBuffers},
        {"CopyFromInstanceBuffers", x::CopyFromInstanceBuffers},
        {"CopyToSkeletonBuffer", x::CopyToSkeletonBuffer},
        {"CopyFromSkeletonBuffer", x::CopyFromSkeletonBuffer},
        {"CopyToHierarchyBuffer", x::CopyToHierarchyBuffer},
        {"CopyFromHierarchyBuffer", x::CopyFromHierarchyBuffer},
        {"CSum1", x::CSum1},
        {"CSum2", x::CSum2},
        {"CSum3", x::CSum3},
        {"CSum4", x::CSum4},
        {"CSum5", x::CSum5},
        {"IndirectIDUpdate", x::IndirectIDUpdate},
        {"UpdateGroupBindPosesBuffer", x::UpdateGroupBindPosesBuffer},
        {"CopyToBindPoseBuffer", x::CopyToBindPoseBuffer},
        {"CopyFromBindPoseBuffer", x::CopyFromBindPoseBuffer},
        {"PrepareRenderedInstances", x::PrepareRenderedInstances},
        {"SelectRenderedInstances", x::SelectRenderedInstances},
        {"CalculateBoneMatrices", x::CalculateBoneMatrices},
        {"UpdatePropertyBuffers", x::UpdatePropertyBuffers},
        {"IndirectPropertyIDUpdate", x::IndirectPropertyIDUpdate},
        {"CopyToPropertyBuffers", x::CopyToPropertyBuffers},
        {"CopyFromPropertyBuffers", x::CopyFromPropertyBuffers},
        {"PropertySimulation", x::PropertySimulation},
        {"CopyToPathsBuffer", x::CopyToPathsBuffer},
        {"CopyFromPathsBuffer", x::CopyFromPathsBuffer},
        {"UpdatePathsBuffer", x::UpdatePathsBuffer},
    };
    // In the contract's lookup order, so kernel indices match it.
    std::vector<engine::KernelDefinition> program;
    // Each closure copies the function pointer but keeps a reference to info, so the contract's
    // entries must outlive the registered program.
    for (const KernelInfo& info : Kernels()) {
        // A kernel runs only with every buffer of its contract bound; each one missing is refused.
        // Bindings cannot change within a dispatch and a refusal in its first group ends it, so
        // the first group's check stands for all of them.
        program.push_back({std::string(info.name), [run = kernels.at(info.name), &info](const engine::KernelContext& k) {
                               bool bound = true;
                               // Buffer() stands left of && so that it is still called after an
                               // earlier name has failed.
                               if (k.group() == 0)
                                   for (std::string_view name : info.buffers) bound = k.Buffer(name) != nullptr && bound;
                               if (bound) run(k);
                           }});
    }
    engine::ComputeShader::Register(std::string(kComputeProgramName), std::move(program));
}

}  // namespace GPUInstance
