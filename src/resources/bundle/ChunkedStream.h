#pragma once
// The reading side of the RC4 chunk layout, shared by the file stream and the package stream:
// after a plain head of AllHeadLen bytes the body runs in 2048-byte chunks, some of them RC4
// output under the file's key, each enciphered from its own start.
#include <cstdint>
#include <string>

namespace Qolibs {

class ChunkedStream {
public:
    virtual ~ChunkedStream() = default;

    // The file's key, recomputed from the build-time key and the file name whenever either the
    // stored key or the build-time key is empty.
    const std::string& Key();
    void SetKey(std::string key) { mKey = std::move(key); }
    int AllHeadLen() const { return mAllHeadLen; }
    void SetAllHeadLen(int length) { mAllHeadLen = length; }

    // `count` bytes from the current position into array + offset, deciphered; the number of
    // bytes copied, 0 at the end. A chunk that cannot be read or deciphered is logged with the
    // stream's prefix and makes the read fail (std::runtime_error with the logged text) rather
    // than look like the end of the data.
    int Read(char* array, int offset, int count);
    // The deciphered bytes from startPos up to startPos + readSize (cut at the end); the
    // position ends after them. Throws std::runtime_error "解密位置异常" on a short chunk.
    std::string ReadChunk(std::int64_t startPos, int readSize);

    virtual std::int64_t Length() const = 0;
    virtual std::int64_t BasePosition() const = 0;
    // From the beginning; the new position.
    virtual std::int64_t BaseSeek(std::int64_t offset) = 0;
    virtual int BaseRead(char* array, int offset, int count) = 0;

protected:
    // The file name the key is built from, and the prefix of this stream's log lines.
    virtual std::string KeySource() const = 0;
    virtual const char* LogPrefix() const = 0;

private:
    std::string mKey;
    int mAllHeadLen = 0;
};

}  // namespace Qolibs
