#pragma once
// Assets whose content only matters to drawing, sound or animation: the layer keeps their bytes
// (image size and pixels, WAV data, clip JSON, material and shader properties) as plain data.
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

using Texture2D = MediaAsset<AssetKind::Texture>;
using Sprite = MediaAsset<AssetKind::Sprite>;
using AudioAsset = MediaAsset<AssetKind::Audio>;
using AnimationClip = MediaAsset<AssetKind::Animation>;
using Material = MediaAsset<AssetKind::Material>;
using ShaderAsset = MediaAsset<AssetKind::Shader>;
using SceneAsset = MediaAsset<AssetKind::Scene>;

}  // namespace engine
