/*
 * Gathers a group's parts through chained setters, where a second call replaces the earlier value,
 * then copies them into a config.
 */
#include "gpu_instancing/crowd/MeshGroupBuilder.h"

#include <utility>

namespace GPUInstanceManager {

MeshGroupBuilder& MeshGroupBuilder::SetMaterial(std::shared_ptr<engine::Material> value) {
    material = std::move(value);
    return *this;
}

MeshGroupBuilder& MeshGroupBuilder::SetMesh(std::shared_ptr<engine::Mesh> value) {
    mesh = std::move(value);
    return *this;
}

MeshGroupBuilder& MeshGroupBuilder::SetSprites(std::vector<std::shared_ptr<engine::Sprite>> value) {
    sprites = std::move(value);
    return *this;
}

MeshGroupBuilder& MeshGroupBuilder::SetTexture(std::shared_ptr<engine::Texture2D> value) {
    texture = std::move(value);
    return *this;
}

MeshGroupBuilder& MeshGroupBuilder::SetUseTextureAnimation(bool use) {
    isTextureAnimation = use;
    return *this;
}

MeshGroupBuilder& MeshGroupBuilder::SetInitialCapacity(std::int32_t capacity) {
    initialCapacity = capacity;
    return *this;
}

MeshGroupBuilder& MeshGroupBuilder::SetAnimationSetup(std::function<void(GPUInstance::TextureUVAnimation&)> setup) {
    customAnimationFunc = std::move(setup);
    return *this;
}

// Copies rather than moves, so one builder can make several groups; they share the mesh, material,
// texture and sprites through their pointers. Nothing is checked here: CreateMeshGroup supplies a
// missing mesh and refuses a flip-book without frames. Placement, colour and the other instance
// settings keep the config's defaults.
InstanceConfig MeshGroupBuilder::Build() const {
    InstanceConfig config;
    config.material = material;
    config.mesh = mesh;
    config.sprites = sprites;
    config.texture = texture;
    config.isTextureAnimation = isTextureAnimation;
    config.initialCapacity = initialCapacity;
    config.customAnimationFunc = customAnimationFunc;
    return config;
}

}  // namespace GPUInstanceManager
