#include "engine/gpu/ComputeBuffer.h"

#include <cassert>
#include <string>

#include "engine/runtime/Debug.h"
#include "engine/runtime/MainThread.h"

namespace engine {

ComputeBuffer::ComputeBuffer(int count, int stride, ComputeBufferType type) : mType(type) {
    assert(MainThread::IsMainThread());
    if (count < 0 || stride < 1) {
        Debug::LogError(std::string("ComputeBuffer: count ").append(std::to_string(count)).append(" and stride ")
                            .append(std::to_string(stride)).append(" make no buffer"));
        mReleased = true;
        return;
    }
    mCount = count;
    mStride = stride;
    mBytes.assign(static_cast<std::size_t>(count) * static_cast<std::size_t>(stride), std::byte{0});
}

void ComputeBuffer::Release() {
    mReleased = true;
    mCount = 0;
    mBytes = {};
}

bool ComputeBuffer::SetData(std::span<const std::byte> source, int at) {
    if (!RequireRange(source.size(), at, "SetData")) return false;
    // An empty range is a valid no-op; its span may hold no storage at all.
    if (!source.empty()) std::memcpy(mBytes.data() + static_cast<std::size_t>(at) * mStride, source.data(), source.size());
    return true;
}

bool ComputeBuffer::GetData(std::span<std::byte> target, int at, int count) const {
    if (count < 0 || target.size() != static_cast<std::size_t>(count) * static_cast<std::size_t>(mStride) ||
        !RequireRange(target.size(), at, "GetData"))
        return false;
    if (!target.empty()) std::memcpy(target.data(), mBytes.data() + static_cast<std::size_t>(at) * mStride, target.size());
    return true;
}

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
