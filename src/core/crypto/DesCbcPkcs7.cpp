// The DES block functions are deprecated in OpenSSL 3 in favour of EVP, whose DES needs the
// legacy provider loaded; here they are the point, so their warnings are off in this file only.
#define OPENSSL_SUPPRESS_DEPRECATED
#include "core/crypto/DesCbcPkcs7.h"

#include <algorithm>
#include <climits>
#include <openssl/crypto.h>
#include <openssl/des.h>

#include "core/errors/CryptoException.h"

namespace Qolibs {
namespace {

constexpr std::size_t kBlock = 8;
// EVP takes an int length and keeps room for one more block.
constexpr std::size_t kLargestInput = static_cast<std::size_t>(INT_MAX) - 32;

void RequireLength(std::string_view bytes, const char* what) {
    if (bytes.size() != kBlock) {
        throw CryptoException(std::string("the ") + what + " is " + std::to_string(bytes.size()) +
                              " bytes long, the cipher needs " + std::to_string(kBlock));
    }
}

// In EVP's order: the key, then the size of the input.
void RequireArguments(std::string_view input, std::string_view key, std::string_view iv) {
    RequireLength(key, "key");
    RequireLength(iv, "IV");
    if (input.size() > kLargestInput) throw CryptoException("input too large");
}

// Runs the whole blocks of `bytes` through the cipher in place (the block functions read each
// block before they write it).
void Cbc(std::string& bytes, std::string_view key, std::string_view iv, bool encrypt) {
    DES_cblock keyBlock;
    DES_cblock chain;
    key.copy(reinterpret_cast<char*>(keyBlock), kBlock);
    iv.copy(reinterpret_cast<char*>(chain), kBlock);
    DES_key_schedule schedule;
    DES_set_key_unchecked(&keyBlock, &schedule);
    auto* data = reinterpret_cast<unsigned char*>(bytes.data());
    DES_ncbc_encrypt(data, data, static_cast<long>(bytes.size()), &schedule, &chain, encrypt ? DES_ENCRYPT : DES_DECRYPT);
    OPENSSL_cleanse(&schedule, sizeof schedule);
    OPENSSL_cleanse(keyBlock, sizeof keyBlock);
}

}  // namespace

std::string DesCbcPkcs7::Encrypt(std::string_view plain, std::string_view key, std::string_view iv) {
    RequireArguments(plain, key, iv);
    const std::size_t pad = kBlock - plain.size() % kBlock;
    std::string bytes(plain.size() + pad, static_cast<char>(pad));
    std::copy(plain.begin(), plain.end(), bytes.begin());
    Cbc(bytes, key, iv, true);
    return bytes;
}

std::string DesCbcPkcs7::Decrypt(std::string_view cipher, std::string_view key, std::string_view iv) {
    RequireArguments(cipher, key, iv);
    if (cipher.empty() || cipher.size() % kBlock != 0) throw CryptoException("wrong final block length");
    std::string plain(cipher.begin(), cipher.end());
    Cbc(plain, key, iv, false);
    const auto pad = static_cast<unsigned char>(plain.back());
    if (pad == 0 || pad > kBlock) throw CryptoException("bad decrypt");
    for (std::size_t i = plain.size() - pad; i < plain.size(); ++i) {
        if (static_cast<unsigned char>(plain[i]) != pad) throw CryptoException("bad decrypt");
    }
    plain.erase(plain.size() - pad);
    return plain;
}

}  // namespace Qolibs
