/*
 * Turns compute buffers into GL buffer names for drawing, uploading the bytes of a CPU buffer on
 * first request and answering later requests from mUploads.
 */
#include "engine/render/gl/DrawBuffers.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/gpu/gl/GlBuffer.h"
#include "engine/gpu/gl/GlDevice.h"

namespace engine::gl {

DrawBuffers::DrawBuffers(const GlDevice& device) : mDevice(device), mGl(device.gl()) {}

DrawBuffers::~DrawBuffers() {
    for (auto& [key, upload] : mUploads) mGl.DeleteBuffers(1, &upload.second);
}

GLuint DrawBuffers::BufferOf(const std::shared_ptr<ComputeBuffer>& buffer) {
    if (!buffer || !buffer->IsValid()) return 0;
    if (GlBuffer* own = buffer->glBuffer()) return buffer->glDevice() == &mDevice ? own->Prepare() : 0;
    if (const auto found = mUploads.find(buffer.get()); found != mUploads.end()) return found->second.second;
    const auto bytes = std::as_const(*buffer).bytes();
    // The larger of content and one element: an empty buffer of stride 16 uploads 16 zero bytes,
    // and a stride below 1 still gives one byte.
    std::vector<std::byte> data(std::max<std::size_t>(bytes.size(), static_cast<std::size_t>(std::max(buffer->stride(), 1))));
    std::copy(bytes.begin(), bytes.end(), data.begin());
    GLuint name = 0;
    mGl.CreateBuffers(1, &name);
    mGl.NamedBufferStorage(name, static_cast<GLsizeiptr>(data.size()), data.data(), 0);
    // The stored shared pointer keeps the key's address from being reused.
    mUploads[buffer.get()] = {buffer, name};
    return name;
}

}  // namespace engine::gl
