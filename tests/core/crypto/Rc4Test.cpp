/*
 * Exercises RC4 through the one-call byte functions of EncryptUtil, through the algorithm object
 * that holds key and settings, and through the transforms made from it. A transform carries a
 * running keystream position: TransformBlock moves it on, and TransformFinalBlock uses what
 * follows and then goes back to the start of the key. The same known ciphertexts for the keys
 * "Key" and "Secret" serve at several of these levels, so they are checked against one another.
 * Disposal is terminal for creators and transforms, and it is reported ahead of bad arguments.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>

#include "../TempDir.h"
#include "core/errors/ArgumentNullException.h"
#include "core/errors/ArgumentOutOfRangeException.h"
#include "core/errors/CryptoException.h"
#include "core/crypto/EncryptUtil.h"
#include "core/errors/NotImplementedException.h"
#include "core/errors/ObjectDisposedException.h"
#include "core/crypto/RC4.h"
#include "core/crypto/RC4Creator.h"
#include "core/crypto/RC4CryptTransForm.h"
#include "support/Bytes.h"

namespace {

using qotest::ErrorOf;
using qotest::FromHex;
using qotest::Hex;
using qotest::StartsWith;

using Qolibs::CryptoException;
using Qolibs::EncryptUtil;
using Qolibs::RC4;
using Qolibs::RC4Creator;
using Qolibs::RC4CryptTransForm;

// Keeps the low 8 bits of i * 31 + 3: index 0 gives 3, index 8 gives 251 and index 9 gives 282 -
// 256 = 26. As 31 is odd, all 256 byte values occur before the sequence repeats, zero bytes
// included.
std::string Pattern(std::size_t size) {
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>(i * 31 + 3);
    return bytes;
}

// The algorithm object without the transform-making override, as a derived class sees it.
class BareRc4 : public RC4 {};

TEST(Rc4Test, PublishedVectors) {
    struct Case {
        std::string key, plain, cipherHex;
    };
    const Case cases[] = {
        {"Key", "Plaintext", "bbf316e8d940af0ad3"},
        {"Wiki", "pedia", "1021bf0420"},
        {"Secret", "Attack at dawn", "4543cb48deea40ac797757fb1333"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Hex(EncryptUtil::RC4EncryptBytes(c.plain, c.key)), c.cipherHex) << c.key;
        // Decryption starts from the known hex, not from the output of the line above, so an error
        // made in both directions cannot cancel out.
        EXPECT_EQ(EncryptUtil::RC4DecryptBytes(FromHex(c.cipherHex), c.key), c.plain) << c.key;
    }
}

// No keystream position may leak from one call to the next. If it did, the second encryption of
// the same bytes would differ from the first and the decryption would start at the wrong place.
TEST(Rc4Test, EveryCallStartsAFreshKeystream) {
    const std::string plain = Pattern(1000);
    const std::string cipher = EncryptUtil::RC4EncryptBytes(plain, "bundle chunk key");
    EXPECT_EQ(cipher.size(), plain.size());
    EXPECT_EQ(EncryptUtil::RC4EncryptBytes(plain, "bundle chunk key"), cipher);
    EXPECT_EQ(EncryptUtil::RC4DecryptBytes(cipher, "bundle chunk key"), plain);
    EXPECT_EQ(EncryptUtil::RC4EncryptBytes("", "k"), "");
}

TEST(Rc4Test, PasswordMustBeOneTo256Bytes) {
    EXPECT_THROW(EncryptUtil::RC4EncryptBytes("data", ""), CryptoException);
    // Empty data does not excuse an empty password: the key is still checked when there is nothing
    // to encrypt.
    EXPECT_THROW(EncryptUtil::RC4EncryptBytes("", ""), CryptoException);
    // 257 is the first length above the limit and 256, tried below, the last one allowed; the two
    // together fix the boundary from both sides.
    EXPECT_THROW(EncryptUtil::RC4DecryptBytes("data", std::string(257, 'k')), CryptoException);
    EXPECT_EQ(EncryptUtil::RC4DecryptBytes(EncryptUtil::RC4EncryptBytes("data", "k"), "k"), "data");
    const std::string longest(256, 'k');
    EXPECT_EQ(EncryptUtil::RC4DecryptBytes(EncryptUtil::RC4EncryptBytes("data", longest), longest), "data");
}

TEST(Rc4Test, OpensslAgreesBothWays) {
    // A non-zero status means the command could not be run, so the test is skipped instead of
    // failed on machines without it.
    if (std::system("openssl version > /dev/null 2>&1") != 0) GTEST_SKIP() << "openssl command not available";
    qotest::TempDir dir;
    const std::string password = "0123456789abcdef";  // openssl's rc4 takes 128-bit keys
    const std::string plain = Pattern(5000);
    // Returns true when openssl exits with 0. The password goes in through -K as the hex of the
    // raw key, so openssl derives nothing from it and both sides use the same 16 bytes. RC4 lives
    // in the legacy provider of OpenSSL 3; the default one is named too because naming any
    // provider stops it from being loaded by itself.
    auto run = [&](const std::string& in, const std::string& out) {
        const std::string command = "openssl enc -rc4 -provider legacy -provider default -nosalt -K " + Hex(password) +
                                    " -in '" + in + "' -out '" + out + "' 2>/dev/null";
        return std::system(command.c_str()) == 0;
    };
    // The input file is written while the arguments are evaluated, so it exists before the command
    // starts. ASSERT stops here on failure, as there would be no output file to compare.
    ASSERT_TRUE(run(dir.Write("plain.bin", plain), dir.File("by_openssl.bin")));
    EXPECT_EQ(qotest::TempDir::Read(dir.File("by_openssl.bin")), EncryptUtil::RC4EncryptBytes(plain, password));
    ASSERT_TRUE(run(dir.Write("by_us.bin", EncryptUtil::RC4EncryptBytes(plain, password)), dir.File("back.bin")));
    EXPECT_EQ(qotest::TempDir::Read(dir.File("back.bin")), plain);
}

// The settings are fixed: a setter accepts only values that agree with them and refuses the rest
// with an exact message. Callers written for block ciphers can therefore set the neutral values
// without harm.
TEST(Rc4Test, StreamCipherSettings) {
    const std::unique_ptr<RC4> rc4 = RC4::Create();
    ASSERT_NE(rc4, nullptr);
    EXPECT_EQ(rc4->BlockSize(), 8);
    EXPECT_EQ(rc4->IV(), std::string(1, '\0'));
    EXPECT_EQ(rc4->Mode(), engine::CipherMode::OFB);
    EXPECT_EQ(rc4->Padding(), engine::PaddingMode::None);
    ASSERT_EQ(rc4->LegalBlockSizes().size(), 1u);
    EXPECT_EQ(rc4->LegalBlockSizes()[0].MinSize, 8);
    EXPECT_EQ(rc4->LegalBlockSizes()[0].MaxSize, 8);
    EXPECT_EQ(rc4->LegalBlockSizes()[0].SkipSize, 0);
    ASSERT_EQ(rc4->LegalKeySizes().size(), 1u);
    // Key sizes are in bits: 8 to 2048 in steps of 8 are the 1 to 256 whole bytes that SetKey
    // takes.
    EXPECT_EQ(rc4->LegalKeySizes()[0].MinSize, 8);
    EXPECT_EQ(rc4->LegalKeySizes()[0].MaxSize, 2048);
    EXPECT_EQ(rc4->LegalKeySizes()[0].SkipSize, 8);

    // SetIV takes a pointer, so these strings are named locals that outlive the lambdas pointing
    // at them.
    const std::string oneByte = "x";
    const std::string twoBytes = "xy";
    const std::string notABlockCipher = "RC4 is a stream cipher, not a block cipher.";
    struct Case {
        const char* name;
        std::function<void()> call;
        std::string error;  // empty: accepted
    };
    const Case cases[] = {
        {"block size 0", [&] { rc4->SetBlockSize(0); }, ""},
        {"block size 8", [&] { rc4->SetBlockSize(8); }, ""},
        {"block size 16", [&] { rc4->SetBlockSize(16); }, notABlockCipher},
        {"block size -8", [&] { rc4->SetBlockSize(-8); }, notABlockCipher},
        {"feedback size get", [&] { rc4->FeedbackSize(); }, "RC4 doesn't use the feedback size property."},
        {"feedback size set", [&] { rc4->SetFeedbackSize(8); }, "RC4 doesn't use the feedback size property."},
        {"IV null", [&] { rc4->SetIV(nullptr); }, ""},
        {"IV 1 byte", [&] { rc4->SetIV(&oneByte); }, ""},
        {"IV 2 bytes", [&] { rc4->SetIV(&twoBytes); }, "RC4 doesn't use an Initialization Vector."},
        {"mode OFB", [&] { rc4->SetMode(engine::CipherMode::OFB); }, ""},
        {"mode CBC", [&] { rc4->SetMode(engine::CipherMode::CBC); }, "RC4 only supports OFB."},
        {"padding none", [&] { rc4->SetPadding(engine::PaddingMode::None); }, ""},
        {"padding PKCS7", [&] { rc4->SetPadding(engine::PaddingMode::PKCS7); }, notABlockCipher},
    };
    for (const Case& c : cases) {
        // A call that does not throw is expected to yield the text "no exception", so accepted and
        // refused values share one comparison. The calls run in table order on one object, and a
        // refusal must not disturb the cases after it.
        EXPECT_EQ(ErrorOf<CryptoException>(c.call), c.error.empty() ? "no exception" : c.error) << c.name;
    }
    // Accepted values change nothing.
    EXPECT_EQ(rc4->BlockSize(), 8);
    // SetIV accepted "x" above, yet the vector still reads as one zero byte: accepting a value is
    // not storing it.
    EXPECT_EQ(rc4->IV(), std::string(1, '\0'));
}

// Key and key size move together. Setting a key derives the size from its length, while setting a
// size discards the key, since the old one need not fit.
TEST(Rc4Test, KeyAndKeySize) {
    const std::unique_ptr<RC4> rc4 = RC4::Create("any name at all");
    ASSERT_NE(dynamic_cast<RC4Creator*>(rc4.get()), nullptr);
    // Before any key is set the size is already 128, so a size does not imply that a key is
    // present.
    EXPECT_EQ(rc4->KeySize(), 128);
    EXPECT_FALSE(rc4->Key().has_value());

    rc4->SetKey("fiveb");
    EXPECT_EQ(rc4->Key(), "fiveb");
    // Five bytes times 8 bits give 40.
    EXPECT_EQ(rc4->KeySize(), 40);
    EXPECT_THROW(rc4->SetKey(""), CryptoException);
    EXPECT_THROW(rc4->SetKey(std::string(257, 'k')), CryptoException);
    EXPECT_EQ(rc4->Key(), "fiveb");  // a refused key leaves the old one

    // 12 lies in the range but is not a multiple of 8, and 2056 is one step above 2048. Neither
    // may alter the 40 set by the key.
    EXPECT_THROW(rc4->SetKeySize(12), CryptoException);
    EXPECT_THROW(rc4->SetKeySize(2056), CryptoException);
    EXPECT_EQ(rc4->KeySize(), 40);
    rc4->SetKeySize(64);
    EXPECT_EQ(rc4->KeySize(), 64);
    EXPECT_FALSE(rc4->Key().has_value());
}

// GenerateKey on the base fills the key with random bytes of the current size, here 256 / 8 = 32,
// and replaces the former key on each call. On RC4Creator the same call leaves the key unset, so a
// creator needs SetKey or an explicit key.
TEST(Rc4Test, OnlyTheBaseGeneratesKeys) {
    BareRc4 bare;
    bare.SetKeySize(256);
    bare.GenerateKey();
    ASSERT_TRUE(bare.Key().has_value());
    const std::string first = *bare.Key();
    EXPECT_EQ(first.size(), 32u);
    bare.GenerateKey();
    // Two random 32-byte keys could be equal only with a chance of 1 in 2 to the power 256, so the
    // check is stable in practice.
    EXPECT_NE(*bare.Key(), first);
    // Equal addresses show that both calls hand out one generator by reference instead of building
    // a new one.
    EXPECT_EQ(&bare.GetRNGCSP(), &bare.GetRNGCSP());

    RC4Creator creator;
    creator.GenerateKey();
    creator.GenerateIV();
    EXPECT_FALSE(creator.Key().has_value());
}

TEST(Rc4Test, OnlyTheCreatorMakesTransforms) {
    BareRc4 bare;
    const std::string key = "key";
    // The key given is valid, so the exception comes from the missing override and not from a key
    // check.
    EXPECT_THROW(bare.CreateEncryptor(&key, nullptr), Qolibs::NotImplementedException);
    EXPECT_THROW(bare.CreateDecryptor(&key, nullptr), Qolibs::NotImplementedException);
}

// Fixes the precedence of the checks by passing several bad arguments at once: disposal first,
// then a null key, then the key length, then the vector. Reordering them would change which error
// a caller sees.
TEST(Rc4Test, CreatorChecksInOrder) {
    const std::string key = "key";
    const std::string empty;
    const std::string oneByte = "x";
    const std::string twoBytes = "xy";
    const std::string tooLong(257, 'k');

    RC4Creator creator;
    // The cast gives the list its element type; nullptr beside string pointers would leave it
    // undeduced. Null, empty and one-byte vectors are all accepted.
    for (const std::string* iv : {static_cast<const std::string*>(nullptr), &empty, &oneByte}) {
        EXPECT_NE(creator.CreateDecryptor(&key, iv), nullptr);
    }
    // The two-byte vector is bad as well, so the message shows that the key is looked at first.
    EXPECT_EQ(ErrorOf<Qolibs::ArgumentNullException>([&] { creator.CreateDecryptor(nullptr, &twoBytes); }),
              "Key is a null reference.");
    EXPECT_EQ(ErrorOf<CryptoException>([&] { creator.CreateDecryptor(&empty, &twoBytes); }), "Invalid Key.");
    EXPECT_EQ(ErrorOf<CryptoException>([&] { creator.CreateEncryptor(&tooLong, nullptr); }), "Invalid Key.");
    EXPECT_EQ(ErrorOf<CryptoException>([&] { creator.CreateEncryptor(&key, &twoBytes); }),
              "Invalid Initialization Vector.");

    creator.Dispose();
    try {
        // The null key would raise ArgumentNullException on a live creator; after Dispose it must
        // no longer be reached.
        creator.CreateEncryptor(nullptr, nullptr);
        ADD_FAILURE() << "no exception after Dispose";
    } catch (const Qolibs::ObjectDisposedException& e) {
        EXPECT_EQ(e.ObjectName(), "RC4Creator");
    }
}

TEST(Rc4Test, ArgumentLessFactoriesUseTheCurrentKey) {
    RC4Creator creator;
    // With no key set, the current key counts as a null key and not as an empty one, hence
    // ArgumentNullException instead of "Invalid Key."
    EXPECT_THROW(creator.CreateEncryptor(), Qolibs::ArgumentNullException);
    creator.SetKey("Key");
    const std::string plain = "Plaintext";
    EXPECT_EQ(Hex(creator.CreateEncryptor()->TransformFinalBlock(&plain, 0, 9)), "bbf316e8d940af0ad3");
    // The decryptor is fed the plaintext and yields the ciphertext: RC4 XORs with the keystream,
    // so both directions are the same operation.
    EXPECT_EQ(Hex(creator.CreateDecryptor()->TransformFinalBlock(&plain, 0, 9)), "bbf316e8d940af0ad3");
}

TEST(Rc4TransformTest, BlocksContinueOneKeystreamUntilTheFinalBlock) {
    const std::string plain = Pattern(301);
    RC4CryptTransForm whole("Secret");
    std::string expected(plain.size(), '\0');
    ASSERT_EQ(whole.TransformBlock(&plain, 0, 301, &expected, 0), 301);

    RC4CryptTransForm halves("Secret");
    std::string output(plain.size(), '\0');
    EXPECT_EQ(halves.TransformBlock(&plain, 0, 150, &output, 0), 150);
    // Input and output offsets both continue at 150, and 150 + 151 = 301. A transform that
    // re-keyed between blocks would go wrong from byte 150 on.
    EXPECT_EQ(halves.TransformBlock(&plain, 150, 151, &output, 150), 151);
    EXPECT_EQ(output, expected);

    // The final block takes what is left of the keystream, then re-keys.
    RC4CryptTransForm reused("Secret");
    std::string head(100, '\0');
    reused.TransformBlock(&plain, 0, 100, &head, 0);
    EXPECT_EQ(head + reused.TransformFinalBlock(&plain, 100, 201), expected);
    // Only the re-keying at the end of the call before lets a full-length run match from its first
    // byte. The repeat shows that every final block does so, not just one that follows
    // TransformBlock.
    EXPECT_EQ(reused.TransformFinalBlock(&plain, 0, 301), expected);
    EXPECT_EQ(reused.TransformFinalBlock(&plain, 0, 301), expected);
}

TEST(Rc4TransformTest, WritesOnlyTheGivenRange) {
    const std::string plain = "Attack at dawn";
    RC4CryptTransForm transform("Secret");
    // The brackets are guards at index 0 and 15. Writing 14 bytes from offset 1 fills 1 to 14 and
    // must leave both in place.
    std::string output = "[" + std::string(plain.size(), '.') + "]";
    EXPECT_EQ(transform.TransformBlock(&plain, 0, 14, &output, 1), 14);
    EXPECT_EQ(output, "[" + FromHex("4543cb48deea40ac797757fb1333") + "]");
}

TEST(Rc4TransformTest, BadArgumentsAreRefusedAndEmptyCountsTouchNothing) {
    const std::string input(10, 'a');
    std::string output(10, '\0');
    RC4CryptTransForm transform("Key");
    struct Case {
        const char* name;
        std::function<void()> call;
    };
    const Case nulls[] = {
        {"null input", [&] { transform.TransformBlock(nullptr, 0, 1, &output, 0); }},
        {"null output", [&] { transform.TransformBlock(&input, 0, 1, nullptr, 0); }},
        {"null final input", [&] { transform.TransformFinalBlock(nullptr, 0, 1); }},
    };
    for (const Case& c : nulls) EXPECT_THROW(c.call(), Qolibs::ArgumentNullException) << c.name;
    // The ranges overrun by exactly one: 5 + 6 and 1 + 10 both make 11 against 10 bytes, which
    // catches an off-by-one in the bounds check.
    const Case ranges[] = {
        {"negative input offset", [&] { transform.TransformBlock(&input, -1, 1, &output, 0); }},
        {"negative output offset", [&] { transform.TransformBlock(&input, 0, 1, &output, -1); }},
        {"input range past the end", [&] { transform.TransformBlock(&input, 5, 6, &output, 0); }},
        {"output range past the end", [&] { transform.TransformBlock(&input, 0, 6, &output, 5); }},
        {"final range past the end", [&] { transform.TransformFinalBlock(&input, 1, 10); }},
        {"negative final count", [&] { transform.TransformFinalBlock(&input, 0, -1); }},
    };
    for (const Case& c : ranges) EXPECT_THROW(c.call(), Qolibs::ArgumentOutOfRangeException) << c.name;

    EXPECT_EQ(transform.TransformBlock(&input, 0, 0, &output, 0), 0);
    // TransformBlock hands back a count of zero or less unchanged without working, while
    // TransformFinalBlock above refuses a negative count.
    EXPECT_EQ(transform.TransformBlock(&input, 0, -3, &output, 0), -3);
    // None of the above advanced the keystream.
    const std::string plain = "Plaintext";
    std::string cipher(9, '\0');
    transform.TransformBlock(&plain, 0, 9, &cipher, 0);
    // This known ciphertext appears only if the keystream is still at its first byte, so refused
    // calls must check their arguments before consuming any of it.
    EXPECT_EQ(Hex(cipher), "bbf316e8d940af0ad3");
}

// Disposal outranks even null pointers and negative counts. Another exception type is not caught
// here and would fail the test, so moving an argument check ahead of the disposal check shows up
// at once.
TEST(Rc4TransformTest, DisposedTransformRefusesEveryCall) {
    const std::string input = "abc";
    std::string output(3, '\0');
    RC4CryptTransForm transform("Key");
    transform.Dispose();
    const std::function<void()> calls[] = {
        [&] { transform.TransformBlock(&input, 0, 3, &output, 0); },
        [&] { transform.TransformBlock(nullptr, 0, 3, nullptr, 0); },  // disposal is checked first
        [&] { transform.TransformFinalBlock(&input, 0, 3); },
        [&] { transform.TransformFinalBlock(nullptr, -1, -1); },
    };
    for (const auto& call : calls) {
        try {
            call();
            ADD_FAILURE() << "no exception";
        } catch (const Qolibs::ObjectDisposedException& e) {
            EXPECT_EQ(e.ObjectName(), "RC4CryptTransForm");
        }
    }
}

}  // namespace
