#pragma once
// OpenSSL in a library context of our own, with the default and legacy providers (single DES
// lives in legacy), and each algorithm fetched once. Built on first use from any thread and
// freed at exit.
#include <openssl/types.h>
#include <array>
#include <cstddef>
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
    const EVP_MD* Md5() const;
    // Null only when the context could not be made; OpenSSL then falls back to its default one.
    OSSL_LIB_CTX* Library() const { return mLibrary; }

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
    std::array<EVP_CIPHER*, 3> mAesEcb{};  // by key length: 16, 24, 32 bytes
    std::string mDesCbcError;
    std::string mMd5Error;
    std::array<std::string, 3> mAesEcbErrors;
};

}  // namespace Qolibs
