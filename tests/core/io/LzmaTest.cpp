/*
 * Checks the LZMA file format through FileUtil, on temporary files below one folder per test. Most
 * tests compress a sample, read the packed bytes back to look at the header, then decompress and
 * compare with the original. The header is 13 bytes long: one property byte, four for the
 * dictionary size and eight for the unpacked size. The exchange with xz runs only where that tool
 * is installed, and the damaged inputs are made by editing a good archive.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

#include "../TempDir.h"
#include "core/io/FileUtil.h"

namespace {

namespace fs = std::filesystem;
using Qolibs::FileUtil;

// The shell's own lookup answers through its exit status, zero when xz is on the path; its output
// is discarded to keep the test log quiet.
bool HaveXz() { return std::system("command -v xz >/dev/null 2>&1") == 0; }

// Reads the unpacked size from bytes 5 to 12, lowest byte first, by starting at the highest one
// and shifting. Bytes 12 01 followed by six zeros give 0x0112, which is 274. A file shorter than
// 13 bytes makes at() throw.
std::uint64_t SizeField(const std::string& file) {
    std::uint64_t size = 0;
    for (int i = 7; i >= 0; --i) size = (size << 8) | static_cast<unsigned char>(file.at(5 + i));
    return size;
}

// Compressible but not trivial: text with a counter, then every byte value.
std::string Sample(std::size_t lines) {
    std::string text;
    // 7919 shares no factor with 1000, so the number runs through 1000 different values (0, 919,
    // 838, ...) before it repeats. One line is 18 bytes, which with the 256 byte values makes a
    // sample of 274 bytes.
    for (std::size_t i = 0; i < lines; ++i) text += "line " + std::to_string(i * 7919 % 1000) + " of the log\n";
    for (int b = 0; b < 256; ++b) text += static_cast<char>(b);
    return text;
}

class LzmaTest : public ::testing::Test {
protected:
    qotest::TempDir dir;
};

TEST_F(LzmaTest, AnEmptyFileKeepsItsPropertiesAndAZeroSize) {
    const std::string source = dir.Write("empty.bin", "");
    FileUtil::CompressFileByLZMA(source, dir.File("empty.lzma"));
    const std::string packed = qotest::TempDir::Read(dir.File("empty.lzma"));
    ASSERT_GE(packed.size(), 13u);
    EXPECT_EQ(packed[0], '\x5d') << "lc=3, lp=0, pb=2";
    EXPECT_EQ(SizeField(packed), 0u);
    // The target already holds three bytes, so a size of zero afterwards shows that it was
    // replaced and not merely created.
    dir.Write("out.bin", "old");
    FileUtil::DecompressFileByLZMA(dir.File("empty.lzma"), dir.File("out.bin"));
    EXPECT_TRUE(fs::exists(dir.File("out.bin")));
    EXPECT_EQ(fs::file_size(dir.File("out.bin")), 0u);
}

TEST_F(LzmaTest, RoundTripsAndRecordsTheRealSize) {
    // The sizes run from 274 bytes to almost 4 MB, and the later passes write over the archive and
    // output of the earlier ones.
    for (const std::size_t lines : {1u, 5000u, 200000u}) {
        const std::string original = Sample(lines);
        const std::string source = dir.Write("in.txt", original);
        FileUtil::CompressFileByLZMA(source, dir.File("in.lzma"));
        const std::string packed = qotest::TempDir::Read(dir.File("in.lzma"));
        EXPECT_EQ(SizeField(packed), original.size());
        FileUtil::DecompressFileByLZMA(dir.File("in.lzma"), dir.File("back.txt"));
        EXPECT_EQ(qotest::TempDir::Read(dir.File("back.txt")), original) << lines;
    }
}

TEST_F(LzmaTest, XzReadsOursAndWeReadXzs) {
    if (!HaveXz()) GTEST_SKIP() << "xz is not installed";
    const std::string original = Sample(30000);
    const std::string source = dir.Write("in.txt", original);

    FileUtil::CompressFileByLZMA(source, dir.File("ours.lzma"));
    const std::string unpack = "xz --format=lzma -d -c '" + dir.File("ours.lzma") + "' > '" + dir.File("by_xz.txt") + "'";
    ASSERT_EQ(std::system(unpack.c_str()), 0);
    EXPECT_EQ(qotest::TempDir::Read(dir.File("by_xz.txt")), original);

    // xz writes the all-ones "unknown" size and an end marker.
    const std::string pack = "xz --format=lzma -c '" + source + "' > '" + dir.File("xz.lzma") + "'";
    ASSERT_EQ(std::system(pack.c_str()), 0);
    EXPECT_EQ(SizeField(qotest::TempDir::Read(dir.File("xz.lzma"))), UINT64_MAX);
    // With no size in the header, the decoder has to stop at the end marker.
    FileUtil::DecompressFileByLZMA(dir.File("xz.lzma"), dir.File("by_us.txt"));
    EXPECT_EQ(qotest::TempDir::Read(dir.File("by_us.txt")), original);
}

TEST_F(LzmaTest, BadInputThrowsAndLeavesTheTargetAlone) {
    const std::string source = dir.Write("in.txt", Sample(2000));
    FileUtil::CompressFileByLZMA(source, dir.File("good.lzma"));
    const std::string good = qotest::TempDir::Read(dir.File("good.lzma"));
    std::string longer = good;
    longer[5] = static_cast<char>(longer[5] + 1);  // one byte more than the data holds
    std::string hugeDictionary = good;
    // Bytes 1 to 4 hold the dictionary size, here raised to one byte below 4 GiB.
    hugeDictionary.replace(1, 4, "\xff\xff\xff\xff");
    std::string badProperties = good;
    // The property byte is (pb * 5 + lp) * 9 + lc, so the usual 0x5d is 93 and the largest valid
    // value is 224; 255 is out of range.
    badProperties[0] = '\xff';
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"header only", good.substr(0, 13)},
        {"truncated", good.substr(0, good.size() / 2)},
        {"size beyond the data", longer},
        {"bad properties", badProperties},
        {"dictionary beyond the memory limit", hugeDictionary},
    };
    for (const auto& c : cases) {
        // The target is written anew for each case, so its old text can only survive if a failed
        // decompression did not touch it.
        const std::string target = dir.Write("target.txt", "previous");
        EXPECT_ANY_THROW(FileUtil::DecompressFileByLZMA(dir.Write("bad.lzma", c.bytes), target)) << c.name;
        EXPECT_EQ(qotest::TempDir::Read(target), "previous") << c.name;
    }
    EXPECT_ANY_THROW(FileUtil::CompressFileByLZMA(dir.File("missing.txt"), dir.File("x.lzma")));
    EXPECT_FALSE(fs::exists(dir.File("x.lzma")));
}

}  // namespace
