/*
 * Registers five readers, each a label and a function that builds the asset from its name and
 * bytes. None sets a link step, so AssetBundle::LoadAsset hands these assets out as soon as they
 * are read. The label ends up in the log when a reader throws, as in "broken scene Level".
 * Registering again simply replaces the same five table rows.
 */
#include "engine/assets/BundleAssetReaders.h"

#include "engine/assets/AssetReaders.h"
#include "engine/assets/DataAsset.h"
#include "engine/assets/MediaAsset.h"
#include "engine/assets/ObjectTemplate.h"
#include "engine/assets/ShaderVariantCollection.h"
#include "engine/assets/TextAsset.h"

namespace engine {

void RegisterBundleAssetReaders() {
    AssetReaders::Register(AssetKind::Text, {"text", [](const std::string& name, std::string bytes) -> AssetPtr {
        return std::make_shared<TextAsset>(name, std::move(bytes));
    }});
    AssetReaders::Register(AssetKind::Template, {"object template", [](const std::string& name, std::string bytes) -> AssetPtr {
        return std::make_shared<ObjectTemplate>(name, bytes);
    }});
    AssetReaders::Register(AssetKind::ShaderVariants, {"shader variant collection", [](const std::string& name, std::string bytes) -> AssetPtr {
        return std::make_shared<ShaderVariantCollection>(name, std::move(bytes));
    }});
    AssetReaders::Register(AssetKind::Scene, {"scene", [](const std::string& name, std::string bytes) -> AssetPtr {
        return std::make_shared<SceneAsset>(name, std::move(bytes));
    }});
    // Made through a factory function rather than a constructor; a null result would read as a
    // failed load.
    AssetReaders::Register(AssetKind::Data, {"data asset", [](const std::string& name, std::string bytes) -> AssetPtr {
        return DataAsset::FromJson(name, bytes);
    }});
}

}  // namespace engine
