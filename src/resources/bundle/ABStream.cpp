/*
 * Writes the two protected layouts and gives the chunk reader its raw file access. Both writers
 * store the build-time key, read the whole source, build the output in memory and then replace the
 * target file. The key derivation and the chunk choice are shared with the reading side, so a
 * change to either makes files already written unreadable. The stored key is process-wide and
 * stays set after a writer returns.
 */
#include "resources/bundle/ABStream.h"

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <mutex>
#include <stdexcept>

#include "core/io/BinaryUtil.h"
#include "core/crypto/EncryptUtil.h"
#include "core/crypto/MD5Util.h"
#include "core/config/Settings.h"
#include "core/text/Utf8.h"
#include "engine/runtime/Debug.h"

namespace Qolibs {
namespace {

std::atomic<bool> gIsCheckEncrypt{true};
std::mutex gKeyMutex;
std::string gEncryptKey;

std::string Stem(const std::string& path) { return std::filesystem::path(path).stem().string(); }

// The whole source, or nothing after logging when it is empty or unreadable.
std::optional<std::string> ReadSource(const std::string& sourceFilePath) {
    std::string bytes;
    try {
        bytes = BinaryUtil::FileToByte(sourceFilePath);
    } catch (const std::exception&) {
    }
    if (bytes.empty()) {
        engine::Debug::LogError("文件异常: " + sourceFilePath);
        return std::nullopt;
    }
    return bytes;
}

void WriteOutput(const std::string& bytes, const std::string& encryptFilePath) {
    const auto folder = std::filesystem::path(encryptFilePath).parent_path();
    if (!folder.empty()) std::filesystem::create_directories(folder);
    // The source is already in memory here, so source and output may be the same path.
    std::filesystem::remove(encryptFilePath);
    BinaryUtil::ByteToFile(bytes, encryptFilePath);
}

}  // namespace

bool ABStream::IsCheckEncrypt() { return gIsCheckEncrypt; }
void ABStream::SetIsCheckEncrypt(bool check) { gIsCheckEncrypt = check; }

std::string ABStream::EncryptKey() {
    std::lock_guard lock(gKeyMutex);
    return gEncryptKey;
}

void ABStream::SetEncryptKey(std::string key) {
    std::lock_guard lock(gKeyMutex);
    gEncryptKey = std::move(key);
}

int ABStream::GetStringHashCode(int baseNum, const std::string& value) {
    std::uint32_t h = 0;
    // Unsigned arithmetic gives the wrap at 32 bits without signed overflow. With baseNum 1 this
    // is the plain sum of the code units: "ab" gives 97 + 98 = 195. With baseNum 31 it gives 97 *
    // 31 + 98 = 3105.
    for (const char16_t u : ToUtf16(value)) h = static_cast<std::uint32_t>(baseNum) * h + u;
    return static_cast<int>(h);
}

int ABStream::GetOffset(const std::string& encryptKey, const std::string& fileName) {
    // Key "ab" with file name "hero" gives 195 + 4 = 199. Base 1 makes the order of the key's
    // characters irrelevant.
    const std::uint32_t sum = static_cast<std::uint32_t>(GetStringHashCode(1, encryptKey)) + static_cast<std::uint32_t>(ToUtf16(fileName).size());
    return std::min(static_cast<int>(sum), 1024);
}

std::string ABStream::GetKey(const std::string& encryptKey, const std::string& fileName) {
    const std::string keyDigest = MD5Util::GetMD5ByString(encryptKey);
    const std::string nameDigest = MD5Util::GetMD5ByString(fileName);
    // The file name takes part in the key, so an enciphered file must keep the stem it was written
    // from; under another stem the reader derives another key.
    return keyDigest.substr(0, 5) + Settings::Instance().BundleChunkKeyWord() + nameDigest.substr(nameDigest.size() - 5);
}

// The first chunk and the one at fileLength / 2048 are chosen at any length; of chunks 1 to 4,
// those with the parity of the length are added. 10000 bytes give chunks 0, 2 and 4; 30001 bytes
// give 0, 1, 3 and 14.
bool ABStream::IsEncrypt(std::int64_t fileLength, std::int64_t chunkIndex) {
    if (chunkIndex == 0 || chunkIndex == fileLength / ChunkSize) return true;
    return chunkIndex <= MaxEncryptChunkIndex && chunkIndex % 2 == fileLength % 2;
}

void ABStream::Offset(const std::string& sourceFilePath, const std::string& encryptFilePath, const std::string& encryptKey) {
    SetEncryptKey(encryptKey);
    const int n = GetOffset(EncryptKey(), Stem(sourceFilePath));
    const auto source = ReadSource(sourceFilePath);
    if (!source) return;
    if (static_cast<int>(source->size()) < n) {
        engine::Debug::LogError("文件异常: " + sourceFilePath);
        return;
    }
    // A prefix of 199 on a 50000-byte bundle gives 50199 bytes, with the whole bundle starting at
    // byte 199.
    WriteOutput(source->substr(0, static_cast<std::size_t>(n)) + *source, encryptFilePath);
}

void ABStream::Encrypt(const std::string& sourceFilePath, const std::string& encryptFilePath, const std::string& encryptKey) {
    SetEncryptKey(encryptKey);
    const auto source = ReadSource(sourceFilePath);
    if (!source) return;
    const std::string key = GetKey(EncryptKey(), Stem(sourceFilePath));
    std::string output = *source;
    const auto pieces = EncryptUtil::SplitBytes(*source, ChunkSize);
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        if (!IsEncrypt(static_cast<std::int64_t>(source->size()), static_cast<std::int64_t>(i))) continue;
        // RC4 keeps the length, so each piece goes back exactly where it came from and plain
        // chunks stay untouched. Each piece is enciphered by its own call, which lets a reader
        // decipher one chunk without those before it.
        const std::string enciphered = EncryptUtil::RC4EncryptBytes(pieces[i], key);
        output.replace(i * ChunkSize, enciphered.size(), enciphered);
    }
    WriteOutput(output, encryptFilePath);
}

// The file is opened from the member, not from the moved-out parameter; this relies on mPath being
// declared before mFile.
ABStream::ABStream(std::string path) : mPath(std::move(path)), mFile(mPath, std::ios::binary) {
    if (!mFile) throw std::runtime_error("cannot open " + mPath);
    mFile.seekg(0, std::ios::end);
    mLength = static_cast<std::int64_t>(mFile.tellg());
    mFile.seekg(0);
}

std::int64_t ABStream::BasePosition() const {
    // tellg returns -1 while the fail flag from a read past the end is set, so the flags are
    // cleared first; that is why the file is mutable in a const method.
    mFile.clear();
    return static_cast<std::int64_t>(mFile.tellg());
}

std::int64_t ABStream::BaseSeek(std::int64_t offset) {
    mFile.clear();
    mFile.seekg(static_cast<std::streamoff>(offset));
    return BasePosition();
}

int ABStream::BaseRead(char* array, int offset, int count) {
    mFile.clear();
    mFile.read(array + offset, count);
    return static_cast<int>(mFile.gcount());
}

}  // namespace Qolibs
