#include "core/EncryptUtil.h"

#include <climits>
#include <memory>
#include <openssl/err.h>
#include <openssl/evp.h>

#include "core/Base64.h"
#include "core/CryptoContext.h"
#include "core/CryptoException.h"
#include "core/Settings.h"

namespace Qolibs {
namespace {

constexpr std::size_t kDesKeyCharacters = 8;

// The UTF-8 bytes of the first `count` characters; fewer characters fail.
std::string FirstCharacters(const std::string& text, std::size_t count) {
    std::size_t seen = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool startsCharacter = (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80;
        if (startsCharacter && seen++ == count) return text.substr(0, i);
    }
    if (seen < count) throw CryptoException("the key has fewer than " + std::to_string(count) + " characters");
    return text;
}

// The whole input through one cipher pass, final block included. `iv` may be null for modes
// without one.
std::string Transform(const EVP_CIPHER* cipher, const std::string& key, const std::string* iv, const std::string& input,
                      bool encrypt) {
    if (key.size() != static_cast<std::size_t>(EVP_CIPHER_get_key_length(cipher))) {
        throw CryptoException("the key is " + std::to_string(key.size()) + " bytes long, the cipher needs " +
                              std::to_string(EVP_CIPHER_get_key_length(cipher)));
    }
    if (input.size() > static_cast<std::size_t>(INT_MAX - EVP_MAX_BLOCK_LENGTH)) throw CryptoException("input too large");
    std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> context(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
    const auto* keyBytes = reinterpret_cast<const unsigned char*>(key.data());
    const auto* ivBytes = iv != nullptr ? reinterpret_cast<const unsigned char*>(iv->data()) : nullptr;
    ERR_clear_error();
    if (context == nullptr || EVP_CipherInit_ex2(context.get(), cipher, keyBytes, ivBytes, encrypt ? 1 : 0, nullptr) != 1) {
        throw CryptoException(CryptoContext::TakeError("cipher set-up failed"));
    }
    std::string output(input.size() + EVP_MAX_BLOCK_LENGTH, '\0');
    auto* out = reinterpret_cast<unsigned char*>(output.data());
    int written = 0;
    int finalWritten = 0;
    if (EVP_CipherUpdate(context.get(), out, &written, reinterpret_cast<const unsigned char*>(input.data()),
                         static_cast<int>(input.size())) != 1 ||
        EVP_CipherFinal_ex(context.get(), out + written, &finalWritten) != 1) {
        throw CryptoException(CryptoContext::TakeError("bad data or wrong key"));
    }
    output.resize(static_cast<std::size_t>(written + finalWritten));
    return output;
}

}  // namespace

const std::string& EncryptUtil::DesMKeys() {
    static const std::string iv = Settings::Instance().DesIV();
    return iv;
}

std::string EncryptUtil::EncryptBytes(const std::string& bytes, const std::string& encryptKey) {
    if (bytes.empty()) return bytes;
    try {
        const std::string key = FirstCharacters(encryptKey, kDesKeyCharacters);
        return Transform(CryptoContext::Instance().DesCbc(), key, &DesMKeys(), bytes, true);
    } catch (const std::exception& e) {
        throw CryptoException(std::string("EncryptBytes Error: ") + e.what());
    }
}

std::string EncryptUtil::DecryptBytes(const std::string& bytes, const std::string& decryptKey) {
    if (bytes.empty()) return bytes;
    try {
        return Transform(CryptoContext::Instance().DesCbc(), decryptKey, &DesMKeys(), bytes, false);
    } catch (const std::exception& e) {
        throw CryptoException(std::string("DecryptBytes Error: ") + e.what());
    }
}

std::string EncryptUtil::DESEncryptString(const std::string& encryptString, const std::string& encryptKey) {
    if (encryptString.empty()) return encryptString;
    return Base64::Encode(EncryptBytes(encryptString, encryptKey));
}

std::string EncryptUtil::DESDecryptString(const std::string& decryptString, const std::string& decryptKey) {
    if (decryptString.empty()) return decryptString;
    return DecryptBytes(Base64::Decode(decryptString), decryptKey);
}

std::string EncryptUtil::EncryptStringToBytes(const std::string& encryptString, const std::string& encryptKey) {
    return EncryptBytes(encryptString, encryptKey);
}

std::string EncryptUtil::DecryptBytesToString(const std::string& bytes, const std::string& decryptKey) {
    return DecryptBytes(bytes, decryptKey);
}

}  // namespace Qolibs
