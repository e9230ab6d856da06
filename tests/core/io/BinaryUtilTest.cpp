/*
 * Tests the helpers that write dictionaries to object files, Base64 text and JSON, and those that
 * copy streams and compress bytes. Most tests make a round trip and compare entries in order; the
 * compression tests also exchange data with outside tools, so that a matching mistake on both
 * sides cannot pass. Failure is reported in two ways: reading a dictionary from a plain path gives
 * null and logs the reason, while the text, stream-to-file and decompression helpers throw. Each
 * test works in its own temporary folder with the log captured.
 */
#include "core/io/BinaryUtil.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

#include "../LogCapture.h"
#include "../TempDir.h"
#include "core/data/ABundleInfoVO.h"
#include "core/data/FileVersionVo.h"
#include "core/config/Settings.h"
#include "core/data/ZipVersionVo.h"
#include "engine/serial/NrbfException.h"

namespace {

using Qolibs::BinaryUtil;
namespace fs = std::filesystem;

// Dictionaries compare by their entries in order.
template <class V>
std::vector<std::pair<std::string, V>> Entries(const BinaryUtil::Dictionary<V>& dict) {
    return {dict.begin(), dict.end()};
}
// Keeps a failed read (no value) distinct from a dictionary that was read and is empty.
template <class V>
std::optional<std::vector<std::pair<std::string, V>>> Entries(const std::optional<BinaryUtil::Dictionary<V>>& dict) {
    if (!dict) return std::nullopt;
    return Entries(*dict);
}

// One record with hard values and one left at its defaults. The size of 6,000,000,000 does not fit
// in 32 bits, and the non-ASCII name stands in both the key and the record.
BinaryUtil::Dictionary<Qolibs::FileVersionVo> Files() {
    BinaryUtil::Dictionary<Qolibs::FileVersionVo> files;
    Qolibs::FileVersionVo big;
    big.Name = "arts/大.ab";
    big.TotalSize = 6'000'000'000;
    big.FileMd5 = "d41d8cd98f00b204e9800998ecf8427e";
    big.IsCoreRes = true;
    files.Add("arts/大.ab", big);
    files.Add("blank", Qolibs::FileVersionVo{});
    return files;
}

// Runs a shell command with bytes on its input and gives back its output.
std::string Pipe(const std::string& command, const std::string& input, const qotest::TempDir& dir) {
    // Input and output pass through files, so zero bytes survive; the names are reused, so each
    // call overwrites the last one's files. A failing command yields the text "(failed)", which
    // then shows up in the caller's comparison.
    const std::string in = dir.Write("pipe.in", input);
    const std::string out = dir.File("pipe.out");
    if (std::system((command + " < '" + in + "' > '" + out + "'").c_str()) != 0) return "(failed)";
    return qotest::TempDir::Read(out);
}

// The shell's "command -v" exits with zero only when it finds the tool, which lets tests skip
// instead of fail on machines without it.
bool Has(const char* tool) { return std::system((std::string("command -v ") + tool + " >/dev/null").c_str()) == 0; }

class BinaryUtilTest : public ::testing::Test {
protected:
    qotest::TempDir dir;
    qotest::LogCapture log;
};

TEST_F(BinaryUtilTest, SerializeCreatesTheFolderAndDeserializeReadsItBack) {
    // Neither a nor b exists yet, so writing has to create both folders.
    const std::string path = dir.File("a/b/VersionFileList.b");
    ASSERT_TRUE(BinaryUtil::Serialize(Files(), path));
    EXPECT_EQ(Entries(BinaryUtil::Deserialize<Qolibs::FileVersionVo>(path)), Entries(Files()));
    EXPECT_FALSE(fs::exists(path + ".tmp"));

    // The second write has another value type and replaces the whole file; no entry of the first
    // may remain.
    BinaryUtil::Dictionary<std::string> replaced;
    replaced.Add("x", "y");
    ASSERT_TRUE(BinaryUtil::Serialize(replaced, path));
    EXPECT_EQ(Entries(BinaryUtil::Deserialize<std::string>(path)), Entries(replaced));
}

TEST_F(BinaryUtilTest, FailedReplaceKeepsWhatWasThereAndSaysSo) {
    // A folder in the target's place: the complete temporary file cannot be renamed over it.
    const std::string path = dir.File("taken");
    fs::create_directories(path + "/inside");
    EXPECT_FALSE(BinaryUtil::Serialize(Files(), path));
    EXPECT_TRUE(fs::is_directory(path + "/inside"));
    // Counts what lies directly in the test folder: only "taken" itself may be there after the
    // failed rename.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.File("")), fs::directory_iterator()), 1) << "a temporary file was left";
    EXPECT_EQ(log.Count(engine::LogType::Warning, "序列异常信息："), 1);
}

TEST_F(BinaryUtilTest, TwoWritersOfOneFileLeaveOneWholeListAtEveryMoment) {
    // Two lists of different lengths written over one target from two threads while a third
    // reads it: every read finds one of the two whole, never a mix or a torn file.
    const std::string path = dir.File("VersionFileList.b");
    BinaryUtil::Dictionary<std::string> small, large;
    small.Add("a", "1");
    for (int i = 0; i < 2000; ++i) large.Add("file" + std::to_string(i), std::string(40, 'x'));
    // Puts a whole file in place before the threads start, so the reader never meets a missing
    // one.
    ASSERT_TRUE(BinaryUtil::Serialize(small, path));
    // The expected bytes are made up front, so the reading loop only compares and decodes nothing.
    const std::string smallBytes = BinaryUtil::ToObjectBytes(small), largeBytes = BinaryUtil::ToObjectBytes(large);
    // Must equal the number of writer threads, because the reading loop ends when it reaches zero.
    std::atomic<int> writersLeft{2};
    // Atomic since both writers may raise it; it is checked only after both have been joined.
    std::atomic<int> failedWrites{0};
    const auto writer = [&](const BinaryUtil::Dictionary<std::string>& list) {
        for (int round = 0; round < 200; ++round) {
            if (!BinaryUtil::Serialize(list, path)) ++failedWrites;
        }
        --writersLeft;
    };
    // std::thread copies its arguments unless they are wrapped, and std::cref lets both writers
    // use the lists above, which outlive them through the joins.
    std::thread first(writer, std::cref(small));
    std::thread second(writer, std::cref(large));
    int reads = 0, bad = 0;
    // The second condition forces at least one read even if both writers finish before the loop
    // begins.
    while (writersLeft > 0 || reads == 0) {
        const std::string bytes = qotest::TempDir::Read(path);
        ++reads;
        if (bytes != smallBytes && bytes != largeBytes) ++bad;
    }
    first.join();
    second.join();
    EXPECT_EQ(failedWrites, 0);
    EXPECT_EQ(bad, 0) << "of " << reads << " reads";
    const auto last = Entries(BinaryUtil::Deserialize<std::string>(path));
    // Either writer may finish last, so both lists are right. A failed read holds no value and
    // equals neither.
    EXPECT_TRUE(last == Entries(small) || last == Entries(large));
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.File("")), fs::directory_iterator()), 1) << "a temporary file was left";
}

