/*
 * Creates a private OpenSSL library context on the first Instance call and fetches DES-CBC and MD5
 * from it. A failed fetch does not throw there: its error text is stored, and DesCbc or Md5 throws
 * it when asked, so a missing legacy provider still leaves MD5 usable.
 */
#include "core/CryptoContext.h"

#include <openssl/crypto.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/provider.h>

#include "core/CryptoException.h"

namespace Qolibs {

CryptoContext& CryptoContext::Instance() {
    static CryptoContext instance;
    return instance;
}

CryptoContext::CryptoContext() {
    // OpenSSL's own exit clean-up is registered here, before this object is complete, so it runs
    // after our destructor.
    OPENSSL_init_crypto(0, nullptr);
    // An older error left on this thread would otherwise be taken for the reason of a failed
    // fetch.
    ERR_clear_error();
    mLibrary = OSSL_LIB_CTX_new();
    if (mLibrary != nullptr) {
        mDefaultProvider = OSSL_PROVIDER_load(mLibrary, "default");
        mLegacyProvider = OSSL_PROVIDER_load(mLibrary, "legacy");
        mDesCbc = EVP_CIPHER_fetch(mLibrary, "DES-CBC", nullptr);
        if (mDesCbc == nullptr) mDesCbcError = TakeError("DES-CBC is not available (no OpenSSL legacy provider)");
        mMd5 = EVP_MD_fetch(mLibrary, "MD5", nullptr);
        if (mMd5 == nullptr) mMd5Error = TakeError("MD5 is not available");
    } else {
        mDesCbcError = mMd5Error = TakeError("no OpenSSL library context");
    }
    ERR_clear_error();
}

CryptoContext::~CryptoContext() {
    // Released in reverse order of creation: algorithms, providers, then the context they came
    // from.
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

const EVP_MD* CryptoContext::Md5() const {
    if (mMd5 == nullptr) throw CryptoException(mMd5Error);
    return mMd5;
}

std::string CryptoContext::TakeError(std::string_view fallback) {
    // Takes the oldest queued error; the rest are dropped.
    const unsigned long code = ERR_get_error();
    ERR_clear_error();
    if (code == 0) return std::string(fallback);
    char text[256];
    ERR_error_string_n(code, text, sizeof text);
    return text;
}

}  // namespace Qolibs
