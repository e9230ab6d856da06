#pragma once
// Big-endian byte buffer of the game-server message bodies. A writing buffer grows with each
// write (and, when bidirectional, can read back what was written); a reading buffer reads the
// bytes it was made over without copying them, so they must outlive it.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace Qolibs {

class ProtocolByteBuffer {
public:
    explicit ProtocolByteBuffer(bool bidiretional);
    explicit ProtocolByteBuffer(std::string_view data);

    // Empties a writing buffer and rewinds the reader.
    void Clear();

    void WriteByte(std::uint8_t value);
    void WriteShort(std::int16_t value);
    void WriteInt(std::int32_t value);
    void WriteLong(std::int64_t value);
    // The byte count's low 16 bits, then the bytes; callers that need the count to fit check it.
    void WriteUTF8String(std::string_view text);
    std::string ToArray() const { return mStream; }
    std::size_t Length() const { return mStream.size(); }

    // Each throws std::out_of_range when the data ends before the value does.
    std::uint8_t ReadByte() { return static_cast<std::uint8_t>(ReadBigEndian(1)); }
    std::int16_t ReadShort() { return static_cast<std::int16_t>(ReadBigEndian(2)); }
    std::uint16_t ReadUShort() { return static_cast<std::uint16_t>(ReadBigEndian(2)); }
    std::int32_t ReadInt() { return static_cast<std::int32_t>(ReadBigEndian(4)); }
    std::int64_t ReadLong() { return static_cast<std::int64_t>(ReadBigEndian(8)); }
    // A ReadShort count, then that many bytes; a negative count throws std::out_of_range. The
    // view is into the buffer's data: valid while that data is (for a writing buffer, until
    // the next write).
    std::string_view ReadBytesStr();
    // Bodies carry UTF-8 and Lua strings are bytes, so the text passes through unchanged.
    std::string_view ReadUTF8String() { return ReadBytesStr(); }

private:
    void WriteBigEndian(std::uint64_t value, int bytes);
    // Inline, as are the reads above: the body decoder reads every field through them.
    std::uint64_t ReadBigEndian(int bytes) {
        const std::string_view data = Readable();
        if (data.size() - mReadPos < static_cast<std::size_t>(bytes)) ThrowPastTheEnd();
        // The position moves once: stepping the member per byte would make the compiler store and
        // reload it around every byte read, since a byte read may alias it.
        const auto* p = reinterpret_cast<const unsigned char*>(data.data() + mReadPos);
        mReadPos += static_cast<std::size_t>(bytes);
        std::uint64_t value = 0;
        for (int i = 0; i < bytes; ++i) value = (value << 8) | p[i];
        return value;
    }
    [[noreturn]] static void ThrowPastTheEnd();
    std::string_view Readable() const {
        if (!mCanRead) ThrowNotReadable();
        return mCanWrite ? std::string_view(mStream) : mData;
    }
    [[noreturn]] static void ThrowNotReadable();

    bool mCanWrite;
    bool mCanRead;
    std::string mStream;
    std::string_view mData;
    std::size_t mReadPos = 0;
};

}  // namespace Qolibs
