#pragma once
// The values the framework turns into text: null, bool, integer, floating, text.
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

using FormatArg = std::variant<std::monostate, bool, std::int64_t, double, std::string>;

template <class T>
concept FormatArgSource =
    std::same_as<T, FormatArg> || std::same_as<T, std::monostate> || std::same_as<T, std::nullptr_t> ||
    std::same_as<T, bool> || std::integral<T> || std::floating_point<T> || std::convertible_to<const T&, std::string_view>;

// Widens any supported value to the one integer and one floating type the formatter knows.
template <FormatArgSource T>
FormatArg MakeFormatArg(const T& value) {
    if constexpr (std::same_as<T, FormatArg>) {
        return value;
    } else if constexpr (std::same_as<T, std::monostate> || std::same_as<T, std::nullptr_t>) {
        return std::monostate{};
    } else if constexpr (std::same_as<T, bool>) {
        return value;
    } else if constexpr (std::integral<T>) {
        return static_cast<std::int64_t>(value);
    } else if constexpr (std::floating_point<T>) {
        return static_cast<double>(value);
    } else {
        return std::string(std::string_view(value));
    }
}

}  // namespace engine
