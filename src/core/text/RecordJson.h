#pragma once
// JSON forms of record fields that may be null: a missing text is JSON null, not "".
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace Qolibs {

inline nlohmann::ordered_json TextToJson(const std::optional<std::string>& text) {
    return text ? nlohmann::ordered_json(*text) : nullptr;
}

// The member `name`, which must be present: null gives nullopt.
inline std::optional<std::string> TextFromJson(const nlohmann::ordered_json& json, const char* name) {
    const auto& value = json.at(name);
    if (value.is_null()) return std::nullopt;
    return value.get<std::string>();
}

}  // namespace Qolibs
