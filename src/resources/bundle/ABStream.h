#pragma once
// The two protected bundle layouts. Offset prefix: a copy of the bundle's first N bytes before
// the plain bundle, N = min(hash of the build-time key + length of the file name, 1024); the
// loading road opens bundles past it. Chunk layout: 2048-byte chunks, some RC4-enciphered under
// a per-file key; written by the content tool, read through this file stream or the package
// stream. Lengths and hashes count UTF-16 code units, as the files were made that way.
#include <cstdint>
#include <fstream>
#include <string>

#include "resources/bundle/ChunkedStream.h"

namespace Qolibs {

class ABStream final : public ChunkedStream {
public:
    static constexpr int ChunkSize = 2048;
    static constexpr int MaxEncryptChunkIndex = 4;

    static bool IsCheckEncrypt();
    static void SetIsCheckEncrypt(bool check);
    // The build-time key: "" at run time, set only by the two writers.
    static std::string EncryptKey();
    static void SetEncryptKey(std::string key);

    static int GetOffset(const std::string& encryptKey, const std::string& fileName);
    // h = baseNum * h + u over the UTF-16 code units, wrapping at 32 bits.
    static int GetStringHashCode(int baseNum, const std::string& value);
    // First 5 digest characters of the build-time key, the fixed key word (a setting), last 5
    // digest characters of the file name.
    static std::string GetKey(const std::string& encryptKey, const std::string& fileName);
    static bool IsEncrypt(std::int64_t fileLength, std::int64_t chunkIndex);

    // Build time. An empty source logs "文件异常: " + path and writes nothing; the output
    // replaces any earlier file. A source shorter than the prefix is refused the same way,
    // since the prefix copies the source's first N bytes.
    static void Offset(const std::string& sourceFilePath, const std::string& encryptFilePath, const std::string& encryptKey);
    static void Encrypt(const std::string& sourceFilePath, const std::string& encryptFilePath, const std::string& encryptKey);

    // Opens the file for reading; std::runtime_error when it cannot be opened.
    explicit ABStream(std::string path);

    std::int64_t Length() const override { return mLength; }
    std::int64_t BasePosition() const override;
    std::int64_t BaseSeek(std::int64_t offset) override;
    int BaseRead(char* array, int offset, int count) override;

private:
    std::string KeySource() const override { return mPath; }
    const char* LogPrefix() const override { return "ABStream: "; }

    std::string mPath;
    mutable std::ifstream mFile;
    std::int64_t mLength = 0;
};

}  // namespace Qolibs
