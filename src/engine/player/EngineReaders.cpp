/*
 * Hands each concern's readers to its own registration function, one call after another; a new
 * kind of bundle content needs its call added here.
 */
#include "engine/player/EngineReaders.h"

#include "engine/anim/AnimAssetReaders.h"
#include "engine/assets/BundleAssetReaders.h"
#include "engine/audio/AudioAssetReaders.h"
#include "engine/nav/NavSceneSection.h"
#include "engine/render/RenderAssetReaders.h"

namespace engine {

void InstallEngineReaders() {
    RegisterBundleAssetReaders();
    RegisterRenderAssetReaders();
    RegisterAudioAssetReaders();
    RegisterAnimAssetReaders();
    RegisterNavSceneSection();
}

}  // namespace engine
