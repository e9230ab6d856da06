#pragma once
// The story workbook importer: reads the first worksheet of a writers' workbook (row 1 the
// headers, one paragraph per row from row 2 until column 1 is empty) into a branch tree of
// dialogue rows and options, resolving goto tags through the tag processor, and flattens it into
// a section's paragraphs. Also parses a row's show-effect cell, and the text utilities the
// authoring tools split cells with. A workbook that does not read throws to the caller
// (engine::XlsxException; engine::FormatException for a number column that does not read).
// Main thread only: `rowID` is shared state.
#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/serial/XlsxReader.h"
#include "story/data/EStoryDialogModel.h"
#include "story/workbook/BranchData.h"

namespace EStory {

class ReadExcelFile {
public:
    using ExcelDataBase = EStory::ExcelDataBase;
    using ExcelData = EStory::ExcelData;
    using BranchData = EStory::BranchData;

    // The headers the importer knows; only the first 20 columns of row 1 count.
    static const std::array<std::string_view, 20> ExcelHeaders;
    // The id of the row being read, for the messages; set as each row is read.
    static std::string rowID;

    // The first worksheet with the column of each known header.
    class Sheet {
    public:
        explicit Sheet(const engine::XlsxReader& cells);
        // The cell's text; none when the workbook has no such header.
        const std::string* Cell(std::string_view header, int row) const;
        // The trimmed "唯一ID" cell of the row; "" without one.
        std::string RowID(int row) const;
        const engine::XlsxReader& cells;

    private:
        std::unordered_map<std::string_view, int> mColumns;
    };

    // The branch tree of the workbook; none when the file does not exist.
    static std::shared_ptr<BranchData> ConvertExcelToBranchDatas_BranchNested(const std::string& path);
    // The paragraph of one worksheet row, from its columns.
    static DialogModelPtr ConvertTableRowDataToDialogModel(const Sheet& cells, int targetRowIndex);
    // The workbook's paragraphs, flattened in reading order with their links; none for a
    // missing file.
    static std::vector<DialogModelPtr> ReadExcel(const std::string& path);
    // Parses a show-effect cell ("回忆,背景亮度:0.5") into the paragraph's presentation fields;
    // a value that does not read is logged and leaves its field. Throws engine::FormatException
    // for a text position of two parts that are not both numbers.
    static void SetShowEffect(EStoryDialogModel& model, const std::string& showEffect);

    // "，" "；" "：" as "," ";" ":".
    static Text ReplaceChinesePunctuation(const Text& str);
    // Absent, empty or nothing but white space.
    static bool EmptyString(const Text& str);
    // With "，" read as ",", trimmed, split at the separator with empty pieces kept, each trimmed.
    static std::vector<std::string> SplitStr(const std::string& str, std::string_view separator);
    static std::vector<std::string> SplitStr_space(const std::string& str) { return SplitStr(str, " "); }
    static std::vector<std::string> SplitStr_comma(const std::string& str) { return SplitStr(str, ","); }
};

}  // namespace EStory
