/*
 * Turns values into fragments of Lua source. Quoted takes whatever text it is given and escapes
 * it, while Bare returns its text unchanged or throws, because an unquoted value has no way to
 * escape a byte. Of the two number forms, Fixed rounds to two decimals and Number keeps the full
 * value.
 */
#include "story/luatext/LuaText.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

namespace EStory {
namespace {

// Takes an unsigned char because a non-ASCII byte in a signed char is negative and would fail the
// 0x80 test.
bool IsBareByte(unsigned char c) {
    const bool letterOrDigit = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    return letterOrDigit || c == '_' || c == '/' || c == '.' || c == '-' || c == '#' || c >= 0x80;
}

}  // namespace

std::string LuaText::Quoted(std::string_view text) {
    std::string quoted = "\"";
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        switch (c) {
            case '\\': quoted.append("\\\\"); break;
            case '"': quoted.append("\\\""); break;
            case '\n': quoted.append("\\n"); break;
            case '\r': quoted.append("\\r"); break;
            default:
                if (c < 0x20 || c == 0x7F) {
                    // Holds the backslash, three digits and the terminator; c is at most 127 here,
                    // so byte 7 becomes \007.
                    char code[5];
                    std::snprintf(code, sizeof code, "\\%03u", static_cast<unsigned>(c));  // three digits: a digit after it stays text
                    quoted.append(code);
                } else {
                    quoted.push_back(ch);
                }
        }
    }
    quoted.push_back('"');
    return quoted;
}

std::string LuaText::Bare(std::string_view field, std::string_view text) {
    // "--" opens a Lua comment, so "a-b" passes and "a--b" throws. Emptiness needs its own test,
    // as all_of is true for no bytes.
    const bool bare = !text.empty() && text.find("--") == std::string_view::npos &&
                      std::all_of(text.begin(), text.end(), [](char c) { return IsBareByte(static_cast<unsigned char>(c)); });
    if (!bare) {
        throw LuaTextError(std::string("Lua text: ").append(field).append("= cannot hold \"").append(text).append("\""));
    }
    return std::string(text);
}

std::string LuaText::Fixed(double value) {
    // The first call only measures; the second writes, with one more byte for the terminator.
    std::string text(static_cast<std::size_t>(std::snprintf(nullptr, 0, "%.2f", value)), '\0');
    std::snprintf(text.data(), text.size() + 1, "%.2f", value);
    return text;
}

std::string LuaText::Number(double value) {
    char text[32];
    const auto result = std::to_chars(text, text + sizeof text, value);
    // to_chars writes no terminator, so the text ends at result.ptr.
    return std::string(text, result.ptr);
}

}  // namespace EStory
