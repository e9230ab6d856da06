/*
 * Owns the process-wide OpenSSL library context and hands out ciphers fetched from it. A request
 * for a cipher first runs Load for the providers it needs, then FetchOnce for the algorithm
 * itself. Both steps run under a once_flag and keep either the result or an error text, so a
 * failure is remembered and not retried. The returned pointers belong to this object, and callers
 * must not free them.
 */
#include "core/crypto/CryptoContext.h"

#include <openssl/crypto.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/provider.h>

#include "core/errors/CryptoException.h"

namespace Qolibs {
namespace {

constexpr std::array<const char*, 3> kAesEcbNames = {"AES-128-ECB", "AES-192-ECB", "AES-256-ECB"};

// Fetches once; a failure keeps the first reason: the context's or a provider's (`earlier`),
// else OpenSSL's own for the fetch, else `missing`.
template <class Algorithm, class FetchCall>
const Algorithm* FetchOnce(std::once_flag& once, Algorithm*& algorithm, std::string& error, const std::string& earlier,
                           FetchCall fetch, std::string_view missing) {
    // Failure is stored here and thrown after call_once: an exception leaving the lambda would
    // keep the flag unset, and the next caller would fetch again.
    std::call_once(once, [&] {
        if (earlier.empty()) algorithm = fetch();
        if (algorithm != nullptr) return;
        error = earlier.empty() ? CryptoContext::TakeError(missing) : earlier;
        ERR_clear_error();
    });
    if (algorithm == nullptr) throw CryptoException(error);
    return algorithm;
}

}  // namespace

CryptoContext& CryptoContext::Instance() {
    // A function-local static is built once even when several threads arrive together.
    static CryptoContext instance;
    return instance;
}

CryptoContext::CryptoContext() {
    // OpenSSL's own exit clean-up is registered here, before this object is complete, so it runs
    // after our destructor.
    OPENSSL_init_crypto(0, nullptr);
    ERR_clear_error();
    mLibrary = OSSL_LIB_CTX_new();
    if (mLibrary == nullptr) mLibraryError = TakeError("no OpenSSL library context");
    ERR_clear_error();
}

CryptoContext::~CryptoContext() {
    // Released in reverse order of dependence: algorithms before the providers that implement
    // them, and those before the context they were loaded into.
    for (Fetched<EVP_CIPHER>& cipher : mAesEcb) EVP_CIPHER_free(cipher.algorithm);
    EVP_CIPHER_free(mDesCbc.algorithm);
    if (mLegacyProvider.provider != nullptr) OSSL_PROVIDER_unload(mLegacyProvider.provider);
    if (mDefaultProvider.provider != nullptr) OSSL_PROVIDER_unload(mDefaultProvider.provider);
    OSSL_LIB_CTX_free(mLibrary);
}

const std::string& CryptoContext::Load(Provider& provider, const char* name) const {
    std::call_once(provider.once, [&] {
        // Without a context nothing is loaded; passing null to OpenSSL would select its default
        // context instead.
        if (mLibrary == nullptr) {
            provider.error = mLibraryError;
            return;
        }
        provider.provider = OSSL_PROVIDER_load(mLibrary, name);
        if (provider.provider == nullptr) provider.error = TakeError(std::string("no OpenSSL ") + name + " provider");
    });
    return provider.error;
}

const EVP_CIPHER* CryptoContext::DesCbc() const {
    const std::string& defaultError = Load(mDefaultProvider, "default");
    const std::string& legacyError = Load(mLegacyProvider, "legacy");
    // When both providers failed, the default one's reason is the one reported.
    return FetchOnce(
        mDesCbc.once, mDesCbc.algorithm, mDesCbc.error, defaultError.empty() ? legacyError : defaultError,
        [&] { return EVP_CIPHER_fetch(mLibrary, "DES-CBC", nullptr); },
        "DES-CBC is not available (no OpenSSL legacy provider)");
}

const EVP_CIPHER* CryptoContext::AesEcb(std::size_t keyBytes) const {
    if (keyBytes != 16 && keyBytes != 24 && keyBytes != 32) {
        throw CryptoException("the key is " + std::to_string(keyBytes) + " bytes long, AES needs 16, 24 or 32");
    }
    // The check above makes the index fit: 16 / 8 - 2 = 0, 24 gives 1, 32 gives 2.
    Fetched<EVP_CIPHER>& aes = mAesEcb[keyBytes / 8 - 2];
    const char* name = kAesEcbNames[keyBytes / 8 - 2];
    return FetchOnce(
        aes.once, aes.algorithm, aes.error, Load(mDefaultProvider, "default"),
        [&] { return EVP_CIPHER_fetch(mLibrary, name, nullptr); }, std::string(name) + " is not available");
}

OSSL_LIB_CTX* CryptoContext::Library() const {
    Load(mDefaultProvider, "default");
    return mLibrary;
}

std::string CryptoContext::TakeError(std::string_view fallback) {
    // Takes the oldest queued error, so callers clear the queue before the operation whose failure
    // they want described.
    const unsigned long code = ERR_get_error();
    ERR_clear_error();
    if (code == 0) return std::string(fallback);
    char text[256];
    ERR_error_string_n(code, text, sizeof text);
    return text;
}

}  // namespace Qolibs
