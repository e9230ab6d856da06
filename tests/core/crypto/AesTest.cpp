/*
 * Checks AES in ECB mode through EncryptUtil: the padded and unpadded byte forms, the Base64 text
 * forms and the errors for bad keys and data. Fixed keys and generated plain text make each case
 * repeat exactly. The first tests hold the functions against each other, and the fixture at the
 * end holds them against the openssl command, exchanging data through files in a temporary
 * directory. Those last tests are skipped where the command cannot be run.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

#include "../TempDir.h"
#include "core/crypto/Base64.h"
#include "core/errors/CryptoException.h"
#include "core/crypto/EncryptUtil.h"
#include "engine/text/FormatException.h"
#include "support/Bytes.h"

namespace {

using qotest::ErrorOf;
using qotest::FromHex;
using qotest::Hex;
using qotest::StartsWith;

using Qolibs::CryptoException;
using Qolibs::EncryptUtil;

// 16, 24 and 32 bytes select AES-128, AES-192 and AES-256. Each longer key begins with the shorter
// one, and KeySizesGiveDifferentCiphers depends on that: with unrelated keys it could not notice a
// key being cut short.
const std::string kKey16 = "0123456789abcdef";
const std::string kKey24 = "0123456789abcdefghijklmn";
const std::string kKey32 = "0123456789abcdefghijklmnopqrstuv";

// Byte i is i * 53 + 7 modulo 256: 7, 60, 113 and so on. As 53 is odd, the values repeat only
// after 256 bytes, so the first sixteen AES blocks all differ. ECB turns equal blocks into equal
// ciphertext, so a constant fill would hide blocks that were swapped or repeated.
std::string Pattern(std::size_t size) {
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>(i * 53 + 7);
    return bytes;
}

TEST(AesTest, RoundTripPadsToTheNextBlockForEveryKeySize) {
    for (const std::string& key : {kKey16, kKey24, kKey32}) {
        // 15, 16 and 17 stand on either side of the block edge, where a padding mistake shows
        // first.
        for (std::size_t size : {1u, 15u, 16u, 17u, 100u}) {
            const std::string plain = Pattern(size);
            const std::string cipher = EncryptUtil::AESEncryptBytes(plain, key);
            // The division drops the remainder, so 15 bytes give 16, 17 give 32 and 100 give 112.
            // A whole block still gains a full block of padding, 16 giving 32, because decryption
            // has to find padding to remove.
            EXPECT_EQ(cipher.size(), (size / 16 + 1) * 16) << key.size() << "/" << size;
            EXPECT_EQ(EncryptUtil::AESDecryptBytes(cipher, key), plain) << key.size() << "/" << size;
        }
    }
}

TEST(AesTest, KeySizesGiveDifferentCiphers) {
    // A 16-byte prefix of a longer key must not be what keys the cipher.
    const std::string plain = "same plain text";
    EXPECT_NE(EncryptUtil::AESEncryptBytes(plain, kKey16), EncryptUtil::AESEncryptBytes(plain, kKey24));
    EXPECT_NE(EncryptUtil::AESEncryptBytes(plain, kKey24), EncryptUtil::AESEncryptBytes(plain, kKey32));
}

TEST(AesTest, EmptyInputComesBackUnlessPaddingIsOff) {
    // "bad key" has 7 bytes, which no AES key size allows, so an empty result without an exception
    // shows that empty input returns before the key is looked at.
    EXPECT_EQ(EncryptUtil::AESEncryptBytes("", "bad key"), "");
    EXPECT_EQ(EncryptUtil::AESDecryptBytes("", "bad key"), "");
    EXPECT_EQ(EncryptUtil::AESEncryptString("", "bad key"), "");
    EXPECT_EQ(EncryptUtil::AESDecryptString("", "bad key"), "");
    // Without padding there is no shortcut: the key is still checked.
    EXPECT_EQ(EncryptUtil::AESEncryptWithNoPadding("", kKey16), "");
    EXPECT_TRUE(StartsWith(ErrorOf<CryptoException>([] { EncryptUtil::AESEncryptWithNoPadding("", "bad key"); }),
                           "AESEncryptWithNoPadding Error: "));
    EXPECT_TRUE(StartsWith(ErrorOf<CryptoException>([] { EncryptUtil::AESDecryptWithNoPadding("", "bad key"); }),
                           "AESDecryptWithNoPadding Error: "));
}

TEST(AesTest, KeyIsTheWholeKeyInUtf8Bytes) {
    // 15 characters, 16 bytes: a valid AES-128 key. 16 characters, 17 bytes: no valid size.
    const std::string fifteenCharacters = "0123456789abcd\xC3\xA9";
    // Encrypting and decrypting with the same key also proves that the two directions count its
    // length alike.
    EXPECT_EQ(EncryptUtil::AESDecryptBytes(EncryptUtil::AESEncryptBytes("x", fifteenCharacters), fifteenCharacters),
              "x");
    const std::string sixteenCharacters = fifteenCharacters + "f";
    EXPECT_TRUE(StartsWith(ErrorOf<CryptoException>([&] { EncryptUtil::AESEncryptBytes("x", sixteenCharacters); }),
                           "AESEncryptBytes Error: "));
}

// Each failure must arrive as a CryptoException whose text starts with the name of the function
// called, followed by a cause.
TEST(AesTest, EveryByteOperationWrapsItsFailures) {
    const std::string aligned = Pattern(32);
    // 32 bytes of plain text become 48 of ciphertext under a valid key, so each decrypt case below
    // fails only for the key or length it changes.
    const std::string padded = EncryptUtil::AESEncryptBytes(aligned, kKey16);
    struct Case {
        const char* name;
        std::function<void()> call;
        std::string prefix;
    };
    // A wrong key is noticed only through the padding it leaves, and about one wrong key in 256
    // leaves padding that looks valid. The key and data here are fixed, so the outcome cannot vary
    // between runs; after changing either, make sure the case still fails.
    const Case cases[] = {
        {"encrypt, 8-byte key", [&] { EncryptUtil::AESEncryptBytes(aligned, "01234567"); }, "AESEncryptBytes Error: "},
        {"encrypt, 33-byte key", [&] { EncryptUtil::AESEncryptBytes(aligned, kKey32 + "w"); },
         "AESEncryptBytes Error: "},
        {"decrypt, 17-byte key", [&] { EncryptUtil::AESDecryptBytes(padded, kKey16 + "g"); },
         "AESDecryptBytes Error: "},
        {"decrypt, length off the block size", [&] { EncryptUtil::AESDecryptBytes(padded.substr(0, 31), kKey16); },
         "AESDecryptBytes Error: "},
        {"decrypt, wrong key", [&] { EncryptUtil::AESDecryptBytes(padded, "fedcba9876543210"); },
         "AESDecryptBytes Error: "},
        {"no padding, encrypt 17 bytes", [&] { EncryptUtil::AESEncryptWithNoPadding(Pattern(17), kKey16); },
         "AESEncryptWithNoPadding Error: "},
        {"no padding, decrypt 15 bytes", [&] { EncryptUtil::AESDecryptWithNoPadding(Pattern(15), kKey16); },
         "AESDecryptWithNoPadding Error: "},
    };
    for (const Case& c : cases) {
        const std::string message = ErrorOf<CryptoException>(c.call);
        EXPECT_TRUE(StartsWith(message, c.prefix)) << c.name << ": " << message;
        // A message equal to the bare prefix would pass the check above, so the length shows that
        // a reason follows it.
        EXPECT_GT(message.size(), c.prefix.size()) << c.name << ": the cause is missing";
    }
}

TEST(AesTest, NoPaddingIsThePaddedCipherWithoutItsLastBlock) {
    // ECB enciphers blocks independently, so the two forms agree on every whole block.
    const std::string plain = Pattern(48);
    const std::string raw = EncryptUtil::AESEncryptWithNoPadding(plain, kKey24);
    ASSERT_EQ(raw.size(), 48u);
    // The padded form of 48 bytes is 64 long. Its fourth block holds nothing but padding, and
    // substr cuts that off.
    EXPECT_EQ(raw, EncryptUtil::AESEncryptBytes(plain, kKey24).substr(0, 48));
    EXPECT_EQ(EncryptUtil::AESDecryptWithNoPadding(raw, kKey24), plain);
}

TEST(AesTest, TextForms) {
    const std::string text = "h\xC3\xA9llo, AES";
    const std::string base64 = EncryptUtil::AESEncryptString(text, kKey32);
    // The string form is defined as the Base64 of the byte form, so the two cannot drift apart
    // unnoticed.
    EXPECT_EQ(base64, Qolibs::Base64::Encode(EncryptUtil::AESEncryptBytes(text, kKey32)));
    EXPECT_EQ(EncryptUtil::AESDecryptString(base64, kKey32), text);
    EXPECT_EQ(EncryptUtil::AESEncryptStringToBytes(text, kKey32), EncryptUtil::AESEncryptBytes(text, kKey32));
    EXPECT_EQ(EncryptUtil::AESDecryptBytesToString(EncryptUtil::AESEncryptStringToBytes(text, kKey32), kKey32), text);
    // The '*' already fails in Base64 decoding, so the caller gets a FormatException and no
    // CryptoException with a prefix.
    EXPECT_THROW(EncryptUtil::AESDecryptString("not*base64", kKey32), engine::FormatException);
}

// Interoperability with the OpenSSL command line, in both directions, for each key size.
class AesOpensslTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A skip in SetUp also keeps the test body from running.
        if (std::system("openssl version > /dev/null 2>&1") != 0) GTEST_SKIP() << "openssl command not available";
    }

    // Runs one openssl encryption or decryption from file to file and returns whether it exited
    // with 0. The key length picks the cipher, 24 bytes giving -aes-192-ecb. -K takes the raw key
    // in hex, so no password derivation comes between the two sides. Error output is discarded, so
    // a failure shows only as false.
    bool Run(const std::string& options, const std::string& key, const std::string& in, const std::string& out) const {
        const std::string command = "openssl enc " + options + " -aes-" + std::to_string(key.size() * 8) +
                                    "-ecb -nosalt -K " + Hex(key) + " -in '" + in + "' -out '" + out + "' 2>/dev/null";
        return std::system(command.c_str()) == 0;
    }

    qotest::TempDir mDir;
};

TEST_F(AesOpensslTest, PaddedBothDirectionsAgree) {
    for (const std::string& key : {kKey16, kKey24, kKey32}) {
        for (std::size_t size : {1u, 16u, 1000u}) {
            const std::string plain = Pattern(size);
            // The file names are reused in every round, so a failed run must stop the test here:
            // the comparison could otherwise read the output of the round before.
            ASSERT_TRUE(Run("-e", key, mDir.Write("plain.bin", plain), mDir.File("by_openssl.bin")));
            EXPECT_EQ(qotest::TempDir::Read(mDir.File("by_openssl.bin")), EncryptUtil::AESEncryptBytes(plain, key))
                << key.size() << "/" << size;

            // Without -nopad openssl checks and strips the padding itself, so this also proves
            // that ours is well formed.
            ASSERT_TRUE(Run("-d", key, mDir.Write("by_us.bin", EncryptUtil::AESEncryptBytes(plain, key)),
                            mDir.File("back.bin")));
            EXPECT_EQ(qotest::TempDir::Read(mDir.File("back.bin")), plain) << key.size() << "/" << size;
        }
    }
}

TEST_F(AesOpensslTest, UnpaddedBothDirectionsAgree) {
    // With -nopad the length must be a multiple of 16; 64 bytes are four whole blocks.
    const std::string plain = Pattern(64);
    for (const std::string& key : {kKey16, kKey24, kKey32}) {
        ASSERT_TRUE(Run("-e -nopad", key, mDir.Write("plain.bin", plain), mDir.File("by_openssl.bin")));
        EXPECT_EQ(qotest::TempDir::Read(mDir.File("by_openssl.bin")), EncryptUtil::AESEncryptWithNoPadding(plain, key))
            << key.size();

        ASSERT_TRUE(Run("-d -nopad", key, mDir.Write("by_us.bin", EncryptUtil::AESEncryptWithNoPadding(plain, key)),
                        mDir.File("back.bin")));
        EXPECT_EQ(qotest::TempDir::Read(mDir.File("back.bin")), plain) << key.size();
        EXPECT_EQ(EncryptUtil::AESDecryptWithNoPadding(qotest::TempDir::Read(mDir.File("by_openssl.bin")), key), plain);
    }
}

}  // namespace
