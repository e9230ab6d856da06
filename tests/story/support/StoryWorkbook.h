#pragma once
// Story workbooks written with libxlsxwriter for the import and tag tests: one sheet of header
// row and data rows given as text, where a cell of "" is left unwritten and a cell that reads as
// a whole number is written as a number, the way writers' sheets hold ids.
#include <gtest/gtest.h>
#include <xlsxwriter.h>

#include <charconv>
#include <string>
#include <vector>

namespace qotest {

using SheetRows = std::vector<std::vector<std::string>>;

inline void WriteStoryWorkbook(const std::string& path, const SheetRows& rows, const char* sheetName = "剧情") {
    lxw_workbook* book = workbook_new(path.c_str());
    ASSERT_NE(book, nullptr);
    lxw_worksheet* sheet = workbook_add_worksheet(book, sheetName);
    for (std::size_t r = 0; r < rows.size(); ++r) {
        for (std::size_t c = 0; c < rows[r].size(); ++c) {
            const std::string& text = rows[r][c];
            if (text.empty()) continue;
            long number = 0;
            const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
            const auto row = static_cast<lxw_row_t>(r);
            const auto column = static_cast<lxw_col_t>(c);
            if (error == std::errc() && end == text.data() + text.size()) {
                worksheet_write_number(sheet, row, column, static_cast<double>(number), nullptr);
            } else {
                worksheet_write_string(sheet, row, column, text.c_str(), nullptr);
            }
        }
    }
    ASSERT_EQ(workbook_close(book), LXW_NO_ERROR);
}

}  // namespace qotest
