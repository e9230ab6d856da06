/*
 * Trims the white space and lets from_chars read the rest, which must be used up whole: " +12 "
 * gives 12, "12a" gives nullopt.
 */
#include "story/edit/DecimalText.h"

#include <charconv>
#include <cstdint>

namespace EStory {

template <class T>
std::optional<T> ReadDecimal(std::string_view text) {
    constexpr std::string_view space = " \t\r\n\v\f";
    const std::size_t begin = text.find_first_not_of(space);
    if (begin == std::string_view::npos) return std::nullopt;
    text = text.substr(begin, text.find_last_not_of(space) + 1 - begin);
    // from_chars takes no leading plus, so it is dropped here; the check below keeps "+-5" from
    // reading as -5.
    if (text.starts_with('+')) {
        text.remove_prefix(1);
        if (text.starts_with('-')) return std::nullopt;
    }
    T value{};
    const auto [stop, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || stop != text.data() + text.size()) return std::nullopt;
    return value;
}

// The template body is visible in this file alone, so another integer type needs its own line
// here.
template std::optional<std::int16_t> ReadDecimal<std::int16_t>(std::string_view);
template std::optional<std::int32_t> ReadDecimal<std::int32_t>(std::string_view);

}  // namespace EStory
