/*
 * Keeps a buffer's contents in one of two places, a host vector or a GL buffer, chosen once by the
 * constructor from the current device. Every later access branches on whether the GL buffer
 * exists. Element reads and writes first pass one shared range check, which also turns away
 * released buffers, so the copying code can rely on its offsets.
 */
#include "engine/gpu/ComputeBuffer.h"

#include <cassert>
#include <string>

#include "engine/gpu/GpuDevice.h"
#include "engine/gpu/gl/GlBuffer.h"
#include "engine/runtime/Debug.h"
#include "engine/runtime/MainThread.h"

namespace engine {

ComputeBuffer::ComputeBuffer(int count, int stride, ComputeBufferType type) : mType(type) {
    assert(MainThread::IsMainThread());
    if (count < 0 || stride < 1) {
        Debug::LogError(std::string("ComputeBuffer: count ").append(std::to_string(count)).append(" and stride ")
                            .append(std::to_string(stride)).append(" make no buffer"));
        // Count and stride stay 0 here, so the released flag has to be tested before anything
        // divides by the stride.
        mReleased = true;
        return;
    }
    // Both factors are widened before multiplying: 50000 elements of 50000 bytes would overflow an
    // int.
    const std::size_t size = static_cast<std::size_t>(count) * static_cast<std::size_t>(stride);
    const GpuDeviceKind device = GpuDevice::Current();
    if (device == GpuDeviceKind::None) {
        Debug::LogError("ComputeBuffer: no GPU device to make it on: " + GpuDevice::openError());
        mReleased = true;
        return;
    }
    if (device == GpuDeviceKind::Gl) {
        std::string error;
        mGl = std::make_unique<gl::GlBuffer>(GpuDevice::Gl(), size, error);
        if (!mGl->valid()) {
            Debug::LogError(std::string("ComputeBuffer: the GL device makes no buffer of ").append(std::to_string(size))
                                .append(" bytes: ").append(error));
            // Dropping the failed GL object as well makes glDevice() return null and bytes()
            // return an empty span.
            MakeReleased();
            return;
        }
    } else {
        mBytes.assign(size, std::byte{0});
    }
    mCount = count;
    mStride = stride;
}

// Defined here because the header only declares GlBuffer, and destroying the unique_ptr needs the
// complete type.
ComputeBuffer::~ComputeBuffer() = default;

// The stride survives a release while the count falls to 0. Calling this again changes nothing.
void ComputeBuffer::MakeReleased() {
    mReleased = true;
    mCount = 0;
    mBytes = {};
    mGl.reset();
}

void ComputeBuffer::Release() { MakeReleased(); }

gl::GlDevice* ComputeBuffer::glDevice() const { return mGl != nullptr ? &mGl->device() : nullptr; }

std::span<const std::byte> ComputeBuffer::bytes() const {
    if (mGl != nullptr) return mGl->HostView();
    return mBytes;
}

std::span<std::byte> ComputeBuffer::bytes() {
    if (mGl != nullptr) return mGl->HostEdit();
    return mBytes;
}

bool ComputeBuffer::SetData(std::span<const std::byte> source, int at) {
    if (!RequireRange(source.size(), at, "SetData")) return false;
    // An empty range is a valid no-op; its span may hold no storage at all.
    if (source.empty()) return true;
    // Element index to byte offset: element 3 of a 16-byte stride starts at byte 48.
    const std::size_t offset = static_cast<std::size_t>(at) * mStride;
    if (mGl != nullptr) mGl->Write(offset, source);
    else std::memcpy(mBytes.data() + offset, source.data(), source.size());
    return true;
}

bool ComputeBuffer::GetData(std::span<std::byte> target, int at, int count) const {
    // The negative count is ruled out first, since the cast would turn it into a huge size. The
    // target must match the requested elements exactly, neither shorter nor longer.
    if (count < 0 || target.size() != static_cast<std::size_t>(count) * static_cast<std::size_t>(mStride) ||
        !RequireRange(target.size(), at, "GetData"))
        return false;
    if (target.empty()) return true;
    const std::size_t offset = static_cast<std::size_t>(at) * mStride;
    if (mGl != nullptr) mGl->Read(offset, target);
    else std::memcpy(target.data(), mBytes.data() + offset, target.size());
    return true;
}

// The order of the tests matters: the released test shields the divisions from a zero stride. With
// 10 elements of 16 bytes, 64 bytes at element 6 end exactly at 10 and pass, while at element 7
// they are refused. An empty range at element 10 passes too.
bool ComputeBuffer::RequireRange(std::size_t bytes, int at, const char* what) const {
    const char* fault = nullptr;
    if (mReleased)
        fault = ": the buffer is released";
    else if (bytes % static_cast<std::size_t>(mStride) != 0)
        fault = ": the data is no whole number of elements";
    else if (at < 0 || static_cast<std::size_t>(at) + bytes / mStride > static_cast<std::size_t>(mCount))
        fault = ": the range lies outside the buffer";
    if (fault == nullptr) return true;
    Debug::LogError(std::string("ComputeBuffer.").append(what).append(fault));
    return false;
}

}  // namespace engine
