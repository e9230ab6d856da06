// Reading a workbook into its branch tree, and flattening it.
#include "story/workbook/ReadExcelFile.h"

#include <cassert>
#include <filesystem>

#include "engine/runtime/Debug.h"
#include "engine/runtime/MainThread.h"
#include "story/workbook/StoryProcessor.h"
#include "story/workbook/WorkbookText.h"

namespace EStory {
namespace {

using Type = EStoryDialogModel::ParagraghType;

// The row a type cell's gotos lead to: the tag after "goto:" of its last "goto" piece, less one;
// -1 without a goto or for a tag the processor does not know (logged).
int GotoRow(const std::string& type, const StoryProcessor& processor) {
    // A later goto replaces an earlier one, even when its own tag is unknown and sets -1 again. In
    // "对话@goto:A" the first piece is skipped, and the 5 is the length of "goto:", which leaves
    // "A".
    int gotoRow = -1;
    for (const std::string& piece : WorkbookText::Split(type, "@")) {
        if (!piece.starts_with("goto")) continue;
        const auto tag = WorkbookText::After(piece, 5);
        gotoRow = tag ? processor.GetRowIndexByGotoTag(*tag) : -1;
        if (gotoRow == -1) {
            engine::Debug::LogError(std::string("ID ")
                                        .append(ReadExcelFile::rowID)
                                        .append(" ：未找到对应的 goto 标签 ")
                                        .append(tag.value_or(piece))
                                        .append(" "));
        }
    }
    return gotoRow;
}

}  // namespace

const std::array<std::string_view, 20> ReadExcelFile::ExcelHeaders = {
    "唯一ID", "标签", "类型", "模型ID", "2D模型ID", "贴图模型ID", "说话人", "台本", "动作", "演出效果",
    "模型资源路径", "背景图", "备注", "位置", "音效", "背景音乐", "角色暗亮", "震屏", "角色震屏时间", "通讯效果"};

std::string ReadExcelFile::rowID;

ReadExcelFile::Sheet::Sheet(const engine::XlsxReader& reader) : cells(reader) {
    for (int column = 1; column <= static_cast<int>(ExcelHeaders.size()); ++column) {
        const std::string header = WorkbookText::Trim(cells.CellText(1, column));
        for (std::string_view known : ExcelHeaders) {
            // The key is the view of the header literal, not of the local string, which is gone
            // after each turn. When a header appears twice, the later column wins.
            if (header == known) mColumns[known] = column;
        }
    }
}

// Null means that the sheet has no such column. Otherwise the pointer leads to text the reader
// holds, so the reader must outlive its use.
const std::string* ReadExcelFile::Sheet::Cell(std::string_view header, int row) const {
    const auto column = mColumns.find(header);
    return column == mColumns.end() ? nullptr : &cells.CellText(row, column->second);
}

std::string ReadExcelFile::Sheet::RowID(int row) const {
    const std::string* id = Cell("唯一ID", row);
    return id ? WorkbookText::Trim(*id) : std::string();
}

std::shared_ptr<BranchData> ReadExcelFile::ConvertExcelToBranchDatas_BranchNested(const std::string& path) {
    assert(engine::MainThread::IsMainThread());
    StoryProcessor processor;
    // Runs before the row loop because GotoRow asks this processor to resolve each tag.
    processor.ProcessExcelFile(path);
    if (!std::filesystem::exists(path)) return nullptr;
    const engine::XlsxReader workbook(path);
    const Sheet sheet(workbook);
    auto root = std::make_shared<BranchData>();
    std::int32_t counter = -1;
    for (int row = 2; !workbook.CellText(row, 1).empty(); ++row) {
        const std::string* typeCell = sheet.Cell("类型", row);
        const std::string type = typeCell ? WorkbookText::Trim(*typeCell) : std::string();
        // A row without a type is passed over and takes no number, while an empty first column
        // ends the whole read.
        if (type.empty()) continue;
        // The goto messages name the row they are about.
        rowID = sheet.RowID(row);
        const int gotoRow = GotoRow(type, processor);
        BranchData& current = *root->GetCurrentBranch();
        if (type.starts_with("选项开始")) {
            DialogModelPtr start = ConvertTableRowDataToDialogModel(sheet, row);
            start->RowIndexInTheTable = row;
            // Without a row to open under, the start paragraph is dropped and the counter stays,
            // so the numbering has no gap. Otherwise a line, its option start, one line inside and
            // the end row are numbered 0, 1, 2 and 3.
            if (current.OpenOption(std::move(start), counter + 1)) ++counter;
        } else if (type.starts_with("选项结束")) {
            // At the root no option is open, and the root has no paragraph to take the goto.
            if (current.Model) current.Model->NextID = gotoRow;
            DialogModelPtr end = ConvertTableRowDataToDialogModel(sheet, row);
            end->pType = Type::branchEnd;
            // Set before AddRow, which copies the worksheet row from the paragraph into the tree
            // row.
            end->RowIndexInTheTable = row;
            current.AddRow(std::move(end), ++counter);
            root->CloseInnermostOption();
        } else if (type.find("对话") != std::string::npos || type == "连续分支") {
            DialogModelPtr line = ConvertTableRowDataToDialogModel(sheet, row);
            line->RowIndexInTheTable = row;
            line->NextID = gotoRow;
            line->pType = type == "连续分支" ? Type::continuousBranch : Type::normal;
            current.AddRow(std::move(line), ++counter);
        }
    }
    return root;
}

std::vector<DialogModelPtr> ReadExcelFile::ReadExcel(const std::string& path) {
    std::vector<DialogModelPtr> models;
    // A missing file and a workbook without usable rows both give an empty list. The tree is
    // released here, while the paragraphs live on through the list's shared pointers.
    if (const auto root = ConvertExcelToBranchDatas_BranchNested(path)) root->ConvertToDialogModels_Linear(models);
    return models;
}

}  // namespace EStory
