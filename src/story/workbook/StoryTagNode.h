#pragma once
// One tagged place of a story workbook: its tag ("#讲价/是/成功"), the tag's parts, its rows, its
// place in the tag hierarchy and where its goto leads. Parents and children are held by shared
// pointer among the nodes of one processor run. Main thread only.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace EStory {

class StoryTagNode {
public:
    std::string TagName;
    std::vector<std::string> TagHierarchy;
    std::int32_t StartRowIndex = -1;
    std::int32_t EndRowIndex = -1;
    std::vector<std::shared_ptr<StoryTagNode>> ChildNodes;
    std::weak_ptr<StoryTagNode> ParentNode;
    std::optional<std::string> GotoTarget;
    bool IsBranchNode = false;

    // A node of that tag, its hierarchy the tag split at "/", starting at `row`.
    static std::shared_ptr<StoryTagNode> Make(const std::string& tag, std::int32_t row);
    // "Tag: {name}, Row: {start}-{end}, Children: {count}".
    std::string ToString() const;
};

using TagNodePtr = std::shared_ptr<StoryTagNode>;

}  // namespace EStory