TEST_F(BinaryUtilTest, DeserializeGivesNullWithTheReasonLogged) {
    const std::string missing = dir.File("missing.b");
    // A missing file is an ordinary case and is logged at the plain level, unlike the damaged or
    // mismatched files below, which give warnings.
    EXPECT_FALSE(BinaryUtil::Deserialize<std::string>(missing));
    EXPECT_EQ(log.Count(engine::LogType::Log, "反序列化文件不存在：" + missing), 1);

    const std::string files = dir.File("files.b");
    ASSERT_TRUE(BinaryUtil::Serialize(Files(), files));
    const std::string garbage = dir.Write("garbage.b", "not an object file");
    // The file itself is sound, but holds another value type than the one asked for. Together with
    // the text value type and the garbage file, that makes the three warnings counted below.
    EXPECT_FALSE(BinaryUtil::Deserialize<Qolibs::ZipVersionVo>(files));
    EXPECT_FALSE(BinaryUtil::Deserialize<std::string>(files));
    EXPECT_FALSE(BinaryUtil::Deserialize<Qolibs::ABundleInfoVO>(garbage));
    EXPECT_EQ(log.Count(engine::LogType::Warning, "反序列异常信息（含前缀）："), 3);
}

TEST_F(BinaryUtilTest, DeserializeReadsPackagePathsThroughThePackageReader) {
    const std::string path = dir.File("pkg.b");
    ASSERT_TRUE(BinaryUtil::Serialize(Files(), path));
    EXPECT_EQ(Entries(BinaryUtil::Deserialize<Qolibs::FileVersionVo>("file://" + path)), Entries(Files()));
    EXPECT_THROW(BinaryUtil::Deserialize<Qolibs::FileVersionVo>("file://" + dir.File("none.b")), std::invalid_argument);
}

