// The xlsx reader against workbooks that libxlsxwriter and openpyxl write, with openpyxl's own
// reading of each as the oracle, and against small packages built to show one rule or one fault.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <xlsxwriter.h>

#include <nlohmann/json.hpp>
#include <map>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/serial/XlsxException.h"
#include "engine/serial/XlsxReader.h"
#include "engine/support/TempDir.h"
#include "support/ToolRun.h"
#include "support/ZipArchive.h"

namespace {

using engine::XlsxException;
using engine::XlsxReader;
using engine::testing::TempDir;
using testing::HasSubstr;
using testing::StartsWith;

// Builds workbooks in temporary directories and checks what XlsxReader makes of them or how it
// refuses them. Workbooks written by real libraries are compared cell by cell with a JSON dump
// that a Python script prints, and then with a few literal texts. Hand-made ones start as a
// Package, a map of part names to XML that a test may alter before Write zips it into a file.
// Faulty files go through ExpectRefused, which checks the message of the exception. The build has
// to define the script and interpreter paths as the two macros used here.
const std::string kWorkbooks = QO_XLSX_WORKBOOKS;
const std::string kPython = QO_PYTHON;

// Shared strings, relative targets, formulas with cached values, a rich string, white space,
// empty rows and a styled cell without a value beyond the others.
void WriteWithLibxlsxwriter(const std::string& path) {
    // Rows and columns count from zero in libxlsxwriter and from one in the reader: the 2.25
    // written at (1, 3) is looked up later as row 2, column 4.
    lxw_workbook* book = workbook_new(path.c_str());
    ASSERT_NE(book, nullptr);
    lxw_format* bold = workbook_add_format(book);
    format_set_bold(bold);
    lxw_worksheet* sheet = workbook_add_worksheet(book, "剧情");
    const char* headers[] = {"唯一ID", "类型", "台本", "数值", "布尔", "公式"};
    for (lxw_col_t column = 0; column < 6; ++column) worksheet_write_string(sheet, 0, column, headers[column], nullptr);
    worksheet_write_number(sheet, 1, 0, 1011, nullptr);
    worksheet_write_string(sheet, 1, 1, "对话", nullptr);
    worksheet_write_string(sheet, 1, 2, "你好，世界", nullptr);
    worksheet_write_number(sheet, 1, 3, 2.25, nullptr);
    worksheet_write_boolean(sheet, 1, 4, 1, nullptr);
    // The library does not calculate formulas, so the result is passed along as the cached value.
    // The reader is expected to give that value, "1012", and not the formula.
    worksheet_write_formula_num(sheet, 1, 5, "=A2+1", nullptr, 1012);
    // As a double this sum is slightly more than 0.3. The test expects the text "0.3", so it fails
    // if the reader prints all 17 significant digits.
    worksheet_write_number(sheet, 2, 0, 0.1 + 0.2, nullptr);
    worksheet_write_string(sheet, 2, 1, "选项开始", nullptr);
    worksheet_write_string(sheet, 2, 2, "   ", nullptr);
    worksheet_write_number(sheet, 2, 3, 1e-7, nullptr);
    worksheet_write_boolean(sheet, 2, 4, 0, nullptr);
    worksheet_write_formula_str(sheet, 2, 5, "=B2&\"!\"", nullptr, "对话!");
    lxw_rich_string_tuple red{bold, const_cast<char*>("红色")};
    lxw_rich_string_tuple plain{nullptr, const_cast<char*>("文字")};
    // The null pointer ends the list of runs. The bold and the plain run have to read back as one
    // text, "红色文字".
    lxw_rich_string_tuple* runs[] = {&red, &plain, nullptr};
    // Index 5 is row 6, which leaves rows 4 and 5 without any cell between filled ones.
    worksheet_write_rich_string(sheet, 5, 0, runs, nullptr);
    worksheet_write_string(sheet, 5, 1, " 两端 ", nullptr);
    worksheet_write_string(sheet, 5, 2, "第一行\n第二行", nullptr);
    // The library writes a blank cell only when it has a format, hence the bold. This one lies at
    // row 7, column 8 and has no text, yet LastRow is expected to count it and give 7.
    worksheet_write_blank(sheet, 6, 7, bold);
    // A second sheet with text at the same place as the first sheet's "唯一ID": a reader that took
    // the wrong sheet would show this text at row 1, column 1.
    worksheet_write_string(workbook_add_worksheet(book, "其他"), 0, 0, "不该读到", nullptr);
    // Closing writes the file and frees the book with its formats and sheets, so there is nothing
    // to read at the path before this call and no pointer to use after it.
    ASSERT_EQ(workbook_close(book), LXW_NO_ERROR);
}

// The first worksheet as openpyxl reads it.
nlohmann::json Oracle(const std::string& path) {
    // The error stream is joined to the output so that a Python traceback shows up in the failure
    // message.
    const qotest::ToolRun run = qotest::Shell(kPython + " '" + kWorkbooks + "' dump '" + path + "' 2>&1");
    EXPECT_EQ(run.status, 0) << run.output;
    // With exceptions turned off, output that is not JSON gives a discarded value. The caller's
    // is_object check then stops the comparison.
    return nlohmann::json::parse(run.output, nullptr, false);
}

// Every position up to the last row and column reads as the oracle has it.
void ExpectReadsAsOracle(const std::string& path) {
    SCOPED_TRACE(path);
    const nlohmann::json oracle = Oracle(path);
    // Has to be fatal: the lookups by key below need an object.
    ASSERT_TRUE(oracle.is_object());
    const XlsxReader reader(path);
    EXPECT_EQ(reader.SheetName(), oracle["sheet"].get<std::string>());
    EXPECT_EQ(reader.LastRow(), oracle["last_row"].get<int>());
    EXPECT_EQ(reader.LastColumn(), oracle["last_column"].get<int>());
    std::map<std::pair<int, int>, std::string> expected;
    // Each cell is a triple of row, column and text. Positions the oracle leaves out are expected
    // to read as empty text.
    for (const nlohmann::json& cell : oracle["cells"]) expected[{cell[0], cell[1]}] = cell[2];
    // The bounds are the reader's own, so a reader that stopped early would skip cells here; the
    // two comparisons with the oracle's last row and column above catch that.
    for (int row = 1; row <= reader.LastRow(); ++row)
        for (int column = 1; column <= reader.LastColumn(); ++column) {
            const auto found = expected.find({row, column});
            EXPECT_EQ(reader.CellText(row, column), found == expected.end() ? "" : found->second)
                << "row " << row << ", column " << column;
        }
}

TEST(XlsxReaderTest, WorkbooksReadAsOpenpyxlReadsThem) {
    TempDir dir;
    WriteWithLibxlsxwriter(dir / "libxlsxwriter.xlsx");
    // Without openpyxl there is no oracle, and that is a failure, not a reason to skip.
    const qotest::ToolRun made = qotest::Shell(kPython + " '" + kWorkbooks + "' make '" + dir.path().string() + "' 2>&1");
    // Fatal, because the loops below open workbooks that only this script run puts into the
    // directory.
    ASSERT_EQ(made.status, 0) << made.output;
    for (const char* name : {"libxlsxwriter.xlsx", "openpyxl.xlsx", "out_of_order.xlsx"}) ExpectReadsAsOracle(dir / name);

    // What the fixtures hold, so that an oracle that read nothing cannot pass them.
    struct Expected {
        const char* file;
        int row, column;
        const char* text;
    };
    // The literals also fix the text forms of values: true is "True", 1e-7 is "1E-07", and a third
    // is cut to fifteen digits, "0.333333333333333". An error value reads as its code, and white
    // space is kept as it stands.
    for (const Expected& cell : std::vector<Expected>{
             {"libxlsxwriter.xlsx", 1, 1, "唯一ID"}, {"libxlsxwriter.xlsx", 2, 1, "1011"},
             {"libxlsxwriter.xlsx", 2, 4, "2.25"}, {"libxlsxwriter.xlsx", 2, 5, "True"},
             {"libxlsxwriter.xlsx", 2, 6, "1012"}, {"libxlsxwriter.xlsx", 3, 1, "0.3"},
             {"libxlsxwriter.xlsx", 3, 3, "   "}, {"libxlsxwriter.xlsx", 3, 4, "1E-07"},
             {"libxlsxwriter.xlsx", 3, 6, "对话!"}, {"libxlsxwriter.xlsx", 6, 1, "红色文字"},
             {"libxlsxwriter.xlsx", 6, 2, " 两端 "}, {"openpyxl.xlsx", 2, 3, "你好，世界"},
             {"openpyxl.xlsx", 2, 6, ""}, {"openpyxl.xlsx", 3, 3, "  "}, {"openpyxl.xlsx", 6, 1, "1E+15"},
             {"openpyxl.xlsx", 6, 3, "0.333333333333333"}, {"openpyxl.xlsx", 6, 6, "#DIV/0!"},
             {"openpyxl.xlsx", 7, 2, "\t"}, {"openpyxl.xlsx", 8, 8, "末尾"}, {"out_of_order.xlsx", 1, 1, "第一张表"}}) {
        EXPECT_EQ(XlsxReader(dir / cell.file).CellText(cell.row, cell.column), cell.text)
            << cell.file << " row " << cell.row << ", column " << cell.column;
    }
    // Row 7 holds only the styled cell without a value, so this fails if the extent is taken from
    // cells with text alone.
    EXPECT_EQ(XlsxReader(dir / "libxlsxwriter.xlsx").LastRow(), 7);
    EXPECT_EQ(XlsxReader(dir / "openpyxl.xlsx").LastColumn(), 10);
    EXPECT_EQ(XlsxReader(dir / "out_of_order.xlsx").SheetName(), "先");
}

// A package built part by part: a workbook of one sheet "表" and its worksheet, and shared
// strings where there are some.
constexpr const char* kMain = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
// Relationship appends the kind to this prefix, such as "worksheet" or "sharedStrings".
constexpr const char* kRelationshipType = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";

struct Package {
    // Full part name, without a leading slash, to the whole text of the part. Tests erase or
    // replace entries here to make a fault.
    std::map<std::string, std::string> parts;

