#pragma once
// Two text utilities of the authoring tools. Stateless.
#include <string>

#include "story/data/StoryValues.h"

namespace EStory {

class StrTool {
public:
    // Absent text, or text of nothing but white space.
    static bool IsNullStr(const Text& str);
    // The text after the last occurrence of `excludeStr`; the whole text when it does not occur.
    static std::string GetSubStr_End(const std::string& str, const std::string& excludeStr);
};

}  // namespace EStory
