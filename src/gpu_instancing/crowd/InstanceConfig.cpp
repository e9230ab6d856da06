/*
 * Copies a config into an instance record and writes a value even for animation settings left
 * unset, so a record used again keeps none of its earlier ones.
 */
#include "gpu_instancing/crowd/InstanceConfig.h"

#include "engine/math/Color32.h"

namespace GPUInstanceManager {

void InstanceConfig::SetProperties(CrowdInstance& instance) const {
    instance.position = position;
    instance.rotation = rotation;
    instance.scale = scale;
    instance.set_Invisible(!isVisible);
    instance.set_props_color32(engine::Color32::From(color));
    instance.set_props_animationID(animationId);
    instance.set_props_IsTextureAnimation(isTextureAnimation.value_or(false));
    instance.set_props_AnimationSeconds(animationSeconds.value_or(1.0f));
    // An unset speed is written as 0; CreateInstance passes 1 in that case.
    instance.set_props_AnimationSpeed(animationSpeed.value_or(0.0f));
}

}  // namespace GPUInstanceManager
