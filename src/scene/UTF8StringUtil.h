#pragma once
// Backslash escapes in text, as the scripts exchange it: GetString turns "\u4E2D", "\n", "\\" and
// the like into characters, GetUTF8String writes every UTF-16 code unit from U+1000 up as "\uXXXX".
// Text arrives and leaves as UTF-8 and is walked in UTF-16 code units, so an escaped surrogate
// pair becomes one character and a lone escaped surrogate U+FFFD. Stateless.
#include <optional>
#include <string>
#include <string_view>

namespace Qolibs {

class UTF8StringUtil {
public:
    // Nothing for empty input. A malformed escape (a trailing backslash, "\u" with fewer than four
    // characters after it or with non-hexadecimal ones) throws std::invalid_argument.
    static std::optional<std::string> GetString(std::string_view strContent);
    // The code unit written by the four hexadecimal digits at startIndex; throws
    // std::invalid_argument when they are missing or not hexadecimal.
    static char16_t HexArrayToChar(std::u16string_view content, int startIndex);
    // "n", "r", "t" and "0" stand for line feed, carriage return, tab and NUL; any other
    // character stands for itself.
    static char16_t EscapeCharacter(char16_t c);
    // Hexadecimal text (either case) truncated to 16 bits; throws std::invalid_argument for text
    // that is empty, not hexadecimal or longer than eight digits.
    static char16_t HexStringToChar(std::u16string_view content);
    // Nothing for empty input.
    static std::optional<std::string> GetUTF8String(std::string_view content);
};

}  // namespace Qolibs
