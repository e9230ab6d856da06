#pragma once
// Assets whose content only matters to scenes: the layer keeps their bytes (scene data) as plain
// data. Textures, sprites, materials and shaders have types of their own in render/, animation
// clips in anim/, audio clips and mixers in audio/.
// Each kind is its own type, so a typed load tells a texture from a sprite.
#include <string>

#include "engine/assets/Asset.h"

namespace engine {

template <AssetKind K>
class MediaAsset final : public Asset {
public:
    static constexpr AssetKind Kind = K;
    MediaAsset(std::string name, std::string bytes) : Asset(std::move(name), Kind), mBytes(std::move(bytes)) {}

    const std::string& bytes() const { return mBytes; }

private:
    std::string mBytes;
};

using SceneAsset = MediaAsset<AssetKind::Scene>;

}  // namespace engine
