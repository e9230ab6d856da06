#pragma once
// Workbook cells read as decimal integers: white space around, an optional sign, digits.
// Stateless.
#include <optional>
#include <string_view>

namespace EStory {

// The value when the text is a decimal integer that fits T; nullopt otherwise.
template <class T>
std::optional<T> ReadDecimal(std::string_view text);

}  // namespace EStory
