/*
 * Reads the cell texts of a workbook's first listed sheet into a map during construction and
 * answers look-ups from that map afterwards. The workbook part gives the sheet's name and
 * relationship id, and the relationships turn that id into a part name. Shared strings are loaded
 * before the cells, because cells refer to them by index. The cell walk settles each cell's place
 * and text and hands both to a callback that stores them. Cells without text are not stored but
 * still count towards the last row and column.
 */
#include "engine/serial/XlsxReader.h"

#include <charconv>
#include <cmath>
#include <pugixml.hpp>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "engine/serial/XlsxArchive.h"
#include "engine/text/TextForm.h"

namespace engine {
namespace {

// The largest sheet the format allows.
constexpr int kMaxRow = 1048576;
constexpr int kMaxColumn = 16384;
const std::string kWorkbook = "xl/workbook.xml";

// Numbers cells row by row. The stride is one more than kMaxColumn, so columns 1 to 16384 of
// different rows cannot meet: row 1 ends at 32769 and row 2 starts at 32771.
std::uint64_t Key(int row, int column) { return static_cast<std::uint64_t>(row) * (kMaxColumn + 1) + column; }

// The character data of an element, all of its text and CDATA children.
std::string Text(pugi::xml_node node) {
    std::string text;
    // Only direct children count; text inside nested elements is left out.
    for (const pugi::xml_node child : node.children())
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) text += child.value();
    return text;
}

// A shared or inline string: its plain text, or its rich runs joined; phonetic runs (<rPh>) are
// reading aids shown above the text, not part of it.
std::string StringItem(pugi::xml_node item) {
    std::string text;
    for (const pugi::xml_node child : item.children()) {
        const std::string_view name = child.name();
        if (name == "t") text += Text(child);
        if (name == "r") text += Text(child.child("t"));
    }
    return text;
}

// A decimal number in low..high, or -1.
int Decimal(std::string_view digits, int low, int high) {
    int value = 0;
    // The end test refuses trailing characters, so "12x" fails, and empty or overflowing digits
    // set the error. As -1 marks failure, low must not be negative.
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (error != std::errc() || end != digits.data() + digits.size() || value < low || value > high) return -1;
    return value;
}

// The sheet being read: its shared strings and what its cells say.
class SheetRead {
public:
    SheetRead(const XlsxArchive& archive, std::vector<std::string> shared)
        : mArchive(archive), mShared(std::move(shared)) {}

    // Each <c> of each <row>, in order; a row or cell without its reference follows the one before.
    template <typename Store>
    void Cells(pugi::xml_node sheetData, Store&& store) {
        // Starting from 0 makes a first row without a number row 1.
        int row = 0;
        for (const pugi::xml_node rowNode : sheetData.children("row")) {
            const pugi::xml_attribute number = rowNode.attribute("r");
            row = number ? Decimal(number.value(), 1, kMaxRow) : row + 1;
            if (row < 0) mArchive.Fail(std::string("bad row number '").append(number.value()).append("'"));
            if (row > kMaxRow) mArchive.Fail("a row lies past the last row");
            int column = 0;
            for (const pugi::xml_node cell : rowNode.children("c")) {
                const pugi::xml_attribute reference = cell.attribute("r");
                // A reference's row applies to its own cell only, while its column carries on:
                // after "D5" the column is 4, so a next cell without a reference takes column 5.
                int cellRow = row;
                if (reference)
                    Reference(reference.value(), cellRow, column);
                else if (++column > kMaxColumn)
                    mArchive.Fail("a cell of row " + std::to_string(row) + " lies past the last column");
                store(cellRow, column, CellText(cell, cellRow, column));
            }
        }
    }

private:
    // "B12" into row 12, column 2.
    void Reference(std::string_view reference, int& row, int& column) const {
        // Letters are base-26 digits from 1 to 26: "XFD" is 24 * 676 + 6 * 26 + 4 = 16384, the
        // last column. A fourth letter is left for Decimal to refuse.
        std::size_t letters = 0;
        int value = 0;
        while (letters < reference.size() && letters < 3 && reference[letters] >= 'A' && reference[letters] <= 'Z')
            value = value * 26 + (reference[letters++] - 'A' + 1);
        row = Decimal(reference.substr(letters), 1, kMaxRow);
        if (letters == 0 || value > kMaxColumn || row < 0)
            mArchive.Fail(std::string("bad cell reference '").append(reference).append("'"));
        column = value;
    }

