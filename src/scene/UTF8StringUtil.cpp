/*
 * Converts between text holding backslash escapes and the characters they stand for. Both
 * directions widen the UTF-8 input to UTF-16, walk it one code unit at a time, build a second
 * UTF-16 string and narrow that at the end. The decoder hands four-digit escapes to the
 * hexadecimal parser and single-letter ones to a small table. No state is kept between calls.
 */
#include "scene/UTF8StringUtil.h"

#include <stdexcept>

#include "core/text/Utf8.h"

namespace Qolibs {
namespace {

// Gives 0 to 15, or -1 for a character that is no hexadecimal digit; 'B' gives 1 + 10 = 11.
int HexDigit(char16_t c) {
    if (c >= u'0' && c <= u'9') return c - u'0';
    if (c >= u'a' && c <= u'f') return c - u'a' + 10;
    if (c >= u'A' && c <= u'F') return c - u'A' + 10;
    return -1;
}

}  // namespace

char16_t UTF8StringUtil::HexArrayToChar(std::u16string_view content, int startIndex) {
    // The sign is tested first, because a negative index cast to size_t would become huge. Index 2
    // needs at least 6 code units.
    if (startIndex < 0 || content.size() < static_cast<std::size_t>(startIndex) + 4)
        throw std::invalid_argument("HexArrayToChar: four hexadecimal digits expected");
    return HexStringToChar(content.substr(static_cast<std::size_t>(startIndex), 4));
}

char16_t UTF8StringUtil::EscapeCharacter(char16_t c) {
    switch (c) {
        case u'n': return u'\n';
        case u'r': return u'\r';
        case u't': return u'\t';
        case u'0': return u'\0';
        default: return c;
    }
}

char16_t UTF8StringUtil::HexStringToChar(std::u16string_view content) {
    // Eight digits fill the 32-bit accumulator exactly, so the loop below cannot overflow.
    if (content.empty() || content.size() > 8)
        throw std::invalid_argument("HexStringToChar: hexadecimal text of one to eight digits expected");
    std::uint32_t value = 0;
    for (const char16_t c : content) {
        const int digit = HexDigit(c);
        if (digit < 0) throw std::invalid_argument("HexStringToChar: not hexadecimal");
        value = value * 16 + static_cast<std::uint32_t>(digit);
    }
    // Keeps the low 16 bits: "12345" gives 0x2345.
    return static_cast<char16_t>(value & 0xFFFF);
}

std::optional<std::string> UTF8StringUtil::GetString(std::string_view strContent) {
    if (strContent.empty()) return std::nullopt;
    const std::u16string text = ToUtf16(strContent);
    std::u16string result;
    result.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != u'\\') {
            result += text[i];
            continue;
        }
        if (i + 1 >= text.size()) throw std::invalid_argument("GetString: a backslash ends the text");
        const char16_t e = text[++i];
        if (e == u'u' || e == u'U') {
            // Near the end of the text substr returns fewer than four units, which the size test
            // catches.
            const std::u16string_view digits = std::u16string_view(text).substr(i + 1, 4);
            if (digits.size() < 4 || std::u16string_view(digits).find_first_not_of(u"0123456789abcdefABCDEF") !=
                                         std::u16string_view::npos)
                throw std::invalid_argument("GetString: \\u needs four hexadecimal digits");
            result += HexStringToChar(digits);
            // Stops on the last digit; the loop's own increment then steps past it.
            i += 4;
        } else {
            result += EscapeCharacter(e);
        }
    }
    return FromUtf16(result);
}

std::optional<std::string> UTF8StringUtil::GetUTF8String(std::string_view content) {
    if (content.empty()) return std::nullopt;
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::u16string result;
    for (const char16_t c : ToUtf16(content)) {
        if (c < 0x1000) {
            result += c;
            continue;
        }
        result += u"\\u";
        // Takes the highest four bits first: 0x4E2D yields 4, E, 2, D. Units from 0x1000 up fill
        // all four digits, so no padding is needed.
        for (int shift = 12; shift >= 0; shift -= 4) result += static_cast<char16_t>(kDigits[(c >> shift) & 0xF]);
    }
    return FromUtf16(result);
}

}  // namespace Qolibs
