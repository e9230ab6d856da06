#include "engine/assets/JsonNumbers.h"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>

namespace engine::JsonNumbers {
namespace {

[[noreturn]] void Refuse(const nlohmann::json& value, std::string_view what, const char* need) {
    throw nlohmann::json::type_error::create(302, std::string(what) + " needs " + need + ", not " + value.dump(),
                                             &value);
}

}  // namespace

int Index(const nlohmann::json& value, std::string_view what) {
    constexpr auto kLow = std::numeric_limits<int>::min();
    constexpr auto kHigh = std::numeric_limits<int>::max();
    if (value.is_number_unsigned()) {
        const auto n = value.get<std::uint64_t>();
        if (n <= static_cast<std::uint64_t>(kHigh)) return static_cast<int>(n);
    } else if (value.is_number_integer()) {
        const auto n = value.get<std::int64_t>();
        if (n >= kLow && n <= kHigh) return static_cast<int>(n);
    } else if (value.is_number_float()) {
        const double n = value.get<double>();
        if (n >= kLow && n <= kHigh && n == std::floor(n)) return static_cast<int>(n);
    }
    Refuse(value, what, "a whole number within int's range");
}

std::vector<int> Indices(const nlohmann::json& list, std::string_view what) {
    if (!list.is_array()) Refuse(list, what, "a list");
    std::vector<int> indices;
    indices.reserve(list.size());
    for (const auto& index : list) indices.push_back(Index(index, what));
    return indices;
}

float Finite(const nlohmann::json& value, std::string_view what) {
    if (value.is_number()) {
        const double n = value.get<double>();
        if (std::isfinite(n) && std::fabs(n) <= std::numeric_limits<float>::max()) return static_cast<float>(n);
    }
    Refuse(value, what, "a finite number within float's range");
}

}  // namespace engine::JsonNumbers
