// The mesh components as content: their fields and references read from a template, refused when
// misshapen, and kept by a copy with references into the copy; and the preparation of the
// controllers of a set of skinned components.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/assets/ComponentFactory.h"
#include "engine/assets/DataAsset.h"
#include "engine/assets/ObjectTemplate.h"
#include "engine/assets/TemplateAssets.h"
#include "engine/gpu/ComputeShader.h"
#include "engine/assets/Resources.h"
#include "engine/render/Renderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/support/LogRecorder.h"
#include "engine/support/SceneFixture.h"
#include "gpu_instancing/AnimationControllerAsset.h"
#include "gpu_instancing/ComputeContract.h"
#include "gpu_instancing/ContentTypes.h"
#include "gpu_instancing/GPUMeshComponent.h"
#include "gpu_instancing/GPUSkeletonLODComponent.h"
#include "gpu_instancing/GPUSkinnedMeshComponent.h"

namespace GPUInstance {
namespace {

using GPUAnimation::AnimationControllerAsset;
using GPUAnimation::GPUSkeletonLODComponent;

// A baked controller asset of the animator `animator` with the given bone parents.
std::shared_ptr<AnimationControllerAsset> Controller(const std::string& animator, const std::vector<int>& parents) {
    nlohmann::json fields = {{"animator_controller", animator}, {"name", animator}, {"bone_parents", parents}};
    nlohmann::json clip = {{"name", "Idle"}, {"animations_indices", nlohmann::json::array()}};
    for (std::size_t i = 0; i < parents.size(); ++i) {
        fields["bone_names"].push_back(std::string("b").append(std::to_string(i)));
        fields["BoneLODLevels"].push_back(0);
        fields["bone_animations"].push_back({{"data", {1, 100, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1}}});
        clip["animations_indices"].push_back(i);
    }
    fields["animations"] = {clip};
    auto asset = std::dynamic_pointer_cast<AnimationControllerAsset>(
        engine::DataAsset::FromJson(animator, nlohmann::json{{"type", "AnimationController"}, {"fields", fields}}.dump()));
    EXPECT_TRUE(asset);
    return asset;
}

class MeshComponentsTest : public engine::testing::SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        ContentTypes::Register();
        engine::ComponentFactory::Instance().Register<engine::MeshRenderer>("MeshRenderer");
        engine::ComponentFactory::Instance().Register<engine::SkinnedMeshRenderer>("SkinnedMeshRenderer");
        assets["ctrl/hero_a.asset"] = Controller("anims/Hero.controller", {-1, 0, 1, 1});
        assets["ctrl/wolf.asset"] = Controller("anims/Wolf.controller", {-1, 0, 0, 0, 0});
        assets["ctrl/hero_c.asset"] = Controller("anims/Hero.controller", {-1, 0, 1, 1});
        engine::TemplateAssets::SetResolver([this](const std::string& path) -> engine::AssetPtr {
            const auto found = assets.find(path);
            return found == assets.end() ? nullptr : found->second;
        });
    }
    void TearDown() override {
        engine::TemplateAssets::SetResolver({});
        SceneFixture::TearDown();
    }

    std::map<std::string, std::shared_ptr<AnimationControllerAsset>> assets;
};

const char* kCrowd = R"({"name": "Crowd", "components": [
    {"type": "GPUMeshComponent", "fields": {"lods": ["Rigid/L0", "Rigid/L1"], "LOD_Radius_Ratios": [0.5, 0.25, 0.125, 0.0625, 0.03125]}},
    {"type": "GPUSkinnedMeshComponent", "fields": {"lods": [{"skins": ["Body", "Body/Hat"]}, {"skins": ["Body"]}],
                                                  "anim": "ctrl/hero_a.asset"}},
    {"type": "GPUSkeletonLODComponent", "fields": {"SkeletonLOD": [
        {"Lowest_Detail_LOD_For_Animation": 0, "Bones": ["Body/Hip"]}, {"Lowest_Detail_LOD_For_Animation": 1, "Bones": []},
        {"Lowest_Detail_LOD_For_Animation": 2, "Bones": []}, {"Lowest_Detail_LOD_For_Animation": 3, "Bones": []},
        {"Lowest_Detail_LOD_For_Animation": 4, "Bones": ["Body/Hip/Leg", "Body"]}]}}],
  "children": [
    {"name": "Rigid", "children": [{"name": "L0", "components": [{"type": "MeshRenderer"}]},
                                   {"name": "L1", "components": [{"type": "MeshRenderer"}]}]},
    {"name": "Body", "components": [{"type": "SkinnedMeshRenderer"}],
     "children": [{"name": "Hat", "components": [{"type": "SkinnedMeshRenderer"}]}, {"name": "Hip", "children": [{"name": "Leg"}]}]}]})";

