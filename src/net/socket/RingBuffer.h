#pragma once
// The growable circular store of received bytes. It is never completely full (a write of the
// free space or more grows it first), so equal start and end indexes always mean empty. It only
// grows, in whole multiples of 1,024 bytes. Not thread-safe: one receive thread writes it.
#include <cstdint>
#include <string>
#include <vector>

namespace Qolibs {

class RingBuffer {
public:
    explicit RingBuffer(int capacity);

    void WriteToRingBuffer(const std::uint8_t* srcBuffer, int offset, int count);
    void WriteToRingBuffer(const std::vector<std::uint8_t>& srcBuffer);
    // Copies `count` bytes from the front without removing them; more than is stored throws.
    void ReadFromRingBuffer(std::uint8_t* targetBytes, int offset, int count) const;
    // Removes `count` bytes from the front; as many as are stored or more empties the buffer.
    void Clear(int count);
    void ClearAll();
    // The byte at `index` counted from the first stored byte; at or past the stored length throws.
    std::uint8_t operator[](int index) const;

    int GetDataLength() const { return mDataLength; }
    int GetReserveBytesLength() const { return Capacity() - mDataLength; }
    int Capacity() const { return static_cast<int>(mBuffer.size()); }

private:
    void Grow(int count);

    std::vector<std::uint8_t> mBuffer;
    int mDataLength = 0;
    int mDataStartIndex = 0;
    int mDataEndIndex = 0;
};

}  // namespace Qolibs
