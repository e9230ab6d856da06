// Reading the workbook: the column map, the tags, the nodes of tagged blocks and the flat tree.
#include "story/workbook/StoryProcessor.h"

#include <exception>

#include "engine/runtime/Debug.h"
#include "story/workbook/WorkbookText.h"

namespace EStory {
namespace {

using WorkbookText::AsciiLower;
using WorkbookText::Trim;

std::string Row(int row) { return std::to_string(row); }

}  // namespace

// The steps depend on each other: the column map must exist before cells are read by header, and
// the tags must be collected before BuildParagraphNodes looks up parents. An exception that
// reaches this level gives nullptr, while nodes gathered up to then stay in the members. A sheet
// without data rows is not such a failure and gives an empty tree.
std::shared_ptr<BranchData> StoryProcessor::ProcessExcelFile(const std::string& filePath) {
    _tagNodes.clear();
    _tagOrder.clear();
    _tagNodesMap.clear();
    try {
        InitializeExcel(filePath);
        CollectAllTags();
        BuildParagraphNodes();
        return GenerateBranchData();
    } catch (const std::exception& error) {
        engine::Debug::LogError(std::string("处理Excel文件失败: ").append(error.what()));
        return nullptr;
    }
}

void StoryProcessor::InitializeExcel(const std::string& filePath) {
    // Dropped before the new file is opened: if opening throws, LastRow() then reports 0 instead
    // of describing the previous workbook.
    _worksheet.reset();
    _columnIndexMap.clear();
    _worksheet = std::make_unique<engine::XlsxReader>(filePath);
    InitializeColumnIndexMap();
}

void StoryProcessor::InitializeColumnIndexMap() {
    try {
        for (int column = 1; column <= _worksheet->LastColumn(); ++column) {
            const std::string header = Trim(_worksheet->CellText(1, column));
            // When a header occurs twice, the column further right wins.
            if (!header.empty()) _columnIndexMap[header] = column;
        }
    } catch (const std::exception& error) {
        // The run goes on after this. Headers not reached stay unknown, and their cells then read
        // as empty.
        engine::Debug::LogError(std::string("初始化列索引映射失败: ").append(error.what()));
    }
}

// A missing column and an unreadable cell both come back as empty text after a log line, so
// callers cannot tell them from a blank cell. A missing column is logged again on each read.
std::string StoryProcessor::SafeGetCellValue(const std::string& columnName, int row) const {
    const auto column = _columnIndexMap.find(columnName);
    if (column == _columnIndexMap.end()) {
        engine::Debug::LogError(std::string("找不到列: ").append(columnName));
        return {};
    }
    try {
        return Trim(_worksheet->CellText(row, column->second));
    } catch (const std::exception& error) {
        engine::Debug::LogError(std::string("读取单元格失败 - 行:")
                                    .append(Row(row))
                                    .append(", 列:")
                                    .append(columnName)
                                    .append(" - ")
                                    .append(error.what()));
        return {};
    }
}

void StoryProcessor::Register(const TagNodePtr& node) {
    // A later node with the same tag replaces the earlier one in the map, but the tag keeps its
    // first place in _tagOrder. This is how nodes from BuildParagraphNodes take over from those of
    // CollectAllTags.
    const auto [entry, added] = _tagNodesMap.insert_or_assign(node->TagName, node);
    if (added) _tagOrder.push_back(node->TagName);
}

TagNodePtr StoryProcessor::GetTagNode(const std::string& tag) const {
    const auto found = _tagNodesMap.find(tag);
    return found == _tagNodesMap.end() ? nullptr : found->second;
}

int StoryProcessor::GetRowIndexByGotoTag(const std::string& tag) const {
    const TagNodePtr node = GetTagNode(tag);
    return node ? node->StartRowIndex - 1 : -1;
}

int StoryProcessor::GetTargetNodeFirstRow(const std::string& targetTag) const {
    if (const TagNodePtr node = GetTagNode(targetTag)) return node->StartRowIndex;
    engine::Debug::LogError(std::string("错误：找不到跳转目标 ").append(targetTag));
    return -1;
}

bool StoryProcessor::ValidateTag(const StoryTagNode& node) {
    if (!node.TagName.starts_with('#')) return false;
    for (const std::string& part : node.TagHierarchy) {
        if (Trim(part).empty()) return false;
    }
    return true;
}

StoryProcessor::ParagraghType StoryProcessor::DetermineParagraphType(const std::string& type) {
    const std::string lower = AsciiLower(type);
    if (lower == "选项开始") return ParagraghType::branchStart;
    if (lower == "选项结束") return ParagraghType::branchEnd;
    return ParagraghType::normal;
}

void StoryProcessor::CollectAllTags() {
    if (LastRow() < 2) {
        engine::Debug::LogError(std::string("工作表 ").append(_worksheet->SheetName()).append(" 为空或无数据"));
        return;
    }
    // Row 1 holds the headers, so data starts at row 2.
    for (int row = 2; row <= LastRow(); ++row) {
        // Caught per row, so that one bad row does not cost the tags of the others.
        try {
            const std::string tag = SafeGetCellValue("标签", row);
            if (tag.starts_with('#')) ProcessTag(tag, row);
        } catch (const std::exception& error) {
            engine::Debug::LogError(std::string("处理行 ").append(Row(row)).append(" 时出错: ").append(error.what()));
        }
    }
}

void StoryProcessor::ProcessTag(const std::string& tag, int row) {
    const TagNodePtr node = StoryTagNode::Make(Trim(tag), row);
    if (!ValidateTag(*node)) {
        engine::Debug::LogError(std::string("标签格式无效: ").append(node->TagName).append(", 行号: ").append(Row(row)));
        return;
    }
    // The list keeps each valid node, duplicates of a tag included, and feeds the flat tree; the
    // map keeps only the latest node of a tag.
    _tagNodes.push_back(node);
    Register(node);
}

void StoryProcessor::BuildParagraphNodes() {
    if (LastRow() < 2) return;
    TagNodePtr pending;
    for (int row = 2; row <= LastRow(); ++row) {
        const std::string tag = SafeGetCellValue("标签", row);
        const std::string type = SafeGetCellValue("类型", row);
        if (tag.empty() || AsciiLower(type) == "对话") {
            ProcessNonTaggedRow(tag, row, type);
            continue;
        }
        // Registering waits for the next tagged row but comes before that row is processed. With
        // "#a" followed by "#a/b", the new "#a" is therefore in the map when "#a/b" looks for its
        // parent.
        if (pending) Register(pending);
        // This node reaches the map but not _tagNodes, so the flat tree is built from the first
        // pass's node for the tag.
        pending = ProcessTaggedRowRecursively(tag, row);
    }
    // No further tagged row follows to register the last node.
    if (pending) Register(pending);
}

void StoryProcessor::ProcessNonTaggedRow(const std::string& tag, int row, const std::string& type) {
    if (ProcessSpecialType(row, type)) return;
    const TagNodePtr node = StoryTagNode::Make(tag, row);
    // Such a row is a block of its own, starting and ending on the same row.
    node->EndRowIndex = row;
    _tagNodes.push_back(node);
    Register(node);
}

TagNodePtr StoryProcessor::ProcessTaggedRowRecursively(const std::string& tag, int row) {
    const TagNodePtr node = StoryTagNode::Make(tag, row);
    if (node->TagHierarchy.size() > 1) {
        // The parent is the tag up to its last slash: "#讲价/是/成功" belongs to "#讲价/是".
        const std::string parentTag = tag.substr(0, tag.rfind('/'));
        // A parent further down the sheet is found too, as the node CollectAllTags made for it.
        // Without any match the node simply stays unlinked.
        if (const TagNodePtr parent = GetTagNode(parentTag)) {
            node->ParentNode = parent;
            parent->ChildNodes.push_back(node);
        }
    }
    // Starts at the tag's own row and runs to the first goto or option end, passing over other
    // tagged rows on the way. If neither turns up, EndRowIndex keeps the value the node was made
    // with.
    for (int end = row; end <= LastRow(); ++end) {
        const std::string type = SafeGetCellValue("类型", end);
        if (type.starts_with("@goto:")) {
            node->EndRowIndex = end;
            // Skips the six characters of "@goto:"; whatever follows is kept as it stands.
            node->GotoTarget = type.substr(6);
            break;
        }
        if (AsciiLower(type) == "选项结束") {
            node->EndRowIndex = end;
            break;
        }
    }
    return node;
}

// True means the row is a control row and gets no node. False, also for an unrecognised "@"
// command, makes ProcessNonTaggedRow create a paragraph for it.
bool StoryProcessor::ProcessSpecialType(int row, const std::string& type) {
    const std::string lower = AsciiLower(type);
    if (lower.starts_with("@")) {
        if (lower == "@stop") {
            if (const TagNodePtr node = GetTagNode("@stop")) node->EndRowIndex = row;
            return true;
        }
        if (lower.starts_with("@goto:")) {
            const std::string target = type.substr(6);
            if (const TagNodePtr node = GetTagNode(target)) node->GotoTarget = target;
            return true;
        }
        return false;
    }
    if (lower == "选项开始") {
        if (const TagNodePtr node = GetTagNode("选项开始")) node->IsBranchNode = true;
        return true;
    }
    if (lower == "选项结束") {
        if (const TagNodePtr node = GetTagNode("选项结束")) node->EndRowIndex = row;
        return true;
    }
    if (lower.starts_with("goto:")) {
        // "goto:#" and the tag's name without its "#"; a shorter text names no tag.
        if (const auto target = WorkbookText::After(type, 6)) {
            if (const TagNodePtr node = GetTagNode("#" + *target)) node->GotoTarget = *target;
        }
        return true;
    }
    return false;
}

DialogModelPtr StoryProcessor::BuildDialogModel(const StoryTagNode& node) const {
    auto model = std::make_shared<EStoryDialogModel>();
    model->UniqueID = node.StartRowIndex;
    model->DialogString = SafeGetCellValue("台本", node.StartRowIndex);
    model->SpeakerID = SafeGetCellValue("说话人", node.StartRowIndex);
    const std::string type = SafeGetCellValue("类型", node.StartRowIndex);
    // 连续分支 is tested here because DetermineParagraphType does not know it and would return normal.
    model->pType = type == "连续分支" ? ParagraghType::continuousBranch : DetermineParagraphType(type);
    return model;
}

std::shared_ptr<BranchData> StoryProcessor::GenerateBranchData() const {
    auto root = std::make_shared<BranchData>();
    std::int32_t number = 0;
    // The list holds the first pass's tagged rows before the second pass's paragraphs, so numbers
    // do not follow the sheet. With "#a" in row 2, a plain paragraph in row 3 and "#b" in row 4,
    // the numbers 1, 2, 3 go to rows 2, 4, 3; RowIndexInTheTable keeps the real position.
    for (const TagNodePtr& node : _tagNodes) {
        DialogModelPtr model = BuildDialogModel(*node);
        model->RowIndexInTheTable = node->StartRowIndex;
        // The branch mark overrides the type read from the cell.
        if (node->IsBranchNode) model->pType = ParagraghType::haveBranches;
        ExcelData& row = root->AddRow(std::move(model), ++number);
        row.BranchSwitch = node->IsBranchNode;
    }
    return root;
}

}  // namespace EStory
