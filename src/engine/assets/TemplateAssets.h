#pragma once
// Template fields that name an asset by path ("m_animatorController": "char/hero.controller"):
// a component's template adder resolves them here while the template is instantiated. The
// resource layer installs the resolver (its cached load), so a template shares the assets the
// rest of the game loads; without one, or for an empty path, nothing resolves. Each asset
// resolved keeps the path it came by (PathOf), so a captured or copied component names it again.
// A field table carries such a field as a std::shared_ptr of the asset's type (FieldCodec below).
// Main thread only.
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/assets/FieldCodec.h"

namespace engine {

class TemplateAssets {
public:
    using Resolver = std::function<AssetPtr(const std::string& path)>;

    // Replaces the installed resolver; an empty one uninstalls it.
    static void SetResolver(Resolver resolver);
    // The asset the path names; nullptr without a resolver, for an empty path or when it loads nothing.
    static AssetPtr Resolve(const std::string& path);
    // The asset the path names when it has type T; one of another type gives nullptr with a
    // logged warning.
    template <class T>
    static std::shared_ptr<T> ResolveAs(const std::string& path) {
        const AssetPtr asset = Resolve(path);
        auto typed = std::dynamic_pointer_cast<T>(asset);
        if (asset && !typed) WarnWrongType("", path);
        return typed;
    }
    // The path a live asset was last resolved by; nullopt for one that came another way.
    static std::optional<std::string> PathOf(const Asset* asset);
    // The asset named by the text field `key` of `fields`, when it has type T; a missing field,
    // a non-text field or an asset of another type gives nullptr, the last with a logged warning.
    template <class T>
    static std::shared_ptr<T> Field(const nlohmann::json& fields, std::string_view key) {
        const AssetPtr asset = FieldAsset(fields, key);
        auto typed = std::dynamic_pointer_cast<T>(asset);
        if (asset && !typed) WarnWrongType(fields, key);
        return typed;
    }

    // The assets named by the array field `key` ("sharedMaterials": [path, ...]), one slot per
    // entry: an entry that is no text, resolves to nothing or to another type leaves its slot
    // empty (the last with a logged warning), so the slots keep their authored places. A missing
    // or non-array field gives no slots.
    template <class T>
    static std::vector<std::shared_ptr<T>> ArrayField(const nlohmann::json& fields, std::string_view key) {
        std::vector<std::shared_ptr<T>> slots;
        for (const auto& [path, asset] : ArrayFieldAssets(fields, key)) {
            auto typed = std::dynamic_pointer_cast<T>(asset);
            if (asset && !typed) WarnWrongType(key, path);
            slots.push_back(std::move(typed));
        }
        return slots;
    }

private:
    static AssetPtr FieldAsset(const nlohmann::json& fields, std::string_view key);
    static std::vector<std::pair<std::string, AssetPtr>> ArrayFieldAssets(const nlohmann::json& fields, std::string_view key);
    static void WarnWrongType(const nlohmann::json& fields, std::string_view key);
    static void WarnWrongType(std::string_view key, const std::string& path);
};

// An asset field: written as the path the asset was resolved by (null when none), read by
// resolving the path. A path that resolves to nothing leaves the field empty, as a broken asset
// link does; one of another type too, with a logged warning. Anything but a text or null is
// refused.
template <class A>
struct FieldCodec<std::shared_ptr<A>, std::enable_if_t<std::is_base_of_v<Asset, A>>> {
    static nlohmann::json Write(const std::shared_ptr<A>& asset) {
        const auto path = TemplateAssets::PathOf(asset.get());
        return path ? nlohmann::json(*path) : nlohmann::json();
    }
    static std::optional<std::shared_ptr<A>> Read(const nlohmann::json& j) {
        if (j.is_null()) return std::shared_ptr<A>();
        if (!j.is_string()) return std::nullopt;
        return TemplateAssets::ResolveAs<A>(j.get<std::string>());
    }
};

}  // namespace engine