TEST_F(BinaryUtilTest, DeserializeOfAStreamStartsAtItsPosition) {
    auto stream = BinaryUtil::BytesToStream("skip" + BinaryUtil::ToObjectBytes(Files()));
    // Skips the four bytes of "skip"; reading from the start of the stream would meet text that is
    // not an object file.
    stream.seekg(4);
    EXPECT_EQ(Entries(BinaryUtil::Deserialize<Qolibs::FileVersionVo>(stream)), Entries(Files()));
}

TEST_F(BinaryUtilTest, ObjectTextsAreBase64OfTheObjectFile) {
    const std::string text = BinaryUtil::SerializeObject(Files());
    EXPECT_EQ(Qolibs::Base64::Decode(text), BinaryUtil::ToObjectBytes(Files()));
    EXPECT_EQ(Entries(BinaryUtil::DeserializeObject<Qolibs::FileVersionVo>(text)), Entries(Files()));
    EXPECT_ANY_THROW(BinaryUtil::DeserializeObject<std::string>("not base64!"));
    // The text is valid Base64 and a valid object file, but its values are records, not strings,
    // so the error comes from the object reader.
    EXPECT_THROW(BinaryUtil::DeserializeObject<std::string>(text), engine::NrbfException);
}

TEST_F(BinaryUtilTest, StreamsAndFiles) {
    auto stream = BinaryUtil::BytesToStream("abcdef");
    stream.seekg(2);
    // As long as the stream, filled from the position: the tail stays zero.
    EXPECT_EQ(BinaryUtil::StreamToBytes(stream), std::string("cdef\0\0", 6));
    // Reading leaves the stream at its start, not at its end, so a following read begins at the
    // first byte.
    EXPECT_EQ(stream.tellg(), 0);

    const std::string path = dir.File("bytes");
    // The explicit length keeps the zero byte in the middle; the literal alone would stop at it.
    BinaryUtil::ByteToFile(std::string("x\0y", 3), path);
    BinaryUtil::ByteToFile("ab", path);  // empties what was there
    EXPECT_EQ(BinaryUtil::FileToByte(path), "ab");
    auto fromFile = BinaryUtil::FileToStream(path);
    BinaryUtil::StreamToFile(fromFile, path + "2");
    EXPECT_EQ(qotest::TempDir::Read(path + "2"), "ab");
    EXPECT_THROW(BinaryUtil::FileToByte(dir.File("none")), std::runtime_error);
}

TEST_F(BinaryUtilTest, GzipMatchesTheGzipTool) {
    if (!Has("gzip")) GTEST_SKIP() << "gzip is not installed";
    std::string input;
    // Cycles through the byte values 0 to 250, so zero bytes and values above 127 are part of the
    // data.
    for (int i = 0; i < 100000; ++i) input += static_cast<char>(i * 7 % 251);
    const std::string ours = BinaryUtil::CompressByGZip(input);
    // The two bytes that open every gzip stream.
    EXPECT_EQ(ours.substr(0, 2), "\x1f\x8b");
    // Checked in both directions: the tool must unpack our output, and we must unpack the tool's.
    EXPECT_EQ(Pipe("gzip -dc", ours, dir), input);
    EXPECT_EQ(BinaryUtil::DecompressByGZip(Pipe("gzip -c", input, dir)), input);
    EXPECT_EQ(BinaryUtil::DecompressByGZip(BinaryUtil::CompressByGZip("")), "");
}

TEST_F(BinaryUtilTest, ZlibMatchesAnOutsideInflater) {
    if (!Has("python3")) GTEST_SKIP() << "python3 is not installed";
    // Far longer than the 32 KiB window, with a different ending, so a result cut short would not
    // match.
    std::string input(300000, 'q');
    input += "tail";
    const std::string ours = BinaryUtil::CompressByDeflater(input);
    EXPECT_EQ(ours.substr(0, 2), "\x78\x9c");  // deflate, 32 KiB window, default level
    const std::string inflate = "python3 -c 'import sys,zlib; sys.stdout.buffer.write(zlib.decompress(sys.stdin.buffer.read()))'";
    const std::string deflate = "python3 -c 'import sys,zlib; sys.stdout.buffer.write(zlib.compress(sys.stdin.buffer.read(), 6))'";
    EXPECT_EQ(Pipe(inflate, ours, dir), input);
    EXPECT_EQ(BinaryUtil::DeCompressByDeflater(Pipe(deflate, input, dir)), input);
}

