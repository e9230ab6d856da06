#pragma once
// Reads the first worksheet of an xlsx workbook (the first sheet in the workbook's order, found
// through its relationship) into the text of its cells, the way a spreadsheet shows them: shared
// and inline strings (rich runs joined, phonetic runs left out), a formula's cached value (no text
// when it has none), errors as written, booleans "True" and "False", numbers in the general text
// form of engine::TextForm. White space is kept as the cell holds it.
// The whole sheet is read at construction, which throws XlsxException for a damaged archive, a
// missing part, bad XML, a cell reference, shared string index or value the format does not
// allow; the reader logs nothing itself, the caller says what failed. Once made, the reader is an
// immutable value that any thread may read.
#include <cstdint>
#include <string>
#include <unordered_map>

namespace engine {

class XlsxReader {
public:
    explicit XlsxReader(const std::string& path);

    const std::string& SheetName() const { return mSheetName; }
    // The text of the cell at a 1-based row and column; "" where the cell holds no text or the
    // sheet holds no cell. Throws std::out_of_range for a row or column below 1.
    const std::string& CellText(int row, int column) const;
    // The highest row and column of any cell the sheet holds, with or without text; 0 for none.
    int LastRow() const { return mLastRow; }
    int LastColumn() const { return mLastColumn; }

private:
    std::string mSheetName;
    std::unordered_map<std::uint64_t, std::string> mTexts;  // by Key(row, column); no empty texts
    int mLastRow = 0;
    int mLastColumn = 0;
};

}  // namespace engine
