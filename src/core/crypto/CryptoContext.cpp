#include "core/crypto/CryptoContext.h"

#include <openssl/crypto.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/provider.h>

#include "core/errors/CryptoException.h"

namespace Qolibs {
namespace {

constexpr std::array<const char*, 3> kAesEcbNames = {"AES-128-ECB", "AES-192-ECB", "AES-256-ECB"};

}  // namespace

CryptoContext& CryptoContext::Instance() {
    static CryptoContext instance;
    return instance;
}

CryptoContext::CryptoContext() {
    // OpenSSL's own exit clean-up is registered here, before this object is complete, so it runs
    // after our destructor.
    OPENSSL_init_crypto(0, nullptr);
    ERR_clear_error();
    mLibrary = OSSL_LIB_CTX_new();
    if (mLibrary != nullptr) {
        mDefaultProvider = OSSL_PROVIDER_load(mLibrary, "default");
        mLegacyProvider = OSSL_PROVIDER_load(mLibrary, "legacy");
        mDesCbc = EVP_CIPHER_fetch(mLibrary, "DES-CBC", nullptr);
        if (mDesCbc == nullptr) mDesCbcError = TakeError("DES-CBC is not available (no OpenSSL legacy provider)");
        mMd5 = EVP_MD_fetch(mLibrary, "MD5", nullptr);
        if (mMd5 == nullptr) mMd5Error = TakeError("MD5 is not available");
        for (std::size_t i = 0; i < mAesEcb.size(); ++i) {
            mAesEcb[i] = EVP_CIPHER_fetch(mLibrary, kAesEcbNames[i], nullptr);
            if (mAesEcb[i] == nullptr) mAesEcbErrors[i] = TakeError(std::string(kAesEcbNames[i]) + " is not available");
        }
    } else {
        mDesCbcError = mMd5Error = TakeError("no OpenSSL library context");
        mAesEcbErrors.fill(mMd5Error);
    }
    ERR_clear_error();
}

CryptoContext::~CryptoContext() {
    for (EVP_CIPHER* cipher : mAesEcb) EVP_CIPHER_free(cipher);
    EVP_MD_free(mMd5);
    EVP_CIPHER_free(mDesCbc);
    if (mLegacyProvider != nullptr) OSSL_PROVIDER_unload(mLegacyProvider);
    if (mDefaultProvider != nullptr) OSSL_PROVIDER_unload(mDefaultProvider);
    OSSL_LIB_CTX_free(mLibrary);
}

const EVP_CIPHER* CryptoContext::DesCbc() const {
    if (mDesCbc == nullptr) throw CryptoException(mDesCbcError);
    return mDesCbc;
}

const EVP_CIPHER* CryptoContext::AesEcb(std::size_t keyBytes) const {
    if (keyBytes != 16 && keyBytes != 24 && keyBytes != 32) {
        throw CryptoException("the key is " + std::to_string(keyBytes) + " bytes long, AES needs 16, 24 or 32");
    }
    const std::size_t index = keyBytes / 8 - 2;
    if (mAesEcb[index] == nullptr) throw CryptoException(mAesEcbErrors[index]);
    return mAesEcb[index];
}

const EVP_MD* CryptoContext::Md5() const {
    if (mMd5 == nullptr) throw CryptoException(mMd5Error);
    return mMd5;
}

std::string CryptoContext::TakeError(std::string_view fallback) {
    const unsigned long code = ERR_get_error();
    ERR_clear_error();
    if (code == 0) return std::string(fallback);
    char text[256];
    ERR_error_string_n(code, text, sizeof text);
    return text;
}

}  // namespace Qolibs
