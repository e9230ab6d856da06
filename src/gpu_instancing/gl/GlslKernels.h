#pragma once
// The GLSL 4.50 compute sources of the instance mesh kernels that transform, choose what is drawn
// and simulate, one per kernel under its contract name. Each source follows the device's prelude
// and KernelLibrary(): it declares the storage blocks it binds, named as the contract names the
// buffers (std430, one run-time array each, as the block's last member; matrices row_major), and
// its parameters as uniforms of the contract's names, then its main. Every index is checked
// against its buffer's length, so a read outside gives 0 and a write outside is dropped, as on
// the CPU executor, whose rules (InstanceMeshProgram.h) each kernel follows. Immutable; any thread.
#include <string>
#include <string_view>
#include <vector>

namespace GPUInstance::gl {

struct KernelSource {
    std::string_view name;
    std::string source;  // after the prelude and the library
};

// CalcObjectToWorld and CalculateBoneMatrices.
const std::vector<KernelSource>& TransformKernelSources();
// SelectRenderedInstances, CSum1 to CSum5 and PrepareRenderedInstances.
const std::vector<KernelSource>& VisibilityKernelSources();
// PropertySimulation and MotionUpdate.
const std::vector<KernelSource>& SimulationKernelSources();

}  // namespace GPUInstance::gl
