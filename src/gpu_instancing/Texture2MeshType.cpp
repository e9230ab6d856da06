/*
 * Copies the material once per texture, so setting one key's main texture leaves the source
 * material and the other keys unchanged.
 */
#include "gpu_instancing/Texture2MeshType.h"

#include "gpu_instancing/Errors.h"

namespace GPUInstance::Texture2MeshType {

std::vector<MeshTypeKey> Textures2MeshType(const std::vector<std::shared_ptr<engine::Texture>>& textures,
                                           const std::shared_ptr<engine::Mesh>& mesh,
                                           const std::shared_ptr<engine::Material>& material) {
    std::vector<MeshTypeKey> keys;
    // Tested before the material, so an empty list with a null material returns no keys instead of
    // throwing.
    if (textures.empty()) return keys;
    if (!material) throw Error("Error, null args");
    for (const auto& texture : textures) {
        auto copy = engine::Material::CopyOf(*material);
        copy->SetTexture(kMainTexture, texture);
        keys.emplace_back(mesh, std::move(copy));
    }
    return keys;
}

}  // namespace GPUInstance::Texture2MeshType
