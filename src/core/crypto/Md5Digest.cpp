// MD5's own functions are deprecated in OpenSSL 3 in favour of EVP, whose digests come from a
// provider loaded with the configuration; here they are the point, so their warnings are off in
// this file only.
#define OPENSSL_SUPPRESS_DEPRECATED
#include "core/crypto/Md5Digest.h"

#include <openssl/md5.h>

#include "core/errors/CryptoException.h"

namespace Qolibs {

void Md5Digest::Free::operator()(MD5state_st* state) const { delete state; }

Md5Digest::Md5Digest() : mState(new MD5state_st) {
    if (MD5_Init(mState.get()) != 1) throw CryptoException("MD5 set-up failed");
}

Md5Digest::~Md5Digest() = default;
Md5Digest::Md5Digest(Md5Digest&&) noexcept = default;
Md5Digest& Md5Digest::operator=(Md5Digest&&) noexcept = default;

void Md5Digest::Update(std::string_view bytes) {
    if (MD5_Update(mState.get(), bytes.data(), bytes.size()) != 1) throw CryptoException("MD5 update failed");
}

std::string Md5Digest::Final() {
    unsigned char bytes[MD5_DIGEST_LENGTH];
    if (MD5_Final(bytes, mState.get()) != 1) throw CryptoException("MD5 final failed");
    return std::string(reinterpret_cast<const char*>(bytes), sizeof bytes);
}

}  // namespace Qolibs
