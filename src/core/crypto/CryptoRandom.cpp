/*
 * Fills a caller-sized buffer with random bytes; the string's length on entry decides how many.
 */
#include "core/crypto/CryptoRandom.h"

#include <openssl/err.h>
#include <openssl/rand.h>

#include "core/crypto/CryptoContext.h"
#include "core/errors/CryptoException.h"

namespace Qolibs {

void CryptoRandom::GetBytes(std::string& data) const {
    if (data.empty()) return;
    // Drops older errors so that TakeError describes this call's failure.
    ERR_clear_error();
    if (RAND_bytes_ex(CryptoContext::Instance().Library(), reinterpret_cast<unsigned char*>(data.data()), data.size(),
                      0) != 1) {
        throw CryptoException(CryptoContext::TakeError("the random generator failed"));
    }
}

}  // namespace Qolibs
