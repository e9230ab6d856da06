#pragma once
// Reads a story workbook's tag column once: collects the tags into nodes, links each node to its
// parent tag, records where gotos lead, and gives a flat branch tree of the nodes. The importer
// runs it first and resolves goto targets through it; the validations and printouts are for
// the writers. Each run starts over; the workbook is read whole at opening. Every reading step
// logs its own failure per row or per cell; only ProcessExcelFile reports overall failure.
// Main thread only.
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/serial/XlsxReader.h"
#include "story/data/EStoryDialogModel.h"
#include "story/workbook/BranchData.h"
#include "story/workbook/StoryTagNode.h"

namespace EStory {

class StoryProcessor {
public:
    using ParagraghType = EStoryDialogModel::ParagraghType;

    // The flat branch tree of the workbook's nodes; none, with the failure logged, when the
    // workbook does not read.
    std::shared_ptr<BranchData> ProcessExcelFile(const std::string& filePath);
    // The node's worksheet row less one; -1 when no node has that tag.
    int GetRowIndexByGotoTag(const std::string& tag) const;
    // The node's worksheet row; -1, logged, when no node has that tag.
    int GetTargetNodeFirstRow(const std::string& targetTag) const;
    // The node registered under the tag; none when there is none.
    TagNodePtr GetTagNode(const std::string& tag) const;
    const std::vector<TagNodePtr>& TagNodes() const { return _tagNodes; }

    static bool ValidateTag(const StoryTagNode& node);
    static ParagraghType DetermineParagraphType(const std::string& type);
    DialogModelPtr BuildDialogModel(const StoryTagNode& node) const;

    // Checks and printouts for the writers, as warning and error lines.
    void ValidateAllGotoTargets() const;
    static void ValidateBranchStructure(const BranchData& branchData);
    void DetectCircularReferences() const;
    // The tags visited from `startTag`, following gotos, all children of a branch node and the
    // first child of any other node; each tag once.
    std::vector<std::string> GenerateExecutionSequence(const std::string& startTag) const;
    void DebugPrintDetailedTree() const;
    static void PrintNode(const StoryTagNode& node, int depth);
    void TestAllPaths() const;
    // True when every tag of the path is known.
    bool TestPath(const std::string& pathName, const std::vector<std::string>& tags) const;

private:
    void InitializeExcel(const std::string& filePath);
    void InitializeColumnIndexMap();
    std::string SafeGetCellValue(const std::string& columnName, int row) const;
    int LastRow() const { return _worksheet ? _worksheet->LastRow() : 0; }
    void Register(const TagNodePtr& node);

    void CollectAllTags();
    void ProcessTag(const std::string& tag, int row);
    void BuildParagraphNodes();
    void ProcessNonTaggedRow(const std::string& tag, int row, const std::string& type);
    TagNodePtr ProcessTaggedRowRecursively(const std::string& tag, int row);
    bool ProcessSpecialType(int row, const std::string& type);
    std::shared_ptr<BranchData> GenerateBranchData() const;
    void PrintDetailedNode(const StoryTagNode& node, int depth) const;

    std::vector<TagNodePtr> _tagNodes;
    // Keys in the order they were first registered: the walks over the map follow it.
    std::vector<std::string> _tagOrder;
    std::unordered_map<std::string, TagNodePtr> _tagNodesMap;
    std::unique_ptr<engine::XlsxReader> _worksheet;
    std::unordered_map<std::string, int> _columnIndexMap;
};

}  // namespace EStory
