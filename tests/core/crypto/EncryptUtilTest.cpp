/*
 * Checks the DES-CBC functions of EncryptUtil, their Base64 text forms, their key rules and
 * errors, and the splitting of bytes into pieces. A fixed ciphertext and the openssl command serve
 * as outside references, while the other tests compare the functions with each other. The openssl
 * tests pass data through temporary files and are skipped where the command cannot be run.
 */
#include "core/crypto/EncryptUtil.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "../TempDir.h"
#include "core/crypto/Base64.h"
#include "core/errors/CryptoException.h"
#include "engine/text/FormatException.h"
#include "core/crypto/MD5Util.h"
#include "support/Bytes.h"

namespace {

using qotest::ErrorOf;
using qotest::FromHex;
using qotest::Hex;
using qotest::StartsWith;

using Qolibs::CryptoException;
using Qolibs::EncryptUtil;

const std::string kKey = "abcdefgh";
// The bytes of kKey in hex, as openssl wants them; the two must change together.
const std::string kKeyHex = "6162636465666768";
// EncryptBytes takes no IV from its caller, so openssl must be given this one for the ciphertexts
// to match.
const std::string kDefaultIvHex = "1234567890abcdef";

TEST(EncryptUtilTest, KnownCiphertext) {
    // 11 bytes are padded with five to 16. A fixed answer catches a changed IV or mode, which a
    // round trip would not, as both directions would change together.
    EXPECT_EQ(EncryptUtil::EncryptBytes("Hello, DES!", kKey), FromHex("76e9d7aebf84e14644461e0da8404d64"));
    EXPECT_EQ(EncryptUtil::DecryptBytes(FromHex("76e9d7aebf84e14644461e0da8404d64"), kKey), "Hello, DES!");
}

TEST(EncryptUtilTest, RoundTripPadsToTheNextBlock) {
    for (std::size_t size : {1u, 7u, 8u, 9u, 16u, 100u}) {
        std::string plain(size, '\0');
        for (std::size_t i = 0; i < size; ++i) plain[i] = static_cast<char>(i * 37);
        const std::string cipher = EncryptUtil::EncryptBytes(plain, kKey);
        // 7 bytes give 8, 8 give 16 and 100 give 104: a whole block gains a full block of padding.
        EXPECT_EQ(cipher.size(), (size / 8 + 1) * 8) << size;
        EXPECT_EQ(EncryptUtil::DecryptBytes(cipher, kKey), plain) << size;
    }
}

TEST(EncryptUtilTest, EmptyInputComesBackWhateverTheKey) {
    // A key of one character is refused once there is data, so these calls show that empty input
    // returns before the key check.
    EXPECT_EQ(EncryptUtil::EncryptBytes("", "k"), "");
    EXPECT_EQ(EncryptUtil::DecryptBytes("", "k"), "");
    EXPECT_EQ(EncryptUtil::DESEncryptString("", "k"), "");
    EXPECT_EQ(EncryptUtil::DESDecryptString("", "k"), "");
}

TEST(EncryptUtilTest, KeyRulesDifferByDirection) {
    const std::string plain = "payload";
    const std::string longKey = "abcdefghij";
    const std::string cipher = EncryptUtil::EncryptBytes(plain, longKey);
    EXPECT_EQ(cipher, EncryptUtil::EncryptBytes(plain, kKey));  // only the first 8 characters count
    EXPECT_EQ(EncryptUtil::DecryptBytes(cipher, kKey), plain);
    // Decryption does not shorten the key: data enciphered with the ten-character key opens only
    // with its first eight.
    EXPECT_TRUE(StartsWith(ErrorOf<CryptoException>([&] { EncryptUtil::DecryptBytes(cipher, longKey); }), "DecryptBytes Error: "));
    EXPECT_TRUE(StartsWith(ErrorOf<CryptoException>([&] { EncryptUtil::EncryptBytes(plain, "abcdefg"); }), "EncryptBytes Error: "));

    // Encryption counts characters, decryption bytes: 7 characters of 8 bytes decrypt but do not
    // encrypt; 8 characters of 9 bytes make a key the cipher cannot take.
    const std::string sevenCharacters = "abcd\xC3\xA9" "fg";
    // The ciphertext is written out because EncryptBytes refuses this key and cannot produce it
    // here.
    EXPECT_EQ(EncryptUtil::DecryptBytes(FromHex("2db6aad6fa3c673e"), sevenCharacters), plain);
    EXPECT_TRUE(StartsWith(ErrorOf<CryptoException>([&] { EncryptUtil::EncryptBytes(plain, sevenCharacters); }), "EncryptBytes Error: "));
    // Nine characters pass the count, but the first eight of them take 9 bytes, one more than a
    // DES key has.
    EXPECT_TRUE(StartsWith(ErrorOf<CryptoException>([&] { EncryptUtil::EncryptBytes(plain, sevenCharacters + "hi"); }), "EncryptBytes Error: "));
}

TEST(EncryptUtilTest, DamagedDataFailsWithThePrefixAndACause) {
    const std::string cipher = EncryptUtil::EncryptBytes("some plain text", kKey);
    // 15 bytes of plain text make 16 of ciphertext, so the cuts leave 15 and 5 bytes: one block
    // and a piece, and less than one block.
    for (const std::string& damaged : {cipher.substr(0, cipher.size() - 1), cipher.substr(0, 5)}) {
        const std::string message = ErrorOf<CryptoException>([&] { EncryptUtil::DecryptBytes(damaged, kKey); });
        EXPECT_TRUE(StartsWith(message, "DecryptBytes Error: ")) << message;
        EXPECT_GT(message.size(), std::string("DecryptBytes Error: ").size());
    }
    EXPECT_TRUE(StartsWith(ErrorOf<CryptoException>([&] { EncryptUtil::DecryptBytes(cipher, "hgfedcba"); }), "DecryptBytes Error: "));
}

TEST(EncryptUtilTest, TextForms) {
    const std::string text = "h\xC3\xA9llo, world";
    const std::string base64 = EncryptUtil::DESEncryptString(text, kKey);
    // Ties the text form to the byte form: the string is the Base64 of what EncryptBytes returns.
    EXPECT_EQ(base64, Qolibs::Base64::Encode(EncryptUtil::EncryptBytes(text, kKey)));
    EXPECT_EQ(EncryptUtil::DESDecryptString(base64, kKey), text);
    EXPECT_EQ(EncryptUtil::EncryptStringToBytes(text, kKey), EncryptUtil::EncryptBytes(text, kKey));
    EXPECT_EQ(EncryptUtil::DecryptBytesToString(EncryptUtil::EncryptStringToBytes(text, kKey), kKey), text);
    // Bad Base64 is the decoder's own error, not wrapped.
    EXPECT_THROW(EncryptUtil::DESDecryptString("not*base64", kKey), engine::FormatException);
}

TEST(EncryptUtilTest, SplitBytes) {
    const std::string ten = "0123456789";
    struct Case {
        std::string bytes;
        int size;
        std::vector<std::string> pieces;
    };
    // Input no longer than the size comes back as one piece, even when it is empty: "" by 0 gives
    // one empty piece. Otherwise a size of zero or less gives no pieces, as for ten bytes by 0 or
    // "" by -1. The last piece may be shorter, as "89" is.
    const Case cases[] = {
        {ten, 4, {"0123", "4567", "89"}},
        {ten, 5, {"01234", "56789"}},
        {ten, 1, {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"}},
        {ten, 10, {ten}},
        {ten, 11, {ten}},
        {ten, 0, {}},
        {ten, -4, {}},
        {"", 4, {""}},
        {"", 0, {""}},
        {"", -1, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(EncryptUtil::SplitBytes(c.bytes, c.size), c.pieces) << c.bytes << " by " << c.size;
    }
}

// Interoperability with the OpenSSL command line, in both directions.
class EncryptUtilOpensslTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (std::system("openssl version > /dev/null 2>&1") != 0) GTEST_SKIP() << "openssl command not available";
    }

    // Runs openssl with the key and IV above; direction is -e or -d. OpenSSL 3 keeps single DES in
    // its legacy provider, and naming one provider stops the default one from loading by itself,
    // so both are named.
    bool Run(const std::string& direction, const std::string& in, const std::string& out) const {
        const std::string command = "openssl enc " + direction +
                                    " -des-cbc -provider legacy -provider default -nosalt -K " + kKeyHex + " -iv " +
                                    kDefaultIvHex + " -in '" + in + "' -out '" + out + "' 2>/dev/null";
        return std::system(command.c_str()) == 0;
    }

    qotest::TempDir mDir;
};

TEST_F(EncryptUtilOpensslTest, BothDirectionsAgree) {
    // Less than a block, exactly one block, and 1000 bytes, where chaining runs through 125 blocks
    // before the padding block.
    for (const std::string& plain : {std::string("x"), std::string("exactly8"), std::string(1000, 'q')}) {
        const std::string plainPath = mDir.Write("plain.bin", plain);
        ASSERT_TRUE(Run("-e", plainPath, mDir.File("by_openssl.bin")));
        EXPECT_EQ(qotest::TempDir::Read(mDir.File("by_openssl.bin")), EncryptUtil::EncryptBytes(plain, kKey));

        const std::string ours = mDir.Write("by_us.bin", EncryptUtil::EncryptBytes(plain, kKey));
        ASSERT_TRUE(Run("-d", ours, mDir.File("back.bin")));
        EXPECT_EQ(qotest::TempDir::Read(mDir.File("back.bin")), plain);
    }
}

}  // namespace
