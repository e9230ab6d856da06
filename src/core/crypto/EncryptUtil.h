#pragma once
// Cipher helpers. DES: CBC with PKCS#7 padding under one fixed IV (a product setting), serving
// the script and data files (common key) and the game-server payloads (protocol key). RC4: the
// enciphered chunks of protected bundle files. AES and XXTEA have no caller of ours but belong to
// the helpers' contract. Byte arrays are std::string. Every call builds its own cipher state, so
// any thread may call.
#include <cstdint>
#include <string>
#include <vector>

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

    // AES in ECB mode with PKCS#7 padding; the key is the whole key's UTF-8 bytes, 16, 24 or 32 of
    // them. Empty input comes back unchanged. Failures throw CryptoException
    // "AESEncryptBytes Error: " / "AESDecryptBytes Error: " + the cause.
    static std::string AESEncryptBytes(const std::string& bytes, const std::string& encryptKey);
    static std::string AESDecryptBytes(const std::string& bytes, const std::string& decryptKey);
    // Text forms as for DES.
    static std::string AESEncryptString(const std::string& encryptString, const std::string& encryptKey);
    static std::string AESDecryptString(const std::string& decryptString, const std::string& decryptKey);
    static std::string AESEncryptStringToBytes(const std::string& encryptString, const std::string& encryptKey);
    static std::string AESDecryptBytesToString(const std::string& bytes, const std::string& decryptKey);
    // AES-ECB without padding: the length must be a multiple of 16, and even empty input has its
    // key checked. Failures throw CryptoException "AESEncryptWithNoPadding Error: " /
    // "AESDecryptWithNoPadding Error: " + the cause.
    static std::string AESEncryptWithNoPadding(const std::string& toEncryptArray, const std::string& Key);
    static std::string AESDecryptWithNoPadding(const std::string& toDecryptArray, const std::string& Key);

    // RC4 under the UTF-8 bytes of `pwd` (1 to 256 bytes), a fresh keystream per call, so both
    // directions are the same transformation. Errors are not wrapped: a bad password length
    // throws the key setter's CryptoException.
    static std::string RC4EncryptBytes(const std::string& data, const std::string& pwd);
    static std::string RC4DecryptBytes(const std::string& data, const std::string& pwd);

    // XXTEA over little-endian words: encryption appends a word holding the byte count,
    // decryption reads it back. The key is the first 16 bytes of the key's UTF-8 form,
    // zero-extended. Empty input comes back unchanged. Failures throw CryptoException
    // "XXTEAEncryptBytes Error: " / "XXTEAAESDecryptBytes Error: " + the cause.
    static std::string XXTEAEncryptBytes(const std::string& bytes, const std::string& encryptKey);
    static std::string XXTEADecryptBytes(const std::string& bytes, const std::string& decryptKey);
    // Bytes to little-endian words, the last one zero-filled; IncludeLength appends the byte count.
    static std::vector<std::uint32_t> XXTEAToUInt32Array(const std::string& Data, bool IncludeLength);
    // Words to little-endian bytes; IncludeLength takes only as many bytes as the last word says
    // (a count above the bytes present throws CryptoException).
    static std::string XXTEAToByteArray(const std::vector<std::uint32_t>& Data, bool IncludeLength);
    // The block cipher in place over `v` under the first 4 words of `k`; fewer than 2 words are
    // left as they are. A key of fewer than 4 words throws CryptoException.
    static std::vector<std::uint32_t>& XXTEAEncrypt(std::vector<std::uint32_t>& v, const std::vector<std::uint32_t>& k);
    static std::vector<std::uint32_t>& XXXTEADecrypt(std::vector<std::uint32_t>& v, const std::vector<std::uint32_t>& k);

    // Copies of consecutive pieces of onceSplitSize bytes, the last one holding the rest. A size
    // not below the length gives one whole copy (so empty input gives one empty piece);
    // otherwise a size of 0 or less gives an empty list.
    static std::vector<std::string> SplitBytes(const std::string& bytes, int onceSplitSize);

private:
    // The DES IV, read from the settings on first use and kept.
    static const std::string& DesMKeys();
};

}  // namespace Qolibs