    // Gives the smallest package the tests read from. Both arguments are raw XML: the rows, and
    // the <si> items in index order.
    static Package Of(const std::string& sheetData, const std::string& sharedItems = "") {
        Package package;
        package.parts["xl/workbook.xml"] = Workbook("rId1");
        std::string rels = Relationship("rId1", "worksheet", "worksheets/sheet1.xml");
        // Without items there is neither a shared strings part nor a relationship to one, which is
        // the state the "shared index without strings" case needs.
        if (!sharedItems.empty()) {
            rels += Relationship("rId2", "sharedStrings", "sharedStrings.xml");
            package.parts["xl/sharedStrings.xml"] = std::string("<sst xmlns=\"") + kMain + "\">" + sharedItems + "</sst>";
        }
        package.parts["xl/_rels/workbook.xml.rels"] = Relationships(rels);
        package.parts["xl/worksheets/sheet1.xml"] = Worksheet(sheetData);
        return package;
    }
    // The id has to match one in the relationships part for the sheet to be found; a test passes
    // "rId9" to break that link.
    static std::string Workbook(const std::string& id) {
        return std::string("<workbook xmlns=\"") + kMain +
               "\" xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"><sheets>"
               "<sheet name=\"表\" sheetId=\"1\" r:id=\"" + id + "\"/></sheets></workbook>";
    }
    // The arguments go into the markup unescaped, so they have to be valid inside an XML
    // attribute. The target is taken as given, relative or absolute.
    static std::string Relationship(const std::string& id, const std::string& type, const std::string& target) {
        return "<Relationship Id=\"" + id + "\" Type=\"" + kRelationshipType + type + "\" Target=\"" + target + "\"/>";
    }
    static std::string Relationships(const std::string& list) {
        return "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">" + list +
               "</Relationships>";
    }
    static std::string Worksheet(const std::string& sheetData) {
        return std::string("<worksheet xmlns=\"") + kMain + "\"><sheetData>" + sheetData + "</sheetData></worksheet>";
    }

