#pragma once
// A buffer of the GPU device: count elements of stride bytes, zero-filled when made, read and
// written by element range. An indirect-arguments buffer may feed an indirect draw. After Release
// it holds nothing and refuses every read and write, logged. Main thread only.
//
// It lives on the device current when it is made (GpuDevice): on the CPU executor its bytes are
// host memory; on the OpenGL device a GL buffer (gl::GlBuffer) whose writes go to the device at
// once and whose reads come back from it after the dispatches before them. bytes() gives the
// contents on either device: on GL a host copy read back when asked for, and an edit through the
// writable span is written back before the device next uses the buffer (the span is valid until
// then). With no device (a forced "gl" that did not open) the buffer is made released, logged.
#include <cstddef>
#include <cstring>
#include <memory>
#include <span>
#include <type_traits>
#include <vector>

namespace engine {

namespace gl {
class GlBuffer;
class GlDevice;
}  // namespace gl

enum class ComputeBufferType { Structured, IndirectArguments };

class ComputeBuffer {
public:
    // A count below 0 or a stride below 1 makes a released buffer, logged.
    ComputeBuffer(int count, int stride, ComputeBufferType type = ComputeBufferType::Structured);
    ~ComputeBuffer();
    ComputeBuffer(const ComputeBuffer&) = delete;
    ComputeBuffer& operator=(const ComputeBuffer&) = delete;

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

    std::span<const std::byte> bytes() const;
    std::span<std::byte> bytes();

    // The GL side of a buffer made on the OpenGL device; nullptr on the CPU executor.
    gl::GlBuffer* glBuffer() const { return mGl.get(); }
    // The GL device it lives on; nullptr on the CPU executor.
    gl::GlDevice* glDevice() const;

private:
    bool RequireRange(std::size_t bytes, int at, const char* what) const;
    void MakeReleased();

    int mCount = 0;
    int mStride = 0;
    ComputeBufferType mType;
    bool mReleased = false;
    std::vector<std::byte> mBytes;
    std::unique_ptr<gl::GlBuffer> mGl;
};

}  // namespace engine
