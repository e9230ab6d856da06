/*
 * Gives scripts a read-only view of an asset: its name, its kind and its content as one string.
 * Register binds the getters and the liveness check, and text finds the content by testing the
 * asset's run-time type.
 */
#include "engine/lua/LuaAsset.h"

#include "engine/assets/MediaAsset.h"
#include "engine/assets/ObjectTemplate.h"
#include "engine/assets/ShaderVariantCollection.h"
#include "engine/assets/TextAsset.h"
#include "engine/lua/LuaRegistry.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"

namespace engine {
namespace {

template <class T>
const std::string* BytesOf(const Asset& asset) {
    // The pointer form of dynamic_cast yields null on a mismatch instead of throwing, which lets
    // the caller try several types in a row.
    const auto* typed = dynamic_cast<const T*>(&asset);
    return typed ? &typed->bytes() : nullptr;
}

}  // namespace

std::string LuaAsset::kind() const { return std::string(AssetKindName(mAsset->kind())); }

std::string LuaAsset::text() const {
    const Asset& asset = *mAsset;
    if (const auto* text = dynamic_cast<const TextAsset*>(&asset)) return text->text();
    if (const auto* tree = dynamic_cast<const ObjectTemplate*>(&asset)) return tree->tree().dump();
    if (const auto* variants = dynamic_cast<const ShaderVariantCollection*>(&asset)) return variants->bytes();
    // At most the matching types give a non-null pointer; the first is copied out, and an asset
    // matching none yields an empty string.
    for (const std::string* bytes : {BytesOf<Texture2D>(asset), BytesOf<Sprite>(asset), BytesOf<Material>(asset),
                                     BytesOf<Shader>(asset), BytesOf<SceneAsset>(asset)}) {
        if (bytes) return *bytes;
    }
    return {};
}

void LuaAsset::Register() {
    const engine::LuaModuleScope scope("qo_engine");
    LuaRegistry::Instance()
        .Class<LuaAsset>("Engine.Asset")
        .Alive([](const LuaAsset* asset) { return asset->IsAlive(); })
        .Property("name", &LuaAsset::name)
        .Property("kind", &LuaAsset::kind)
        .Property("text", &LuaAsset::text);
}

}  // namespace engine
