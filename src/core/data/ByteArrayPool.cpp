/*
 * Hands out buffers from the back of a vector guarded by one mutex. Disposal empties the vector
 * and sets a flag, which the next Rent or Return sees and refills the pool.
 */
#include "core/data/ByteArrayPool.h"

#include <utility>

#include "core/errors/ArgumentOutOfRangeException.h"

namespace Qolibs {
namespace {

std::int32_t NotNegative(std::int32_t value, const char* name) {
    if (value < 0) throw ArgumentOutOfRangeException(std::string(name) + " must not be negative");
    return value;
}

}  // namespace

ByteArrayPool::ByteArrayPool(std::int32_t initialCapacity, std::int32_t bufferSize)
    : bufferSize(NotNegative(bufferSize, "bufferSize")),
      initialCapacity(NotNegative(initialCapacity, "initialCapacity")) {
    std::lock_guard lock(mMutex);
    Initialize();
}

std::string ByteArrayPool::Rent() {
    {
        std::lock_guard lock(mMutex);
        InitializeIfDisposed();
        if (!pool.empty()) {
            std::string buffer = std::move(pool.back());
            pool.pop_back();
            return buffer;
        }
    }
    // Allocated after the lock is released, so other threads do not wait for it.
    return std::string(static_cast<std::size_t>(bufferSize), '\0');
}

void ByteArrayPool::Return(std::string buffer) {
    std::lock_guard lock(mMutex);
    InitializeIfDisposed();
    // There is no upper limit: a pool that starts with 2 buffers holds 3 after three are rented
    // and all come back.
    if (buffer.size() == static_cast<std::size_t>(bufferSize)) pool.push_back(std::move(buffer));
}

void ByteArrayPool::Dispose() {
    std::lock_guard lock(mMutex);
    if (disposed) return;
    pool.clear();
    pool.shrink_to_fit();
    disposed = true;
}

void ByteArrayPool::Reset() {
    // Dispose takes the mutex itself, and std::mutex is not recursive, so the lock here must come
    // after it.
    Dispose();
    std::lock_guard lock(mMutex);
    Initialize();
}

std::size_t ByteArrayPool::Count() const {
    std::lock_guard lock(mMutex);
    return pool.size();
}

void ByteArrayPool::Initialize() {
    // Built aside and moved in at the end, so a failed allocation leaves the pool and the flag
    // unchanged.
    std::vector<std::string> fresh;
    fresh.reserve(static_cast<std::size_t>(initialCapacity));
    for (std::int32_t i = 0; i < initialCapacity; ++i) fresh.emplace_back(static_cast<std::size_t>(bufferSize), '\0');
    pool = std::move(fresh);
    disposed = false;
}

void ByteArrayPool::InitializeIfDisposed() {
    if (disposed) Initialize();
}

}  // namespace Qolibs
