/*
 * Tests file helpers for listing a folder tree, gzip files, checking whether a file is open
 * elsewhere, and copying a file through the engine's loader. The first three answer at once.
 * CreateFile answers later through a callback, so its fixture sets up the coroutine host and runs
 * player frames until the callback has stored a result.
 */
#include <gtest/gtest.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "../TempDir.h"
#include "core/runtime/CoroutineMgr.h"
#include "core/io/FileUtil.h"
#include "engine/player/Player.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "../WaitFor.h"

namespace {

namespace fs = std::filesystem;
using Qolibs::FileUtil;

bool HaveGzip() { return std::system("command -v gzip >/dev/null 2>&1") == 0; }

// Cuts the listing at each bar. For "a|b" it takes "a", moves start past the bar to 2, takes "b",
// and stops with start at 4, beyond the size of 3. An empty text gives one empty name, so front()
// is valid even then.
std::vector<std::string> Split(const std::string& joined) {
    std::vector<std::string> names;
    for (std::size_t start = 0; start <= joined.size();) {
        const std::size_t end = std::min(joined.find('|', start), joined.size());
        names.push_back(joined.substr(start, end - start));
        start = end + 1;
    }
    return names;
}

class FileUtilTest : public ::testing::Test {
protected:
    qotest::TempDir dir;
};

TEST_F(FileUtilTest, ListsFileNamesOfTheTreeWithoutMetaFiles) {
    fs::create_directories(dir.File("tree/sub/deeper"));
    dir.Write("tree/a.txt", "a");
    dir.Write("tree/a.txt.meta", "m");
    dir.Write("tree/sub/b.txt", "b");
    dir.Write("tree/sub/deeper/c.bin", "c");
    dir.Write("tree/sub/deeper/cmeta", "skipped too: the name ends with meta");
    const std::string listed = FileUtil::GetDirFileListStr(dir.File("tree"));
    std::vector<std::string> names = Split(listed);
    // Checked before the sort, which would otherwise destroy the order being tested.
    EXPECT_EQ(names.front(), "a.txt") << "a folder's own files come before its subfolders'";
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"a.txt", "b.txt", "c.bin"})) << listed;

    fs::create_directories(dir.File("only_meta/x"));
    dir.Write("only_meta/x/y.meta", "");
    // A tree with nothing but meta files, a missing folder and an empty path all give an empty
    // text, not an error.
    for (const std::string& empty : {dir.File("only_meta"), dir.File("missing"), std::string()})
        EXPECT_EQ(FileUtil::GetDirFileListStr(empty), "") << empty;
}

TEST_F(FileUtilTest, GzipRoundTripsThroughBothNames) {
    std::string original;
    for (int i = 0; i < 50000; ++i) original += static_cast<char>(i * 31 % 251);
    const std::string source = dir.Write("data.bin", original);
    // Both pairs of names use the gzip format. Packing under one name and unpacking under the
    // other, in both combinations, proves they can be mixed.
    FileUtil::CompressFileByGzip(source, dir.File("data.gz"));
    const std::string packed = qotest::TempDir::Read(dir.File("data.gz"));
    EXPECT_EQ(packed.substr(0, 2), "\x1f\x8b");
    FileUtil::DecompressFileByDeflater(dir.File("data.gz"), dir.File("back1.bin"));
    EXPECT_EQ(qotest::TempDir::Read(dir.File("back1.bin")), original);

    FileUtil::CompressFileByDeflater(source, dir.File("data2.gz"));
    dir.Write("back2.bin", "an older, longer file that must be replaced entirely");
    FileUtil::DecompressFileByGzip(dir.File("data2.gz"), dir.File("back2.bin"));
    EXPECT_EQ(qotest::TempDir::Read(dir.File("back2.bin")), original);
}

TEST_F(FileUtilTest, GzipDoesNothingForTheSamePathOrAMissingSource) {
    const std::string source = dir.Write("same.txt", "plain");
    // Opening the same file for writing would empty it before it had been read, so equal paths
    // must leave it alone.
    FileUtil::CompressFileByGzip(source, source);
    FileUtil::DecompressFileByGzip(source, source);
    EXPECT_EQ(qotest::TempDir::Read(source), "plain");
    const std::string target = dir.Write("target.gz", "kept");
    // The source has to be checked before the target is opened; otherwise a missing source would
    // wipe the existing target.
    FileUtil::CompressFileByGzip(dir.File("missing.txt"), target);
    FileUtil::DecompressFileByGzip(dir.File("missing.gz"), target);
    EXPECT_EQ(qotest::TempDir::Read(target), "kept");
}

TEST_F(FileUtilTest, GzipAgreesWithTheGzipTool) {
    if (!HaveGzip()) GTEST_SKIP() << "gzip is not installed";
    const std::string original = std::string(100000, 'q') + "日志 end\n";
    const std::string source = dir.Write("log.txt", original);
    FileUtil::CompressFileByGzip(source, dir.File("ours.gz"));
    // First the tool's own integrity test, which covers the checksum and length, then a real
    // unpacking to compare the content.
    ASSERT_EQ(std::system(("gzip -t '" + dir.File("ours.gz") + "'").c_str()), 0);
    ASSERT_EQ(std::system(("gzip -dc '" + dir.File("ours.gz") + "' > '" + dir.File("by_gzip.txt") + "'").c_str()), 0);
    EXPECT_EQ(qotest::TempDir::Read(dir.File("by_gzip.txt")), original);

    // Given a named file, the tool stores that name in the gzip header, so our reader has to get
    // past an optional field that its own round trip may not contain.
    ASSERT_EQ(std::system(("gzip -9 -c '" + source + "' > '" + dir.File("tool.gz") + "'").c_str()), 0);
    FileUtil::DecompressFileByGzip(dir.File("tool.gz"), dir.File("by_us.txt"));
    EXPECT_EQ(qotest::TempDir::Read(dir.File("by_us.txt")), original);
}

