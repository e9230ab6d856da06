#pragma once
// OpenSSL in a library context of our own, with the default and legacy providers (single DES
// lives in legacy), and each algorithm fetched once. The context is made on first use from any
// thread and freed at exit; each provider is loaded, and each algorithm fetched, only when it is
// first asked for (thread-safe). MD5 and the product's single DES do not come through here
// (Md5Digest, DesCbcPkcs7): they run on libcrypto's block functions, so a start loads no provider;
// this DES-CBC is the EVP road the benchmark and the tests hold them against.
#include <openssl/types.h>
#include <array>
#include <cstddef>
#include <mutex>
#include <string>
#include <string_view>

namespace Qolibs {

class CryptoContext {
public:
    static CryptoContext& Instance();

    // Throw CryptoException when the algorithm could not be fetched.
    const EVP_CIPHER* DesCbc() const;
    // AES-128, -192 or -256 in ECB mode, chosen by the key length; other lengths throw.
    const EVP_CIPHER* AesEcb(std::size_t keyBytes) const;
    // With the default provider loaded. Null only when the context could not be made; OpenSSL
    // then falls back to its default one.
    OSSL_LIB_CTX* Library() const;

    // The calling thread's pending OpenSSL error text (the queue is emptied), or `fallback`.
    static std::string TakeError(std::string_view fallback);

    CryptoContext(const CryptoContext&) = delete;
    CryptoContext& operator=(const CryptoContext&) = delete;

private:
    // One algorithm, fetched at its first use; `error` says why when it could not be.
    template <class Algorithm>
    struct Fetched {
        std::once_flag once;
        Algorithm* algorithm = nullptr;
        std::string error;
    };
    struct Provider {
        std::once_flag once;
        OSSL_PROVIDER* provider = nullptr;
        std::string error;  // why it could not be loaded
    };

    CryptoContext();
    ~CryptoContext();

    // The provider's load failure, or "" once it is loaded.
    const std::string& Load(Provider& provider, const char* name) const;

    OSSL_LIB_CTX* mLibrary = nullptr;
    std::string mLibraryError;
    mutable Provider mDefaultProvider;
    mutable Provider mLegacyProvider;
    mutable Fetched<EVP_CIPHER> mDesCbc;
    mutable std::array<Fetched<EVP_CIPHER>, 3> mAesEcb;  // by key length: 16, 24, 32 bytes
};

}  // namespace Qolibs
