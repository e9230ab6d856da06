#pragma once
// The draw pass's kernel families in GLSL, beside the upload and copy families of
// GlKernelSources.h and listed with them in InstanceMeshGlProgram.cpp: each kernel under its
// contract name, its source DrawPassGlsl() and then its own storage blocks (named as the contract
// names the buffers; a table the kernel only reads comes through a sampler of the buffer's name
// with Texels appended, as GlDevice fetches it), uniforms (the parameters' names) and main,
// following the CPU executor's rules (InstanceMeshProgram.h). Immutable; any thread.
#include "gpu_instancing/gl/GlKernelSources.h"

namespace GPUInstance::gl {

// "CalcObjectToWorld" and "CalculateBoneMatrices".
KernelSources TransformKernels();
// "SelectRenderedInstances", "CSum1" to "CSum5" and "PrepareRenderedInstances".
KernelSources VisibilityKernels();
// "PropertySimulation" and "MotionUpdate".
KernelSources SimulationKernels();

}  // namespace GPUInstance::gl
