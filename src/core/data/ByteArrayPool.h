#pragma once
// Byte buffers of one fixed size, reused across threads. The most recently returned buffer is
// handed out first, with whatever its last user left in it: buffers are never cleared.
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

namespace Qolibs {

class ByteArrayPool {
public:
    // Makes `initialCapacity` zero-filled buffers of `bufferSize` bytes; a negative argument
    // throws ArgumentOutOfRangeException.
    ByteArrayPool(std::int32_t initialCapacity, std::int32_t bufferSize);

    // Any thread. A waiting buffer, or a new zero-filled one when none waits.
    std::string Rent();
    // Any thread. A buffer of any other length than BufferSize() is dropped.
    void Return(std::string buffer);

    // Only while no other thread uses the pool. Rent and Return after a disposal make the
    // initial buffers again.
    void Dispose();
    void Reset();

    std::int32_t BufferSize() const { return bufferSize; }
    // Buffers waiting now.
    std::size_t Count() const;

private:
    // Requires mMutex.
    void Initialize();
    void InitializeIfDisposed();

    const std::int32_t bufferSize;
    const std::int32_t initialCapacity;
    mutable std::mutex mMutex;
    std::vector<std::string> pool;
    bool disposed = false;
};

}  // namespace Qolibs
