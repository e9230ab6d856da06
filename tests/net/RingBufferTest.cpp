#include "net/socket/RingBuffer.h"

#include <gtest/gtest.h>

#include <numeric>
#include <stdexcept>
#include <vector>

namespace {

using Qolibs::RingBuffer;

std::vector<std::uint8_t> Bytes(int count, int first) {
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(count));
    std::iota(bytes.begin(), bytes.end(), static_cast<std::uint8_t>(first));
    return bytes;
}

std::vector<std::uint8_t> Contents(const RingBuffer& ring) {
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(ring.GetDataLength()));
    ring.ReadFromRingBuffer(bytes.data(), 0, ring.GetDataLength());
    return bytes;
}

TEST(RingBufferTest, ReadsBackInOrderAcrossTheWrap) {
    RingBuffer ring(10);
    ring.WriteToRingBuffer(Bytes(7, 0));
    ring.Clear(5);
    ring.WriteToRingBuffer(Bytes(6, 100));  // runs past the end and continues at index 0

    EXPECT_EQ(ring.Capacity(), 10);
    const std::vector<std::uint8_t> expected{5, 6, 100, 101, 102, 103, 104, 105};
    EXPECT_EQ(Contents(ring), expected);
    for (int i = 0; i < ring.GetDataLength(); ++i) EXPECT_EQ(ring[i], expected[static_cast<std::size_t>(i)]) << i;
    // Reading does not remove.
    EXPECT_EQ(ring.GetDataLength(), 8);
    EXPECT_EQ(ring.GetReserveBytesLength(), 2);
}

TEST(RingBufferTest, GrowsBeforeItWouldBeFullAndKeepsOrder) {
    struct Case {
        int capacity;
        int stored;  // written then half cleared first, so the data wraps when it grows
        int write;
        int grown;
    };
    // new capacity = old + (write - free) / 1024 * 1024 + 1024
    const Case cases[] = {
        {16, 0, 15, 16},            // one byte short of the free space: no growth
        {16, 0, 16, 1040},          // exactly the free space grows: never completely full
        {16, 12, 12, 1040},         // 12 stored across the end, 4 free, 12 written
        {100, 0, 3000, 100 + 2900 / 1024 * 1024 + 1024},
    };
    for (const Case& c : cases) {
        RingBuffer ring(c.capacity);
        std::vector<std::uint8_t> expected;
        if (c.stored > 0) {
            ring.WriteToRingBuffer(Bytes(c.stored, 0));
            ring.Clear(c.stored / 2);
            ring.WriteToRingBuffer(Bytes(c.stored / 2, 50));
            expected = Bytes(c.stored / 2, c.stored / 2);
            const auto again = Bytes(c.stored / 2, 50);
            expected.insert(expected.end(), again.begin(), again.end());
        }
        const auto written = Bytes(c.write, 200);
        ring.WriteToRingBuffer(written.data(), 0, c.write);
        expected.insert(expected.end(), written.begin(), written.end());

        EXPECT_EQ(ring.Capacity(), c.grown) << c.capacity << "/" << c.write;
        EXPECT_GT(ring.GetReserveBytesLength(), 0);
        EXPECT_EQ(Contents(ring), expected) << c.capacity << "/" << c.write;
    }
}

TEST(RingBufferTest, WritesFromAnOffsetOfTheSource) {
    RingBuffer ring(8);
    const auto source = Bytes(6, 10);
    ring.WriteToRingBuffer(source.data(), 2, 3);
    EXPECT_EQ(Contents(ring), (std::vector<std::uint8_t>{12, 13, 14}));
}

TEST(RingBufferTest, ClearingAllOrMoreEmptiesAndMisuseThrows) {
    RingBuffer ring(8);
    ring.WriteToRingBuffer(Bytes(5, 0));
    ring.Clear(9);
    EXPECT_EQ(ring.GetDataLength(), 0);
    ring.WriteToRingBuffer(Bytes(3, 7));
    EXPECT_EQ(ring[0], 7);  // the start went back to 0, not somewhere stale

    std::uint8_t target[8] = {};
    EXPECT_THROW(ring.ReadFromRingBuffer(target, 0, 4), std::out_of_range);
    EXPECT_THROW(ring[3], std::out_of_range);
    ring.ClearAll();
    EXPECT_THROW(ring[0], std::out_of_range);
    EXPECT_EQ(ring.GetReserveBytesLength(), 8);
}

}  // namespace
