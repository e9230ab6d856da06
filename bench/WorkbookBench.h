#pragma once
// What the workbook benchmarks share: their workbook file in a temporary folder, and their
// reference, the least any reader of an xlsx sheet must do: extracting the first sheet's XML with
// libzip and parsing it with pugixml, white-space text kept.
#include <pugixml.hpp>
#include <stdlib.h>
#include <zip.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

namespace qobench {

// A workbook that `write` makes at the given path, in a fresh temporary folder that goes with it.
class TempWorkbook {
public:
    template <class Write>
    explicit TempWorkbook(Write write) {
        std::string pattern = (std::filesystem::temp_directory_path() / "qo_bench_xlsx_XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
        mRoot = pattern;
        path = (mRoot / "story.xlsx").string();
        write(path);
    }
    ~TempWorkbook() {
        std::error_code ignored;
        std::filesystem::remove_all(mRoot, ignored);
    }
    TempWorkbook(const TempWorkbook&) = delete;
    TempWorkbook& operator=(const TempWorkbook&) = delete;

    std::string path;

private:
    std::filesystem::path mRoot;
};

// The parse status of xl/worksheets/sheet1.xml of the workbook at `path`.
inline pugi::xml_parse_status ExtractAndParseSheetXml(const std::string& path) {
    int error = 0;
    const std::unique_ptr<zip_t, void (*)(zip_t*)> archive(zip_open(path.c_str(), ZIP_RDONLY, &error), zip_discard);
    zip_stat_t stat;
    zip_stat(archive.get(), "xl/worksheets/sheet1.xml", 0, &stat);
    std::string bytes(stat.size, '\0');
    zip_file_t* file = zip_fopen_index(archive.get(), stat.index, 0);
    zip_fread(file, bytes.data(), bytes.size());
    zip_fclose(file);
    pugi::xml_document document;
    return document.load_buffer(bytes.data(), bytes.size(), pugi::parse_default | pugi::parse_ws_pcdata).status;
}

}  // namespace qobench
