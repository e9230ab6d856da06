#pragma once
// Cryptographically strong random bytes from OpenSSL's generator in our library context.
#include <string>

namespace Qolibs {

class CryptoRandom {
public:
    // Overwrites every byte of `data`; throws CryptoException when the generator fails.
    void GetBytes(std::string& data) const;
};

}  // namespace Qolibs
