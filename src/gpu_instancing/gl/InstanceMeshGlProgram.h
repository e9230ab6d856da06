#pragma once
// The compute program "GPUInstance/instancemesh" for the OpenGL device: the GLSL port of the CPU
// executor's kernels, each one GL program, following the executor's rules (InstanceMeshProgram.h)
// so both devices give the same tables after a frame's passes; within the draw pass the culling
// choice and the sums carry what the compaction needs in their own way (VisibilityKernels.cpp).
// Each kernel is the device prelude, the instance mesh prelude (InstanceMeshGlsl.h) and its
// family's source (GlKernelSources.h), registered in the contract's lookup order; a contract
// kernel no family gives is left out, and the engine's lookup of it fails, logged. The sources
// are made when the program is first made on the GL device. Registering again replaces the GL
// kernels and keeps the CPU executor's.
// Main thread only, like the device.

namespace GPUInstance {

void RegisterInstanceMeshGlProgram();

}  // namespace GPUInstance
