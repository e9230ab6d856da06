#pragma once
// A baked animation controller read as content: ".asset" JSON of type "AnimationController"
// whose fields are the controller's own, the engine animator controller named by its asset path:
//   {"type": "AnimationController", "fields": {
//      "animator_controller": "char/anims/Hero.controller", "name": "Hero",
//      "bone_parents": [-1, 0], "bone_names": ["root", "hip"], "BoneLODLevels": [0, 1],
//      "bone_animations": [{"data": [1, 100, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1]}, ...],
//      "animations": [{"name": "Idle", "animations_indices": [0, 1]}]}}
// Missing fields are empty (a missing "BoneLODLevels" stays absent, which Initialize refuses).
// The controller is read as baked, not initialised. Immutable once read; main thread only.
#include <memory>
#include <string>

#include "engine/assets/DataAsset.h"
#include "gpu_instancing/AnimationController.h"

namespace GPUAnimation {

class AnimationControllerAsset final : public engine::DataAsset {
public:
    static constexpr const char* TypeName = "AnimationController";

    AnimationControllerAsset(std::string name, const nlohmann::json& fields);
    // Makes ".asset" loads of this type yield AnimationControllerAsset; once, at start-up.
    static void RegisterDataType();

    const std::shared_ptr<AnimationController>& controller() const { return mController; }

private:
    std::shared_ptr<AnimationController> mController;
};

}  // namespace GPUAnimation
