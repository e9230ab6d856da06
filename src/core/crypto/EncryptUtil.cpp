/*
 * Encrypts and decrypts byte strings with DES, AES, RC4 and XXTEA, and cuts byte strings into
 * pieces. The text forms wrap the byte forms in Base64, the DES byte forms go to DesCbcPkcs7, and
 * the AES ones go through Aes and Transform to a cipher held by CryptoContext. XXTEA is computed
 * here on 32-bit words, with conversions before and after. Prefixed gives the DES, AES and XXTEA
 * byte operations their error text, while Base64 and RC4 errors pass through unchanged. The IV
 * cached by DesMKeys is shared by all DES calls.
 */
#include "core/crypto/EncryptUtil.h"

#include <climits>
#include <cstdint>
#include <memory>
#include <openssl/err.h>
#include <openssl/evp.h>

#include "core/crypto/Base64.h"
#include "core/crypto/CryptoContext.h"
#include "core/crypto/DesCbcPkcs7.h"
#include "core/errors/CryptoException.h"
#include "core/crypto/RC4.h"
#include "core/config/Settings.h"

namespace Qolibs {
namespace {

constexpr std::size_t kDesKeyCharacters = 8;

// The UTF-8 bytes of the first `count` characters; fewer characters fail.
std::string FirstCharacters(const std::string& text, std::size_t count) {
    // Counts the bytes that start a character, since UTF-8 continuation bytes have the form
    // 10xxxxxx. For count 8 the cut falls at the start of the ninth character; a text of exactly 8
    // runs to the end and is returned whole. The result can be longer than count bytes: 8
    // characters with one "é" among them make 9 bytes, which the DES key check then refuses.
    std::size_t seen = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool startsCharacter = (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80;
        if (startsCharacter && seen++ == count) return text.substr(0, i);
    }
    if (seen < count) throw CryptoException("the key has fewer than " + std::to_string(count) + " characters");
    return text;
}

enum class Padding { Pkcs7, None };

// The whole input through one pass of a cipher mode without IV, final block included.
std::string Transform(const EVP_CIPHER* cipher, const std::string& key, const std::string& input, bool encrypt,
                      Padding padding) {
    // EVP_CipherInit_ex2 gets a bare pointer and reads as many bytes as the cipher's key length,
    // so the size has to match beforehand.
    if (key.size() != static_cast<std::size_t>(EVP_CIPHER_get_key_length(cipher))) {
        throw CryptoException("the key is " + std::to_string(key.size()) + " bytes long, the cipher needs " +
                              std::to_string(EVP_CIPHER_get_key_length(cipher)));
    }
    // EVP counts in int, and the output may exceed the input by one block.
    if (input.size() > static_cast<std::size_t>(INT_MAX - EVP_MAX_BLOCK_LENGTH)) throw CryptoException("input too large");
    std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> context(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
    const auto* keyBytes = reinterpret_cast<const unsigned char*>(key.data());
    ERR_clear_error();
    // The null IV fits ECB, the mode of the ciphers passed in here.
    if (context == nullptr || EVP_CipherInit_ex2(context.get(), cipher, keyBytes, nullptr, encrypt ? 1 : 0, nullptr) != 1) {
        throw CryptoException(CryptoContext::TakeError("cipher set-up failed"));
    }
    // With padding off, the final call fails if a partial block is left over, so input that is not
    // a multiple of the block size ends in an exception.
    if (padding == Padding::None) EVP_CIPHER_CTX_set_padding(context.get(), 0);
    std::string output(input.size() + EVP_MAX_BLOCK_LENGTH, '\0');
    auto* out = reinterpret_cast<unsigned char*>(output.data());
    int written = 0;
    int finalWritten = 0;
    // Update may hold back bytes for the final call, which therefore writes after them. Encrypting
    // 5 bytes with AES and padding gives 0 + 16 bytes; 16 bytes give 16 + 16.
    if (EVP_CipherUpdate(context.get(), out, &written, reinterpret_cast<const unsigned char*>(input.data()),
                         static_cast<int>(input.size())) != 1 ||
        EVP_CipherFinal_ex(context.get(), out + written, &finalWritten) != 1) {
        throw CryptoException(CryptoContext::TakeError("bad data or wrong key"));
    }
    output.resize(static_cast<std::size_t>(written + finalWritten));
    return output;
}

std::string Aes(const std::string& input, const std::string& key, bool encrypt, Padding padding) {
    // The key length picks the cipher, so a wrong length is already refused by AesEcb, before
    // Transform's own check.
    return Transform(CryptoContext::Instance().AesEcb(key.size()), key, input, encrypt, padding);
}

std::string Rc4(const std::string& data, const std::string& pwd) {
    // TransformBlock is given the length as an int.
    if (data.size() > static_cast<std::size_t>(INT_MAX)) throw CryptoException("RC4 input too large");
    const std::unique_ptr<RC4> algorithm = RC4::Create();
    if (algorithm == nullptr) throw CryptoException("RC4 is not available");
    algorithm->SetKey(pwd);
    algorithm->SetIV(nullptr);
    const std::unique_ptr<engine::ICryptoTransform> transform = algorithm->CreateEncryptor();
    // As a cipher stream drives it: the whole input as blocks, then an empty final block.
    std::string output(data.size(), '\0');
    transform->TransformBlock(&data, 0, static_cast<int>(data.size()), &output, 0);
    output += transform->TransformFinalBlock(&data, 0, 0);
    transform->Dispose();
    algorithm->Dispose();
    return output;
}

constexpr std::uint32_t kXxteaDelta = 0x9E3779B9;

// The key words: zero-extended to the 4 words the cipher reads.
std::vector<std::uint32_t> XxteaKey(const std::string& key) {
    // "abc" becomes 0x00636261 and three zero words, and an empty key four zero words. A key over
    // 16 bytes yields more than 4 words, but the rounds index just the first 4.
    std::vector<std::uint32_t> words = EncryptUtil::XXTEAToUInt32Array(key, false);
    if (words.size() < 4) words.resize(4, 0);
    return words;
}

// The mixing step shared by both directions: y is the word after the one being changed, z the word
// before it. They must call it with the same values for the subtraction to undo the addition.
// Unsigned arithmetic wraps modulo 2^32, which the cipher relies on.
std::uint32_t XxteaMix(std::uint32_t y, std::uint32_t z, std::uint32_t sum, std::uint32_t key) {
    return (((z >> 5) ^ (y << 2)) + ((y >> 3) ^ (z << 4))) ^ ((sum ^ y) + (key ^ z));
}

// Guards the index (p & 3) ^ e, which runs from 0 to 3. XxteaKey already pads to 4 words, so this
// matters to direct callers of the two word functions.
void RequireXxteaKey(const std::vector<std::uint32_t>& k) {
    if (k.size() < 4) throw CryptoException("the XXTEA key has " + std::to_string(k.size()) + " words, it needs 4");
}

// Runs one byte operation; any failure becomes a CryptoException with the operation's prefix.
template <class Work>
std::string Prefixed(const char* prefix, Work&& work) {
    // The original exception type is lost: whatever derives from std::exception leaves as a
    // CryptoException, with its message kept after the prefix.
    try {
        return work();
    } catch (const std::exception& e) {
        throw CryptoException(std::string(prefix) + e.what());
    }
}

}  // namespace

const std::string& EncryptUtil::DesMKeys() {
    // A copy made once, so a later change of the setting has no effect in this process. Because
    // DesMKeys is called inside Prefixed, an exception while reading the setting carries the
    // operation's prefix; the static then stays uninitialised and the next call tries again.
    static const std::string iv = Settings::Instance().DesIV();
    return iv;
}

std::string EncryptUtil::EncryptBytes(const std::string& bytes, const std::string& encryptKey) {
    if (bytes.empty()) return bytes;
    return Prefixed("EncryptBytes Error: ", [&] {
        const std::string key = FirstCharacters(encryptKey, kDesKeyCharacters);
        return DesCbcPkcs7::Encrypt(bytes, key, DesMKeys());
    });
}

std::string EncryptUtil::DecryptBytes(const std::string& bytes, const std::string& decryptKey) {
    if (bytes.empty()) return bytes;
    return Prefixed("DecryptBytes Error: ", [&] {
        // The key is not shortened here as it is in EncryptBytes: data encrypted under a longer
        // key is decrypted by passing that key's first 8 characters.
        return DesCbcPkcs7::Decrypt(bytes, decryptKey, DesMKeys());
    });
}

std::string EncryptUtil::DESEncryptString(const std::string& encryptString, const std::string& encryptKey) {
    if (encryptString.empty()) return encryptString;
    return Base64::Encode(EncryptBytes(encryptString, encryptKey));
}

std::string EncryptUtil::DESDecryptString(const std::string& decryptString, const std::string& decryptKey) {
    if (decryptString.empty()) return decryptString;
    // Decoding runs before DecryptBytes and so outside its Prefixed. Text made up of blanks alone
    // decodes to nothing and gives an empty result.
    return DecryptBytes(Base64::Decode(decryptString), decryptKey);
}

std::string EncryptUtil::EncryptStringToBytes(const std::string& encryptString, const std::string& encryptKey) {
    return EncryptBytes(encryptString, encryptKey);
}

std::string EncryptUtil::DecryptBytesToString(const std::string& bytes, const std::string& decryptKey) {
    return DecryptBytes(bytes, decryptKey);
}

std::string EncryptUtil::AESEncryptBytes(const std::string& bytes, const std::string& encryptKey) {
    if (bytes.empty()) return bytes;
    return Prefixed("AESEncryptBytes Error: ", [&] {
        return Aes(bytes, encryptKey, true, Padding::Pkcs7);
    });
}

std::string EncryptUtil::AESDecryptBytes(const std::string& bytes, const std::string& decryptKey) {
    if (bytes.empty()) return bytes;
    return Prefixed("AESDecryptBytes Error: ", [&] {
        return Aes(bytes, decryptKey, false, Padding::Pkcs7);
    });
}

std::string EncryptUtil::AESEncryptString(const std::string& encryptString, const std::string& encryptKey) {
    if (encryptString.empty()) return encryptString;
    return Base64::Encode(AESEncryptBytes(encryptString, encryptKey));
}

std::string EncryptUtil::AESDecryptString(const std::string& decryptString, const std::string& decryptKey) {
    if (decryptString.empty()) return decryptString;
    return AESDecryptBytes(Base64::Decode(decryptString), decryptKey);
}

std::string EncryptUtil::AESEncryptStringToBytes(const std::string& encryptString, const std::string& encryptKey) {
    return AESEncryptBytes(encryptString, encryptKey);
}

std::string EncryptUtil::AESDecryptBytesToString(const std::string& bytes, const std::string& decryptKey) {
    return AESDecryptBytes(bytes, decryptKey);
}

std::string EncryptUtil::AESEncryptWithNoPadding(const std::string& toEncryptArray, const std::string& Key) {
    // No early return for empty input, so that AesEcb still sees the key.
    return Prefixed("AESEncryptWithNoPadding Error: ", [&] {
        return Aes(toEncryptArray, Key, true, Padding::None);
    });
}

std::string EncryptUtil::AESDecryptWithNoPadding(const std::string& toDecryptArray, const std::string& Key) {
    return Prefixed("AESDecryptWithNoPadding Error: ", [&] {
        return Aes(toDecryptArray, Key, false, Padding::None);
    });
}

std::string EncryptUtil::RC4EncryptBytes(const std::string& data, const std::string& pwd) { return Rc4(data, pwd); }

std::string EncryptUtil::RC4DecryptBytes(const std::string& data, const std::string& pwd) { return Rc4(data, pwd); }

std::string EncryptUtil::XXTEAEncryptBytes(const std::string& bytes, const std::string& encryptKey) {
    if (bytes.empty()) return bytes;
    return Prefixed("XXTEAEncryptBytes Error: ", [&] {
        // The length word makes at least 2 words out of any non-empty input, the minimum
        // XXTEAEncrypt works on. The ciphertext is whole words: 5 bytes become 12.
        std::vector<std::uint32_t> words = XXTEAToUInt32Array(bytes, true);
        return XXTEAToByteArray(XXTEAEncrypt(words, XxteaKey(encryptKey)), false);
    });
}

std::string EncryptUtil::XXTEADecryptBytes(const std::string& bytes, const std::string& decryptKey) {
    if (bytes.empty()) return bytes;
    return Prefixed("XXTEAAESDecryptBytes Error: ", [&] {
        std::vector<std::uint32_t> words = XXTEAToUInt32Array(bytes, false);
        // The decryption works in place and returns a reference to the local words, which is read
        // before they go out of scope.
        return XXTEAToByteArray(XXXTEADecrypt(words, XxteaKey(decryptKey)), true);
    });
}

std::vector<std::uint32_t> EncryptUtil::XXTEAToUInt32Array(const std::string& Data, bool IncludeLength) {
    if (IncludeLength && Data.size() > UINT32_MAX) throw CryptoException("XXTEA input too large");
    // Rounds up to whole words: "ABCDE" with its length gives (5 + 3) / 4 + 1 = 3 words,
    // 0x44434241, 0x00000045 and 5.
    std::vector<std::uint32_t> words((Data.size() + 3) / 4 + (IncludeLength ? 1 : 0), 0);
    for (std::size_t i = 0; i < Data.size(); ++i) {
        // The cast through unsigned char keeps bytes from 0x80 up from being sign-extended over
        // the neighbouring bytes.
        words[i / 4] |= static_cast<std::uint32_t>(static_cast<unsigned char>(Data[i])) << (8 * (i % 4));
    }
    if (IncludeLength) words.back() = static_cast<std::uint32_t>(Data.size());
    return words;
}

std::string EncryptUtil::XXTEAToByteArray(const std::vector<std::uint32_t>& Data, bool IncludeLength) {
    std::size_t count = Data.size() * 4;
    if (IncludeLength) {
        // Data.back() on an empty vector would be undefined.
        if (Data.empty()) throw CryptoException("no length word");
        // Read as the signed count it was written from: a negative one is as wrong as a large one.
        const auto length = static_cast<std::int32_t>(Data.back());
        if (length < 0 || static_cast<std::size_t>(length) > count) {
            throw CryptoException("the length word says " + std::to_string(length) + " bytes, there are " +
                                  std::to_string(count));
        }
        // Cuts off both the zero fill and the length word: for the words of "ABCDE" 12 bytes
        // shrink to 5.
        count = static_cast<std::size_t>(length);
    }
    std::string bytes(count, '\0');
    for (std::size_t i = 0; i < count; ++i) bytes[i] = static_cast<char>(Data[i / 4] >> (8 * (i % 4)));
    return bytes;
}

std::vector<std::uint32_t>& EncryptUtil::XXTEAEncrypt(std::vector<std::uint32_t>& v, const std::vector<std::uint32_t>& k) {
    const std::size_t n = v.size();
    // Returns before the key check, so a short v passes with any key.
    if (n < 2) return v;
    RequireXxteaKey(k);
    std::uint32_t z = v[n - 1];
    std::uint32_t sum = 0;
    // Short inputs get more rounds: 2 words get 32, 3 get 23, and from 53 words on it is 6.
    // XXXTEADecrypt must use the same formula.
    for (std::size_t rounds = 6 + 52 / n; rounds > 0; --rounds) {
        sum += kXxteaDelta;
        const std::uint32_t e = (sum >> 2) & 3;
        for (std::size_t p = 0; p < n; ++p) {
            // The words form a ring: the last one takes v[0] as its neighbour, which this round
            // has already changed.
            const std::uint32_t y = v[(p + 1) % n];
            // z carries the word just written into the next step, so the words must be processed
            // in ascending order.
            z = v[p] += XxteaMix(y, z, sum, k[(p & 3) ^ e]);
        }
    }
    return v;
}

std::vector<std::uint32_t>& EncryptUtil::XXXTEADecrypt(std::vector<std::uint32_t>& v, const std::vector<std::uint32_t>& k) {
    const std::size_t n = v.size();
    if (n < 2) return v;
    RequireXxteaKey(k);
    const std::size_t rounds = 6 + 52 / n;
    // The value sum had in the last encryption round, reduced modulo 2^32: for 2 words, 32 times
    // the delta gives 0xC6EF3720. Each round then steps it back by one delta.
    std::uint32_t sum = static_cast<std::uint32_t>(rounds * kXxteaDelta);
    std::uint32_t y = v[0];
    for (std::size_t round = 0; round < rounds; ++round) {
        const std::uint32_t e = (sum >> 2) & 3;
        // Undoes the steps last to first, so each word is restored with the same neighbours it was
        // encrypted with. The test comes before the decrement, so the body sees n - 1 down to 0
        // and the unsigned p ends the loop correctly.
        for (std::size_t p = n; p-- > 0;) {
            const std::uint32_t z = v[(p + n - 1) % n];
            // y keeps the restored word as the right-hand neighbour of the next step; after p = 0
            // it holds v[0], which the next round starts from.
            y = v[p] -= XxteaMix(y, z, sum, k[(p & 3) ^ e]);
        }
        sum -= kXxteaDelta;
    }
    return v;
}

std::vector<std::string> EncryptUtil::SplitBytes(const std::string& bytes, int onceSplitSize) {
    std::vector<std::string> pieces;
    // Signed and 64 bits wide, so that a negative size compares as smaller than the length.
    const auto length = static_cast<long long>(bytes.size());
    if (onceSplitSize >= length) {
        pieces.push_back(bytes);
        return pieces;
    }
    // Must come before the loop, where a step of 0 would never advance.
    if (onceSplitSize <= 0) return pieces;
    const auto size = static_cast<std::size_t>(onceSplitSize);
    // substr shortens the last piece by itself: 10 bytes in pieces of 4 give 4, 4 and 2.
    for (std::size_t offset = 0; offset < bytes.size(); offset += size) pieces.push_back(bytes.substr(offset, size));
    return pieces;
}

}  // namespace Qolibs
