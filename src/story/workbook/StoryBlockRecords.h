#pragma once
// Plain records of option blocks and paragraph runs in a story workbook, for the authoring
// tools that describe them. No filling logic of their own.
#include <cstdint>
#include <string>
#include <vector>

namespace EStory {

class OptionData {
public:
    std::string Tag;
    std::string Content;
    std::int32_t Row = 0;
    std::string GotoTag;
};

class BranchNode {
public:
    std::int32_t StartRow = 0;
    std::int32_t EndRow = 0;
    std::string Tag;
    std::vector<OptionData> Options;
};

class StoryParagraphNode {
public:
    std::string TagName;
    std::vector<std::int32_t> RowIndices;
    std::int32_t StartRow = 0;
    std::string EndTagName;

    bool HasGotoEnd() const { return !EndTagName.empty(); }
};

}  // namespace EStory
