// Growth against the storage-block limit, on both devices: a table that would pass 134,217,728
// bytes (the object-to-world table, at 128 bytes per instance, beyond 1,048,576 instances) makes
// growth fail with an error naming the limit before any table changes; growth within it goes on.
#include <gtest/gtest.h>

#include "gpu_instancing/gl/InstanceMeshGlProgram.h"
#include "gpu_instancing/ExpectError.h"
#include "gpu_instancing/InstanceMeshFixture.h"
#include "support/GlTestDevice.h"

namespace GPUInstance::checks {
namespace {

class InstanceMeshTableLimitTest : public InstanceMeshFixture, public ::testing::WithParamInterface<engine::GpuDeviceChoice> {
protected:
    void SetUp() override {
        InstanceMeshFixture::SetUp();
        RegisterInstanceMeshGlProgram();
        Init();
        if (GetParam() == engine::GpuDeviceChoice::Gl) {
            ASSERT_EQ(engine::GpuDevice::Current(), engine::GpuDeviceKind::Gl) << engine::GpuDevice::openError();
            ASSERT_NE(engine.Buffer("transformBuffer")->glBuffer(), nullptr);
        }
    }

    qotest::UseGpuDevice device{GetParam()};
};

TEST_P(InstanceMeshTableLimitTest, AnInstanceTablePastTheStorageBlockLimitIsRefusedAndNothingChanges) {
    const auto type = AddType();
    Record small = NewRecord(*type, false);
    small.id = 200;
    engine.Set(small);
    engine.try_resize_compute_buffers();
    const int grown = engine.Buffer("transformBuffer")->count();
    EXPECT_GT(grown, 200);

    Record far = NewRecord(*type, false);
    far.id = 1'100'000;
    engine.Set(far);
    const auto transforms = engine.Buffer("transformBuffer");
    ExpectError([&] { engine.try_resize_compute_buffers(); },
                "Error, the GPU table object2WorldBuffer would hold 204808192 bytes, past the storage-block limit of 134,217,728 bytes");
    EXPECT_EQ(engine.Buffer("transformBuffer"), transforms);
    EXPECT_EQ(engine.Buffer("transformBuffer")->count(), grown);
    EXPECT_EQ(engine.Buffer("object2WorldBuffer")->count(), 2 * grown);
    EXPECT_EQ(engine.Buffer("transformResizeBuffer"), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Devices, InstanceMeshTableLimitTest,
                         ::testing::Values(engine::GpuDeviceChoice::Cpu, engine::GpuDeviceChoice::Gl),
                         [](const auto& info) { return info.param == engine::GpuDeviceChoice::Gl ? "Gl" : "Cpu"; });

}  // namespace
}  // namespace GPUInstance::checks
