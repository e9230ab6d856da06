#pragma once
// MD5 digests as 32 lower-case hexadecimal characters. Failures throw CryptoException whose text
// is the operation's prefix followed directly by the cause.
#include <string>
#include <string_view>

namespace Qolibs {

class MD5Util {
public:
    // The bytes themselves in lower-case hexadecimal (two digits each); no digest is computed.
    static std::string GetMD5ByByte(std::string_view bytes);
    // The digest of the text's UTF-8 bytes.
    static std::string GetMD5ByString(std::string_view content);
    // The digest of the whole file, read as a stream.
    static std::string GetMd5ByFile(const std::string& path);
};

}  // namespace Qolibs
