#pragma once
// Text rules of the story workbooks, counted the way the platform's strings count: white space
// is every Unicode white-space character, a "character" is one UTF-16 code unit, lower case is
// ASCII only, and numbers read in the invariant form ("." as decimal point) whatever the locale.
// Stateless.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace EStory::WorkbookText {

std::string Trim(std::string_view text);
// The text without its first `count` characters; none when it is shorter than that.
std::optional<std::string> After(std::string_view text, std::size_t count);
std::string AsciiLower(std::string_view text);
// Every occurrence of `from` replaced by `to`.
std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to);
// The pieces between separators (a separator is never empty), empty pieces kept.
std::vector<std::string> Split(std::string_view text, std::string_view separator);
// An enumeration's value from its name (as `names` lists them, in value order) or its number;
// none for anything else.
std::optional<std::int32_t> ReadNameOrNumber(std::string_view text, std::span<const std::string_view> names);
// A decimal number with optional white space and sign around it; none for anything else.
std::optional<double> ReadDouble(std::string_view text);

}  // namespace EStory::WorkbookText
