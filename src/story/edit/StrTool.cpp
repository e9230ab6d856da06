/*
 * Tests story text for blankness and cuts text after its last separator.
 */
#include "story/edit/StrTool.h"

#include <algorithm>

#include "core/text/Utf8.h"
#include "ui/WordFile.h"

namespace EStory {

bool StrTool::IsNullStr(const Text& str) {
    if (!str) return true;
    const std::u16string units = Qolibs::ToUtf16(*str);
    // all_of holds for no units, so present but empty text also counts as null.
    return std::all_of(units.begin(), units.end(), Qolibs::IsWhiteSpace);
}

std::string StrTool::GetSubStr_End(const std::string& str, const std::string& excludeStr) {
    const std::size_t at = str.rfind(excludeStr);
    // GetSubStr_End("a/b/c", "/") finds the last slash at 3 and returns "c".
    return at == std::string::npos ? str : str.substr(at + excludeStr.size());
}

}  // namespace EStory
