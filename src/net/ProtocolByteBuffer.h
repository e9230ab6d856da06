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
    std::uint8_t ReadByte();
    std::int16_t ReadShort();
    std::uint16_t ReadUShort();
    std::int32_t ReadInt();
    std::int64_t ReadLong();
    // A ReadShort count, then that many bytes; a negative count throws std::out_of_range.
    std::string ReadBytesStr();
    // Bodies carry UTF-8 and Lua strings are bytes, so the text passes through unchanged.
    std::string ReadUTF8String() { return ReadBytesStr(); }

private:
    void WriteBigEndian(std::uint64_t value, int bytes);
    std::uint64_t ReadBigEndian(int bytes);
    std::string_view Readable() const;

    bool mCanWrite;
    bool mCanRead;
    std::string mStream;
    std::string_view mData;
    std::size_t mReadPos = 0;
};

}  // namespace Qolibs
