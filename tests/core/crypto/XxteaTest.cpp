/*
 * Tests XXTEA from the inside out: packing bytes into 32-bit words, unpacking them, the cipher on
 * words, and the byte functions that join the three. Encryption appends the plaintext length as a
 * last word before enciphering. Decryption reads that word back to cut off the padding, and an
 * impossible length is how a wrong key shows itself. A Python script recomputes whole encryptions
 * as an outside check where python3 is available.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "../TempDir.h"
#include "core/errors/CryptoException.h"
#include "core/crypto/EncryptUtil.h"
#include "support/Bytes.h"
#include "support/ToolRun.h"

namespace {

using qotest::ErrorOf;
using qotest::FromHex;
using qotest::Hex;
using qotest::StartsWith;

using Qolibs::CryptoException;
using Qolibs::EncryptUtil;
using Words = std::vector<std::uint32_t>;

// Exactly 16 bytes, the four words the cipher uses: anything appended is ignored, and anything
// removed is filled with zeros.
const std::string kKey = "0123456789abcdef";

std::string Pattern(std::size_t size) {
    std::string bytes(size, '\0');
    // Only the low 8 bits remain: index 3 gives 218 and index 4 gives 289 - 256 = 33.
    for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>(i * 71 + 5);
    return bytes;
}

// The first byte becomes the lowest of its word and a partial last word is filled with zeros. With
// the length included, the byte count follows as its own word: five bytes give 0x04030201, 0x05
// and then 5, which is how the filling can later be told from data.
TEST(XxteaTest, BytesToWordsAreLittleEndianAndZeroFilled) {
    struct Case {
        std::string bytes;
        bool includeLength;
        Words words;
    };
    const Case cases[] = {
        {"", false, {}},
        {"", true, {0}},
        {"\x01", false, {0x01}},
        {"\x01\x02\x03\x04", false, {0x04030201}},
        {"\x01\x02\x03\x04\x05", true, {0x04030201, 0x05, 5}},
        {std::string("\xFF\x00\x80", 3), true, {0x8000FF, 3}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(EncryptUtil::XXTEAToUInt32Array(c.bytes, c.includeLength), c.words) << Hex(c.bytes);
    }
}

TEST(XxteaTest, WordsToBytesHonourTheLengthWord) {
    // Without a length word nothing marks the filling, so two words give all 8 bytes, trailing
    // zeros included.
    EXPECT_EQ(EncryptUtil::XXTEAToByteArray({0x04030201, 0x05}, false), std::string("\x01\x02\x03\x04\x05\0\0\0", 8));
    EXPECT_EQ(EncryptUtil::XXTEAToByteArray({0x04030201, 3}, true), "\x01\x02\x03");
    EXPECT_EQ(EncryptUtil::XXTEAToByteArray({0}, true), "");
    // The count may reach into the length word itself, never past the words.
    EXPECT_EQ(EncryptUtil::XXTEAToByteArray({0x04030201, 8}, true), std::string("\x01\x02\x03\x04\x08\0\0\0", 8));
    // Two words hold 8 bytes, so 9 is the first count refused.
    EXPECT_THROW(EncryptUtil::XXTEAToByteArray({0x04030201, 9}, true), CryptoException);
    EXPECT_THROW(EncryptUtil::XXTEAToByteArray({0x04030201, 0xFFFFFFFF}, true), CryptoException);
    // An empty list has no last word to read a length from, so it is an error, whereas a lone zero
    // word is a valid empty result.
    EXPECT_THROW(EncryptUtil::XXTEAToByteArray({}, true), CryptoException);
}

TEST(XxteaTest, FewerThanTwoWordsAreLeftAlone) {
    const Words key = {1, 2, 3, 4};
    for (const Words& original : {Words{}, Words{0xDEADBEEF}}) {
        Words v = original;
        // The addresses match because the cipher works in place and returns its own argument, even
        // when it has nothing to do.
        EXPECT_EQ(&EncryptUtil::XXTEAEncrypt(v, key), &v);
        EXPECT_EQ(v, original);
        EXPECT_EQ(&EncryptUtil::XXXTEADecrypt(v, key), &v);
        EXPECT_EQ(v, original);
    }
    Words two = {1, 2};
    // Two words are enough to be enciphered, so here the key must have its four words.
    EXPECT_THROW(EncryptUtil::XXTEAEncrypt(two, {1, 2, 3}), CryptoException);
}

TEST(XxteaTest, RoundTripAddsOneLengthWord) {
    for (std::size_t size : {1u, 2u, 3u, 4u, 5u, 8u, 9u, 100u}) {
        const std::string plain = Pattern(size);
        const std::string cipher = EncryptUtil::XXTEAEncryptBytes(plain, kKey);
        // The size is rounded up to whole words plus one for the length: 5 bytes give 8 + 4 = 12.
        // Even 1 byte gives two words, the fewest the cipher works on.
        EXPECT_EQ(cipher.size(), (size + 3) / 4 * 4 + 4) << size;
        EXPECT_EQ(EncryptUtil::XXTEADecryptBytes(cipher, kKey), plain) << size;
    }
    // Empty input bypasses the length word, or the result would be 4 bytes long.
    EXPECT_EQ(EncryptUtil::XXTEAEncryptBytes("", kKey), "");
    EXPECT_EQ(EncryptUtil::XXTEADecryptBytes("", kKey), "");
}

TEST(XxteaTest, KeyIsItsFirstSixteenBytesZeroExtended) {
    const std::string plain = "key handling";
    const std::string cipher = EncryptUtil::XXTEAEncryptBytes(plain, "abc");
    EXPECT_EQ(EncryptUtil::XXTEAEncryptBytes(plain, std::string("abc\0\0\0\0", 7)), cipher);
    EXPECT_NE(EncryptUtil::XXTEAEncryptBytes(plain, "abd"), cipher);
    EXPECT_EQ(EncryptUtil::XXTEAEncryptBytes(plain, kKey + "ignored"), EncryptUtil::XXTEAEncryptBytes(plain, kKey));
    EXPECT_EQ(EncryptUtil::XXTEADecryptBytes(EncryptUtil::XXTEAEncryptBytes(plain, ""), ""), plain);
}

TEST(XxteaTest, BadLengthWordFailsWithThePrefix) {
    const std::string cipher = EncryptUtil::XXTEAEncryptBytes(Pattern(20), kKey);
    // Both keys decipher to a different last word. The six words hold 24 bytes, so nearly any
    // other value read as a length is too large and throws. The 15-byte key differs from the right
    // one only in its last byte, which becomes zero.
    for (const std::string& key : {std::string("another key"), kKey.substr(0, 15)}) {
        const std::string message = ErrorOf<CryptoException>([&] { EncryptUtil::XXTEADecryptBytes(cipher, key); });
        EXPECT_TRUE(StartsWith(message, "XXTEAAESDecryptBytes Error: ")) << message;
    }
    // One word cannot be deciphered, so its own value is read as a count of 4 bytes at most.
    EXPECT_TRUE(StartsWith(ErrorOf<CryptoException>([] { EncryptUtil::XXTEADecryptBytes(std::string("\x05\0\0\0", 4), kKey); }),
                           "XXTEAAESDecryptBytes Error: "));
}

// The published algorithm, written again in Python, as an oracle for whole byte operations.
constexpr const char* kPythonXxtea = R"(import struct, sys
M = 0xFFFFFFFF
def words(b):
    b += b'\0' * (-len(b) % 4)
    return list(struct.unpack('<%dI' % (len(b) // 4), b))
key = (words(bytes.fromhex(sys.argv[1])) + [0] * 4)[:4]
data = bytes.fromhex(sys.argv[2])
v = words(data) + [len(data)]
n = len(v)
total = 0
z = v[-1]
for _ in range(6 + 52 // n):
    total = (total + 0x9E3779B9) & M
    e = (total >> 2) & 3
    for p in range(n):
        y = v[(p + 1) % n]
        mx = ((((z >> 5) ^ (y << 2)) + ((y >> 3) ^ (z << 4))) ^ ((total ^ y) + (key[(p & 3) ^ e] ^ z))) & M
        v[p] = (v[p] + mx) & M
        z = v[p]
print(struct.pack('<%dI' % n, *v).hex())
)";

TEST(XxteaTest, AgreesWithAnIndependentImplementation) {
    if (std::system("python3 --version > /dev/null 2>&1") != 0) GTEST_SKIP() << "python3 not available";
    qotest::TempDir dir;
    const std::string script = dir.Write("xxtea.py", kPythonXxtea);
    // The inputs cover different round counts, 6 + 52 / n for n words with the length: "x" gives 2
    // words and 32 rounds, the 13-byte text 5 and 16, the 64 bytes 17 and 9. The keys are exact,
    // short and too long, so filling and cutting are compared too.
    for (const auto& [key, plain] : std::vector<std::pair<std::string, std::string>>{
             {kKey, "x"}, {"short", "Hello, XXTEA!"}, {kKey + "tail", Pattern(64)}}) {
        // Hex keeps quotes and binary bytes out of the shell command.
        const std::string command = "python3 '" + script + "' '" + Hex(key) + "' '" + Hex(plain) + "'";
        const qotest::ToolRun run = qotest::Shell(command);
        ASSERT_EQ(run.status, 0);
        // Python's print ends its output with a newline, so one is added here.
        EXPECT_EQ(Hex(EncryptUtil::XXTEAEncryptBytes(plain, key)) + "\n", run.output) << key;
    }
}

}  // namespace
