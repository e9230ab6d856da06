/*
 * Stores bytes in a circular array: writes append at the end index, reads copy from the start
 * index, and clearing moves the start forward. Reading removes nothing, so a consumer follows it
 * with Clear. A write or read that crosses the end of the array is done as two copies.
 */
#include "net/socket/RingBuffer.h"

#include <algorithm>
#include <stdexcept>

namespace Qolibs {
namespace {
constexpr int kGrowStep = 1024;
}

RingBuffer::RingBuffer(int capacity) : mBuffer(static_cast<std::size_t>(std::max(capacity, 1))) {}

void RingBuffer::Grow(int count) {
    const int capacity = Capacity();
    // Rounds the shortfall down to whole steps and adds one more, so space is left over even on an
    // exact fit. With capacity 1024, 1000 bytes stored and a count of 1100, the shortfall is 1076
    // and the result 3072.
    const int grown = capacity + (count - GetReserveBytesLength()) / kGrowStep * kGrowStep + kGrowStep;
    std::vector<std::uint8_t> next(static_cast<std::size_t>(grown));
    if (mDataEndIndex < mDataStartIndex) {
        // Unwrap: the stored bytes go to the front of the new array in order.
        const int head = capacity - mDataStartIndex;
        std::copy_n(mBuffer.begin() + mDataStartIndex, head, next.begin());
        std::copy_n(mBuffer.begin(), mDataEndIndex, next.begin() + head);
        mDataStartIndex = 0;
        mDataEndIndex = mDataLength;
    } else {
        // Unwrapped bytes keep their positions, so both indexes stay valid.
        std::copy(mBuffer.begin(), mBuffer.end(), next.begin());
    }
    mBuffer = std::move(next);
}

void RingBuffer::WriteToRingBuffer(const std::uint8_t* srcBuffer, int offset, int count) {
    if (count <= 0) return;
    // Filling the last free byte would make the indexes equal, and a later Grow would then copy
    // wrapped data without unwrapping it.
    if (count >= GetReserveBytesLength()) Grow(count);
    const int capacity = Capacity();
    // With capacity 1024 and the end at 1000, 50 bytes split into 24 at the tail and 26 at the
    // front, leaving the end at 26.
    const int first = std::min(count, capacity - mDataEndIndex);
    std::copy_n(srcBuffer + offset, first, mBuffer.begin() + mDataEndIndex);
    std::copy_n(srcBuffer + offset + first, count - first, mBuffer.begin());
    mDataEndIndex = (mDataEndIndex + count) % capacity;
    mDataLength += count;
}

void RingBuffer::WriteToRingBuffer(const std::vector<std::uint8_t>& srcBuffer) {
    WriteToRingBuffer(srcBuffer.data(), 0, static_cast<int>(srcBuffer.size()));
}

void RingBuffer::ReadFromRingBuffer(std::uint8_t* targetBytes, int offset, int count) const {
    if (count > mDataLength) throw std::out_of_range("环形缓冲区异常，读取长度大于数据长度");
    if (count <= 0) return;
    const int first = std::min(count, Capacity() - mDataStartIndex);
    std::copy_n(mBuffer.begin() + mDataStartIndex, first, targetBytes + offset);
    std::copy_n(mBuffer.begin(), count - first, targetBytes + offset + first);
}

void RingBuffer::Clear(int count) {
    if (count < mDataLength) {
        mDataStartIndex = (mDataStartIndex + count) % Capacity();
        mDataLength -= count;
    } else {
        ClearAll();
    }
}

void RingBuffer::ClearAll() {
    mDataLength = 0;
    mDataStartIndex = 0;
    mDataEndIndex = 0;
}

std::uint8_t RingBuffer::operator[](int index) const {
    if (index < 0 || index >= mDataLength) throw std::out_of_range("环形缓冲区异常，索引溢出");
    return mBuffer[static_cast<std::size_t>((mDataStartIndex + index) % Capacity())];
}

}  // namespace Qolibs
