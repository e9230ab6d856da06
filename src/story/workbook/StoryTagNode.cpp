/*
 * Makes nodes for tagged workbook rows and describes them as text.
 */
#include "story/workbook/StoryTagNode.h"

#include "story/workbook/WorkbookText.h"

namespace EStory {

std::shared_ptr<StoryTagNode> StoryTagNode::Make(const std::string& tag, std::int32_t row) {
    auto node = std::make_shared<StoryTagNode>();
    node->TagName = tag;
    node->TagHierarchy = WorkbookText::Split(tag, "/");
    // Only the start row is set; EndRowIndex keeps -1, so a fresh "a/b" node at row 5 prints "Row:
    // 5--1, Children: 0".
    node->StartRowIndex = row;
    return node;
}

std::string StoryTagNode::ToString() const {
    return std::string("Tag: ")
        .append(TagName)
        .append(", Row: ")
        .append(std::to_string(StartRowIndex))
        .append("-")
        .append(std::to_string(EndRowIndex))
        .append(", Children: ")
        .append(std::to_string(ChildNodes.size()));
}

}  // namespace EStory