engine::GameObject* Child(engine::GameObject* root, const std::string& path) {
    engine::Transform* found = root->transform().Find(path);
    return found != nullptr ? found->gameObject() : nullptr;
}

TEST_F(MeshComponentsTest, TheLibrarysContentIncludesTheInstanceMeshProgram) {
    // What a client's start-up registers is all the engine's set-up finds by name.
    const auto program = engine::Resources::Load<engine::ComputeShader>(std::string(kComputeProgramName));
    ASSERT_TRUE(program);
    for (const auto& kernel : Kernels()) EXPECT_TRUE(program->HasKernel(kernel.name)) << kernel.name;
}

TEST_F(MeshComponentsTest, TemplatesPlaceTheComponentsWithTheirFieldsAndACopyKeepsThemInItself) {
    const engine::ObjectTemplate crowd("crowd.prefab", kCrowd);
    engine::GameObject* root = crowd.Instantiate();
    ASSERT_NE(root, nullptr);
    const auto* rigid = root->GetComponent<GPUMeshComponent>();
    const auto* skinned = root->GetComponent<GPUSkinnedMeshComponent>();
    const auto* levels = root->GetComponent<GPUSkeletonLODComponent>();
    ASSERT_TRUE(rigid && skinned && levels);

    ASSERT_EQ(rigid->lods.size(), 2u);
    EXPECT_EQ(rigid->lods[1].get(), Child(root, "Rigid/L1")->GetComponent<engine::MeshRenderer>());
    EXPECT_FLOAT_EQ(rigid->LOD_Radius_Ratios[4], 0.03125f);
    EXPECT_FALSE(rigid->Initialized());
    ASSERT_EQ(skinned->lods.size(), 2u);
    ASSERT_EQ(skinned->lods[0].skins.size(), 2u);
    EXPECT_EQ(skinned->lods[0].skins[1].get(), Child(root, "Body/Hat")->GetComponent<engine::SkinnedMeshRenderer>());
    EXPECT_EQ(skinned->anim, assets["ctrl/hero_a.asset"]->controller());
    EXPECT_EQ(skinned->LOD_Radius_Ratios, GPUMeshComponent::kDefaultRadiusRatios) << "a missing key keeps the default";
    ASSERT_EQ(levels->SkeletonLOD.size(), 5u);
    EXPECT_EQ(levels->SkeletonLOD[4].Lowest_Detail_LOD_For_Animation, 4);
    ASSERT_EQ(levels->SkeletonLOD[4].Bones.size(), 2u);
    EXPECT_EQ(levels->SkeletonLOD[4].Bones[0].get(), &Child(root, "Body/Hip/Leg")->transform());

    engine::GameObject* copy = engine::Object::Instantiate(root);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(engine::ObjectTemplate::Capture(*copy), engine::ObjectTemplate::Capture(*root));
    const auto* copiedRigid = copy->GetComponent<GPUMeshComponent>();
    const auto* copiedSkinned = copy->GetComponent<GPUSkinnedMeshComponent>();
    const auto* copiedLevels = copy->GetComponent<GPUSkeletonLODComponent>();
    ASSERT_TRUE(copiedRigid && copiedSkinned && copiedLevels);
    EXPECT_EQ(copiedRigid->lods[0].get(), Child(copy, "Rigid/L0")->GetComponent<engine::MeshRenderer>()) << "into the copy";
    EXPECT_EQ(copiedSkinned->lods[0].skins[1].get(), Child(copy, "Body/Hat")->GetComponent<engine::SkinnedMeshRenderer>());
    EXPECT_EQ(copiedSkinned->anim, skinned->anim) << "the same baked controller";
    EXPECT_EQ(copiedLevels->SkeletonLOD[0].Bones[0].get(), &Child(copy, "Body/Hip")->transform());
    EXPECT_EQ(copiedLevels->SkeletonLOD[4].Bones[1].get(), &Child(copy, "Body")->transform());
}

