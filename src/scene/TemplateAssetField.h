#pragma once
// An asset field of a scene component's template, named by the path it loads from: read by
// loading that path through the template asset resolver, written back as the path it was last
// resolved by (or, for an asset that came another way, its name: the path a bundle names it by). An empty path, one that loads nothing, or an asset of another type
// (warned) leaves the field empty. Main thread only: reading loads.
#include <memory>
#include <string>

#include "engine/assets/Asset.h"
#include "engine/assets/FieldTable.h"
#include "engine/assets/TemplateAssets.h"
#include "engine/runtime/Debug.h"

namespace Qolibs {

template <class A>
std::string AssetPath(const std::shared_ptr<A>& asset) {
    if (!engine::IsAlive(asset)) return {};
    return engine::TemplateAssets::PathOf(asset.get()).value_or(asset->name());
}

template <class A>
std::shared_ptr<A> LoadTemplateAsset(const std::string& field, const std::string& path) {
    const engine::AssetPtr asset = engine::TemplateAssets::Resolve(path);
    auto typed = std::dynamic_pointer_cast<A>(asset);
    if (asset && !typed)
        engine::Debug::LogWarning("template field " + field + ": " + path + " is not an asset of the field's type");
    return typed;
}

template <class T, class A>
void AssetField(engine::FieldTable<T>& table, const std::string& name, std::shared_ptr<A> T::*member) {
    table.Property(
        name, [member](const T& t) { return AssetPath(t.*member); },
        [member, name](T& t, const std::string& path) { t.*member = LoadTemplateAsset<A>(name, path); });
}

}  // namespace Qolibs
