#include "core/crypto/MD5Util.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "core/errors/CryptoException.h"
#include "core/crypto/Md5Digest.h"

namespace Qolibs {
namespace {

// Only the "Exception" prefixes exist here: our threads are stopped cooperatively, never
// aborted, so the platform's thread-abort variants cannot occur.
constexpr std::string_view kByBytePrefix = "Exception GetMD5ByByte() fail, error:";
constexpr std::string_view kByStringPrefix = "Exception GetMD5ByString() fail, error:";
constexpr std::string_view kByFilePrefix = "Exception GetMd5ByFile() fail, error:";

CryptoException Wrapped(std::string_view prefix, const std::exception& cause) {
    return CryptoException(std::string(prefix) + cause.what());
}


std::string FileDigest(const std::string& path) {
    std::error_code error;
    if (!std::filesystem::exists(path, error)) throw CryptoException("Could not find file '" + path + "'.");
    if (std::filesystem::is_directory(path, error)) throw CryptoException("'" + path + "' is a directory.");
    Md5Digest digest;
    std::ifstream in(path, std::ios::binary);
    if (!in.is_open()) throw CryptoException("Could not open file '" + path + "'.");
    // Large reads go straight from the file into this block, past the stream's own buffer, and
    // keep the digest loop long between system calls: big files hash at the speed of md5sum. A
    // small file gets a block of its own size, so hashing many small files clears no megabyte each.
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    std::string block(static_cast<std::size_t>(std::clamp<std::uintmax_t>(error ? 0 : size + 1, 4096, std::uintmax_t{1} << 20)), '\0');
    while (in.read(block.data(), static_cast<std::streamsize>(block.size())) || in.gcount() > 0) {
        digest.Update(std::string_view(block.data(), static_cast<std::size_t>(in.gcount())));
    }
    if (in.bad()) throw CryptoException("Could not read file '" + path + "'.");
    return digest.Final();
}

}  // namespace

std::string MD5Util::GetMD5ByByte(std::string_view bytes) {
    try {
        static constexpr char kHex[] = "0123456789abcdef";
        std::string text;
        text.reserve(bytes.size() * 2);
        for (char c : bytes) {
            const auto byte = static_cast<unsigned char>(c);
            text += kHex[byte >> 4];
            text += kHex[byte & 0x0F];
        }
        return text;
    } catch (const std::exception& e) {
        throw Wrapped(kByBytePrefix, e);
    }
}

std::string MD5Util::GetMD5ByString(std::string_view content) {
    try {
        Md5Digest digest;
        digest.Update(content);
        return GetMD5ByByte(digest.Final());
    } catch (const std::exception& e) {
        throw Wrapped(kByStringPrefix, e);
    }
}

std::string MD5Util::GetMd5ByFile(const std::string& path) {
    try {
        // The file is closed inside FileDigest, before the text is formed.
        return GetMD5ByByte(FileDigest(path));
    } catch (const std::exception& e) {
        throw Wrapped(kByFilePrefix, e);
    }
}

}  // namespace Qolibs
