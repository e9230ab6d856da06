#pragma once
// Collects what a crowd group is made of (mesh, material, flip-book sprites or a texture, whether
// it animates, the animation set-up) in chained calls; Build hands it over as an InstanceConfig,
// with the texture-animation choice always given. Reached as MeshInstanceManager::MeshGroupBuilder.
// A plain value. Thread: the caller's.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "gpu_instancing/crowd/InstanceConfig.h"

namespace GPUInstanceManager {

class MeshGroupBuilder {
public:
    MeshGroupBuilder& SetMaterial(std::shared_ptr<engine::Material> value);
    MeshGroupBuilder& SetMesh(std::shared_ptr<engine::Mesh> value);
    MeshGroupBuilder& SetSprites(std::vector<std::shared_ptr<engine::Sprite>> value);
    MeshGroupBuilder& SetTexture(std::shared_ptr<engine::Texture2D> value);
    MeshGroupBuilder& SetUseTextureAnimation(bool use);
    MeshGroupBuilder& SetInitialCapacity(std::int32_t capacity);
    MeshGroupBuilder& SetAnimationSetup(std::function<void(GPUInstance::TextureUVAnimation&)> setup);

    InstanceConfig Build() const;

    std::shared_ptr<engine::Material> material;
    std::shared_ptr<engine::Mesh> mesh;
    std::vector<std::shared_ptr<engine::Sprite>> sprites;
    std::shared_ptr<engine::Texture2D> texture;
    bool isTextureAnimation = true;
    std::int32_t initialCapacity = InstanceConfig::kDefaultInitialCapacity;
    std::function<void(GPUInstance::TextureUVAnimation&)> customAnimationFunc;
};

}  // namespace GPUInstanceManager
