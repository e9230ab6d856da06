#pragma once
// The GLSL kernels of "GPUInstance/instancemesh", one family per file like the CPU executor's,
// each kernel under its contract name with its source (what follows the device and instance mesh
// preludes). A family is one function here, defined in its own file and listed in
// InstanceMeshGlProgram.cpp's kFamilies. Immutable; any thread.
#include <vector>

#include "engine/gpu/ComputeShader.h"

namespace GPUInstance::gl {

using KernelSources = std::vector<engine::GlKernelDefinition>;

// The upload pass: "UpdateBuffers", "UpdateHierarchy", "IndirectIDUpdate",
// "IndirectPropertyIDUpdate", "UpdateGroupBindPosesBuffer", "UpdatePropertyBuffers",
// "UpdatePathsBuffer".
KernelSources UploadKernels();
// Growth: the six CopyFrom and CopyTo pairs.
KernelSources CopyKernels();

}  // namespace GPUInstance::gl
