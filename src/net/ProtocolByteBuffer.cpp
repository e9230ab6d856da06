/*
 * Writes and reads fixed-width big-endian integers and counted strings. The integer calls funnel
 * into WriteBigEndian and ReadBigEndian, which obey the direction flags set by the constructor.
 * Writes append to mStream, while reads move mReadPos through whichever bytes Readable picks.
 */
#include "net/ProtocolByteBuffer.h"

#include <stdexcept>

namespace Qolibs {

ProtocolByteBuffer::ProtocolByteBuffer(bool bidiretional) : mCanWrite(true), mCanRead(bidiretional) {}

ProtocolByteBuffer::ProtocolByteBuffer(std::string_view data) : mCanWrite(false), mCanRead(true), mData(data) {}

void ProtocolByteBuffer::Clear() {
    if (mCanWrite) mStream.clear();
    mReadPos = 0;
}

void ProtocolByteBuffer::WriteBigEndian(std::uint64_t value, int bytes) {
    if (!mCanWrite) throw std::logic_error("ProtocolByteBuffer is not writable");
    // Highest byte first: 0x1234 in 2 bytes gives 0x12 at shift 8, then 0x34 at shift 0.
    for (int shift = (bytes - 1) * 8; shift >= 0; shift -= 8) {
        mStream.push_back(static_cast<char>((value >> shift) & 0xFF));
    }
}

void ProtocolByteBuffer::WriteByte(std::uint8_t value) { WriteBigEndian(value, 1); }
void ProtocolByteBuffer::WriteShort(std::int16_t value) { WriteBigEndian(static_cast<std::uint16_t>(value), 2); }
void ProtocolByteBuffer::WriteInt(std::int32_t value) { WriteBigEndian(static_cast<std::uint32_t>(value), 4); }
void ProtocolByteBuffer::WriteLong(std::int64_t value) { WriteBigEndian(static_cast<std::uint64_t>(value), 8); }

void ProtocolByteBuffer::WriteUTF8String(std::string_view text) {
    WriteBigEndian(text.size() & 0xFFFF, 2);
    mStream.append(text);
}

std::string_view ProtocolByteBuffer::Readable() const {
    if (!mCanRead) throw std::logic_error("ProtocolByteBuffer is not readable");
    // The view is taken afresh for each read because a later write may move mStream's storage.
    return mCanWrite ? std::string_view(mStream) : mData;
}

std::uint64_t ProtocolByteBuffer::ReadBigEndian(int bytes) {
    const std::string_view data = Readable();
    // mReadPos never passes the size, so the subtraction cannot wrap. Checking before the loop
    // leaves the position unmoved on failure.
    if (data.size() - mReadPos < static_cast<std::size_t>(bytes)) {
        throw std::out_of_range("read past the end of the data");
    }
    std::uint64_t value = 0;
    // Without the unsigned cast, a byte of 0x80 or more could sign-extend and overwrite the higher
    // bits.
    for (int i = 0; i < bytes; ++i) value = (value << 8) | static_cast<std::uint8_t>(data[mReadPos++]);
    return value;
}

std::uint8_t ProtocolByteBuffer::ReadByte() { return static_cast<std::uint8_t>(ReadBigEndian(1)); }
std::int16_t ProtocolByteBuffer::ReadShort() { return static_cast<std::int16_t>(ReadBigEndian(2)); }
std::uint16_t ProtocolByteBuffer::ReadUShort() { return static_cast<std::uint16_t>(ReadBigEndian(2)); }
// The bytes FF FF FF FE assemble to 4294967294, which narrows to -2.
std::int32_t ProtocolByteBuffer::ReadInt() { return static_cast<std::int32_t>(ReadBigEndian(4)); }
std::int64_t ProtocolByteBuffer::ReadLong() { return static_cast<std::int64_t>(ReadBigEndian(8)); }

std::string ProtocolByteBuffer::ReadBytesStr() {
    const std::int16_t count = ReadShort();
    // The count is signed, so 32767 bytes is the longest text that can be read; a count written as
    // 40000 comes back as -25536 and throws.
    if (count < 0) throw std::out_of_range("negative byte count");
    const std::string_view data = Readable();
    if (data.size() - mReadPos < static_cast<std::size_t>(count)) {
        throw std::out_of_range("read past the end of the data");
    }
    std::string bytes(data.substr(mReadPos, static_cast<std::size_t>(count)));
    mReadPos += static_cast<std::size_t>(count);
    return bytes;
}

}  // namespace Qolibs
