#pragma once
// The compute buffers of the CPU device, brought to GL for one render: each buffer's bytes as they
// stand when first asked for, uploaded once into a GL buffer of their size (at least one element,
// zero-filled, since GL holds no empty buffer). Deletes its GL buffers when it goes. Main thread
// only, with the context current.
#include <map>
#include <memory>

#include "engine/gpu/gl/render/OffscreenRender.h"

namespace engine::gl {

class CpuBufferUploads final : public GlBufferSource {
public:
    explicit CpuBufferUploads(const GlRenderFunctions& gl) : mGl(gl) {}
    ~CpuBufferUploads() override;
    CpuBufferUploads(const CpuBufferUploads&) = delete;
    CpuBufferUploads& operator=(const CpuBufferUploads&) = delete;

    GLuint BufferOf(const std::shared_ptr<ComputeBuffer>& buffer) override;

private:
    const GlRenderFunctions& mGl;
    // Keeps each buffer alive with its upload, so no address is reused while it is known.
    std::map<const ComputeBuffer*, std::pair<std::shared_ptr<ComputeBuffer>, GLuint>> mUploads;
};

}  // namespace engine::gl
