/*
 * Names the two fields content can set; MeshTypes is left out of the table because it is filled at
 * registration, not from content.
 */
#include "gpu_instancing/GPUMeshComponent.h"

#include "engine/assets/FieldTable.h"

namespace GPUInstance {

const engine::FieldTable<GPUMeshComponent>& GPUMeshComponent::Fields() {
    static const auto table = engine::FieldTable<GPUMeshComponent>()
                                  .ReferenceList("lods", &GPUMeshComponent::lods)
                                  .Value("LOD_Radius_Ratios", &GPUMeshComponent::LOD_Radius_Ratios);
    return table;
}

}  // namespace GPUInstance
