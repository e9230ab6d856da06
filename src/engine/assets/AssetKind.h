#pragma once
// The kinds of asset a bundle holds, with the names the bundle index and the content tool use.
#include <cstdint>
#include <optional>
#include <string_view>

namespace engine {

enum class AssetKind : std::uint8_t {
    Text = 0,
    Template = 1,
    Texture = 2,
    Sprite = 3,
    Audio = 4,
    Animation = 5,
    Material = 6,
    Shader = 7,
    ShaderVariants = 8,
    Scene = 9,
    Controller = 10,
    Data = 11,
    Mesh = 12,
    Mixer = 13,
};

std::string_view AssetKindName(AssetKind kind);
std::optional<AssetKind> AssetKindFromName(std::string_view name);
// The kind a source file makes by its extension: ".prefab" a template, ".png"/".jpg" a texture,
// ".sprite" a sprite, ".wav" audio, ".anim" an animation clip, ".mat" a material, ".shader" a
// shader, ".shadervariants" a variant collection, ".unity" a scene, ".controller" an animator
// controller, ".asset" a data asset, ".mixer" an audio mixer, ".mesh" a mesh; every other file is text.
AssetKind AssetKindOfFile(std::string_view fileName);

}  // namespace engine
