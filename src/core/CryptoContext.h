#pragma once
// OpenSSL in a library context of our own, with the default and legacy providers (single DES
// lives in legacy), and each algorithm fetched once. Built on first use from any thread and
// freed at exit.
#include <openssl/types.h>
#include <string>
#include <string_view>

namespace Qolibs {

class CryptoContext {
public:
    static CryptoContext& Instance();

    // Throw CryptoException when the algorithm could not be fetched.
    const EVP_CIPHER* DesCbc() const;
    const EVP_MD* Md5() const;

    // The calling thread's pending OpenSSL error text (the queue is emptied), or `fallback`.
    static std::string TakeError(std::string_view fallback);

    CryptoContext(const CryptoContext&) = delete;
    CryptoContext& operator=(const CryptoContext&) = delete;

private:
    CryptoContext();
    ~CryptoContext();

    OSSL_LIB_CTX* mLibrary = nullptr;
    OSSL_PROVIDER* mDefaultProvider = nullptr;
    OSSL_PROVIDER* mLegacyProvider = nullptr;
    EVP_CIPHER* mDesCbc = nullptr;
    EVP_MD* mMd5 = nullptr;
    std::string mDesCbcError;
    std::string mMd5Error;
};

}  // namespace Qolibs
