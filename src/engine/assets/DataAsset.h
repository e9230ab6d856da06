#pragma once
// A data asset read from ".asset" JSON: a type name and that type's fields,
//   {"type": "AnimatBindData", "fields": {...}}.
// A library that defines a data type registers a maker for its type name, so that a load yields
// the typed asset; an unregistered type loads as a plain DataAsset that keeps its fields.
// Registrations happen at start-up; loads read the table on the main thread.
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/assets/Asset.h"

namespace engine {

class DataAsset : public Asset {
public:
    static constexpr AssetKind Kind = AssetKind::Data;
    using Maker = std::function<std::shared_ptr<DataAsset>(const std::string& name, const nlohmann::json& fields)>;

    DataAsset(std::string name, std::string typeName, nlohmann::json fields)
        : Asset(std::move(name), Kind), mTypeName(std::move(typeName)), mFields(std::move(fields)) {}

    // A second registration of a type name replaces the first.
    static void RegisterType(const std::string& typeName, Maker maker);
    // Throws nlohmann::json::exception when the text is no data asset; a maker's own errors propagate.
    static std::shared_ptr<DataAsset> FromJson(const std::string& name, const std::string& json);

    const std::string& typeName() const { return mTypeName; }
    const nlohmann::json& fields() const { return mFields; }

private:
    std::string mTypeName;
    nlohmann::json mFields;
};

}  // namespace engine