TEST_F(MeshComponentsTest, MisshapenFieldsAreRefusedAndTheComponentKeepsItsOwn) {
    struct Case {
        const char* type;
        const char* fields;
        const char* named;
    };
    const Case cases[] = {
        {"GPUMeshComponent", R"({"LOD_Radius_Ratios": [0.5, 0.25]})", "LOD_Radius_Ratios"},
        {"GPUMeshComponent", R"({"lods": "Rigid"})", "lods"},
        {"GPUSkinnedMeshComponent", R"({"lods": ["Body"]})", "lods"},
        {"GPUSkinnedMeshComponent", R"({"anim": 3})", "anim"},
        {"GPUSkeletonLODComponent", R"({"SkeletonLOD": {"Bones": []}})", "SkeletonLOD"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fields);
        engine::testing::LogRecorder log;
        engine::GameObject* object = engine::GameObject::Create("Crowd");
        ASSERT_TRUE(engine::ComponentFactory::Instance().Add(*object, c.type, nlohmann::json::parse(c.fields)));
        if (const auto* rigid = object->GetComponent<GPUMeshComponent>()) {
            EXPECT_EQ(rigid->LOD_Radius_Ratios, GPUMeshComponent::kDefaultRadiusRatios);
            EXPECT_TRUE(rigid->lods.empty());
        }
        if (const auto* skinned = object->GetComponent<GPUSkinnedMeshComponent>()) {
            EXPECT_TRUE(skinned->lods.empty());
            EXPECT_EQ(skinned->anim, nullptr);
        }
        if (const auto* levels = object->GetComponent<GPUSkeletonLODComponent>()) {
            ASSERT_EQ(levels->SkeletonLOD.size(), 5u);
            EXPECT_EQ(levels->SkeletonLOD[3].Lowest_Detail_LOD_For_Animation, 3);
        }
        const auto warnings = log.Texts(engine::LogType::Warning);
        ASSERT_EQ(warnings.size(), 1u);
        EXPECT_NE(warnings[0].find(std::string(c.type).append(".").append(c.named)), std::string::npos) << warnings[0];
    }
}

TEST_F(MeshComponentsTest, PrepareControllersSharesEqualControllersAndParksACopyOfEachObject) {
    std::vector<GPUSkinnedMeshComponent*> list;
    for (const char* path : {"ctrl/hero_a.asset", "ctrl/wolf.asset", "ctrl/hero_c.asset"}) {
        engine::GameObject* object = engine::GameObject::Create(path);
        auto* component = object->AddComponent<GPUSkinnedMeshComponent>();
        component->SetAnimAsset(engine::TemplateAssets::ResolveAs<AnimationControllerAsset>(path));
        list.push_back(component);
    }
    const auto heroC = list[2]->anim;

    int depth = -1, bones = -1;
    EXPECT_FALSE(GPUSkinnedMeshComponent::PrepareControllers(nullptr, depth, bones).has_value());
    EXPECT_EQ(depth, 0);
    EXPECT_EQ(bones, 0);

    const auto controllers = GPUSkinnedMeshComponent::PrepareControllers(&list, depth, bones);
    ASSERT_TRUE(controllers.has_value());
    ASSERT_EQ(controllers->size(), 2u);
    EXPECT_EQ((*controllers)[0], assets["ctrl/hero_a.asset"]->controller());
    EXPECT_EQ((*controllers)[1], assets["ctrl/wolf.asset"]->controller());
    EXPECT_EQ(list[2]->anim, list[0]->anim) << "C takes A's controller";
    for (const auto& controller : *controllers) EXPECT_TRUE(controller->IsIntialized());
    EXPECT_FALSE(heroC->IsIntialized()) << "the replaced controller is left alone";
    EXPECT_EQ(depth, 3) << "the hero's chain";
    EXPECT_EQ(bones, 5) << "the wolf's bones";

    engine::GameObject* holder = engine::GameObject::Find(GPUSkinnedMeshComponent::kHolderName);
    ASSERT_NE(holder, nullptr);
    ASSERT_EQ(holder->transform().childCount(), 3);
    for (int i = 0; i < 3; ++i) {
        engine::GameObject* clone = holder->transform().GetChild(i)->gameObject();
        EXPECT_FALSE(clone->activeSelf()) << i;
        const auto* own = clone->GetComponent<GPUSkinnedMeshComponent>();
        ASSERT_NE(own, nullptr) << i;
        EXPECT_NE(own, list[static_cast<std::size_t>(i)]) << "its own copy";
    }
    EXPECT_EQ(holder->transform().GetChild(2)->gameObject()->GetComponent<GPUSkinnedMeshComponent>()->anim, heroC)
        << "the clones keep the controllers they were copied with";
}

}  // namespace
}  // namespace GPUInstance
