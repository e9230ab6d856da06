// Any bytes as an xlsx workbook: an input that starts like a zip archive is the file itself; any
// other input is its four parts, split at NUL bytes (workbook, its relationships, shared strings,
// first worksheet), packed into an archive here, so that the fuzzer reaches the XML readers
// without having to keep an archive's checksums right. The reader either refuses with its own
// exception or gives a sheet whose counts lie in the format's bounds and whose every position
// up to them answers.
#include <zip.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzScratch.h"
#include "engine/serial/XlsxException.h"
#include "engine/serial/XlsxReader.h"

namespace {

using qo_fuzz::Check;

void Pack(const std::string& path, std::string_view input) {
    constexpr std::array<const char*, 4> kParts = {"xl/workbook.xml", "xl/_rels/workbook.xml.rels",
                                                   "xl/sharedStrings.xml", "xl/worksheets/sheet1.xml"};
    int error = 0;
    zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    Check(archive != nullptr);
    for (const char* part : kParts) {
        const std::size_t end = std::min(input.find('\0'), input.size());
        zip_source_t* source = zip_source_buffer(archive, input.data(), end, 0);
        const zip_int64_t index = zip_file_add(archive, part, source, 0);
        Check(index >= 0);
        zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), ZIP_CM_STORE, 0);
        input.remove_prefix(std::min(end + 1, input.size()));
    }
    Check(zip_close(archive) == 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    qo_fuzz::Quiet();
    const std::string path = (qo_fuzz::ScratchRoot() / "in.xlsx").string();
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    if (input.starts_with("PK"))
        qo_fuzz::WriteBytes(path, input);
    else
        Pack(path, input);
    try {
        const engine::XlsxReader reader(path);
        Check(reader.LastRow() >= 0 && reader.LastRow() <= 1048576);
        Check(reader.LastColumn() >= 0 && reader.LastColumn() <= 16384);
        Check((reader.LastRow() == 0) == (reader.LastColumn() == 0));
        for (int row = 1; row <= std::min(reader.LastRow(), 64); ++row)
            for (int column = 1; column <= std::min(reader.LastColumn(), 64); ++column) reader.CellText(row, column);
        Check(reader.CellText(reader.LastRow() + 1, 1).empty());
    } catch (const engine::XlsxException&) {
    }
    return 0;
}
