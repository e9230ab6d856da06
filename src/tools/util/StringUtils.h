#pragma once
// Wildcard matching and path normalising.
//
// MatchWildcard compares UTF-16 code units; U+0000 ends either string. "*" stands for any run of
// characters, "?" for one character or none; every other character is literal (no escapes, no
// classes, no special path separators). Ignoring case folds each unit on its own with the
// "C.UTF-8" rules, whatever the process locale is. The matcher remembers the positions it has
// failed from, so patterns with many "*" stay linear in each string's length.
#include <string>
#include <string_view>

namespace ShaderVariantCollector {

class StringUtils {
public:
    using CharEqualFunc = bool (*)(char16_t l, char16_t r);

    static const CharEqualFunc Char_Equal_Func;
    static const CharEqualFunc Char_Equal_IgnoreCase_Func;

    static bool MatchWildcard(std::string_view src, std::string_view wildcard, bool ingoreCase);
    // "\" becomes "/", and a non-empty result ends in "/".
    static std::string StandardisePath(std::string_view init);
};

}  // namespace ShaderVariantCollector
