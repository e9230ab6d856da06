// The executor as a program of the device: its kernels in the contract's lookup order, each one
// running over exactly the buffers the contract binds to it and failing without any of them.
#include <gtest/gtest.h>

#include <string>

#include "engine/support/LogRecorder.h"
#include "gpu_instancing/ExecutorFixture.h"

namespace GPUInstance {
namespace {

using engine::testing::LogRecorder;
using engine::LogType;

// Checks the registered compute program against the contract's kernel table, first by index and
// then by the buffers bound to a kernel. The fixture's name-to-buffer map is the shared state:
// MakeResizeBuffers adds the resize targets to it, and Run binds from it by name. Run skips a name
// the map does not hold, so the resize buffers have to be made before kernels that use them are
// dispatched.
class ExecutorProgramTest : public checks::ExecutorFixture {
protected:
    // The resize buffers a growth step makes, each with its table's element and count.
    void MakeResizeBuffers() {
        // Count and stride come from the live table, so its resize buffer holds the whole table. A
        // table name the fixture did not make would throw from Buffer.
        for (const auto& [table, resize] : std::map<std::string, std::string>{
                 {"transformBuffer", "transformResizeBuffer"},
                 {"object2WorldBuffer", "object2WorldResizeBuffer"},
                 {"instanceIDBuffer", "instanceIDResizeBuffer"},
                 {"indirectInstanceIDBuffer", "indirectInstanceIDResizeBuffer"},
                 {"hierarchyDepthBuffer", "hierarchyDepthResizeBuffer"},
                 {"groupBindPosesBuffer", "groupBindPosesResizeBuffer"},
                 {"boneMatricesBuffer", "boneMatricesResizeBuffer"},
                 {"propertyBuffer", "propertyResizeBuffer"},
                 {"indirectPropertyIDBuffer", "indirectPropertyIDResizeBuffer"},
                 {"pathsBuffer", "pathsResizeBuffer"}})
            buffers[resize] = std::make_shared<engine::ComputeBuffer>(Buffer(table).count(), Buffer(table).stride());
    }
};

TEST_F(ExecutorProgramTest, HoldsTheContractsKernelsInItsLookupOrder) {
    // A wrong size stops the test here, before the loop compares positions.
    ASSERT_EQ(Kernels().size(), 30u);
    for (std::size_t i = 0; i < Kernels().size(); ++i) EXPECT_EQ(program->FindKernel(Kernels()[i].name), static_cast<int>(i));
}

TEST_F(ExecutorProgramTest, EveryKernelRunsOverExactlyItsOwnBuffersAndFailsWithoutAnyOfThem) {
    MakeResizeBuffers();
    LogRecorder log;
    for (const KernelInfo& kernel : Kernels()) {
        EXPECT_TRUE(Run(kernel.name, 64)) << kernel.name << " reached for a buffer the contract does not bind to it";
        for (std::string_view missing : kernel.buffers) {
            // A fresh clone carries none of the bindings Run left on the fixture's program, so the
            // omitted buffer is really absent.
            auto alone = engine::Resources::Load<engine::ComputeShader>(std::string(kComputeProgramName))->Clone();
            const int index = alone->FindKernel(kernel.name);
            for (std::string_view name : kernel.buffers)
                if (name != missing) alone->SetBuffer(index, std::string(name), buffers.at(std::string(name)));
            EXPECT_FALSE(alone->Dispatch(index, 1)) << kernel.name << " ran without " << missing;
        }
    }
    // Kernels with 2 and 3 buffers would give 5 errors. A complete run that logged an error would
    // also break this total.
    EXPECT_EQ(log.Count(LogType::Error), [] {
        std::size_t bindings = 0;
        for (const KernelInfo& kernel : Kernels()) bindings += kernel.buffers.size();
        return bindings;
    }()) << "one refusal, logged, for each missing buffer";
}

}  // namespace
}  // namespace GPUInstance
