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

void TemplateAssets::WarnWrongType(const nlohmann::json& fields, std::string_view key) {
    Debug::LogWarning("template field " + std::string(key) + ": " + fields.at(key).get<std::string>() +
                      " is not an asset of the field's type");
}

}  // namespace engine
