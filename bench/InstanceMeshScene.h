#pragma once
// The instance mesh benchmarks' scene: 100,000 instances on three levels (60% roots, 30% their
// children, 10% grandchildren) of 8 mesh types, spread in front of and around a culling camera,
// made on the GPU device current when it is built. Frame runs one Update and clears the frame
// record. Main thread only.
#include <memory>
#include <random>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/runtime/Debug.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "gpu_instancing/BaseMaterialLibrary.h"
#include "gpu_instancing/InstanceData.h"
#include "gpu_instancing/InstancePacking.h"
#include "gpu_instancing/engine/InstanceMesh.h"
#include "gpu_instancing/executor/InstanceMeshProgram.h"

namespace qobench {

struct InstanceMeshScene {
    using Record = GPUInstance::InstanceData<GPUInstance::InstanceProperties>;
    static constexpr int kInstances = 100000;
    static constexpr int kTypes = 8;

    InstanceMeshScene() {
        using engine::Quaternion;
        using engine::Vector3;
        engine::Debug::SetConsoleEnabled(false);
        GPUInstance::RegisterInstanceMeshProgram();
        mesh.Initialize(16384, kInstances, 64, nullptr, nullptr, 3, 32, 4, 64, 64, 64, 64);
        for (int t = 0; t < kTypes; ++t)
            types.push_back(mesh.AddInstancedMesh(mesh.Default()->shared_mesh(), GPUInstance::BaseMaterialLibrary::CreateDefault(),
                                                  engine::ShadowCastingMode::On, true));
        camera = engine::GameObject::Create("camera")->AddComponent<engine::Camera>();
        camera->transform().SetPosition({0, 2, -20});
        camera->SetFarClipPlane(600);
        mesh.FrustumCamera = camera;
        std::mt19937 random(7);
        std::uniform_real_distribution<float> wide(-200, 200), along(-50, 500), near(-3, 3), angle(-180, 180), scale(0.5f, 2);
        for (int i = 0; i < kInstances; ++i) {
            Record r(*types[static_cast<std::size_t>(i % kTypes)], false);
            r.id = mesh.IDs().GetNewID();
            const bool root = i < kInstances * 6 / 10;
            r.position = root ? Vector3{wide(random), near(random) * 5, along(random)} : Vector3{near(random), near(random), near(random)};
            r.rotation = Quaternion::Euler({angle(random), angle(random), angle(random)});
            r.scale = {scale(random), scale(random), scale(random)};
            // Children name a root, grandchildren a child: parents always come first.
            if (!root) r.parentID = i < kInstances * 9 / 10 ? records[static_cast<std::size_t>(i % (kInstances * 6 / 10))].id
                                                          : records[static_cast<std::size_t>(kInstances * 6 / 10 + i % (kInstances * 3 / 10))].id;
            mesh.Set(r);
            r.DirtyFlags = 0;
            records.push_back(r);
        }
    }
    void Frame() {
        mesh.Update(0);
        engine::Graphics::ClearFrame();
    }

    GPUInstance::instancemesh mesh;
    std::vector<std::shared_ptr<GPUInstance::MeshType>> types;
    engine::Camera* camera = nullptr;
    std::vector<Record> records;
};

}  // namespace qobench
