/*
 * Checks MD5Util on raw bytes turned to hex, on texts with known digests, and on files. File
 * digests are compared with the text digests of the same bytes, so they rest on the known values.
 * A failed read must surface as a CryptoException with a fixed prefix and the path.
 */
#include "core/crypto/MD5Util.h"

#include <gtest/gtest.h>

#include "../TempDir.h"
#include "core/errors/CryptoException.h"

namespace {

using Qolibs::MD5Util;

TEST(MD5UtilTest, ByByteIsPlainLowerCaseHex) {
    EXPECT_EQ(MD5Util::GetMD5ByByte(""), "");
    // The length 4 is passed because the third byte is zero; built from the literal alone, the
    // string would end after 0a ff.
    EXPECT_EQ(MD5Util::GetMD5ByByte(std::string("\x0a\xff\x00\x10", 4)), "0aff0010");
}

TEST(MD5UtilTest, KnownDigestsOfTexts) {
    const std::pair<std::string, std::string> cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"The quick brown fox jumps over the lazy dog", "9e107d9d372bb6826bd81d3542a419d6"},
        {"\xC3\xA9", "66ddcd97cfdeabb2f6fb8a999b4bc76f"},
    };
    for (const auto& [text, digest] : cases) EXPECT_EQ(MD5Util::GetMD5ByString(text), digest) << text;
}

TEST(MD5UtilTest, FileAgreesWithTheSameBytesAsText) {
    qotest::TempDir dir;
    std::string large(200 * 1024 + 7, '\0');  // several read chunks and a partial one
    // 251 shares no factor with a power of two, so repeating or swapping chunks of such a size
    // would change the digest.
    for (std::size_t i = 0; i < large.size(); ++i) large[i] = static_cast<char>(i % 251);
    for (const std::string& content : {std::string(), std::string("hello\nworld"), large}) {
        const std::string path = dir.Write("f.bin", content);
        EXPECT_EQ(MD5Util::GetMd5ByFile(path), MD5Util::GetMD5ByString(content)) << content.size();
    }
}

TEST(MD5UtilTest, UnreadableFileFailsWithThePrefix) {
    qotest::TempDir dir;
    for (const std::string& path : {dir.File("missing.bin"), dir.File("")}) {
        try {
            MD5Util::GetMd5ByFile(path);
            ADD_FAILURE() << "no exception for " << path;
        } catch (const Qolibs::CryptoException& e) {
            const std::string message = e.what();
            // rfind with position 0 can match only at index 0, which makes this a starts-with
            // check.
            EXPECT_EQ(message.rfind("Exception GetMd5ByFile() fail, error:", 0), 0u) << message;
            EXPECT_NE(message.find(path), std::string::npos) << message;
        }
    }
}

}  // namespace
