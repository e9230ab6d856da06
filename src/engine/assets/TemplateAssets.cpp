/*
 * Turns the asset paths in template fields into assets through one installed resolver, and
 * remembers the path of each asset it resolved so that PathOf can answer the way back. The table
 * is keyed by address but holds its assets weakly, so it keeps none of them alive. The field
 * readers treat absent or wrongly typed values as no asset, and leave it to their callers to warn.
 */
#include "engine/assets/TemplateAssets.h"

#include <algorithm>
#include <unordered_map>

#include "engine/runtime/Debug.h"

namespace engine {
namespace {

// Empty until SetResolver is called; until then Resolve answers null for any path.
TemplateAssets::Resolver& installed() {
    static TemplateAssets::Resolver resolver;
    return resolver;
}

// The path each asset was resolved by, held weakly: a dead or freed asset has none.
struct ResolvedPath {
    std::weak_ptr<Asset> asset;
    std::string path;
};
std::unordered_map<const Asset*, ResolvedPath>& resolvedPaths() {
    static std::unordered_map<const Asset*, ResolvedPath> paths;
    return paths;
}

}  // namespace

void TemplateAssets::SetResolver(Resolver resolver) { installed() = std::move(resolver); }

AssetPtr TemplateAssets::Resolve(const std::string& path) {
    if (path.empty() || !installed()) return nullptr;
    AssetPtr asset = installed()(path);
    if (!IsAlive(asset)) return nullptr;
    auto& paths = resolvedPaths();
    // Entries of freed assets go whenever the table has doubled, so it stays near the live ones'
    // size at a constant cost per resolve.
    static std::size_t pruneAt = 64;
    if (paths.size() >= pruneAt) {
        std::erase_if(paths, [](const auto& entry) { return entry.second.asset.expired(); });
        // With 40 entries left after pruning the next one waits for 80; with 10 left it waits for
        // the minimum of 64.
        pruneAt = std::max<std::size_t>(64, 2 * paths.size());
    }
    // An asset resolved by two paths keeps the latest. This also replaces a stale entry when a new
    // asset has the address of a freed one.
    paths[asset.get()] = {asset, path};
    return asset;
}

std::optional<std::string> TemplateAssets::PathOf(const Asset* asset) {
    if (!IsAlive(asset)) return std::nullopt;
    const auto& paths = resolvedPaths();
    const auto found = paths.find(asset);
    // A new asset may sit at a freed one's address; the old entry's weak pointer then locks to
    // null, so the old path is not given out for it.
    if (found == paths.end() || found->second.asset.lock().get() != asset) return std::nullopt;
    return found->second.path;
}

AssetPtr TemplateAssets::FieldAsset(const nlohmann::json& fields, std::string_view key) {
    if (!fields.is_object()) return nullptr;
    const auto found = fields.find(key);
    if (found == fields.end() || !found->is_string()) return nullptr;
    return Resolve(found->get<std::string>());
}

std::vector<std::pair<std::string, AssetPtr>> TemplateAssets::ArrayFieldAssets(const nlohmann::json& fields,
                                                                               std::string_view key) {
    std::vector<std::pair<std::string, AssetPtr>> slots;
    if (!fields.is_object()) return slots;
    const auto found = fields.find(key);
    if (found == fields.end() || !found->is_array()) return slots;
    for (const auto& entry : *found) {
        // An entry that is no string still takes a slot, with an empty path and no asset, so slots
        // keep the indices of the JSON list: ["a", 7] gives two.
        std::string path = entry.is_string() ? entry.get<std::string>() : std::string();
        AssetPtr asset = Resolve(path);
        slots.emplace_back(std::move(path), std::move(asset));
    }
    return slots;
}

void TemplateAssets::WarnWrongType(const nlohmann::json& fields, std::string_view key) {
    // The key must be present and hold a string; otherwise at or get throws.
    WarnWrongType(key, fields.at(key).get<std::string>());
}

void TemplateAssets::WarnWrongType(std::string_view key, const std::string& path) {
    // An empty key means that the path did not come from a named field.
    const std::string field = key.empty() ? std::string("template asset ") : "template field " + std::string(key) + ": ";
    Debug::LogWarning(field + path + " is not an asset of the field's type");
}

}  // namespace engine
