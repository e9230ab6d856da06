#pragma once
// A front end over the CPU executor (in place of the engine fixture's stand-in program), so that
// frames really run and the GPU tables can be read back after an Update.
#include <gtest/gtest.h>

#include "gpu_instancing/GpuRecords.h"
#include "gpu_instancing/InstanceMeshFixture.h"
#include "gpu_instancing/executor/InstanceMeshProgram.h"
#include "gpu_instancing/frontend/MeshInstancer.h"

namespace GPUInstance::checks {

class MeshInstancerFixture : public InstanceMeshFixture {
protected:
    using Bone = InstanceData<BoneProperties>;

    void SetUp() override {
        InstanceMeshFixture::SetUp();
        RegisterInstanceMeshProgram();
    }
    void TearDown() override {
        instancer.Dispose();
        InstanceMeshFixture::TearDown();
    }

    // The sizes in the front end's order: instances before deltas.
    void Init(const EngineSizes& s = {}) {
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
