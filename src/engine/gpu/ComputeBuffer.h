#pragma once
// A buffer of the headless GPU device: count elements of stride bytes, zero-filled when made,
// read and written by element range. An indirect-arguments buffer may feed an indirect draw. After
// Release it holds nothing and refuses every read and write, logged. Main thread only.
#include <cstddef>
#include <cstring>
#include <span>
#include <type_traits>
#include <vector>

namespace engine {

enum class ComputeBufferType { Structured, IndirectArguments };

class ComputeBuffer {
public:
    // A count below 0 or a stride below 1 makes a released buffer, logged.
    ComputeBuffer(int count, int stride, ComputeBufferType type = ComputeBufferType::Structured);

    int count() const { return mCount; }
    int stride() const { return mStride; }
    ComputeBufferType type() const { return mType; }
    bool IsValid() const { return !mReleased; }
    void Release();

    // Writes whole elements from `source` from element `at` on; false, logged, when they do not
    // fit or the buffer is released.
    bool SetData(std::span<const std::byte> source, int at);
    // `count` elements from element `at` into `target`; false, logged, outside the buffer.
    bool GetData(std::span<std::byte> target, int at, int count) const;

    template <class T>
    std::vector<T> GetData(int at, int count) const {
        static_assert(std::is_trivially_copyable_v<T>);
        std::vector<T> values(static_cast<std::size_t>(count) * static_cast<std::size_t>(mStride) / sizeof(T));
        if (!GetData(std::as_writable_bytes(std::span(values)), at, count)) values.clear();
        return values;
    }

    std::span<const std::byte> bytes() const { return mBytes; }
    std::span<std::byte> bytes() { return mBytes; }

private:
    bool RequireRange(std::size_t bytes, int at, const char* what) const;

    int mCount = 0;
    int mStride = 0;
    ComputeBufferType mType;
    bool mReleased = false;
    std::vector<std::byte> mBytes;
};

}  // namespace engine
