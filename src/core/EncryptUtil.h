#pragma once
// Cipher helpers. DES: CBC with PKCS#7 padding under one fixed IV (a product setting), serving
// the script and data files (common key) and the game-server payloads (protocol key). Byte
// arrays are std::string. Every call builds its own cipher state, so any thread may call.
#include <string>

namespace Qolibs {

class EncryptUtil {
public:
    // Keyed by the first 8 characters of the key; fewer fail. Empty input comes back unchanged.
    // Failures throw CryptoException "EncryptBytes Error: " + the cause.
    static std::string EncryptBytes(const std::string& bytes, const std::string& encryptKey);
    // Keyed by the whole key, which must be 8 bytes in UTF-8. Empty input comes back unchanged.
    // Failures throw CryptoException "DecryptBytes Error: " + the cause.
    static std::string DecryptBytes(const std::string& bytes, const std::string& decryptKey);

    // Text forms: ciphertext as standard Base64; "" comes back unchanged. A malformed Base64 text
    // throws FormatException unwrapped.
    static std::string DESEncryptString(const std::string& encryptString, const std::string& encryptKey);
    static std::string DESDecryptString(const std::string& decryptString, const std::string& decryptKey);
    static std::string EncryptStringToBytes(const std::string& encryptString, const std::string& encryptKey);
    static std::string DecryptBytesToString(const std::string& bytes, const std::string& decryptKey);

private:
    // The DES IV, read from the settings on first use and kept.
    static const std::string& DesMKeys();
};

}  // namespace Qolibs
