// The tag processor's checks and printouts for the writers.
#include <set>

#include "engine/runtime/Debug.h"
#include "story/workbook/StoryDebugger.h"
#include "story/workbook/StoryProcessor.h"
#include "story/workbook/WorkbookText.h"

namespace EStory {
namespace {

using engine::Debug;

std::string Number(int value) { return std::to_string(value); }

// Two spaces per level, so depth 2 gives four. The depth must not be negative, as the cast would
// turn it into a huge length.
std::string Indent(int depth) { return std::string(static_cast<std::size_t>(2 * depth), ' '); }

// The target a "goto:#" type cell names, without its "#".
std::optional<std::string> GotoNameTarget(const std::string& type) {
    // The six characters skipped below are exactly this prefix: "goto:#结束" gives "结束". Case
    // matters, so "Goto:#结束" gives nothing.
    if (!type.starts_with("goto:#")) return std::nullopt;
    return type.substr(6);
}

}  // namespace

// Writes to the engine's log directly rather than through StoryDebugger's warning call, so the
// report appears even while the debug log is switched off.
void StoryProcessor::ValidateAllGotoTargets() const {
    Debug::LogWarning("\n========= 验证跳转目标 =========");
    bool passed = true;
    if (LastRow() < 2) {
        Debug::LogError("工作表为空或无数据");
    } else {
        for (int row = 2; row <= LastRow(); ++row) {
            const std::string type = SafeGetCellValue("类型", row);
            if (!type.starts_with("goto:")) continue;
            // A text too short to hold a target names no tag.
            const auto named = WorkbookText::After(type, 6);
            // The message below needs a text in either case, so a goto without a readable target
            // is reported with an empty name.
            const std::string target = named.value_or(std::string());
            // The target was cut off without its "#", while tags are registered with it, so it is
            // put back for the lookup.
            if (named && GetTagNode("#" + target)) {
                Debug::LogWarning(std::string("有效跳转：行 ").append(Number(row)).append(" -> ").append(target));
            } else {
                Debug::LogError(std::string("错误：行 ").append(Number(row)).append(" 的跳转目标 ").append(target).append(" 不存在"));
                passed = false;
            }
        }
    }
    Debug::LogWarning(std::string("跳转验证: ").append(passed ? "全部通过" : "存在错误"));
}

void StoryProcessor::ValidateBranchStructure(const BranchData& branchData) {
    for (const auto& row : branchData.subBranchDatas) {
        // A branch without options is reported once and left, since there is nothing below it to
        // check.
        if (row->BranchSwitch && row->AllBranches.empty()) {
            StoryDebugger::LogError("分支节点没有任何选项");
            continue;
        }
        for (const auto& option : row->AllBranches) {
            // Looks one level down only: an option must have some content, but that content is not
            // checked in turn.
            if (option->subBranchDatas.empty()) StoryDebugger::LogError("分支没有任何内容");
        }
    }
}

void StoryProcessor::DetectCircularReferences() const {
    // Walking _tagOrder instead of the unordered map keeps the messages in the same order from run
    // to run. at() finds each key because Register adds a key here only along with its map entry.
    for (const std::string& key : _tagOrder) {
        const TagNodePtr& start = _tagNodesMap.at(key);
        if (!start->GotoTarget) continue;
        // Fresh for each start, so a loop is reported for each tag that leads into it: with "#a"
        // to "#b" and back, both are named.
        std::set<std::string> visited;
        // The walk ends at a node without a goto or at a target that is not registered; the
        // visited set ends it in a loop.
        for (TagNodePtr node = start; node && node->GotoTarget; node = GetTagNode("#" + *node->GotoTarget)) {
            if (!visited.insert(node->TagName).second) {
                StoryDebugger::LogError(std::string("检测到循环引用，起始标签: ").append(start->TagName));
                break;
            }
        }
    }
}

std::vector<std::string> StoryProcessor::GenerateExecutionSequence(const std::string& startTag) const {
    std::vector<std::string> sequence;
    std::set<std::string> visited;
    // Depth first, as a recursive visit would go, without its depth limit.
    std::vector<std::string> toVisit{startTag};
    while (!toVisit.empty()) {
        const std::string tag = std::move(toVisit.back());
        toVisit.pop_back();
        const TagNodePtr node = GetTagNode(tag);
        // Tested when a tag is taken off the stack, not when it is pushed. Unknown tags drop out
        // here, and so do repeats, which keeps a goto loop from running forever.
        if (!node || !visited.insert(tag).second) continue;
        sequence.push_back(tag);
        // A goto takes precedence: the children of a node that jumps away are not followed from
        // it.
        if (node->GotoTarget) {
            toVisit.push_back("#" + *node->GotoTarget);
        } else if (node->IsBranchNode) {
            // Pushed in reverse so that the first child is taken first. With children a and b,
            // everything newly reached through a precedes b in the sequence.
            for (auto child = node->ChildNodes.rbegin(); child != node->ChildNodes.rend(); ++child) toVisit.push_back((*child)->TagName);
        } else if (!node->ChildNodes.empty()) {
            toVisit.push_back(node->ChildNodes.front()->TagName);
        }
    }
    return sequence;
}

void StoryProcessor::PrintNode(const StoryTagNode& node, int depth) {
    Debug::LogWarning(Indent(depth).append(node.TagName).append(" (行: ").append(Number(node.StartRowIndex)).append(")"));
    // The recursion ends because children are linked only under a tag shorter than their own.
    for (const TagNodePtr& child : node.ChildNodes) PrintNode(*child, depth + 1);
}

void StoryProcessor::DebugPrintDetailedTree() const {
    Debug::LogWarning("\n========= 标签树结构 =========");
    for (const std::string& key : _tagOrder) {
        const StoryTagNode& node = *_tagNodesMap.at(key);
        // Starts only at nodes without a parent; the others are printed below theirs.
        if (!node.ParentNode.lock()) PrintDetailedNode(node, 0);
    }
}

void StoryProcessor::PrintDetailedNode(const StoryTagNode& node, int depth) const {
    const std::string indent = Indent(depth);
    const std::string type = SafeGetCellValue("类型", node.StartRowIndex);
    Debug::LogWarning(indent + "标签: " + node.TagName);
    Debug::LogWarning(std::string(indent).append("行号: ").append(Number(node.StartRowIndex)));
    Debug::LogWarning(indent + "类型: " + type);
    Debug::LogWarning(indent + "内容: " + SafeGetCellValue("台本", node.StartRowIndex));
    // Taken from the type cell, not from the node's GotoTarget, so a node ended by "@goto:" gets
    // no jump line.
    if (const auto target = GotoNameTarget(type)) Debug::LogWarning(indent + "跳转到: " + *target);
    if (!node.ChildNodes.empty()) {
        Debug::LogWarning(indent + "子节点:");
        for (const TagNodePtr& child : node.ChildNodes) PrintDetailedNode(*child, depth + 1);
    }
    Debug::LogWarning("");
}

// Checks that each tag exists, not that one step leads to the next. An unknown tag does not stop
// the walk, so one run lists all that are missing, and an empty path passes.
bool StoryProcessor::TestPath(const std::string& pathName, const std::vector<std::string>& tags) const {
    Debug::LogWarning("\n=== 测试 " + pathName + " ===");
    bool passed = true;
    for (std::size_t step = 0; step < tags.size(); ++step) {
        const TagNodePtr node = GetTagNode(tags[step]);
        if (!node) {
            Debug::LogError("错误：找不到标签 " + tags[step]);
            passed = false;
            continue;
        }
        // Steps count from 1 and include the unknown ones: if the second tag is missing, step 1 is
        // followed by step 3.
        Debug::LogWarning(std::string("步骤").append(Number(static_cast<int>(step + 1))).append(": ").append(tags[step]));
        Debug::LogWarning(std::string("  行号: ").append(Number(node->StartRowIndex)));
        Debug::LogWarning("  内容: " + SafeGetCellValue("台本", node->StartRowIndex));
        if (const auto target = GotoNameTarget(SafeGetCellValue("类型", node->StartRowIndex))) {
            Debug::LogWarning("  跳转到: " + *target);
        }
    }
    Debug::LogWarning(std::string("路径验证: ").append(passed ? "通过" : "失败"));
    return passed;
}

void StoryProcessor::TestAllPaths() const {
    // These paths name the tags of one particular story; a workbook without those tags fails them.
    static const std::pair<const char*, std::vector<std::string>> paths[] = {
        {"路径1 (普通票-讲价-成功)", {"#买票开始", "#选票/普通票", "#讲价/是", "#讲价/是/成功", "#购买成功", "#结束"}},
        {"路径2 (贵宾票-讲价-失败-接受)",
         {"#买票开始", "#选票/贵宾票", "#讲价/是", "#讲价/是/失败", "#讲价失败/接受", "#购买成功", "#结束"}},
        {"路径3 (双人票-不讲价)", {"#买票开始", "#选票/双人票", "#讲价/否", "#购买成功", "#结束"}},
        {"路径4 (至尊票-讲价-失败-放弃)", {"#买票开始", "#选票/至尊票", "#讲价/是", "#讲价/是/失败", "#讲价失败/放弃", "#结束"}},
    };
    Debug::LogWarning("========= 开始路径测试 =========");
    // The result can be dropped because TestPath logs its own verdict.
    for (const auto& [name, tags] : paths) TestPath(name, tags);
    Debug::LogWarning("========= 路径测试完成 =========");
}

}  // namespace EStory
