#pragma once
// Assets whose content only matters to sound or scenes: the layer keeps their bytes (WAV data,
// scene data) as plain data; animation clips have their own type in anim/. Textures, sprites, materials and shaders have
// types of their own in render/.
// A WAV asset is only its file bytes; the playable form with samples is audio/AudioClip.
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

using AudioAsset = MediaAsset<AssetKind::Audio>;
using SceneAsset = MediaAsset<AssetKind::Scene>;

}  // namespace engine
