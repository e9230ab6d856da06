#include "core/crypto/Md5Digest.h"

#include <openssl/evp.h>

#include "core/crypto/CryptoContext.h"
#include "core/errors/CryptoException.h"

namespace Qolibs {

void Md5Digest::Free::operator()(evp_md_ctx_st* context) const { EVP_MD_CTX_free(context); }

Md5Digest::Md5Digest() : mContext(EVP_MD_CTX_new()) {
    if (mContext == nullptr || EVP_DigestInit_ex2(mContext.get(), CryptoContext::Instance().Md5(), nullptr) != 1) {
        throw CryptoException(CryptoContext::TakeError("MD5 set-up failed"));
    }
}

Md5Digest::~Md5Digest() = default;
Md5Digest::Md5Digest(Md5Digest&&) noexcept = default;
Md5Digest& Md5Digest::operator=(Md5Digest&&) noexcept = default;

void Md5Digest::Update(std::string_view bytes) {
    if (EVP_DigestUpdate(mContext.get(), bytes.data(), bytes.size()) != 1) {
        throw CryptoException(CryptoContext::TakeError("MD5 update failed"));
    }
}

std::string Md5Digest::Final() {
    unsigned char bytes[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    if (EVP_DigestFinal_ex(mContext.get(), bytes, &size) != 1) {
        throw CryptoException(CryptoContext::TakeError("MD5 final failed"));
    }
    return std::string(reinterpret_cast<const char*>(bytes), size);
}

}  // namespace Qolibs
