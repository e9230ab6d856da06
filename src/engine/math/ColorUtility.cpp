/*
 * Turns colour text into channels in two steps: a leading '#' selects the hexadecimal parser and
 * anything else the name table, and both yield optional bytes that the public function converts to
 * floats. An empty optional is the one failure signal throughout.
 */
#include "engine/math/ColorUtility.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <optional>
#include <string>

#include "engine/math/Color32.h"

namespace engine {
namespace {

struct NamedColor {
    std::string_view name;
    Color32 bytes;
};

// Names must be lower case, since a lookup folds only its input. Some colours have two names, such
// as cyan and aqua, and "green" is the half-bright 128 while "lime" is the full 255.
constexpr std::array<NamedColor, 22> kNames{{
    {"red", {255, 0, 0, 255}},       {"cyan", {0, 255, 255, 255}},        {"blue", {0, 0, 255, 255}},
    {"darkblue", {0, 0, 160, 255}},  {"lightblue", {173, 216, 230, 255}}, {"purple", {128, 0, 128, 255}},
    {"yellow", {255, 255, 0, 255}},  {"lime", {0, 255, 0, 255}},          {"fuchsia", {255, 0, 255, 255}},
    {"white", {255, 255, 255, 255}}, {"silver", {192, 192, 192, 255}},    {"grey", {128, 128, 128, 255}},
    {"black", {0, 0, 0, 255}},       {"orange", {255, 165, 0, 255}},      {"brown", {165, 42, 42, 255}},
    {"maroon", {128, 0, 0, 255}},    {"green", {0, 128, 0, 255}},         {"olive", {128, 128, 0, 255}},
    {"navy", {0, 0, 128, 255}},      {"teal", {0, 128, 128, 255}},        {"aqua", {0, 255, 255, 255}},
    {"magenta", {255, 0, 255, 255}},
}};

std::optional<int> HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return std::nullopt;
}

std::optional<Color32> ParseHex(std::string_view digits) {
    // Besides fixing the accepted lengths, this keeps the size even, so digits[i + 1] below stays
    // in range.
    if (digits.size() != 6 && digits.size() != 8) return std::nullopt;
    // Alpha starts at 255 and is overwritten only when a fourth pair is present.
    std::array<std::uint8_t, 4> bytes{0, 0, 0, 255};
    for (std::size_t i = 0; i < digits.size(); i += 2) {
        const std::optional<int> high = HexDigit(digits[i]);
        const std::optional<int> low = HexDigit(digits[i + 1]);
        if (!high || !low) return std::nullopt;
        // The pair "A5" gives 10 * 16 + 5 = 165; the largest, "FF", gives 255 and still fits the
        // byte.
        bytes[i / 2] = static_cast<std::uint8_t>(*high * 16 + *low);
    }
    return Color32{bytes[0], bytes[1], bytes[2], bytes[3]};
}

std::optional<Color32> FindName(std::string_view text) {
    std::string lower(text);
    // The unsigned char parameter matters: std::tolower is undefined for negative values other
    // than EOF, which a plain char may hold for non-ASCII text.
    std::ranges::transform(lower, lower.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    const auto found = std::ranges::find(kNames, std::string_view(lower), &NamedColor::name);
    return found != kNames.end() ? std::optional(found->bytes) : std::nullopt;
}

}  // namespace

bool ColorUtility::TryParseHtmlString(std::string_view text, Color& color) {
    const std::optional<Color32> bytes = text.starts_with('#') ? ParseHex(text.substr(1)) : FindName(text);
    color = bytes ? bytes->ToColor() : Color{0, 0, 0, 0};
    return bytes.has_value();
}

}  // namespace engine
