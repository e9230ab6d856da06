#include "resources/bundle/ABStream.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include "core/io/BinaryUtil.h"
#include "core/crypto/EncryptUtil.h"
#include "core/LogCapture.h"
#include "core/crypto/MD5Util.h"
#include "core/errors/NotImplementedException.h"
#include "core/ScratchGame.h"
#include "core/config/Settings.h"
#include "core/TempDir.h"
#include "resources/bundle/ABPackageStream.h"
#include "support/ToolRun.h"

namespace {

using Qolibs::ABStream;

std::string RandomBytes(std::size_t n, unsigned seed) {
    std::mt19937 gen(seed);
    std::string bytes(n, '\0');
    for (char& c : bytes) c = static_cast<char>(gen() & 0xFF);
    return bytes;
}

std::string Hex(const std::string& bytes) {
    static const char* digits = "0123456789abcdef";
    std::string hex;
    for (unsigned char c : bytes) hex += {digits[c >> 4], digits[c & 15]};
    return hex;
}

TEST(ABStreamTest, OffsetIsKeyHashPlusNameLengthCappedAt1024) {
    EXPECT_EQ(ABStream::GetOffset("", "ui_main"), 7);
    // Code units, not bytes: two CJK characters are two units.
    EXPECT_EQ(ABStream::GetOffset("", "界面"), 2);
    const std::string key(10, 'd');  // 10 x 100 = 1000
    EXPECT_EQ(ABStream::GetStringHashCode(1, key), 1000);
    EXPECT_EQ(ABStream::GetOffset(key, std::string(30, 'n')), 1024);
    EXPECT_EQ(ABStream::GetOffset(key, std::string(20, 'n')), 1020);
    // Base 31 hashing wraps at 32 bits like the platform's own arithmetic.
    EXPECT_EQ(ABStream::GetStringHashCode(31, "ab"), 31 * 97 + 98);
    EXPECT_EQ(ABStream::GetStringHashCode(31, std::string(12, 'z')), static_cast<int>(0x416A2B80u));
}

TEST(ABStreamTest, EncipheredChunksFollowTheParityAndLastChunkRule) {
    struct Case {
        std::int64_t length;
        std::vector<std::int64_t> enciphered;
    };
    const Case cases[] = {
        {12289, {0, 1, 3, 6}},
        {12288, {0, 2, 4}},
        {4096, {0}},
        {2048 * 10 + 1, {0, 1, 3, 10}},
        {100, {0}},
    };
    for (const Case& c : cases) {
        std::vector<std::int64_t> got;
        for (std::int64_t k = 0; k <= c.length / 2048 + 1; ++k) {
            if (k * 2048 < c.length && ABStream::IsEncrypt(c.length, k)) got.push_back(k);
        }
        EXPECT_EQ(got, c.enciphered) << "length " << c.length;
    }
}

TEST(ABStreamTest, KeyJoinsDigestEndsAroundTheConfiguredWord) {
    const std::string key = ABStream::GetKey("build", "ui_main");
    ASSERT_EQ(key.size(), 16u);
    EXPECT_EQ(key.substr(0, 5), Qolibs::MD5Util::GetMD5ByString("build").substr(0, 5));
    EXPECT_EQ(key.substr(5, 6), Qolibs::Settings::Instance().BundleChunkKeyWord());
    EXPECT_EQ(key.substr(11), Qolibs::MD5Util::GetMD5ByString("ui_main").substr(27));
}

class ChunkLayoutTest : public ::testing::Test {
protected:
    void TearDown() override { ABStream::SetEncryptKey(""); }
    // Writes source under the name, enciphers it, and keeps the build-time key as the readers use it.
    std::string Protect(const std::string& name, const std::string& source, const std::string& key = "k1") {
        const std::string src = dir.Write(name, source);
        const std::string out = dir.File("out/" + name);
        ABStream::Encrypt(src, out, key);
        return out;
    }
    qotest::TempDir dir;
};

TEST_F(ChunkLayoutTest, WholeFileRoundTripsForEveryShapeOfLastChunk) {
    for (const std::size_t length : {1u, 2047u, 2048u, 2049u, 4096u, 12288u, 12289u, 20000u}) {
        const std::string source = RandomBytes(length, static_cast<unsigned>(length));
        const std::string path = Protect("b" + std::to_string(length) + ".k", source);
        ASSERT_EQ(std::filesystem::file_size(path), length);
        EXPECT_NE(Qolibs::BinaryUtil::FileToByte(path), source);
        ABStream stream(path);
        EXPECT_EQ(stream.ReadChunk(0, static_cast<int>(length)), source) << length;
        // Through Read in odd-sized pieces, as a consumer of the stream reads it.
        ABStream pieces(path);
        std::string collected(length + 700, '\0');
        std::size_t at = 0;
        while (const int got = pieces.Read(collected.data(), static_cast<int>(at), 700)) at += static_cast<std::size_t>(got);
        collected.resize(at);
        EXPECT_EQ(collected, source) << length;
    }
}

TEST_F(ChunkLayoutTest, ReadAcrossAChunkBoundaryDeciphersEachChunkFromItsStart) {
    const std::string source = RandomBytes(12289, 7);
    ABStream stream(Protect("cross.k", source));
    EXPECT_EQ(stream.ReadChunk(2048 - 5, 10), source.substr(2043, 10));
    EXPECT_EQ(stream.BasePosition(), 2048 + 5);
    // A read that starts inside an enciphered chunk and ends in the short final chunk.
    EXPECT_EQ(stream.ReadChunk(6000, 10000), source.substr(6000));
    EXPECT_EQ(stream.BasePosition(), 12289);
    std::string buffer(16, '\0');
    EXPECT_EQ(stream.Read(buffer.data(), 0, 16), 0);
}

TEST_F(ChunkLayoutTest, ReadsThatStartInThePlainHeadGiveExactlyTheRangeAsked) {
    // A plain head of 100 bytes, then chunks counted from its end, enciphered by the usual rule.
    const std::string head = RandomBytes(100, 11);
    const std::string body = RandomBytes(5000, 12);
    const auto length = static_cast<std::int64_t>(head.size() + body.size());
    ABStream::SetEncryptKey("k1");
    std::string stored = head;
    for (std::size_t k = 0; k * ABStream::ChunkSize < body.size(); ++k) {
        const std::string chunk = body.substr(k * ABStream::ChunkSize, ABStream::ChunkSize);
        stored += ABStream::IsEncrypt(length, static_cast<std::int64_t>(k))
                      ? Qolibs::EncryptUtil::RC4EncryptBytes(chunk, ABStream::GetKey("k1", "head"))
                      : chunk;
    }
    ABStream stream(dir.Write("head.k", stored));
    stream.SetAllHeadLen(100);
    const std::string plain = head + body;
    EXPECT_EQ(stream.ReadChunk(0, 50), plain.substr(0, 50));
    EXPECT_EQ(stream.ReadChunk(60, 2100), plain.substr(60, 2100));
    EXPECT_EQ(stream.BasePosition(), 2160);
    std::string buffer(70, '\0');
    stream.BaseSeek(0);
    EXPECT_EQ(stream.Read(buffer.data(), 0, 70), 70);
    EXPECT_EQ(buffer, plain.substr(0, 70));
}

TEST_F(ChunkLayoutTest, OneEncipheredChunkMatchesTheOpensslRc4) {
    if (!qotest::HaveTool("openssl")) GTEST_SKIP() << "openssl missing";
    const std::string source = RandomBytes(3000, 3);
    const std::string path = Protect("ossl.k", source, "release");
    const std::string key = ABStream::GetKey("release", "ossl");
    const std::string plain = dir.Write("chunk0.bin", source.substr(0, 2048));
    const auto run = qotest::Shell("openssl enc -rc4 -provider legacy -provider default -nosalt -K " + Hex(key) + " -in " + plain);
    ASSERT_EQ(run.status, 0);
    const std::string written = Qolibs::BinaryUtil::FileToByte(path);
    EXPECT_EQ(written.substr(0, 2048), run.output);
    // Chunk 1 (length 3000 is even, so only 0 and the last, which is 1 here) is enciphered too.
    EXPECT_NE(written.substr(2048), source.substr(2048));
}

TEST_F(ChunkLayoutTest, AChunkThatCannotBeReadFailsTheReadInsteadOfEndingTheData) {
    const std::string source = RandomBytes(5000, 11);
    const std::string path = Protect("short.k", source);
    ABStream stream(path);
    std::filesystem::resize_file(path, 3000);  // the length taken at open no longer holds
    qotest::LogCapture log;
    std::string buffer(5000, '\0');
    EXPECT_THROW(stream.Read(buffer.data(), 0, 5000), std::runtime_error);
    EXPECT_EQ(log.Count(engine::LogType::Error, "ABStream: 解密位置异常"), 1);
}

TEST_F(ChunkLayoutTest, WithoutTheProtectionSwitchTheBytesComeAsStored) {
    const std::string source = RandomBytes(2500, 5);
    const std::string path = Protect("plain.k", source);
    ABStream::SetIsCheckEncrypt(false);
    ABStream stream(path);
    const std::string raw = stream.ReadChunk(0, 2500);
    ABStream::SetIsCheckEncrypt(true);
    EXPECT_EQ(raw, Qolibs::BinaryUtil::FileToByte(path));
}

TEST(ABStreamWriterTest, OffsetLayoutRepeatsTheFirstBytesAndRefusesUnusableSources) {
    qotest::TempDir dir;
    qotest::LogCapture log;
    const std::string source = RandomBytes(100, 1);
    ABStream::Offset(dir.Write("bundle.k", source), dir.File("out/bundle.k"), "");
    EXPECT_EQ(Qolibs::BinaryUtil::FileToByte(dir.File("out/bundle.k")), source.substr(0, 6) + source);

    ABStream::Offset(dir.Write("empty.k", ""), dir.File("out/empty.k"), "");
    ABStream::Encrypt(dir.File("empty.k"), dir.File("out/empty2.k"), "");
    ABStream::Offset(dir.Write("very_long_name.k", "abc"), dir.File("out/very_long_name.k"), "");
    EXPECT_FALSE(std::filesystem::exists(dir.File("out/empty.k")));
    EXPECT_FALSE(std::filesystem::exists(dir.File("out/empty2.k")));
    EXPECT_FALSE(std::filesystem::exists(dir.File("out/very_long_name.k")));
    EXPECT_EQ(log.Count(engine::LogType::Error, "文件异常: "), 3);
    ABStream::SetEncryptKey("");
}

TEST(ABPackageStreamTest, ReadsChunkLayoutFromThePackageAndRefusesWrites) {
    qotest::ScratchGame game;
    qotest::TempDir dir;
    const std::string source = RandomBytes(7000, 9);
    ABStream::Encrypt(dir.Write("pkg.k", source), dir.File("pkg.k.out"), "");
    game.Packaged("assetBundle/pkg.k", Qolibs::BinaryUtil::FileToByte(dir.File("pkg.k.out")));

    Qolibs::ABPackageStream stream("assetBundle/pkg.k");
    EXPECT_EQ(stream.Length(), 7000);
    EXPECT_EQ(stream.ReadChunk(0, 7000), source);
    EXPECT_EQ(stream.Seek(-10, Qolibs::ABPackageStream::SeekOrigin::End), 6990);
    EXPECT_EQ(stream.ReadChunk(stream.Position(), 100), source.substr(6990));
    EXPECT_THROW(stream.Write("x", 0, 1), Qolibs::NotImplementedException);
    EXPECT_THROW(stream.Flush(), Qolibs::NotImplementedException);
    EXPECT_THROW(stream.SetLength(1), Qolibs::NotImplementedException);
    EXPECT_THROW(Qolibs::ABPackageStream("../outside.k"), std::runtime_error);
}

}  // namespace
