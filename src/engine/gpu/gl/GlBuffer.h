#pragma once
// The device side of a ComputeBuffer on the OpenGL device: a GL buffer of fixed size made by
// glNamedBufferStorage, zero-filled, with a host copy made only when someone asks for the bytes.
// The host copy is current until a dispatch writes the buffer; an edit through HostEdit makes it
// the newer one, written back before the device touches the buffer again (Prepare, Write, Read),
// so a caller that edits bytes in place sees them used by the next dispatch, as on the CPU
// device. Ownership: owned by its ComputeBuffer; keeps its device open. Main thread only.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine::gl {

class GlDevice;

class GlBuffer {
public:
    // !valid(), with `error` set, when the driver refuses the storage.
    GlBuffer(std::shared_ptr<GlDevice> device, std::size_t bytes, std::string& error);
    ~GlBuffer();
    GlBuffer(const GlBuffer&) = delete;
    GlBuffer& operator=(const GlBuffer&) = delete;

    bool valid() const { return mName != 0; }
    std::size_t size() const { return mSize; }
    std::uint32_t name() const { return mName; }
    GlDevice& device() const { return *mDevice; }

    // Inside the buffer only (the caller checks the range).
    void Write(std::size_t at, std::span<const std::byte> source);
    void Read(std::size_t at, std::span<std::byte> target) const;
    std::span<const std::byte> HostView() const;
    std::span<std::byte> HostEdit();
    // The GL name, with any host edit written back first: what a dispatch or a draw binds.
    std::uint32_t Prepare();
    // A dispatch bound it: the host copy is out of date.
    void DeviceWrote() { mHostCurrent = false; }

private:
    void WriteBackHostEdit() const;

    std::shared_ptr<GlDevice> mDevice;
    std::uint32_t mName = 0;
    std::size_t mSize = 0;
    mutable std::vector<std::byte> mHost;
    mutable bool mHostCurrent = false;
    mutable bool mHostAhead = false;
};

}  // namespace engine::gl
