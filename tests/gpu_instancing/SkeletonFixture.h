#pragma once
// The front end on the CPU executor with a baked controller of 20 bones in a tree (bone i under
// bone (i - 1) / 2) installed in its engine. The controller has two clips of one second: "Walk",
// whose keys move, turn and scale every bone differently, and "Still", whose keys are all the
// identity. Skinned mesh types for three skins, frames of a given length, and the matrices the
// kernels computed.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/math/Matrix4x4.h"
#include "gpu_instancing/AnimationController.h"
#include "gpu_instancing/BaseMeshLibrary.h"
#include "gpu_instancing/GpuRecords.h"
#include "gpu_instancing/MeshInstancerFixture.h"

namespace GPUInstance::checks {

class SkeletonFixture : public MeshInstancerFixture {
protected:
    static constexpr int kBones = 20;
    static constexpr int kKeys = 5;

    void SetUp() override {
        MeshInstancerFixture::SetUp();
        EngineSizes sizes;
        sizes.depth = 8;  // a main skin and its bones five deep
        Init(sizes);
        controller = Baked("anims/Hero.controller", kBones);
        const std::vector<std::shared_ptr<GPUAnimation::AnimationController>> all{controller};
        instancer.SetAllAnimations(all);
        for (auto& skin : skins) skin = instancer.AddNewMeshType(SkinnedMeshAsset(), NewMaterial(), engine::ShadowCastingMode::On, true);
        // The engine's clock starts with its first frame: every later frame advances it.
        instancer.Update(0);
    }

    // An initialised controller of `bones` bones, not installed in any engine.
    static std::shared_ptr<GPUAnimation::AnimationController> Baked(const std::string& animator, int bones) {
        auto c = std::make_shared<GPUAnimation::AnimationController>();
        c->animator_controller = animator;
        c->name = "Hero";
        auto walk = std::make_shared<GPUAnimation::Animation>();
        walk->name = "Walk";
        auto still = std::make_shared<GPUAnimation::Animation>();
        still->name = "Still";
        for (int b = 0; b < bones; ++b) {
            c->bone_parents.push_back(b == 0 ? -1 : (b - 1) / 2);
            c->bone_names.push_back(std::string("b").append(std::to_string(b)));
            auto moving = std::make_shared<GPUAnimation::BoneAnimation>();
            moving->Init(kKeys, 1);
            for (int k = 0; k < kKeys; ++k) {
                const float fb = static_cast<float>(b), fk = static_cast<float>(k);
                moving->SetKey(k, {0.1f * fb, 0.5f + 0.1f * fk, 0.05f * fk * fb},
                               engine::Quaternion::Euler({10 * fk, 5 * fb - 30, 3 * fk + fb}), {1 + 0.05f * fk, 1, 1 - 0.02f * fk});
            }
            auto identity = std::make_shared<GPUAnimation::BoneAnimation>();
            identity->Init(2, 1);
            for (int k = 0; k < 2; ++k) identity->SetKey(k, {}, engine::Quaternion::identity(), {1, 1, 1});
            walk->animations_indices.push_back(static_cast<std::int32_t>(c->bone_animations.size()));
            c->bone_animations.push_back(moving);
            still->animations_indices.push_back(static_cast<std::int32_t>(c->bone_animations.size()));
            c->bone_animations.push_back(identity);
        }
        c->animations = {walk, still};
        c->BoneLODLevels = std::vector<std::int32_t>(static_cast<std::size_t>(bones), 0);
        c->BoneLODLevels->back() = 2;
        c->Initialize();
        return c;
    }

    static std::shared_ptr<engine::Mesh> SkinnedMeshAsset() {
        auto mesh = BaseMeshLibrary::CreateDefault();
        mesh->SetBoneWeights(std::vector<engine::BoneWeight>(mesh->vertices().size()));
        mesh->SetBindposes(std::vector<engine::Matrix4x4>(5, engine::Matrix4x4::identity()));
        return mesh;
    }

    // One engine frame `seconds` after the last.
    void Frame(double seconds = 1.0 / 60) {
        engine::MonotonicClock::Advance(seconds);
        instancer.Update(static_cast<float>(seconds));
    }

    // The object-to-world matrix the kernels computed for instance `id`.
    engine::Matrix4x4 GpuWorld(std::int32_t id) {
        const auto matrices = instancer.mesh()->Buffer("object2WorldBuffer")->GetData<GPUInstanceBoneMatrix4x4>(ObjectToWorldIndex(id), 1);
        return static_cast<engine::Matrix4x4>(matrices.at(0));
    }

    static void ExpectSameMatrix(const engine::Matrix4x4& got, const engine::Matrix4x4& expected, const std::string& what) {
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 4; ++c)
                EXPECT_NEAR(got(r, c), expected(r, c), 1e-5f * std::max(1.0f, std::abs(expected(r, c)))) << what << " at " << r << ", " << c;
    }

    std::shared_ptr<GPUAnimation::AnimationController> controller;
    std::shared_ptr<MeshType> skins[3];
};

}  // namespace GPUInstance::checks
