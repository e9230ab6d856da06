/*
 * Checks the creation and extraction of zip archives by ZipUtil, and its gzip compression of
 * strings. Archives are made from a small tree of files, by a helper that writes chosen entry
 * names, or by the zip tool, and are then extracted into a folder of the same temporary directory.
 * Extraction reports failure by returning false and logging, and fills a list with the files it
 * wrote, so the tests look at the result, the list, the disk and the captured log together. Parts
 * that need an outside tool run only where it is installed.
 */
#include <gtest/gtest.h>
#include <zip.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "../LogCapture.h"
#include "../TempDir.h"
#include "core/io/ZipUtil.h"
#include "support/ToolRun.h"
#include "support/ZipArchive.h"

namespace {

using qotest::HaveTool;
using qotest::Shell;
using qotest::ToolRun;
using qotest::WriteArchive;

namespace fs = std::filesystem;
using Qolibs::ZipUtil;

// Lists the names through libzip and not through ZipUtil, so the archive writer is judged by a
// separate reader. An archive that cannot be opened gives an empty set, and the set also drops
// order and duplicates.
std::set<std::string> EntryNames(const std::string& path) {
    std::set<std::string> names;
    int error = 0;
    zip_t* archive = zip_open(path.c_str(), ZIP_RDONLY, &error);
    if (archive == nullptr) return names;
    for (zip_int64_t i = 0; i < zip_get_num_entries(archive, 0); ++i)
        names.insert(zip_get_name(archive, static_cast<zip_uint64_t>(i), ZIP_FL_ENC_RAW));
    // Closes the archive without writing anything back.
    zip_discard(archive);
    return names;
}

class ZipUtilTest : public ::testing::Test {
protected:
    // A small tree: two levels, a binary file, an empty file and an empty folder.
    std::string MakeTree() {
        const std::string root = dir.File("res");
        fs::create_directories(root + "/lua/ui");
        fs::create_directories(root + "/empty");
        dir.Write("res/version.json", R"({"v":3})");
        dir.Write("res/lua/main.lua", "print('main')");
        // The length of 11 is needed: the text starts with a NUL, so without it the string would
        // be empty. Four single bytes and the seven of " binary" make 11.
        dir.Write("res/lua/ui/panel.lua", std::string("\0\1\2\xff binary", 11));
        dir.Write("res/lua/ui/blank.txt", "");
        return root;
    }

