/*
 * Typed writes turn an integer into its unsigned form and pass it to WriteBigEndian, which checks
 * for write access and appends the bytes. Counted reads take their length through the inline
 * ReadShort, hand out a view at the shared read position and then move that position past it.
 */
#include "net/socket/ProtocolByteBuffer.h"

#include <stdexcept>

namespace Qolibs {

ProtocolByteBuffer::ProtocolByteBuffer(bool bidiretional) : mCanWrite(true), mCanRead(bidiretional) {}

ProtocolByteBuffer::ProtocolByteBuffer(std::string_view data) : mCanWrite(false), mCanRead(true), mData(data) {}

void ProtocolByteBuffer::Clear() {
    // A read-only buffer keeps its data and is just rewound.
    if (mCanWrite) mStream.clear();
    mReadPos = 0;
}

void ProtocolByteBuffer::WriteBigEndian(std::uint64_t value, int bytes) {
    if (!mCanWrite) throw std::logic_error("ProtocolByteBuffer is not writable");
    // Highest byte first: WriteShort(-2) passes 0xFFFE, so shift 8 appends FF and shift 0 appends
    // FE.
    for (int shift = (bytes - 1) * 8; shift >= 0; shift -= 8) {
        mStream.push_back(static_cast<char>((value >> shift) & 0xFF));
    }
}

void ProtocolByteBuffer::WriteByte(std::uint8_t value) { WriteBigEndian(value, 1); }
void ProtocolByteBuffer::WriteShort(std::int16_t value) { WriteBigEndian(static_cast<std::uint16_t>(value), 2); }
void ProtocolByteBuffer::WriteInt(std::int32_t value) { WriteBigEndian(static_cast<std::uint32_t>(value), 4); }
void ProtocolByteBuffer::WriteLong(std::int64_t value) { WriteBigEndian(static_cast<std::uint64_t>(value), 8); }

void ProtocolByteBuffer::WriteUTF8String(std::string_view text) {
    // Writing the count first also stops a read-only buffer here, before the append touches
    // mStream.
    WriteBigEndian(text.size() & 0xFFFF, 2);
    mStream.append(text);
}

void ProtocolByteBuffer::ThrowNotReadable() { throw std::logic_error("ProtocolByteBuffer is not readable"); }

void ProtocolByteBuffer::ThrowPastTheEnd() { throw std::out_of_range("read past the end of the data"); }

std::string_view ProtocolByteBuffer::ReadBytesStr() {
    const std::int16_t count = ReadShort();
    if (count < 0) throw std::out_of_range("negative byte count");
    const std::string_view data = Readable();
    // The read position is never past the size, so this subtraction cannot wrap below zero.
    if (data.size() - mReadPos < static_cast<std::size_t>(count)) ThrowPastTheEnd();
    const std::string_view bytes = data.substr(mReadPos, static_cast<std::size_t>(count));
    mReadPos += static_cast<std::size_t>(count);
    return bytes;
}

}  // namespace Qolibs
