/*
 * Checks byte order, the limits of reading and the two-way mode of ProtocolByteBuffer on short
 * byte strings.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "net/socket/ProtocolByteBuffer.h"

namespace Qolibs {
namespace {

TEST(ProtocolByteBufferTest, ReadsBigEndianSignedAndUnsigned) {
    // The length is given because the literal contains zero bytes. The reads take 2 + 2 + 4 + 8 =
    // 16 bytes, so the final ReadByte has nothing left.
    const std::string data("\xFF\xFE\xFF\xFE\x80\x00\x00\x01\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFD", 16);
    ProtocolByteBuffer reader(data);
    EXPECT_EQ(reader.ReadShort(), -2);
    EXPECT_EQ(reader.ReadUShort(), 65534);
    EXPECT_EQ(reader.ReadInt(), static_cast<std::int32_t>(0x80000001u));
    EXPECT_EQ(reader.ReadLong(), -3);
    EXPECT_THROW(reader.ReadByte(), std::out_of_range);
}

TEST(ProtocolByteBufferTest, ReadingStopsAtTheEndOfItsData) {
    // The bytes after the view stand for a pooled buffer's stale tail.
    const std::string pooled("\x00\x01\x02\x03\x04\x05", 6);
    // The view holds 00 01 02. The first short takes two bytes, and the second must throw although
    // 03 follows in memory.
    ProtocolByteBuffer reader(std::string_view(pooled).substr(0, 3));
    EXPECT_EQ(reader.ReadShort(), 1);
    EXPECT_THROW(reader.ReadShort(), std::out_of_range);

    ProtocolByteBuffer text(std::string_view(pooled).substr(1, 3));  // count 0x0102, one byte left
    EXPECT_THROW(text.ReadBytesStr(), std::out_of_range);
}

TEST(ProtocolByteBufferTest, BidirectionalBufferReadsBackWhatWasWritten) {
    ProtocolByteBuffer buffer(true);
    buffer.WriteInt(-5);
    buffer.WriteUTF8String("ok");
    EXPECT_EQ(buffer.ReadInt(), -5);
    EXPECT_EQ(buffer.ReadUTF8String(), "ok");
    // Clearing also resets the reading position, since the next read starts at the newly written
    // short.
    buffer.Clear();
    buffer.WriteShort(7);
    EXPECT_EQ(buffer.ToArray(), std::string("\x00\x07", 2));
    EXPECT_EQ(buffer.ReadShort(), 7);

    ProtocolByteBuffer writeOnly(false);
    writeOnly.WriteByte(1);
    EXPECT_THROW(writeOnly.ReadByte(), std::logic_error);
}

}  // namespace
}  // namespace Qolibs
