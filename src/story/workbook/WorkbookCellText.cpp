// The text utilities the authoring tools split workbook cells with.
#include "story/edit/StrTool.h"
#include "story/workbook/ReadExcelFile.h"
#include "story/workbook/WorkbookText.h"

namespace EStory {

Text ReadExcelFile::ReplaceChinesePunctuation(const Text& str) {
    // No text stays no text, which keeps it apart from an empty string.
    if (!str) return std::nullopt;
    using WorkbookText::ReplaceAll;
    return ReplaceAll(ReplaceAll(ReplaceAll(*str, "，", ","), "；", ";"), "：", ":");
}

bool ReadExcelFile::EmptyString(const Text& str) { return StrTool::IsNullStr(str); }

std::vector<std::string> ReadExcelFile::SplitStr(const std::string& str, std::string_view separator) {
    // Full-width commas become "," before the split, so "a， b" split at "," gives "a" and "b".
    // Empty pieces stay: "a,,b" gives three, an empty string gives one.
    std::vector<std::string> pieces = WorkbookText::Split(WorkbookText::Trim(WorkbookText::ReplaceAll(str, "，", ",")), separator);
    for (std::string& piece : pieces) piece = WorkbookText::Trim(piece);
    return pieces;
}

}  // namespace EStory
