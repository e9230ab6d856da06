#pragma once
// Single DES in CBC mode with PKCS#7 padding, through libcrypto's own block functions: they need
// no provider, configuration file or algorithm fetch, so a start that deciphers one script pays
// for none of them. Bytes in and out, and the failures, are those of the same cipher through EVP
// (the key schedule is set unchecked, as EVP sets it). Byte arrays are std::string. Stateless:
// any thread may call.
#include <string>
#include <string_view>

namespace Qolibs {

class DesCbcPkcs7 {
public:
    // Key and IV are 8 bytes each; any other length throws CryptoException, as does input past
    // what EVP takes in one call.
    static std::string Encrypt(std::string_view plain, std::string_view key, std::string_view iv);
    // Also throws CryptoException "wrong final block length" for input that is not whole blocks
    // (empty input included) and "bad decrypt" when the last block's padding is not PKCS#7.
    static std::string Decrypt(std::string_view cipher, std::string_view key, std::string_view iv);
};

}  // namespace Qolibs
