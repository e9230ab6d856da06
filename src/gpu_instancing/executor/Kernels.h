#pragma once
// The 30 kernels of the CPU executor of "GPUInstance/instancemesh", each run once per thread
// group over exactly the buffers the contract binds to it (InstanceMeshProgram.h gives the rules
// they follow). Main thread only, like the device.
#include "engine/gpu/ComputeShader.h"

namespace GPUInstance::executor {

using engine::KernelContext;

// Upload pass.
void UpdateBuffers(const KernelContext& k);
void UpdateHierarchy(const KernelContext& k);
void IndirectIDUpdate(const KernelContext& k);
void IndirectPropertyIDUpdate(const KernelContext& k);
void UpdateGroupBindPosesBuffer(const KernelContext& k);
void UpdatePropertyBuffers(const KernelContext& k);
void UpdatePathsBuffer(const KernelContext& k);

// Draw pass.
void PropertySimulation(const KernelContext& k);
void MotionUpdate(const KernelContext& k);
void CalcObjectToWorld(const KernelContext& k);
void SelectRenderedInstances(const KernelContext& k);
void CSum1(const KernelContext& k);
void CSum2(const KernelContext& k);
void CSum3(const KernelContext& k);
void CSum4(const KernelContext& k);
void CSum5(const KernelContext& k);
void PrepareRenderedInstances(const KernelContext& k);
void CalculateBoneMatrices(const KernelContext& k);

// Growth: each CopyFrom saves a table into its resize buffer, its CopyTo partner puts the saved
// contents back into the new, larger table.
void CopyFromInstanceBuffers(const KernelContext& k);
void CopyToInstanceBuffers(const KernelContext& k);
void CopyFromSkeletonBuffer(const KernelContext& k);
void CopyToSkeletonBuffer(const KernelContext& k);
void CopyFromHierarchyBuffer(const KernelContext& k);
void CopyToHierarchyBuffer(const KernelContext& k);
void CopyFromBindPoseBuffer(const KernelContext& k);
void CopyToBindPoseBuffer(const KernelContext& k);
void CopyFromPropertyBuffers(const KernelContext& k);
void CopyToPropertyBuffers(const KernelContext& k);
void CopyFromPathsBuffer(const KernelContext& k);
void CopyToPathsBuffer(const KernelContext& k);

}  // namespace GPUInstance::executor
