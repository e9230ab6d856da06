#pragma once
// The GL buffers the draws of one render bind for compute buffers: a buffer of the render's GL
// device is its own GL buffer (any host edit written back first); a buffer of the CPU device is
// uploaded once, its bytes as they stand when first asked for, into a GL buffer of their size (at
// least one element, zero-filled, since GL holds no empty buffer); a buffer of another GL device
// has none. Deletes its uploads when it goes. Main thread only, with the context current.
#include <map>
#include <memory>

#include "engine/gpu/ComputeBuffer.h"
#include "engine/gpu/gl/GlFunctions.h"

namespace engine::gl {

class GlDevice;

class DrawBuffers {
public:
    explicit DrawBuffers(const GlDevice& device);
    ~DrawBuffers();
    DrawBuffers(const DrawBuffers&) = delete;
    DrawBuffers& operator=(const DrawBuffers&) = delete;

    // 0 for a released buffer or one of another GL device.
    GLuint BufferOf(const std::shared_ptr<ComputeBuffer>& buffer);

private:
    const GlDevice& mDevice;
    const GlFunctions& mGl;
    // Keeps each buffer alive with its upload, so no address is reused while it is known.
    std::map<const ComputeBuffer*, std::pair<std::shared_ptr<ComputeBuffer>, GLuint>> mUploads;
};

}  // namespace engine::gl
