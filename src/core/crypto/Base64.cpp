/*
 * Turns bytes into Base64 text and back, working on groups of 24 bits: three bytes on one side,
 * four symbols on the other. Encode fills a short last group with zero bits and marks it with "=".
 * Decode first strips blanks, then counts the padding, and reports each malformed input through
 * Invalid.
 */
#include "core/crypto/Base64.h"

#include <cstdint>

#include "engine/text/FormatException.h"

namespace Qolibs {
namespace {

constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

[[noreturn]] void Invalid() { throw engine::FormatException("The input is not a valid Base-64 string."); }

int ValueOf(char c) {
    const std::size_t at = kAlphabet.find(c);
    return at == std::string_view::npos ? -1 : static_cast<int>(at);
}

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

}  // namespace

std::string Base64::Encode(std::string_view bytes) {
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        // 1 or 2 in the last group of an uneven input, which keeps bytes[i + k] in range.
        const std::size_t count = bytes.size() - i < 3 ? bytes.size() - i : 3;
        std::uint32_t group = 0;
        for (std::size_t k = 0; k < 3; ++k) {
            group = (group << 8) | (k < count ? static_cast<unsigned char>(bytes[i + k]) : 0u);
        }
        for (std::size_t k = 0; k < 4; ++k) {
            // With count data bytes, count + 1 symbols carry bits: "A" gives group 0x410000 and
            // "QQ==".
            out += k <= count ? kAlphabet[(group >> (18 - 6 * k)) & 0x3F] : '=';
        }
    }
    return out;
}

std::string Base64::Decode(std::string_view text) {
    std::string symbols;
    for (char c : text) {
        if (!IsBlank(c)) symbols += c;
    }
    if (symbols.size() % 4 != 0) Invalid();
    // Stops at two, so a third "=" is treated as data and refused by ValueOf.
    std::size_t padding = 0;
    while (padding < 2 && padding < symbols.size() && symbols[symbols.size() - 1 - padding] == '=') ++padding;
    std::string out;
    out.reserve(symbols.size() / 4 * 3);
    std::uint32_t group = 0;
    const std::size_t dataSymbols = symbols.size() - padding;
    for (std::size_t i = 0; i < dataSymbols; ++i) {
        const int value = ValueOf(symbols[i]);
        if (value < 0) Invalid();
        group = (group << 6) | static_cast<std::uint32_t>(value);
        if (i % 4 == 3) {
            out += static_cast<char>(group >> 16);
            out += static_cast<char>(group >> 8);
            out += static_cast<char>(group);
            group = 0;
        }
    }
    // Two symbols left hold 12 bits, of which the low 4 are filler: "QQ==" leaves 1040, and 1040
    // >> 4 is 65, "A". Three symbols hold 18 bits with 2 of filler.
    if (padding == 2) {
        out += static_cast<char>(group >> 4);
    } else if (padding == 1) {
        out += static_cast<char>(group >> 10);
        out += static_cast<char>(group >> 2);
    }
    return out;
}

}  // namespace Qolibs
