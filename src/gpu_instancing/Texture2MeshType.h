#pragma once
// One mesh type key per texture: each key pairs the mesh with its own copy of the material whose
// main texture ("_MainTex") is that texture, in list order. Main thread (materials).
#include <memory>
#include <vector>

#include "engine/render/Texture.h"
#include "gpu_instancing/MeshTypeKey.h"

namespace GPUInstance::Texture2MeshType {

inline constexpr const char* kMainTexture = "_MainTex";

// Empty for no textures; refused ("Error, null args") without a material to copy.
std::vector<MeshTypeKey> Textures2MeshType(const std::vector<std::shared_ptr<engine::Texture>>& textures,
                                           const std::shared_ptr<engine::Mesh>& mesh,
                                           const std::shared_ptr<engine::Material>& material);

}  // namespace GPUInstance::Texture2MeshType
