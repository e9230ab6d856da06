// The OpenGL device's context and buffers: the surfaceless context is the driver's 4.5 core
// context on the software renderer, and buffers made on it start zeroed and keep what is written
// by element range, read back by range or as the whole host copy, edits of which reach the device.
#include <gtest/gtest.h>

#include <cstdint>
#include <span>
#include <vector>

#include "engine/gpu/ComputeBuffer.h"
#include "engine/gpu/gl/GlBuffer.h"
#include "engine/gpu/gl/GlDevice.h"
#include "support/GlTestDevice.h"

namespace engine::testing {
namespace {

using Ints = std::vector<std::int32_t>;

std::span<const std::byte> BytesOf(const Ints& values) { return std::as_bytes(std::span(values)); }

class GlDeviceContextTest : public ::testing::Test {
protected:
    qotest::UseGpuDevice device{GpuDeviceChoice::Gl};
};

TEST_F(GlDeviceContextTest, TheContextIsTheSoftwareRenderersGl45CoreContext) {
    ASSERT_EQ(GpuDevice::Current(), GpuDeviceKind::Gl) << GpuDevice::openError();
    gl::GlDevice& gl = *qotest::UseGpuDevice::Gl();
    EXPECT_EQ(gl.Version().rfind("4.5 (Core Profile) Mesa", 0), 0u) << gl.Version();
    EXPECT_EQ(gl.Renderer().rfind("llvmpipe", 0), 0u) << gl.Renderer();
    EXPECT_EQ(gl.maxStorageBlockBytes(), 134'217'728);
    EXPECT_EQ(gl.maxGroupsPerDimension(), 65'535);
}

TEST_F(GlDeviceContextTest, ABufferLivesOnTheDeviceStartsZeroedAndRoundTripsByElementRange) {
    ComputeBuffer buffer(6, 8);
    ASSERT_TRUE(buffer.IsValid());
    ASSERT_NE(buffer.glBuffer(), nullptr);
    EXPECT_EQ(buffer.glDevice(), qotest::UseGpuDevice::Gl());
    EXPECT_EQ(buffer.GetData<std::int32_t>(0, 6), Ints(12, 0));
    ASSERT_TRUE(buffer.SetData(BytesOf({1, 2, 3, 4}), 2));
    EXPECT_EQ(buffer.GetData<std::int32_t>(1, 3), (Ints{0, 0, 1, 2, 3, 4}));
    // Outside the buffer nothing is written and the old contents stay.
    EXPECT_FALSE(buffer.SetData(BytesOf({9, 9, 9, 9}), 5));
    EXPECT_FALSE(buffer.GetData(std::span<std::byte>(), 7, 0));
    EXPECT_EQ(buffer.GetData<std::int32_t>(0, 6), (Ints{0, 0, 0, 0, 1, 2, 3, 4, 0, 0, 0, 0}));
}

TEST_F(GlDeviceContextTest, TheHostCopyFollowsWritesAndItsEditsReachTheDevice) {
    ComputeBuffer buffer(4, 4);
    const auto view = std::as_const(buffer).bytes();
    ASSERT_EQ(view.size(), 16u);
    ASSERT_TRUE(buffer.SetData(BytesOf({7}), 1));
    std::int32_t seen = 0;
    std::memcpy(&seen, std::as_const(buffer).bytes().data() + 4, 4);
    EXPECT_EQ(seen, 7);
    const std::int32_t edited = 42;
    std::memcpy(buffer.bytes().data() + 8, &edited, 4);
    // A write after an edit keeps the edit: the edit goes to the device first.
    ASSERT_TRUE(buffer.SetData(BytesOf({5}), 3));
    std::vector<std::int32_t> device(4);
    buffer.glDevice()->Read(buffer.glBuffer()->Prepare(), 0, std::as_writable_bytes(std::span(device)));
    EXPECT_EQ(device, (Ints{0, 7, 42, 5}));
}

TEST_F(GlDeviceContextTest, AReleasedBufferRefusesEverything) {
    ComputeBuffer buffer(2, 4);
    buffer.Release();
    EXPECT_EQ(buffer.glBuffer(), nullptr);
    EXPECT_FALSE(buffer.SetData(BytesOf({1}), 0));
    EXPECT_TRUE(buffer.GetData<std::int32_t>(0, 1).empty());
}

}  // namespace
}  // namespace engine::testing
