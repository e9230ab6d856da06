/*
 * Trims, cuts, replaces, splits and parses workbook text held in UTF-8. Trim and After convert to
 * UTF-16 and back because their rules count code units, while ReplaceAll and Split search the
 * bytes directly. The readers trim first and answer failure with an empty optional.
 */
#include "story/workbook/WorkbookText.h"

#include <charconv>

#include "core/text/Utf8.h"
#include "story/edit/DecimalText.h"
#include "ui/WordFile.h"

namespace EStory::WorkbookText {

std::string Trim(std::string_view text) {
    const std::u16string units = Qolibs::ToUtf16(text);
    // For text that is all white space `begin` reaches `end`, the second loop does not run and the
    // result is empty.
    std::size_t begin = 0;
    std::size_t end = units.size();
    while (begin < end && Qolibs::IsWhiteSpace(units[begin])) ++begin;
    while (end > begin && Qolibs::IsWhiteSpace(units[end - 1])) --end;
    return Qolibs::FromUtf16(std::u16string_view(units).substr(begin, end - begin));
}

std::optional<std::string> After(std::string_view text, std::size_t count) {
    const std::u16string units = Qolibs::ToUtf16(text);
    // A text of exactly `count` units gives an empty string, not none.
    if (units.size() < count) return std::nullopt;
    return Qolibs::FromUtf16(std::u16string_view(units).substr(count));
}

std::string AsciiLower(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return lower;
}

std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to) {
    std::string out;
    std::size_t at = 0;
    // The search goes on behind each match in the source, so inserted text is not searched again:
    // "aaa" with "aa" to "b" gives "ba". `from` must not be empty, or `at` would never advance.
    for (std::size_t found; (found = text.find(from, at)) != std::string_view::npos; at = found + from.size()) {
        out.append(text.substr(at, found - at)).append(to);
    }
    return out.append(text.substr(at));
}

std::vector<std::string> Split(std::string_view text, std::string_view separator) {
    std::vector<std::string> pieces;
    std::size_t at = 0;
    for (std::size_t found; (found = text.find(separator, at)) != std::string_view::npos; at = found + separator.size()) {
        pieces.emplace_back(text.substr(at, found - at));
    }
    // The rest is added even when empty, so the result has at least one piece: "a/" gives "a" and
    // "".
    pieces.emplace_back(text.substr(at));
    return pieces;
}

std::optional<double> ReadDouble(std::string_view text) {
    std::string trimmed = Trim(text);
    std::string_view digits = trimmed;
    // std::from_chars accepts no leading plus, so it is dropped here. The check after it keeps
    // "+-5" from reading as -5.
    if (digits.starts_with('+')) {
        digits.remove_prefix(1);
        if (digits.starts_with('-')) return std::nullopt;
    }
    double value = 0;
    const auto [stop, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // Requiring `stop` at the end rejects trailing text such as "1.5x".
    if (error != std::errc() || stop != digits.data() + digits.size() || digits.empty()) return std::nullopt;
    return value;
}

std::optional<std::int32_t> ReadNameOrNumber(std::string_view text, std::span<const std::string_view> names) {
    // A number is tried first and is not checked against the length of `names`. Names must match
    // exactly, including case.
    if (const auto number = ReadDecimal<std::int32_t>(text)) return number;
    const std::string name = Trim(text);
    for (std::size_t value = 0; value < names.size(); ++value) {
        if (names[value] == name) return static_cast<std::int32_t>(value);
    }
    return std::nullopt;
}

}  // namespace EStory::WorkbookText
