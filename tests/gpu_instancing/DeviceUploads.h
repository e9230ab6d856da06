#pragma once
// Runs a command buffer on the GPU device and reads back from the frame record what each buffer
// received, checking that the write reached the buffer itself.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <vector>

#include "engine/gpu/ComputeBuffer.h"
#include "engine/render/CommandBuffer.h"
#include "engine/render/Graphics.h"

namespace GPUInstance::checks {

class DeviceUploads {
public:
    // Runs `cmd` alone in the frame record.
    explicit DeviceUploads(const engine::CommandBuffer& cmd) {
        engine::Graphics::ClearFrame();
        engine::Graphics::ExecuteCommandBuffer(cmd);
        for (const engine::FrameEntry& entry : engine::Graphics::frame()) {
            if (entry.kind != engine::FrameEntryKind::Compute) continue;
            const engine::ComputeCommand& command = entry.compute().command;
            EXPECT_EQ(command.kind, engine::ComputeCommandKind::SetBufferData);
            EXPECT_EQ(command.element, 0) << "uploads go to the start of their buffer";
            EXPECT_TRUE(mWrites.emplace(command.buffer.get(), command).second) << "one write per buffer and upload";
            const auto held = command.buffer->bytes().first(std::min(command.data.size(), command.buffer->bytes().size()));
            EXPECT_TRUE(std::equal(held.begin(), held.end(), command.data.begin(), command.data.end())) << "the write reached its buffer";
        }
        engine::Graphics::ClearFrame();
    }

    // The values written to `buffer`; none when it got no write.
    template <class T>
    std::vector<T> To(const std::shared_ptr<engine::ComputeBuffer>& buffer) {
        const auto write = mWrites.find(buffer.get());
        if (write == mWrites.end()) return {};
        return write->second.DataAs<T>();
    }
    int Writes() const { return static_cast<int>(mWrites.size()); }

private:
    std::map<const engine::ComputeBuffer*, engine::ComputeCommand> mWrites;
};

}  // namespace GPUInstance::checks
