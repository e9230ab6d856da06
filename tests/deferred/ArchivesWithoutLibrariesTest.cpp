// The update archives, workbooks and compressed texts when libzip and bzip2 cannot be opened:
// this program builds the forwarders with library paths that do not exist. Each caller must report
// the failure with the dynamic loader's text, and never take the archive it could not open for
// an empty one.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/LogCapture.h"
#include "core/TempDir.h"
#include "core/io/ZipUtil.h"
#include "core/text/StringUtil.h"
#include "engine/serial/XlsxArchive.h"
#include "engine/serial/XlsxException.h"

namespace {

using Qolibs::StringUtil;
using Qolibs::ZipUtil;

// A well-formed archive without entries: the one libzip would open as empty.
const std::string kEmptyArchive{'P', 'K', 5, 6, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};

template <class Call>
std::string ThrownText(Call call) {
    try {
        call();
    } catch (const std::exception& error) {
        return error.what();
    }
    return "(nothing thrown)";
}

TEST(ArchivesWithoutLibrariesTest, ZipCallersReportTheLoadersTextInsteadOfAnEmptyArchive) {
    qotest::TempDir dir;
    qotest::LogCapture logs;
    const std::string archive = dir.Write("empty.zip", kEmptyArchive);

    std::vector<std::string> written{"left from before"};
    EXPECT_FALSE(ZipUtil::UnZipFile(archive, dir.File("out"), written));
    EXPECT_TRUE(written.empty());
    EXPECT_EQ(logs.Count(engine::LogType::Log, std::string("解压失败： ") + QO_LIBZIP_LIBRARY), 1);

    EXPECT_NE(ThrownText([&] { engine::XlsxArchive workbook(archive); }).find(
                  std::string("not a readable zip archive (") + QO_LIBZIP_LIBRARY),
              std::string::npos);

    std::filesystem::create_directories(dir.File("tree"));
    dir.Write("tree/main.lua", "print('main')");
    const std::string created = dir.File("created.zip");
    EXPECT_NE(ThrownText([&] { ZipUtil::CreateZipFile(dir.File("tree"), created, {}, {}); }).find(QO_LIBZIP_LIBRARY),
              std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(created));
}

TEST(ArchivesWithoutLibrariesTest, CompressedTextsCannotStart) {
    const struct {
        const char* what;
        std::string (*call)(std::string_view);
        const char* text;
    } cases[] = {
        {"compress", StringUtil::CompressStr, "bzip2: cannot start compression"},
        {"decompress", StringUtil::DeCompressStr, "bzip2: cannot start decompression"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ThrownText([&] { c.call("QlpoOTFBWSZTWQ=="); }), c.text) << c.what;
    }
}

}  // namespace
