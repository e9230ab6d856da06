#pragma once
// The sensitive-word file as both word checks read it: UTF-16 words, split at every carriage
// return and every line feed, so either line end gives the same words, each trimmed of white
// space. Empty words are kept: the callers decide whether an empty word counts.
#include <string>
#include <string_view>
#include <vector>

namespace Qolibs {

inline constexpr const char* kFilterWordPath = "arts/config/filterWord.txt";

bool IsWhiteSpace(char16_t c);
std::vector<std::u16string> SplitWordFile(std::u16string_view text);

}  // namespace Qolibs
