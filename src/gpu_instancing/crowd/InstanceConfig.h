#pragma once
// The settings of one crowd instance, and of a group where the group builder made it: the group's
// mesh, material, texture, flip-book sprites and animation set-up, then the instance's placement,
// colour, visibility and animation. A plain value; SetProperties is virtual so that a caller's
// own config type can write its record in its own way. Defaults: placed at the origin unturned,
// unit scale, opaque white, visible and facing the camera. Thread: the caller's.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "gpu_instancing/InstanceData.h"
#include "gpu_instancing/InstanceProperties.h"
#include "gpu_instancing/TextureAnimationLibrary.h"

namespace GPUInstanceManager {

// The record of one crowd instance.
using CrowdInstance = GPUInstance::InstanceData<DefaultInstanceProperties>;

class InstanceConfig {
public:
    static constexpr std::int32_t kDefaultInitialCapacity = 1000;

    virtual ~InstanceConfig() = default;

    // Writes placement, visibility, colour (as bytes, rounded half to even) and animation into
    // the record; raises no dirty flag: the caller flags what it uploads.
    virtual void SetProperties(CrowdInstance& instance) const;

    // Read by the group builder only.
    std::shared_ptr<engine::Mesh> mesh;
    std::shared_ptr<engine::Material> material;
    std::shared_ptr<engine::Texture2D> texture;
    std::vector<std::shared_ptr<engine::Sprite>> sprites;  // empty: none

    engine::Vector3 position;
    engine::Quaternion rotation;
    engine::Vector3 scale{1, 1, 1};
    engine::Color color;
    bool isVisible = true;
    bool lookAtCamera = true;  // the crowd's instances are billboards: false cannot create one
    std::int32_t animationId = 0;
    std::optional<bool> isTextureAnimation;
    std::optional<float> animationSeconds;  // time offset into the animation
    std::optional<float> animationSpeed;
    std::int32_t initialCapacity = kDefaultInitialCapacity;  // carried along; sizes nothing
    // Called once with a group's flip-book before it is installed; it may change the frames.
    std::function<void(GPUInstance::TextureUVAnimation&)> customAnimationFunc;
};

}  // namespace GPUInstanceManager