TEST_F(BinaryUtilTest, DamagedCompressedDataThrows) {
    const std::string gzip = BinaryUtil::CompressByGZip("some text to compress");
    const std::string zlib = BinaryUtil::CompressByDeflater("some text to compress");
    // A gzip stream ends with an eight-byte checksum and length. Cutting three bytes leaves all
    // the compressed data but an incomplete trailer, which must still be refused.
    EXPECT_THROW(BinaryUtil::DecompressByGZip(gzip.substr(0, gzip.size() - 3)), std::runtime_error);
    // Sound data in the wrong wrapper: the zlib header is not accepted as gzip.
    EXPECT_THROW(BinaryUtil::DecompressByGZip(zlib), std::runtime_error);
    EXPECT_THROW(BinaryUtil::DeCompressByDeflater(zlib.substr(0, 5)), std::runtime_error);
    // A valid two-byte zlib header followed by junk, so the failure comes from the compressed data
    // itself.
    EXPECT_THROW(BinaryUtil::DeCompressByDeflater("\x78\x9c garbage"), std::runtime_error);
    EXPECT_THROW(BinaryUtil::DeCompressByDeflater(""), std::runtime_error);
}

TEST_F(BinaryUtilTest, DictionariesAsJson) {
    EXPECT_EQ(BinaryUtil::SerializeDictionaryToJsonString(BinaryUtil::Dictionary<std::string>{}), "{}");
    // Empty text counts as an empty dictionary, not as malformed JSON.
    EXPECT_EQ(BinaryUtil::DeserializeStringToDictionary<std::string>("").Count(), 0u);

    BinaryUtil::Dictionary<std::string> strings;
    strings.Add("z", "1");
    strings.Add("a", "2");
    const std::string json = BinaryUtil::SerializeDictionaryToJsonString(strings);
    EXPECT_EQ(json, R"({"z":"1","a":"2"})");  // insertion order, compact
    EXPECT_EQ(Entries(BinaryUtil::DeserializeStringToDictionary<std::string>(json)), Entries(strings));

    const std::string files = BinaryUtil::SerializeDictionaryToJsonString(Files());
    EXPECT_EQ(Entries(BinaryUtil::DeserializeStringToDictionary<Qolibs::FileVersionVo>(files)), Entries(Files()));
    // The top level must be an object, so an array is refused. The next line shows that a record
    // lacking some of its fields is refused too, not filled with defaults.
    EXPECT_ANY_THROW(BinaryUtil::DeserializeStringToDictionary<std::string>("[1]"));
    EXPECT_ANY_THROW(BinaryUtil::DeserializeStringToDictionary<Qolibs::FileVersionVo>(R"({"a":{"Name":"a"}})"));
}

TEST_F(BinaryUtilTest, StructureToByteCopiesTheDeclaredLayout) {
#pragma pack(push, 1)
    // Packed to one-byte alignment: 4 + 4 + 2 gives exactly 10 bytes with no gaps.
    struct Packed {
        char tag[4];
        std::uint32_t size;
        std::uint16_t format;
    };
#pragma pack(pop)
    struct Padded {
        std::uint8_t a;
        std::uint32_t b;
    };
    const Packed packed{{'R', 'I', 'F', 'F'}, 0x01020304, 0x0506};
    // The numbers appear lowest byte first, as they lie in memory on a little-endian machine:
    // 0x01020304 becomes 04 03 02 01.
    EXPECT_EQ(BinaryUtil::StructureToByte(packed), std::string("RIFF\x04\x03\x02\x01\x06\x05", 10));
    // Three padding bytes after a bring b to offset 4, so the copy is 8 bytes and not 5. Only the
    // size is compared, as padding bytes have no defined value.
    EXPECT_EQ(BinaryUtil::StructureToByte(Padded{1, 2}).size(), 8u);
}

}  // namespace

namespace {

// The library name written into object files comes from a setting, but reading does not depend on
// it.
TEST(BinaryUtilLibraryTest, RecordsTheLibraryNameSettingAndReadsAnyOther) {
    qotest::TempDir dir;
    const std::string before = BinaryUtil::ToObjectBytes(Files());
    EXPECT_NE(before.find("Qolibs, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null"), std::string::npos);

    Qolibs::Settings::Instance().LoadFile(
        dir.Write("s.toml", "[serial]\nlibrary_name = \"Game.Tools, Version=2.0.0.0, Culture=neutral, PublicKeyToken=null\"\n"));
    const std::string after = BinaryUtil::ToObjectBytes(Files());
    // The settings are shared by the whole process, so they are reset as soon as the bytes are
    // made. The last check therefore reads a file naming one library while the default name is in
    // force.
    Qolibs::Settings::Instance().Reset();
    EXPECT_NE(after.find("Game.Tools, Version=2.0.0.0"), std::string::npos);
    EXPECT_EQ(Entries(BinaryUtil::FromObjectBytes<Qolibs::FileVersionVo>(after)), Entries(Files()));
}

}  // namespace
