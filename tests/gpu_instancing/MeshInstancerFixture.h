#pragma once
// A front end over the CPU executor on an empty scene, a virtual monotonic clock and a clean frame
// record; frames really run, so the GPU tables can be read back after an Update.
#include <gtest/gtest.h>

#include <memory>

#include "engine/render/Graphics.h"
#include "engine/runtime/Clock.h"
#include "engine/support/SceneFixture.h"
#include "gpu_instancing/GpuRecords.h"
#include "gpu_instancing/InstanceData.h"
#include "gpu_instancing/executor/InstanceMeshProgram.h"
#include "gpu_instancing/frontend/MeshInstancer.h"

namespace GPUInstance::checks {

// The values given to MeshInstancer::Initialize, in its order.
struct InstancerSizes {
    int instances = 64;
    int deltas = 128;
    int skeletons = 64;
    int depth = 4;
    int bones = 32;
    int pathPoints = 8;
    int properties = 64;
    int propertyDeltas = 128;
    int paths = 64;
    int pathDeltas = 64;
};

class MeshInstancerFixture : public engine::testing::SceneFixture {
protected:
    using Record = InstanceData<InstanceProperties>;
    using Bone = InstanceData<BoneProperties>;

    void SetUp() override {
        SceneFixture::SetUp();
        engine::Graphics::ClearFrame();
        engine::MonotonicClock::UseVirtual(true);
        RegisterInstanceMeshProgram();
    }
    void TearDown() override {
        instancer.Dispose();
        engine::MonotonicClock::UseVirtual(false);
        engine::Graphics::ClearFrame();
        SceneFixture::TearDown();
    }

    void Init(const InstancerSizes& s = {}) {
        instancer.Initialize(s.instances, s.deltas, s.skeletons, nullptr, nullptr, s.depth, s.bones, s.pathPoints, s.properties,
                             s.propertyDeltas, s.paths, s.pathDeltas);
    }

    const MeshType& Type() const { return *instancer.Default(); }

    // The instance's row of the transform table as the latest frame left it.
    instance_data Uploaded(std::int32_t id) const {
        return instancer.mesh()->Buffer("transformBuffer")->GetData<instance_data>(id, 1).at(0);
    }
    int IdsInUse() const { return instancer.mesh()->IDs().InstanceCount(); }

    MeshInstancer instancer;
};

}  // namespace GPUInstance::checks
