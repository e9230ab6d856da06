/*
 * Pairs two asset kinds with the functions that parse their bytes into assets.
 */
#include "engine/anim/AnimAssetReaders.h"

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimatorController.h"
#include "engine/assets/AssetReaders.h"

namespace engine {

void RegisterAnimAssetReaders() {
    AssetReaders::Register(AssetKind::Animation, {"animation clip", [](const std::string&, std::string bytes) -> AssetPtr {
        return AnimationClip::FromJson(bytes);
    }});
    // The name given to the reader is passed on here, while a clip takes its name from its own
    // JSON.
    AssetReaders::Register(AssetKind::Controller, {"animator controller", [](const std::string& name, std::string bytes) -> AssetPtr {
        return AnimatorController::FromJson(name, bytes);
    }});
}

}  // namespace engine
