/*
 * Maps asset kinds to their index names and back, and file names to kinds, by scanning two
 * constant tables. The tables are small, so each lookup is a linear search from the top.
 */
#include "engine/assets/AssetKind.h"

#include <array>
#include <utility>

namespace engine {
namespace {

// Each kind needs a row here: BundleFormat::ReadIndex refuses a bundle whose kind byte comes back
// as "unknown".
constexpr std::array<std::pair<AssetKind, std::string_view>, 14> kNames{{
    {AssetKind::Text, "text"},
    {AssetKind::Template, "template"},
    {AssetKind::Texture, "texture"},
    {AssetKind::Sprite, "sprite"},
    {AssetKind::Audio, "audio"},
    {AssetKind::Animation, "animation"},
    {AssetKind::Material, "material"},
    {AssetKind::Shader, "shader"},
    {AssetKind::ShaderVariants, "shadervariants"},
    {AssetKind::Scene, "scene"},
    {AssetKind::Controller, "controller"},
    {AssetKind::Data, "data"},
    {AssetKind::Mesh, "mesh"},
    {AssetKind::Mixer, "mixer"},
}};

// Row order does not matter, since no extension is the ending of another: "a.shadervariants" does
// not end with ".shader".
constexpr std::array<std::pair<std::string_view, AssetKind>, 14> kExtensions{{
    {".prefab", AssetKind::Template},
    {".png", AssetKind::Texture},
    {".jpg", AssetKind::Texture},
    {".sprite", AssetKind::Sprite},
    {".wav", AssetKind::Audio},
    {".anim", AssetKind::Animation},
    {".mat", AssetKind::Material},
    {".shader", AssetKind::Shader},
    {".shadervariants", AssetKind::ShaderVariants},
    {".unity", AssetKind::Scene},
    {".controller", AssetKind::Controller},
    {".asset", AssetKind::Data},
    {".mixer", AssetKind::Mixer},
    {".mesh", AssetKind::Mesh},
}};

}  // namespace

std::string_view AssetKindName(AssetKind kind) {
    for (const auto& [k, name] : kNames) {
        if (k == kind) return name;
    }
    return "unknown";
}

std::optional<AssetKind> AssetKindFromName(std::string_view name) {
    for (const auto& [k, n] : kNames) {
        if (n == name) return k;
    }
    return std::nullopt;
}

AssetKind AssetKindOfFile(std::string_view fileName) {
    for (const auto& [extension, kind] : kExtensions) {
        // The comparison is case-sensitive, so "icon.png" is a texture but "icon.PNG" falls
        // through to text.
        if (fileName.size() >= extension.size() && fileName.ends_with(extension)) return kind;
    }
    return AssetKind::Text;
}

}  // namespace engine