    qotest::TempDir dir;
    // Captures from the start of each test, so a count taken at the end covers all calls made in
    // that test.
    qotest::LogCapture logs;
};

TEST_F(ZipUtilTest, ArchivesAStoredTreeThatOutsideToolsAcceptAndWeExtract) {
    const std::string root = MakeTree();
    const std::string archive = dir.File("res.zip");
    // The extra separators at the end of the root must not find their way into the entry names.
    ZipUtil::CreateZipFile(root + "//", archive, {}, {});

    EXPECT_EQ(EntryNames(archive),
              (std::set<std::string>{"/version.json", "/lua/main.lua", "/lua/ui/panel.lua", "/lua/ui/blank.txt"}))
        << "no folder entries, names below the root with its separator in front";
    if (HaveTool("unzip")) {
        const ToolRun test = Shell("unzip -t '" + archive + "'");
        EXPECT_EQ(test.status, 0) << test.output;
    }
    if (HaveTool("zipinfo")) {
        const ToolRun info = Shell("zipinfo '" + archive + "'");
        EXPECT_EQ(info.status, 0) << info.output;
        // Two heading lines, one line for each of the four files and one line of totals make
        // seven, so a folder entry would raise the count.
        EXPECT_EQ(std::count(info.output.begin(), info.output.end(), '\n'), 7) << info.output;
        // zipinfo marks a deflated entry with "defN"; none may appear.
        EXPECT_EQ(info.output.find("defN"), std::string::npos) << "level 0: stored\n" << info.output;
    }

    // The old element must be gone afterwards: the list is emptied and not appended to.
    std::vector<std::string> written{"stale"};
    const std::string out = dir.File("out");
    ASSERT_TRUE(ZipUtil::UnZipFile(archive, out, written));
    // Sorted because the files are extracted in archive order, which follows the folder walk and
    // is not fixed here.
    std::sort(written.begin(), written.end());
    EXPECT_EQ(written, (std::vector<std::string>{out + "/lua/main.lua", out + "/lua/ui/blank.txt",
                                                 out + "/lua/ui/panel.lua", out + "/version.json"}));
    for (const char* name : {"version.json", "lua/main.lua", "lua/ui/panel.lua", "lua/ui/blank.txt"})
        EXPECT_EQ(qotest::TempDir::Read(out + "/" + name), qotest::TempDir::Read(root + "/" + name)) << name;
    // With no folder entries in the archive, an empty folder is lost on the way.
    EXPECT_FALSE(fs::exists(out + "/empty"));
}

TEST_F(ZipUtilTest, AStopRequestedEndsTheExtractionWithoutAnotherFile) {
    const std::string root = MakeTree();
    const std::string archive = dir.File("tree.zip");
    ZipUtil::CreateZipFile(root, archive, {}, {});
    std::stop_source stop;
    // The stop is requested before the call, so even the target folder must not be created.
    stop.request_stop();
    std::vector<std::string> written;
    EXPECT_FALSE(ZipUtil::UnZipFile(archive, dir.File("stopped"), written, stop.get_token()));
    EXPECT_TRUE(written.empty());
    EXPECT_FALSE(fs::exists(dir.File("stopped")));
}

TEST_F(ZipUtilTest, FilterAndContainListsChooseTheFiles) {
    const std::string root = MakeTree();
    const struct {
        std::vector<std::string> filter;
        std::vector<std::string> contain;
        std::set<std::string> expected;
    } cases[] = {
        {{".json"}, {}, {"/lua/main.lua", "/lua/ui/panel.lua", "/lua/ui/blank.txt"}},
        {{}, {"lua\\ui"}, {"/lua/ui/panel.lua", "/lua/ui/blank.txt"}},
        {{}, {"lua/ui"}, {"/lua/ui/panel.lua", "/lua/ui/blank.txt"}},
        {{"blank"}, {"lua\\ui\\", "version"}, {"/lua/ui/panel.lua", "/version.json"}},
        // The filter compares the path as it is: a "\" never matches a "/" path.
        {{"lua\\ui"}, {}, {"/version.json", "/lua/main.lua", "/lua/ui/panel.lua", "/lua/ui/blank.txt"}},
    };
    for (const auto& c : cases) {
        // The same archive name serves each case, so entries left from the case before would show
        // up in the next set.
        const std::string archive = dir.File("chosen.zip");
        ZipUtil::CreateZipFile(root, archive, c.filter, c.contain);
        EXPECT_EQ(EntryNames(archive), c.expected) << ::testing::PrintToString(c.filter) << " "
                                                   << ::testing::PrintToString(c.contain);
    }
}

TEST_F(ZipUtilTest, AnEmptyTreeGivesAnEmptyArchiveInPlaceOfTheOldOne) {
    const std::string archive = dir.Write("res.zip", "old contents");
    fs::create_directories(dir.File("nothing/inner"));
    ZipUtil::CreateZipFile(dir.File("nothing"), archive, {}, {});
    std::vector<std::string> written;
    EXPECT_TRUE(ZipUtil::UnZipFile(archive, dir.File("out"), written));
    EXPECT_TRUE(written.empty());
    // 22 bytes is the end record of a zip file alone, without a comment, so nothing of the old
    // text is left.
    EXPECT_EQ(fs::file_size(archive), 22u);
}

// A missing source folder is an exception here, whereas UnZipFile answers a missing archive with
// false.
TEST_F(ZipUtilTest, CreatingFromAMissingFolderThrows) {
    EXPECT_ANY_THROW(ZipUtil::CreateZipFile(dir.File("absent"), dir.File("x.zip"), {}, {}));
}

TEST_F(ZipUtilTest, ExtractsWhatZipWrites) {
    if (!HaveTool("zip")) GTEST_SKIP() << "zip is not installed";
    const std::string root = MakeTree();
    // A long run of one letter is something zip will deflate, unlike the stored entries of our own
    // archives; the "tail" shows whether the end of the data arrives.
    dir.Write("res/lua/big.lua", std::string(200000, 'x') + "tail");
    // Running inside the root makes the entry names relative to it, without the leading separator
    // our own archives have, and adds entries for the folders.
    const ToolRun made = Shell("cd '" + root + "' && zip -q -r ../tool.zip .");
    ASSERT_EQ(made.status, 0) << made.output;

    std::vector<std::string> written;
    // This target ends in a slash, so the names below are joined to it without another one.
    const std::string out = dir.File("out/");
    ASSERT_TRUE(ZipUtil::UnZipFile(dir.File("tool.zip"), out, written));
    // The four files of the tree and big.lua.
    EXPECT_EQ(written.size(), 5u) << "folder entries are not listed";
    for (const char* name : {"version.json", "lua/big.lua", "lua/ui/panel.lua", "lua/ui/blank.txt"})
        EXPECT_EQ(qotest::TempDir::Read(out + name), qotest::TempDir::Read(root + "/" + name)) << name;
    EXPECT_TRUE(fs::is_directory(out + "empty")) << "a folder entry makes its folder";
}

// The target has no slash at its end, so one must be put between it and the entry name; otherwise
// "out" and "dir/" would run together into "outdir/". The folder entry itself is not listed.
TEST_F(ZipUtilTest, AFolderEntryAndItsFileLandBelowAFolderGivenWithoutSlash) {
    const std::string archive = dir.File("d.zip");
    WriteArchive(archive, {{"dir/", ""}, {"dir/x.bin", "xyz"}});
    std::vector<std::string> written;
    const std::string out = dir.File("out");
    ASSERT_TRUE(ZipUtil::UnZipFile(archive, out, written));
    EXPECT_EQ(written, std::vector<std::string>{out + "/dir/x.bin"});
    EXPECT_EQ(qotest::TempDir::Read(out + "/dir/x.bin"), "xyz");
}

TEST_F(ZipUtilTest, ReplacesExistingFilesAndLeavesNoTemporaries) {
    const std::string archive = dir.File("d.zip");
    // The second name starts with a backslash and uses another as separator; it must land in
    // win/b.txt below the target.
    WriteArchive(archive, {{"a.txt", "new"}, {"\\win\\b.txt", "back"}});
    const std::string out = dir.File("out");
    fs::create_directories(out);
    // Longer than the new content, so bytes left over from the old file would show in the
    // comparison.
    dir.Write("out/a.txt", "old and longer");
    std::vector<std::string> written;
    // White space around the archive path is trimmed before it is opened.
    ASSERT_TRUE(ZipUtil::UnZipFile("  " + archive + "\n", out, written));
    EXPECT_EQ(qotest::TempDir::Read(out + "/a.txt"), "new");
    EXPECT_EQ(qotest::TempDir::Read(out + "/win/b.txt"), "back");
    int files = 0;
    // Folders count as entries too, and a temporary file left anywhere below the target would
    // raise the number above three.
    for ([[maybe_unused]] const auto& entry : fs::recursive_directory_iterator(out)) ++files;
    EXPECT_EQ(files, 3) << "a.txt, win and win/b.txt only";
}

TEST_F(ZipUtilTest, AMissingArchiveFailsWithTheLoggedReason) {
    std::vector<std::string> written{"stale"};
    // GCC 12 reports a false -Wrestrict overlap in std::string's inlined copy here (its bug 105651).
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wrestrict"
    const std::string target = " " + dir.File("none.zip") + " ";
#pragma GCC diagnostic pop
    EXPECT_FALSE(ZipUtil::UnZipFile(target, dir.File("out"), written));
    EXPECT_TRUE(written.empty());
    // The logged line repeats the archive path as it was given, with its spaces, while the target
    // folder appears with a slash added.
    const std::string tail = ", Source file : " + target + ", file dir : " + dir.File("out") + "/";
    ASSERT_EQ(logs.Count(engine::LogType::Log, "解压失败： "), 1);
    for (const auto& line : logs.Lines()) {
        if (line.text.find("解压失败： ") != std::string::npos) {
            EXPECT_TRUE(line.text.ends_with(tail)) << line.text;
        }
    }
}

TEST_F(ZipUtilTest, DamagedArchivesFail) {
    const std::string good = dir.File("good.zip");
    WriteArchive(good, {{"one.txt", "first entry"}, {"two.txt", "second entry, long enough to find"}});
    const std::string bytes = qotest::TempDir::Read(good);
    std::string flipped = bytes;
    // Flipping this bit turns the "s" into "S" and leaves the length as it was. The search works
    // only because the entry is stored uncompressed, so its text stands in the archive as written.
    flipped[flipped.find("second entry")] ^= 0x20;  // stored data no longer matches its CRC-32
    const struct {
        const char* name;
        std::string content;
    } cases[] = {
        {"crc", flipped},
        {"truncated", bytes.substr(0, bytes.size() / 2)},
        {"garbage", std::string(300, 'Z')},
        {"empty", ""},
    };
    for (const auto& c : cases) {
        std::vector<std::string> written;
        EXPECT_FALSE(ZipUtil::UnZipFile(dir.Write(std::string(c.name) + ".zip", c.content), dir.File(c.name), written))
            << c.name;
    }
    // One failure line for each of the four cases, since they share one log capture.
    EXPECT_EQ(logs.Count(engine::LogType::Log, "解压失败： "), 4);
}

// Covers steps upwards with either separator, drive prefixes with and without a slash, and network
// paths. Entries are handled in order, so first.txt is already extracted when the bad name ends
// the run, and it stays in the list.
TEST_F(ZipUtilTest, RefusesNamesThatLeaveTheTargetFolder) {
    const char* unsafe[] = {"../evil.txt", "a/../../evil.txt", "a\\..\\..\\evil.txt", "..",
                            "C:/evil.txt", "c:evil.txt", "//server/share/evil.txt", "\\\\server\\share\\evil.txt"};
    for (const char* name : unsafe) {
        SCOPED_TRACE(name);
        const std::string archive = dir.File("unsafe.zip");
        WriteArchive(archive, {{"first.txt", "kept"}, {name, "evil"}});
        // The target lies two levels down so that an escape would still land inside the temporary
        // directory: "../evil.txt" would become deep/evil.txt, where the checks below look for it.
        const std::string out = dir.File("deep/out");
        std::vector<std::string> written;
        EXPECT_FALSE(ZipUtil::UnZipFile(archive, out, written));
        EXPECT_EQ(written, std::vector<std::string>{out + "/first.txt"}) << "what came before stays listed";
        EXPECT_FALSE(fs::exists(dir.File("evil.txt")));
        EXPECT_FALSE(fs::exists(dir.File("deep/evil.txt")));
    }
    // One error for each name, counted over the whole loop.
    EXPECT_EQ(logs.Count(engine::LogType::Error, "Refused zip entry"), static_cast<int>(std::size(unsafe)));
}

TEST_F(ZipUtilTest, GzipOfAStringIsWhatGzipReads) {
    const std::string text = "日志 line\n" + std::string(10000, 'a') + "end";
    const std::string input = text;
    const std::string compressed = ZipUtil::CompressStringWithGZip(input);
    EXPECT_EQ(input, text);
    // A gzip header takes at least 10 bytes and the trailer 8, so nothing shorter can be complete.
    ASSERT_GE(compressed.size(), 18u);
    // The first two bytes identify gzip and the third names deflate as the method.
    EXPECT_EQ(compressed.substr(0, 3), "\x1f\x8b\x08");
    // The text is 10015 bytes long, mostly one repeated letter, so the result has to stay below
    // 1001 bytes.
    EXPECT_LT(compressed.size(), text.size() / 10);
    EXPECT_EQ(ZipUtil::CompressStringWithGZip("").substr(0, 2), "\x1f\x8b");
    // The skip comes after the checks on the bytes, so those still run on a machine without gzip.
    if (!HaveTool("gzip")) GTEST_SKIP() << "gzip is not installed";
    const std::string path = dir.Write("text.gz", compressed);
    const ToolRun unpacked = Shell("gzip -dc '" + path + "'");
    EXPECT_EQ(unpacked.status, 0);
    EXPECT_EQ(unpacked.output, text);
}

}  // namespace
