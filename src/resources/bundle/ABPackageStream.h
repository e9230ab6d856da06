#pragma once
// A read-only stream over a chunk-layout file inside the application package, reached through
// the package file reader. Writing, flushing and resizing raise NotImplementedException.
#include <cstdint>
#include <fstream>
#include <memory>
#include <string>

#include "resources/bundle/ChunkedStream.h"

namespace Qolibs {

class ABPackageStream final : public ChunkedStream {
public:
    enum class SeekOrigin { Begin, Current, End };

    // The path inside the package; std::runtime_error when the file cannot be opened.
    explicit ABPackageStream(std::string path);

    bool CanRead() const { return true; }
    bool CanSeek() const { return true; }
    bool CanWrite() const { return false; }
    std::int64_t Length() const override { return mLength; }
    std::int64_t Position() const { return mPosition; }
    void SetPosition(std::int64_t position) { mPosition = position; }
    std::int64_t Seek(std::int64_t offset, SeekOrigin origin) { return BaseSeek(offset, origin); }
    std::int64_t BaseSeek(std::int64_t offset, SeekOrigin origin);

    std::int64_t BasePosition() const override { return mPosition; }
    std::int64_t BaseSeek(std::int64_t offset) override { return BaseSeek(offset, SeekOrigin::Begin); }
    int BaseRead(char* array, int offset, int count) override;

    [[noreturn]] void Flush();
    [[noreturn]] void SetLength(std::int64_t value);
    [[noreturn]] void Write(const char* array, int offset, int count);
    void Close();

private:
    std::string KeySource() const override { return mPath; }
    const char* LogPrefix() const override { return "ABPackageStream: "; }

    std::string mPath;
    std::int64_t mPosition = 0;
    std::int64_t mLength = 0;
    std::unique_ptr<std::ifstream> mStream;
};

}  // namespace Qolibs