    std::string CellText(pugi::xml_node cell, int row, int column) const {
        // Inline strings come first because their text is under <is>, not <v>. The empty test
        // precedes the other kinds, so an empty number or index counts as no text and not as an
        // error.
        const std::string_view kind = cell.attribute("t").value();
        if (kind == "inlineStr") return StringItem(cell.child("is"));
        const std::string value = Text(cell.child("v"));
        // No value: an empty cell, or a formula nothing has calculated yet.
        if (value.empty()) return value;
        if (kind == "str" || kind == "e") return value;
        if (kind == "s") {
            // Without shared strings the upper bound is -1, so every index is refused.
            const int index = Decimal(value, 0, static_cast<int>(mShared.size()) - 1);
            if (index < 0) Fail(row, column, "shared string index '" + value + "' of " + std::to_string(mShared.size()));
            return mShared[static_cast<std::size_t>(index)];
        }
        if (kind == "b") {
            if (value != "0" && value != "1") Fail(row, column, "boolean '" + value + "'");
            return TextForm::Of(value == "1");
        }
        if (kind == "n" || kind.empty()) {
            double number = 0;
            // The whole value must parse, and isfinite turns away "inf" and "nan", which
            // from_chars accepts.
            const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
            if (error != std::errc() || end != value.data() + value.size() || !std::isfinite(number))
                Fail(row, column, "number '" + value + "'");
            return TextForm::Of(number);
        }
        Fail(row, column, std::string("kind '").append(kind).append("'"));
    }

    [[noreturn]] void Fail(int row, int column, const std::string& what) const {
        mArchive.Fail("cell at row " + std::to_string(row) + ", column " + std::to_string(column) + " holds a bad " + what);
    }

    const XlsxArchive& mArchive;
    const std::vector<std::string> mShared;
};

}  // namespace

XlsxReader::XlsxReader(const std::string& path) {
    const XlsxArchive archive(path);
    pugi::xml_document workbook;
    archive.Load(kWorkbook, "workbook", workbook);
    // A missing <sheets> gives a null node whose child is null too, so the one test below covers
    // both cases.
    const pugi::xml_node sheet = workbook.document_element().child("sheets").child("sheet");
    if (!sheet) archive.Fail(kWorkbook + " lists no sheet");
    mSheetName = sheet.attribute("name").value();
    // The relationship id is in the relationships namespace, which writers bind to "r".
    std::string_view id;
    // Matching on ":id" works with any prefix, and the colon keeps sheetId from matching.
    for (const pugi::xml_attribute attribute : sheet.attributes())
        if (std::string_view(attribute.name()).ends_with(":id")) id = attribute.value();

    std::string sheetPart;
    std::string sharedPart;
    for (const XlsxRelationship& relationship : archive.Relationships(kWorkbook)) {
        // An external target arrives as an empty string and so ends in the failure below.
        if (relationship.id == id) sheetPart = relationship.target;
        if (relationship.type.ends_with("/sharedStrings")) sharedPart = relationship.target;
    }
    if (sheetPart.empty()) archive.Fail("sheet '" + mSheetName + "' has no worksheet part in the package");

    // The shared strings part is optional. The order of its <si> items matters, as a cell's index
    // counts them from 0.
    std::vector<std::string> shared;
    if (!sharedPart.empty()) {
        pugi::xml_document strings;
        archive.Load(sharedPart, "sst", strings);
        for (const pugi::xml_node item : strings.document_element().children("si")) shared.push_back(StringItem(item));
    }

    pugi::xml_document worksheet;
    archive.Load(sheetPart, "worksheet", worksheet);
    const pugi::xml_node sheetData = worksheet.document_element().child("sheetData");
    if (!sheetData) archive.Fail("part " + sheetPart + " has no sheet data");
    // When a place occurs twice the later cell wins, and an empty one erases the earlier text.
    SheetRead(archive, std::move(shared)).Cells(sheetData, [this](int row, int column, std::string text) {
        mLastRow = std::max(mLastRow, row);
        mLastColumn = std::max(mLastColumn, column);
        if (text.empty())
            mTexts.erase(Key(row, column));
        else
            mTexts.insert_or_assign(Key(row, column), std::move(text));
    });
}

// Returns a reference to the stored text, or to one shared empty string, so a missing cell and an
// empty one look the same to the caller.
const std::string& XlsxReader::CellText(int row, int column) const {
    if (row < 1 || column < 1)
        throw std::out_of_range("cell at row " + std::to_string(row) + ", column " + std::to_string(column) +
                                ": rows and columns count from 1");
    static const std::string kNone;
    const auto found = mTexts.find(Key(row, column));
    return found == mTexts.end() ? kNone : found->second;
}

}  // namespace engine