    // The file name is fixed, so tests that write several packages give each a directory of its
    // own.
    std::string Write(const TempDir& dir) const {
        const std::string path = dir / "book.xlsx";
        qotest::WriteArchive(path, {parts.begin(), parts.end()});
        return path;
    }
};

// The shared cells hold indexes into the <si> items, counted from zero: A1 to D1 take items 0 to 3
// and F1 takes item 4, while E1 carries its own text inline.
TEST(XlsxReaderTest, StringItemsJoinTheirRunsWithoutPhoneticReadings) {
    TempDir dir;
    const XlsxReader reader(Package::Of(
        "<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c><c r=\"B1\" t=\"s\"><v>1</v></c><c r=\"C1\" t=\"s\"><v>2</v></c>"
        "<c r=\"D1\" t=\"s\"><v>3</v></c><c r=\"E1\" t=\"inlineStr\"><is><r><t>in</t></r><rPh><t>p</t></rPh>"
        "<r><rPr><b/></rPr><t>line</t></r></is></c><c r=\"F1\" t=\"s\"><v>4</v></c></row>",
        "<si><t>plain &amp; simple</t></si>"
        "<si><r><rPr><b/></rPr><t>红</t></r><r><t xml:space=\"preserve\"> 字 </t></r></si>"
        "<si><t>漢字</t><rPh sb=\"0\" eb=\"2\"><t>かんじ</t></rPh><phoneticPr fontId=\"1\"/></si>"
        "<si><r><t>a</t></r><rPh sb=\"0\" eb=\"1\"><t>x</t></rPh><r><t>b</t></r></si>"
        "<si><t><![CDATA[<raw>]]></t></si>").Write(dir));
    // In the fourth item the runs "a" and "b" stand around a phonetic "x" and give "ab"; the
    // inline cell likewise joins "in" and "line" and drops "p". The blanks round 字 survive, and
    // the CDATA text keeps its angle brackets.
    const std::vector<std::string> expected = {"plain & simple", "红 字 ", "漢字", "ab", "inline", "<raw>"};
    for (int column = 1; column <= 6; ++column) EXPECT_EQ(reader.CellText(1, column), expected[column - 1]) << column;
}

TEST(XlsxReaderTest, PartsAreFoundThroughTheirRelationships) {
    // The only cell is B2 and its text is in the shared strings, so reading "found" there takes
    // both parts, each reached through its own target.
    const std::string cell = "<row r=\"2\"><c r=\"B2\" t=\"s\"><v>0</v></c></row>";
    const std::string strings = "<sst xmlns=\"" + std::string(kMain) + "\"><si><t>found</t></si></sst>";
    // The parts leave out the workbook and its relationships, which the loop adds from the rels
    // text.
    struct Case {
        const char* name;
        std::string rels;
        std::map<std::string, std::string> parts;
    };
    // Relative targets start at the workbook's folder, xl, and a leading slash means the package
    // root. So "./text/../strings/table.xml" is xl/strings/table.xml. In the last case the
    // workbook names rId1, which leads to sheet2.xml, while sheet1.xml holds "wrong" in A1.
    for (const Case& test : std::vector<Case>{
             {"absolute targets",
              Package::Relationship("rId1", "worksheet", "/xl/worksheets/sheet1.xml") +
                  Package::Relationship("rId2", "sharedStrings", "/xl/sharedStrings.xml"),
              {{"xl/worksheets/sheet1.xml", Package::Worksheet(cell)}, {"xl/sharedStrings.xml", strings}}},
             {"targets through other folders",
              Package::Relationship("rId2", "sharedStrings", "./text/../strings/table.xml") +
                  Package::Relationship("rId1", "worksheet", "sheets/../data/first.xml"),
              {{"xl/data/first.xml", Package::Worksheet(cell)}, {"xl/strings/table.xml", strings}}},
             {"the first sheet is not the first file",
              Package::Relationship("rId7", "worksheet", "worksheets/sheet1.xml") +
                  Package::Relationship("rId1", "worksheet", "worksheets/sheet2.xml") +
                  Package::Relationship("rId3", "sharedStrings", "sharedStrings.xml"),
              {{"xl/worksheets/sheet1.xml", Package::Worksheet("<row r=\"1\"><c r=\"A1\" t=\"str\"><v>wrong</v></c></row>")},
               {"xl/worksheets/sheet2.xml", Package::Worksheet(cell)}, {"xl/sharedStrings.xml", strings}}}}) {
        TempDir dir;
        // Starts empty instead of from Package::Of, so no default worksheet lies at the usual path
        // to hide a target that was resolved wrongly.
        Package package;
        package.parts = test.parts;
        package.parts["xl/workbook.xml"] = Package::Workbook("rId1");
        package.parts["xl/_rels/workbook.xml.rels"] = Package::Relationships(test.rels);
        const XlsxReader reader(package.Write(dir));
        EXPECT_EQ(reader.SheetName(), "表") << test.name;
        EXPECT_EQ(reader.CellText(2, 2), "found") << test.name;
        EXPECT_EQ(reader.LastRow(), 2) << test.name;
        EXPECT_EQ(reader.LastColumn(), 2) << test.name;
    }
}

// A cell without a reference goes one column right of the cell before it, and a row without a
// number goes one below the row before. The first row thus fills A1, C1 and D1, and the unnumbered
// second row becomes row 2.
TEST(XlsxReaderTest, CellsWithoutReferencesFollowTheOnesBefore) {
    TempDir dir;
    const XlsxReader reader(Package::Of("<row><c><v>1</v></c><c r=\"C1\"><v>3</v></c><c><v>4</v></c></row>"
                                        "<row><c t=\"str\"><v>below</v></c></row>"
                                        "<row r=\"5\"><c t=\"b\"><v>1</v></c><c r=\"B5\"/></row>"
                                        "<row r=\"6\"><c r=\"A6\" t=\"str\"><v>gone</v></c><c r=\"A6\"/></row>")
                                .Write(dir));
    // B5 is absent because its cell has no value. A6 is absent because a second, empty A6 follows
    // the one with "gone", and the later cell wins.
    const std::map<std::pair<int, int>, std::string> expected = {
        {{1, 1}, "1"}, {{1, 3}, "3"}, {{1, 4}, "4"}, {{2, 1}, "below"}, {{5, 1}, "True"}};
    // Goes one row and one column past the extent, where the reader has to give empty text and not
    // throw.
    for (int row = 1; row <= 7; ++row)
        for (int column = 1; column <= 5; ++column) {
            const auto found = expected.find({row, column});
            EXPECT_EQ(reader.CellText(row, column), found == expected.end() ? "" : found->second) << row << "," << column;
        }
    // Row 6 counts although no text is left in it. The last column, 4, comes from D1, the cell
    // placed without a reference.
    EXPECT_EQ(reader.LastRow(), 6);
    EXPECT_EQ(reader.LastColumn(), 4);
}

TEST(XlsxReaderTest, PositionsCountFromOne) {
    TempDir dir;
    const XlsxReader reader(Package::Of("<row r=\"1\"><c r=\"A1\" t=\"str\"><v>x</v></c></row>").Write(dir));
    // Zero and negative positions are errors, unlike positions past the end, which read as empty.
    // The last check uses one more than the sheet limits of 1048576 rows and 16384 columns.
    EXPECT_THROW(reader.CellText(0, 1), std::out_of_range);
    EXPECT_THROW(reader.CellText(1, 0), std::out_of_range);
    EXPECT_THROW(reader.CellText(-1, -1), std::out_of_range);
    EXPECT_EQ(reader.CellText(1048577, 16385), "");
}

// The reader refuses the file at `path` with a message that names it and says `why`.
void ExpectRefused(const std::string& path, const std::string& why, const char* name) {
    // Caught by hand because the message is checked as well as the type. An exception of another
    // type leaves this function and fails the test.
    try {
        XlsxReader reader(path);
        ADD_FAILURE() << name << ": read without a complaint";
    } catch (const XlsxException& refused) {
        // The path comes first in the message, and the reason may stand anywhere after it, so the
        // cases need to give only a telling piece of it.
        EXPECT_THAT(refused.what(), StartsWith("xlsx file '" + path + "': ")) << name;
        EXPECT_THAT(refused.what(), HasSubstr(why)) << name;
    }
}

// Flips a byte in the stored data of `entry`, past its local header.
void Damage(std::string& archive, const std::string& entry) {
    // The first match is the name in the entry's local header, which starts 30 bytes before it.
    // The relationships text cannot match earlier, as it has the target without "xl/".
    const std::size_t header = archive.find(entry) - 30;
    // Reads a 16-bit little-endian number, the byte order of zip headers.
    const auto word = [&](std::size_t at) { return static_cast<unsigned char>(archive[at]) | static_cast<unsigned char>(archive[at + 1]) << 8; };
    // The name and extra field lengths stand at offsets 26 and 28, and the data follows both
    // fields. With the 24-letter name of the worksheet and no extra field, data starts at header +
    // 54 and the byte at header + 56 changes. XOR with a value other than zero is sure to change
    // it.
    archive[header + 30 + word(header + 26) + word(header + 28) + 2] ^= 0x5A;
}

TEST(XlsxReaderTest, RefusedWorkbooksSayWhy) {
    // One cell in row 1 with the given attributes, for faults that lie in a cell's reference, kind
    // or value.
    const auto cell = [](const std::string& attributes, const std::string& value) {
        return "<row r=\"1\"><c " + attributes + "><v>" + value + "</v></c></row>";
    };
    // Two items, so 0 and 1 are good indexes and "2" is the first bad one; the messages end in "of
    // 2".
    const std::string oneString = "<si><t>only</t></si><si><t>two</t></si>";
    struct Case {
        const char* name;
        Package package;
        std::string message;
    };
    // Entries with an empty Package::Of are still sound here and get their fault below, through
    // at(). The others carry it in the sheet data. XFD is the last column, 24 * 676 + 6 * 26 + 4 =
    // 16384, so XFE is one too many, as is a cell without a reference after XFD1.
    std::vector<Case> cases = {
        {"missing workbook", Package::Of(""), "missing part xl/workbook.xml"},
        {"missing relationships", Package::Of(""), "missing part xl/_rels/workbook.xml.rels"},
        {"missing worksheet", Package::Of(""), "missing part xl/worksheets/sheet1.xml"},
        {"sheet without its relationship", Package::Of(""), "sheet '表' has no worksheet part"},
        {"external sheet", Package::Of(""), "sheet '表' has no worksheet part"},
        {"no sheet", Package::Of(""), "xl/workbook.xml lists no sheet"},
        {"target above the package", Package::Of(""), "relationship target '../../evil.xml' of xl/workbook.xml leaves the package"},
        {"target of a folder", Package::Of(""), "relationship target 'worksheets/' of xl/workbook.xml names no part"},
        {"bad XML", Package::Of(""), "part xl/worksheets/sheet1.xml is not well-formed XML"},
        {"other document", Package::Of(""), "part xl/worksheets/sheet1.xml is not a <worksheet> document"},
        {"no sheet data", Package::Of(""), "part xl/worksheets/sheet1.xml has no sheet data"},
        {"shared index past the end", Package::Of(cell("r=\"A1\" t=\"s\"", "2"), oneString),
         "cell at row 1, column 1 holds a bad shared string index '2' of 2"},
        {"negative shared index", Package::Of(cell("r=\"A1\" t=\"s\"", "-1"), oneString), "shared string index '-1' of 2"},
        {"shared index without strings", Package::Of(cell("r=\"B1\" t=\"s\"", "0")),
         "cell at row 1, column 2 holds a bad shared string index '0' of 0"},
        {"boolean", Package::Of(cell("r=\"A1\" t=\"b\"", "2")), "holds a bad boolean '2'"},
        {"comma number", Package::Of(cell("r=\"A1\"", "1,5")), "holds a bad number '1,5'"},
        {"infinite number", Package::Of(cell("r=\"A1\" t=\"n\"", "inf")), "holds a bad number 'inf'"},
        {"padded number", Package::Of(cell("r=\"A1\"", " 1")), "holds a bad number ' 1'"},
        {"unknown kind", Package::Of(cell("r=\"A1\" t=\"d\"", "2026-01-01")), "holds a bad kind 'd'"},
        {"row zero", Package::Of("<row r=\"0\"/>"), "bad row number '0'"},
        {"row past the last", Package::Of("<row r=\"1048576\"/><row/>"), "a row lies past the last row"},
        {"reference row zero", Package::Of(cell("r=\"A0\"", "1")), "bad cell reference 'A0'"},
        {"reference past the last column", Package::Of(cell("r=\"XFE1\"", "1")), "bad cell reference 'XFE1'"},
        {"reference past the last row", Package::Of(cell("r=\"A1048577\"", "1")), "bad cell reference 'A1048577'"},
        {"reference in lower case", Package::Of(cell("r=\"a1\"", "1")), "bad cell reference 'a1'"},
        {"reference without letters", Package::Of(cell("r=\"11\"", "1")), "bad cell reference '11'"},
        {"reference of four letters", Package::Of(cell("r=\"AAAA1\"", "1")), "bad cell reference 'AAAA1'"},
        {"cell past the last column", Package::Of("<row r=\"1\"><c r=\"XFD1\"/><c/></row>"),
         "a cell of row 1 lies past the last column"},
    };
    // Returns a reference into the cases, so edits reach the package that the loop writes. The
    // names are compared as strings, not as pointers.
    const auto at = [&](const char* name) -> Package& {
        for (Case& test : cases)
            if (test.name == std::string(name)) return test.package;
        // A misspelt name ends the test here instead of leaving a case without its fault.
        throw std::logic_error(name);
    };
    at("missing workbook").parts.erase("xl/workbook.xml");
    at("missing relationships").parts.erase("xl/_rels/workbook.xml.rels");
    at("missing worksheet").parts.erase("xl/worksheets/sheet1.xml");
    at("sheet without its relationship").parts["xl/workbook.xml"] = Package::Workbook("rId9");
    // The id matches and the type ends in "worksheet", so the external target mode is what has to
    // rule this relationship out.
    at("external sheet").parts["xl/_rels/workbook.xml.rels"] = Package::Relationships(
        "<Relationship Id=\"rId1\" Type=\"x/worksheet\" Target=\"http://example.invalid/a.xml\" TargetMode=\"External\"/>");
    at("no sheet").parts["xl/workbook.xml"] = std::string("<workbook xmlns=\"") + kMain + "\"><sheets/></workbook>";
    // From xl the first ".." reaches the package root and the second would leave it.
    at("target above the package").parts["xl/_rels/workbook.xml.rels"] =
        Package::Relationships(Package::Relationship("rId1", "worksheet", "../../evil.xml"));
    at("target of a folder").parts["xl/_rels/workbook.xml.rels"] =
        Package::Relationships(Package::Relationship("rId1", "worksheet", "worksheets/"));
    at("bad XML").parts["xl/worksheets/sheet1.xml"] = "<worksheet><sheetData><row></sheetData></worksheet>";
    // Well-formed, unlike the case before, so the refusal has to come from the name of the root
    // element.
    at("other document").parts["xl/worksheets/sheet1.xml"] = "<workbook/>";
    at("no sheet data").parts["xl/worksheets/sheet1.xml"] = "<worksheet/>";

    for (const Case& test : cases) {
        TempDir dir;
        ExpectRefused(test.package.Write(dir), test.message, test.name);
    }
}

TEST(XlsxReaderTest, DamagedArchivesSayWhy) {
    TempDir dir;
    // Takes the bytes of a good archive, from which the cases below derive their broken ones.
    const std::string whole = TempDir::Read(Package::Of(std::string("<row r=\"1\"><c r=\"A1\" t=\"str\"><v>") +
                                                        std::string(4000, 'x') + "</v></c></row>")
                                                .Write(dir));
    // A copy, because Damage edits in place and the half-cut case needs the bytes unharmed.
    std::string damaged = whole;
    Damage(damaged, "xl/worksheets/sheet1.xml");
    struct Case {
        const char* name;
        std::string bytes;
        std::string message;
    };
    // A zip archive has its central directory at the end, so the first half of the file cannot be
    // opened at all. The flipped byte leaves the directory whole, so that archive opens and the
    // fault shows only when the worksheet is unpacked; hence the message that names the part.
    for (const Case& test : std::vector<Case>{
             {"not an archive", "hello, world", "not a readable zip archive"},
             {"empty file", "", "not a readable zip archive"},
             {"cut in half", whole.substr(0, whole.size() / 2), "not a readable zip archive"},
             {"damaged data", damaged, "part xl/worksheets/sheet1.xml is damaged"}}) {
        const std::string path = dir / "damaged.xlsx";
        TempDir::Write(path, test.bytes);
        ExpectRefused(path, test.message, test.name);
    }
    // Only the type is checked for a file that does not exist, not the wording.
    EXPECT_THROW(XlsxReader(dir / "absent.xlsx"), XlsxException);
}

}  // namespace
