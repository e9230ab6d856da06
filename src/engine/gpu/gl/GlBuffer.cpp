/*
 * Keeps a GL buffer and an optional host copy in step through two flags: mHostCurrent says the
 * copy can be read, mHostAhead that it holds edits the GL buffer lacks.
 */
#include "engine/gpu/gl/GlBuffer.h"

#include <cstring>

#include "engine/gpu/gl/GlDevice.h"

namespace engine::gl {

GlBuffer::GlBuffer(std::shared_ptr<GlDevice> device, std::size_t bytes, std::string& error)
    : mDevice(std::move(device)), mSize(bytes) {
    mName = mDevice->CreateBuffer(bytes, error);
}

GlBuffer::~GlBuffer() {
    if (mName != 0) mDevice->DeleteBuffer(mName);
}

void GlBuffer::WriteBackHostEdit() const {
    if (!mHostAhead) return;
    mHostAhead = false;
    // Sends the whole buffer, since HostEdit does not learn which bytes its caller changes.
    if (mSize != 0) mDevice->Write(mName, 0, mHost);
}

void GlBuffer::Write(std::size_t at, std::span<const std::byte> source) {
    WriteBackHostEdit();
    mDevice->Write(mName, at, source);
    // A stale copy is left alone; HostView reads it afresh in full.
    if (mHostCurrent) std::memcpy(mHost.data() + at, source.data(), source.size());
}

void GlBuffer::Read(std::size_t at, std::span<std::byte> target) const {
    if (mHostCurrent) {
        std::memcpy(target.data(), mHost.data() + at, target.size());
        return;
    }
    mDevice->Read(mName, at, target);
}

std::span<const std::byte> GlBuffer::HostView() const {
    if (!mHostCurrent) {
        mHost.resize(mSize);
        if (mSize != 0) mDevice->Read(mName, 0, mHost);
        mHostCurrent = true;
    }
    return mHost;
}

std::span<std::byte> GlBuffer::HostEdit() {
    // Fetches the device bytes first, so that writing back unedited parts changes nothing.
    HostView();
    mHostAhead = true;
    return mHost;
}

std::uint32_t GlBuffer::Prepare() {
    WriteBackHostEdit();
    return mName;
}

}  // namespace engine::gl
