/*
 * Hands the library's data type, components, compute program and shader sources to the registries
 * that serve them by name later. It is a single pass of calls that keeps no state of its own.
 */
#include "gpu_instancing/ContentTypes.h"

#include "engine/assets/ComponentFactory.h"
#include "gpu_instancing/AnimationControllerAsset.h"
#include "gpu_instancing/GPUMeshComponent.h"
#include "gpu_instancing/GPUSkeletonLODComponent.h"
#include "gpu_instancing/GPUSkinnedMeshComponent.h"
#include "gpu_instancing/crowd/MeshInstanceManager.h"
#include "gpu_instancing/executor/InstanceMeshProgram.h"
#include "gpu_instancing/gl/InstanceMeshDefaultShader.h"
#include "gpu_instancing/gl/InstanceMeshGlProgram.h"

namespace GPUInstance {

void ContentTypes::Register() {
    GPUAnimation::AnimationControllerAsset::RegisterDataType();
    auto& factory = engine::ComponentFactory::Instance();
    // The quoted string is the key a component is registered under and is independent of the C++
    // name: renaming the class leaves it as it is.
    factory.Register<GPUMeshComponent>("GPUMeshComponent");
    factory.Register<GPUSkinnedMeshComponent>("GPUSkinnedMeshComponent");
    factory.Register<GPUAnimation::GPUSkeletonLODComponent>("GPUSkeletonLODComponent");
    factory.Register<GPUInstanceManager::MeshInstanceManager>("MeshInstanceManager");
    RegisterInstanceMeshProgram();
    // Only their sources: nothing of GL is loaded until a program is made on the GL device.
    RegisterInstanceMeshGlProgram();
    RegisterInstanceMeshDefaultShader();
}

}  // namespace GPUInstance
