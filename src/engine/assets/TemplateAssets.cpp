#include "engine/assets/TemplateAssets.h"

#include "engine/runtime/Debug.h"

namespace engine {
namespace {

TemplateAssets::Resolver& installed() {
    static TemplateAssets::Resolver resolver;
    return resolver;
}

}  // namespace

void TemplateAssets::SetResolver(Resolver resolver) { installed() = std::move(resolver); }

AssetPtr TemplateAssets::Resolve(const std::string& path) {
    if (path.empty() || !installed()) return nullptr;
    AssetPtr asset = installed()(path);
    return IsAlive(asset) ? asset : nullptr;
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
        std::string path = entry.is_string() ? entry.get<std::string>() : std::string();
        AssetPtr asset = Resolve(path);
        slots.emplace_back(std::move(path), std::move(asset));
    }
    return slots;
}

void TemplateAssets::WarnWrongType(const nlohmann::json& fields, std::string_view key) {
    WarnWrongType(key, fields.at(key).get<std::string>());
}

void TemplateAssets::WarnWrongType(std::string_view key, const std::string& path) {
    Debug::LogWarning("template field " + std::string(key) + ": " + path + " is not an asset of the field's type");
}

}  // namespace engine
