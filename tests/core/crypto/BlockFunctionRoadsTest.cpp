// Single DES and MD5 run on libcrypto's block functions; the same algorithms through EVP (DES-CBC
// from the legacy provider) are the oracle here, byte for byte and failure for failure.
#include <gtest/gtest.h>
#include <openssl/evp.h>

#include <memory>
#include <string>

#include "core/crypto/CryptoContext.h"
#include "core/crypto/DesCbcPkcs7.h"
#include "core/crypto/Md5Digest.h"
#include "core/errors/CryptoException.h"
#include "support/Bytes.h"

namespace {

using qotest::ErrorOf;
using qotest::FromHex;
using qotest::Hex;
using Qolibs::DesCbcPkcs7;

std::string Pattern(std::size_t size, int seed) {
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>(i * 29 + static_cast<std::size_t>(seed) * 7 + 3);
    return bytes;
}

// DES-CBC through EVP; PKCS#7 padding unless `pad` is false. "" with the error text when it fails.
std::string Evp(const std::string& input, const std::string& key, const std::string& iv, bool encrypt, bool pad,
                std::string* error = nullptr) {
    std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> context(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
    std::string output(input.size() + EVP_MAX_BLOCK_LENGTH, '\0');
    auto* out = reinterpret_cast<unsigned char*>(output.data());
    int written = 0;
    int finalWritten = 0;
    const bool done =
        EVP_CipherInit_ex2(context.get(), Qolibs::CryptoContext::Instance().DesCbc(),
                           reinterpret_cast<const unsigned char*>(key.data()),
                           reinterpret_cast<const unsigned char*>(iv.data()), encrypt ? 1 : 0, nullptr) == 1 &&
        EVP_CIPHER_CTX_set_padding(context.get(), pad ? 1 : 0) == 1 &&
        EVP_CipherUpdate(context.get(), out, &written, reinterpret_cast<const unsigned char*>(input.data()),
                         static_cast<int>(input.size())) == 1 &&
        EVP_CipherFinal_ex(context.get(), out + written, &finalWritten) == 1;
    if (!done) {
        if (error != nullptr) *error = Qolibs::CryptoContext::TakeError("EVP failed without a reason");
        return "";
    }
    output.resize(static_cast<std::size_t>(written + finalWritten));
    return output;
}

TEST(BlockFunctionRoadsTest, DesAgreesWithEvpAndTheKnownAnswers) {
    struct Case {
        std::string key;
        std::string iv;
        std::string plain;
        std::string knownPrefixHex;  // published CBC ciphertext of the plain text's whole blocks, if any
    };
    const std::string fipsKey = FromHex("0123456789abcdef");
    const std::string fipsIv = FromHex("1234567890abcdef");
    const Case cases[] = {
        // The CBC example of the DES modes of operation: three whole blocks, then a block of padding.
        {fipsKey, fipsIv, "Now is the time for all ", "e5c7cdde872bf27c43e934008c389c0f683788499a7c05f6"},
        // The product's default IV and a key of text.
        {"abcdefgh", fipsIv, "Hello, DES!", "76e9d7aebf84e14644461e0da8404d64"},
        // Parity bits are ignored, as an unchecked key schedule ignores them.
        {FromHex("0023456789abcdef"), fipsIv, Pattern(40, 1), ""},
        {FromHex("fefefefefefefefe"), FromHex("0000000000000000"), Pattern(8, 2), ""},  // a weak key is taken
        {"k3y!\x80\xff\x01z", FromHex("ffffffffffffffff"), Pattern(1, 3), ""},
        {"abcdefgh", fipsIv, Pattern(7, 4), ""},
        {"abcdefgh", fipsIv, Pattern(9, 5), ""},
        {"abcdefgh", fipsIv, Pattern(128, 6), ""},  // the start-up script's size: whole blocks
        {"abcdefgh", fipsIv, Pattern(1000, 7), ""},
    };
    for (const Case& c : cases) {
        const std::string ours = DesCbcPkcs7::Encrypt(c.plain, c.key, c.iv);
        EXPECT_EQ(Hex(ours), Hex(Evp(c.plain, c.key, c.iv, true, true))) << Hex(c.key) << " " << c.plain.size();
        EXPECT_EQ(Hex(ours.substr(0, c.knownPrefixHex.size() / 2)), c.knownPrefixHex) << Hex(c.key);
        EXPECT_EQ(DesCbcPkcs7::Decrypt(ours, c.key, c.iv), c.plain) << Hex(c.key) << " " << c.plain.size();
    }
}

TEST(BlockFunctionRoadsTest, DesRefusesWhatEvpRefusesWithItsReason) {
    const std::string key = "abcdefgh";
    const std::string iv = FromHex("1234567890abcdef");
    // Whole blocks whose deciphered end is the padding given, enciphered without padding.
    const auto Ending = [&](const std::string& lastBytesHex) {
        std::string plain = Pattern(16, 9);
        const std::string last = FromHex(lastBytesHex);
        plain.replace(plain.size() - last.size(), last.size(), last);
        return Evp(plain, key, iv, true, false);
    };
    struct Case {
        const char* what;
        std::string cipher;
        const char* reason;
    };
    const Case cases[] = {
        {"a padding byte of 0", Ending("00"), "bad decrypt"},
        {"a padding byte past the block", Ending("09"), "bad decrypt"},
        {"padding bytes that differ", Ending("020303"), "bad decrypt"},
        {"a full block of padding with one byte off", Ending("0708080808080808"), "bad decrypt"},
        {"a piece of a block", Ending("01").substr(0, 13), "wrong final block length"},
        {"less than a block", std::string("\x01\x02\x03", 3), "wrong final block length"},
        {"nothing", std::string(), "wrong final block length"},
    };
    for (const Case& c : cases) {
        std::string evpError;
        EXPECT_EQ(Evp(c.cipher, key, iv, false, true, &evpError), "") << c.what;
        EXPECT_NE(evpError.find(c.reason), std::string::npos) << c.what << ": EVP said " << evpError;
        EXPECT_EQ(ErrorOf<Qolibs::CryptoException>([&] { DesCbcPkcs7::Decrypt(c.cipher, key, iv); }), c.reason) << c.what;
    }
    // Padding that is sound in the same place is taken by both.
    EXPECT_EQ(DesCbcPkcs7::Decrypt(Ending("030303"), key, iv), Evp(Ending("030303"), key, iv, false, true));
    EXPECT_EQ(DesCbcPkcs7::Decrypt(Ending("030303"), key, iv).size(), 13u);
}

TEST(BlockFunctionRoadsTest, DesKeyAndIvMustBeOneBlock) {
    const std::string iv = FromHex("1234567890abcdef");
    struct Case {
        std::string key;
        std::string iv;
        const char* error;
    };
    const Case cases[] = {
        {"abcdefg", iv, "the key is 7 bytes long, the cipher needs 8"},
        {"abcdefghi", iv, "the key is 9 bytes long, the cipher needs 8"},
        {"abcdefgh", iv.substr(0, 7), "the IV is 7 bytes long, the cipher needs 8"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ErrorOf<Qolibs::CryptoException>([&] { DesCbcPkcs7::Encrypt("plain", c.key, c.iv); }), c.error);
        EXPECT_EQ(ErrorOf<Qolibs::CryptoException>([&] { DesCbcPkcs7::Decrypt(std::string(8, 'x'), c.key, c.iv); }), c.error);
    }
}

TEST(BlockFunctionRoadsTest, Md5InPiecesAgreesWithEvp) {
    const std::string data = Pattern(1000, 11);
    // Pieces that end inside, at and past MD5's 64-byte block.
    for (std::size_t piece : {1u, 7u, 63u, 64u, 65u, 128u, 1000u}) {
        for (std::size_t size : {0u, 1u, 55u, 56u, 64u, 119u, 1000u}) {
            Qolibs::Md5Digest digest;
            for (std::size_t offset = 0; offset < size; offset += piece) {
                digest.Update(std::string_view(data).substr(offset, std::min(piece, size - offset)));
            }
            unsigned char expected[EVP_MAX_MD_SIZE];
            unsigned int expectedSize = 0;
            ASSERT_EQ(EVP_Digest(data.data(), size, expected, &expectedSize, EVP_md5(), nullptr), 1);
            EXPECT_EQ(Hex(digest.Final()), Hex(std::string(reinterpret_cast<const char*>(expected), expectedSize)))
                << size << " bytes in pieces of " << piece;
        }
    }
}

}  // namespace
