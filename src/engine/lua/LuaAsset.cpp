#include "engine/lua/LuaAsset.h"

#include "engine/assets/MediaAsset.h"
#include "engine/assets/ObjectTemplate.h"
#include "engine/assets/ShaderVariantCollection.h"
#include "engine/assets/TextAsset.h"
#include "engine/lua/LuaRegistry.h"

namespace engine {
namespace {

template <AssetKind K>
const std::string* MediaBytes(const Asset& asset) {
    const auto* media = dynamic_cast<const MediaAsset<K>*>(&asset);
    return media ? &media->bytes() : nullptr;
}

}  // namespace

std::string LuaAsset::kind() const { return std::string(AssetKindName(mAsset->kind())); }

std::string LuaAsset::text() const {
    const Asset& asset = *mAsset;
    if (const auto* text = dynamic_cast<const TextAsset*>(&asset)) return text->text();
    if (const auto* tree = dynamic_cast<const ObjectTemplate*>(&asset)) return tree->tree().dump();
    if (const auto* variants = dynamic_cast<const ShaderVariantCollection*>(&asset)) return variants->bytes();
    for (const std::string* bytes : {MediaBytes<AssetKind::Texture>(asset), MediaBytes<AssetKind::Sprite>(asset),
                                     MediaBytes<AssetKind::Audio>(asset), MediaBytes<AssetKind::Animation>(asset),
                                     MediaBytes<AssetKind::Material>(asset), MediaBytes<AssetKind::Shader>(asset),
                                     MediaBytes<AssetKind::Scene>(asset)}) {
        if (bytes) return *bytes;
    }
    return {};
}

void LuaAsset::Register() {
    LuaRegistry::Instance()
        .Class<LuaAsset>("Engine.Asset")
        .Alive([](const LuaAsset* asset) { return asset->IsAlive(); })
        .Property("name", &LuaAsset::name)
        .Property("kind", &LuaAsset::kind)
        .Property("text", &LuaAsset::text);
}

}  // namespace engine