TEST_F(FileUtilTest, GunzipOfBadInputThrowsAndKeepsTheTarget) {
    const std::string source = dir.Write("text.txt", std::string(5000, 'z') + "tail");
    FileUtil::CompressFileByGzip(source, dir.File("good.gz"));
    const std::string good = qotest::TempDir::Read(dir.File("good.gz"));
    std::string badCrc = good;
    // The last eight bytes are a four-byte checksum and a four-byte length, so the sixth byte from
    // the end lies in the checksum. Flipping one bit there leaves the compressed data intact and
    // only the checksum comparison can notice.
    badCrc[badCrc.size() - 6] ^= 0x01;
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"not gzip", "just some text"},
        {"truncated", good.substr(0, good.size() - 4)},
        {"crc", badCrc},
    };
    for (const auto& c : cases) {
        // Written anew in each round, so every case starts with a target whose survival can be
        // checked.
        const std::string target = dir.Write("target.txt", "previous");
        EXPECT_ANY_THROW(FileUtil::DecompressFileByGzip(dir.Write("bad.gz", c.bytes), target)) << c.name;
        EXPECT_TRUE(qotest::TempDir::Read(target) == "previous") << c.name;
    }
}

TEST_F(FileUtilTest, AFileIsInUseWhileAnyoneHoldsItOpen) {
    const std::string file = dir.Write("held.txt", "x");
    EXPECT_FALSE(FileUtil::IsFileInUse(file));
    {
        // Append mode opens the file without emptying it, and the stream closes at the end of this
        // block, which frees the file for the next check.
        std::ofstream writer(file, std::ios::app);
        EXPECT_TRUE(FileUtil::IsFileInUse(file));
    }
    EXPECT_FALSE(FileUtil::IsFileInUse(file));
    // A true answer means the file could not be had, not only that someone holds it: a missing
    // file and a folder also count as in use.
    EXPECT_TRUE(FileUtil::IsFileInUse(dir.File("missing.txt")));
    EXPECT_TRUE(FileUtil::IsFileInUse(dir.File(".")));
}

TEST_F(FileUtilTest, AFileHeldByAnotherProcessIsInUse) {
    const std::string file = dir.Write("other.txt", "x");
    // The shell opens the file on descriptor 3 and then blocks in read, holding it open until a
    // line arrives on its input.
    FILE* holder = popen(("exec 3>>'" + file + "'; read line").c_str(), "w");
    ASSERT_NE(holder, nullptr);
    // The shell starts on its own time, so the first checks may come before it has opened the
    // file; hence the polling.
    const bool seen = qotest::WaitFor([&] { return FileUtil::IsFileInUse(file); }, std::chrono::seconds(10));
    // The line ends the shell's read, and pclose waits for the shell to exit, so the descriptor is
    // surely closed before the final check.
    std::fputs("done\n", holder);
    pclose(holder);
    EXPECT_TRUE(seen);
    EXPECT_FALSE(FileUtil::IsFileInUse(file));
}

// Adds what the asynchronous copy needs: an initialised coroutine manager attached to a game
// object, created afresh for each test and cleared away afterwards.
class CreateFileTest : public FileUtilTest {
protected:
    void SetUp() override {
        engine::Player::SetFixedStep(true);
        Qolibs::CoroutineMgr::Instance().Init(engine::GameObject::Create("[LAUNCH]"));
    }
    void TearDown() override { engine::Scene::DestroyAll(); }

    // Nothing advances the copy in the background here, so every poll runs one player frame until
    // the callback has filled result.
    bool RunUntilCalledBack() {
        return qotest::WaitFor([&] {
            engine::Player::RunFrame();
            return result.has_value();
        });
    }

    // Empty until the callback comes, so a reported failure (false) is not confused with no answer
    // yet.
    std::optional<bool> result;
};

TEST_F(CreateFileTest, CopiesALoadableFileIntoNewFolders) {
    // A leading zero byte and a trailing 0xff show that the copy is binary; the explicit length of
    // 10 keeps the zero from ending the text.
    const std::string source = dir.Write("packaged.bin", std::string("\0packaged\xff", 10));
    const std::string target = dir.File("persistent/a/b/copy.bin");
    FileUtil::CreateFile("file://" + source, target, [&](bool ok) { result = ok; });
    ASSERT_TRUE(RunUntilCalledBack());
    EXPECT_TRUE(*result);
    EXPECT_EQ(qotest::TempDir::Read(target), std::string("\0packaged\xff", 10));

    // Without this the next wait would end at once on the first copy's answer.
    result.reset();
    dir.Write("persistent/a/b/copy.bin", "an older and longer copy");
    // This time the source is a plain path and the target already exists. The old text is longer
    // than the ten new bytes, so any leftover tail would show.
    FileUtil::CreateFile(source, target, [&](bool ok) { result = ok; });
    ASSERT_TRUE(RunUntilCalledBack());
    EXPECT_EQ(qotest::TempDir::Read(target), std::string("\0packaged\xff", 10));
}

TEST_F(CreateFileTest, AFailedLoadCallsBackFalseAndWritesNothing) {
    const std::string target = dir.File("out/copy.bin");
    FileUtil::CreateFile(dir.File("missing.bin"), target, [&](bool ok) { result = ok; });
    ASSERT_TRUE(RunUntilCalledBack());
    EXPECT_FALSE(*result);
    // Not even the target's folder may appear, so the folders must be made only after the load has
    // succeeded.
    EXPECT_FALSE(fs::exists(dir.File("out")));
}

}  // namespace
