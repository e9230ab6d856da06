/*
 * Cuts the text at line ends and trims each piece in a single pass, without looking at what the
 * words mean.
 */
#include "ui/WordFile.h"

namespace Qolibs {

bool IsWhiteSpace(char16_t c) {
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200A) ||
           c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

std::vector<std::u16string> SplitWordFile(std::u16string_view text) {
    std::vector<std::u16string> words;
    std::size_t start = 0;
    // The index runs one past the last character so that a final word without a line end is
    // emitted too. "a\r\nb" gives "a", "" and "b"; an empty text gives one empty word.
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i < text.size() && text[i] != u'\r' && text[i] != u'\n') continue;
        std::size_t begin = start;
        std::size_t end = i;
        while (begin < end && IsWhiteSpace(text[begin])) ++begin;
        while (end > begin && IsWhiteSpace(text[end - 1])) --end;
        words.emplace_back(text.substr(begin, end - begin));
        start = i + 1;
    }
    return words;
}

}  // namespace Qolibs
