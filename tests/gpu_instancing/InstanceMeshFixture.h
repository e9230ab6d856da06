#pragma once
// An instance mesh engine over the stand-in program, with a virtual monotonic clock, an empty
// scene and a clean frame record; the copy kernels of growth copy as the contract says.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/render/Graphics.h"
#include "engine/runtime/Clock.h"
#include "engine/runtime/Switches.h"
#include "engine/support/SceneFixture.h"
#include "gpu_instancing/BaseMaterialLibrary.h"
#include "gpu_instancing/BaseMeshLibrary.h"
#include "gpu_instancing/InstanceData.h"
#include "gpu_instancing/InstanceMeshTestProgram.h"
#include "gpu_instancing/engine/InstanceMesh.h"
#include "gpu_instancing/engine/Ticks.h"

namespace GPUInstance::checks {

// The values given to Initialize, before rounding.
struct EngineSizes {
    int deltas = 128;
    int instances = 64;
    int skeletons = 64;
    int depth = 12;
    int bones = 32;
    int pathPoints = 8;
    int properties = 64;
    int propertyDeltas = 128;
    int paths = 64;
    int pathDeltas = 64;
};

class InstanceMeshFixture : public engine::testing::SceneFixture {
protected:
    using Record = InstanceData<InstanceProperties>;

    void SetUp() override {
        SceneFixture::SetUp();
        engine::Graphics::ClearFrame();
        engine::MonotonicClock::UseVirtual(true);
        engine::QualitySettings::SetLodBias(1);
        Ticks::GlobalTimeSpeed = 1;
        RegisterTestProgram(CopyKernelBodies());
    }
    void TearDown() override {
        engine.Dispose();
        Ticks::GlobalTimeSpeed = 1;
        engine::MonotonicClock::UseVirtual(false);
        engine::Graphics::ClearFrame();
        SceneFixture::TearDown();
    }

    void Init(const EngineSizes& s = {}) {
        engine.Initialize(s.deltas, s.instances, s.skeletons, nullptr, nullptr, s.depth, s.bones, s.pathPoints, s.properties,
                          s.propertyDeltas, s.paths, s.pathDeltas);
    }

    static std::shared_ptr<engine::Material> NewMaterial() { return BaseMaterialLibrary::CreateDefault(); }
    std::shared_ptr<MeshType> AddType(std::shared_ptr<engine::Mesh> mesh = nullptr) {
        return engine.AddInstancedMesh(mesh ? mesh : engine.Default()->shared_mesh(), NewMaterial(), engine::ShadowCastingMode::On, true);
    }
    // A record of the type with a new instance id (and property id when it carries properties).
    Record NewRecord(const MeshType& type, bool props = true) {
        Record r(type, props);
        r.id = engine.IDs().GetNewID();
        if (props) r.propertyID = engine.PropertyIDs().GetNewID();
        return r;
    }

    instancemesh engine;
};

}  // namespace GPUInstance::checks
