// The crowd component in player runs: a scene with a main camera, the component on an object, and
// fixed-step frames whose engine work runs on the CPU executor, so that what a call changes is
// read back from the engines' tables and draws. Also the component as template content.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <optional>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/ComponentFactory.h"
#include "engine/assets/ObjectTemplate.h"
#include "engine/render/Graphics.h"
#include "engine/runtime/Clock.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/support/SceneFixture.h"
#include "gpu_instancing/BaseMaterialLibrary.h"
#include "gpu_instancing/BaseMeshLibrary.h"
#include "gpu_instancing/Bits.h"
#include "gpu_instancing/ContentTypes.h"
#include "gpu_instancing/ExpectError.h"
#include "gpu_instancing/GpuRecords.h"
#include "gpu_instancing/InstancePacking.h"
#include "gpu_instancing/SpriteGrid.h"
#include "gpu_instancing/crowd/MeshInstanceManager.h"
#include "gpu_instancing/engine/Ticks.h"
#include "gpu_instancing/frontend/MeshInstancer.h"

namespace GPUInstanceManager {
namespace {

using GPUInstance::checks::ExpectError;

// A 256 x 256 sheet cut into four 128-pixel cells.
std::vector<std::shared_ptr<engine::Sprite>> SpriteSheet() {
    return GPUInstance::checks::SpriteGrid(std::make_shared<engine::Texture2D>("sheet", 256, 256), 2, 2);
}

InstanceConfig At(float x, engine::Color color = {}) {
    InstanceConfig config;
    config.position = {x, 0, 0};
    config.color = color;
    return config;
}

// What a frame's draws of one group's engine show.
struct GroupDraws {
    int draws = 0;
    std::uint32_t visible = 0;
};

class MeshInstanceManagerTest : public engine::testing::SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        engine::Graphics::ClearFrame();
        engine::MonotonicClock::UseVirtual(true);
        GPUInstance::Ticks::GlobalTimeSpeed = 1;
        GPUInstance::ContentTypes::Register();  // the CPU executor under the program's name, the component's entry
        engine::ComponentFactory::Instance().Register<engine::Camera>("Camera");
        auto* eye = engine::GameObject::Create("Main Camera");
        eye->SetTag("MainCamera");
        camera = eye->AddComponent<engine::Camera>();
        eye->transform().SetPosition({0, 0, -10});
        crowd = engine::GameObject::Create("Crowd")->AddComponent<MeshInstanceManager>();
    }
    void TearDown() override {
        SceneFixture::TearDown();
        engine::MonotonicClock::UseVirtual(false);
        engine::Graphics::ClearFrame();
    }

    static std::shared_ptr<engine::Material> Material() { return GPUInstance::BaseMaterialLibrary::CreateDefault(); }
    std::int32_t Group(std::shared_ptr<engine::Mesh> mesh = nullptr) {
        return crowd->CreateMeshGroup(MeshInstanceManager::MeshGroupBuilder().SetMaterial(Material()).SetMesh(std::move(mesh)).SetUseTextureAnimation(false));
    }
    GPUInstance::MeshInstancer& Instancer(std::int32_t group) { return *crowd->GetInstancer(group); }

    // One player frame; the draws it made, by the engine they came from.
    std::map<std::int32_t, GroupDraws> Frame() {
        engine::Graphics::ClearFrame();
        RunFrames(1);
        std::map<std::int32_t, GroupDraws> byGroup;
        for (const auto& entry : engine::Graphics::frame()) {
            if (entry.kind != engine::FrameEntryKind::Draw) continue;
            for (std::int32_t group = 1; group < crowd->GetNextGroupId(); ++group) {
                if (entry.draw().argsBuffer != Instancer(group).mesh()->Buffer("argsBuffer")) continue;
                ++byGroup[group].draws;
                byGroup[group].visible += entry.draw().args[1];
            }
        }
        return byGroup;
    }

    // The engine's tables of an instance as the last frame left them.
    GPUInstance::instance_properties GpuProperties(std::int32_t group, std::int32_t instanceId) {
        const auto values = Instancer(group).mesh()->Buffer("propertyBuffer")->GetData<GPUInstance::instance_properties>(
            crowd->GetInstance(instanceId)->propertyID, 1);
        return values.empty() ? GPUInstance::instance_properties{} : values[0];
    }
    GPUInstance::instance_data GpuTransform(std::int32_t group, std::int32_t instanceId) {
        const auto values =
            Instancer(group).mesh()->Buffer("transformBuffer")->GetData<GPUInstance::instance_data>(crowd->GetInstance(instanceId)->id, 1);
        return values.empty() ? GPUInstance::instance_data{} : values[0];
    }

    engine::Camera* camera = nullptr;
    MeshInstanceManager* crowd = nullptr;
};

TEST_F(MeshInstanceManagerTest, GroupsCountFromOneAndInstancesFromZeroAcrossGroups) {
    EXPECT_EQ(crowd->GetNextGroupId(), 1);
    const std::int32_t first = Group();
    const std::int32_t second = Group(GPUInstance::BaseMeshLibrary::CreateDefault());
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 2);
    EXPECT_EQ(crowd->CreateInstance(first, At(0)), 0);
    EXPECT_EQ(crowd->CreateInstance(first, At(1)), 1);
    EXPECT_EQ(crowd->CreateInstance(second, At(2)), 2) << "the count runs over all groups";
    EXPECT_EQ(crowd->GetGroupIdFromInstance(*crowd->GetInstance(2)), second);
    EXPECT_EQ(crowd->GetNextGroupId(), 3);
    EXPECT_EQ(crowd->GetInstancer(3), nullptr);
    EXPECT_FALSE(crowd->GetInstance(3).has_value());

    ExpectError([&] { crowd->CreateInstance(3, At(0)); }, "Group 3 not found");
    ExpectError([&] { crowd->CreateInstanceBase(3, At(0)); }, "Group 3 not found");
    EXPECT_EQ(crowd->CreateInstance(first, At(3)), 3) << "a refused call takes no id";
}

TEST_F(MeshInstanceManagerTest, AWakingComponentTakesTheMainCameraForEveryGroup) {
    EXPECT_EQ(crowd->renderCamera.get(), camera);
    EXPECT_EQ(Instancer(Group()).FrustumCamera(), camera);
}

struct UpdateCase {
    const char* name;
    std::int32_t deletedFirst;  // -1: none
    int configs;
    std::vector<std::int32_t> ids;  // the group's instances afterwards
};

TEST_F(MeshInstanceManagerTest, UpdateInstancesMakesTheGroupHoldOneInstancePerConfig) {
    const UpdateCase cases[] = {
        {"three configs delete the two newest", -1, 3, {0, 1, 2}},
        {"seven configs update five and create two", -1, 7, {0, 1, 2, 3, 4, 5, 6}},
        {"a deleted instance is no longer updated", 1, 5, {0, 2, 3, 4, 5}},
        {"after a delete, three", 1, 3, {0, 2, 3}},
    };
    for (const UpdateCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::int32_t group = Group();  // each case a fresh engine
        const std::int32_t firstId = crowd->CreateInstance(group, At(0));
        for (int k = 1; k < 5; ++k) crowd->CreateInstance(group, At(static_cast<float>(k)));
        if (c.deletedFirst >= 0) crowd->DeleteInstance(firstId + c.deletedFirst);

        std::vector<InstanceConfig> configs;
        for (int k = 0; k < c.configs; ++k) configs.push_back(At(static_cast<float>(k), engine::Color{0, k / 10.0f, 1, 1}));
        crowd->UpdateInstances(group, configs);
        Frame();

        std::vector<std::int32_t> expected;
        for (std::int32_t id : c.ids) expected.push_back(firstId + id);
        const auto ids = crowd->GetGroupInstanceIds(group);
        EXPECT_EQ(std::vector<std::int32_t>(ids.begin(), ids.end()), expected);
        EXPECT_EQ(Instancer(group).NumInstancesAllocated(), static_cast<int>(expected.size()));
        EXPECT_EQ(Instancer(group).NumPathsAllocated(), static_cast<int>(expected.size()));
        for (std::size_t k = 0; k < expected.size(); ++k) {
            ASSERT_TRUE(crowd->GetInstance(expected[k]).has_value()) << expected[k];
            EXPECT_EQ(GpuProperties(group, expected[k]).color, GPUInstance::InstancePacking::ColorWord(engine::Color32::From(configs[k].color)))
                << "config " << k << " reached instance " << expected[k];
        }
        for (std::int32_t gone = firstId; gone < firstId + 5; ++gone) {
            if (std::find(expected.begin(), expected.end(), gone) == expected.end()) {
                EXPECT_FALSE(crowd->GetInstance(gone).has_value()) << gone;
            }
        }
    }
}

// Paints every instance it updates blue at full speed, whatever was asked.
class BlueConfig : public InstanceConfig {
public:
    void SetProperties(CrowdInstance& instance) const override {
        InstanceConfig::SetProperties(instance);
        instance.set_props_color32({0, 0, 255, 255});
        instance.set_props_AnimationSpeed(2);
    }
};

TEST_F(MeshInstanceManagerTest, AnUpdateReachesTheGpuRecordWhileGetInstanceKeepsTheCreatedOne) {
    const std::int32_t group = crowd->CreateMeshGroup(MeshInstanceManager::MeshGroupBuilder().SetMaterial(Material()).SetSprites(SpriteSheet()));
    InstanceConfig created = At(0, {1, 0, 0, 1});
    created.isTextureAnimation = true;
    created.animationSeconds = 0.5f;
    const std::int32_t id = crowd->CreateInstance(group, created);
    Frame();
    EXPECT_EQ(GpuProperties(group, id).color, GPUInstance::InstancePacking::ColorWord({255, 0, 0, 255}));
    EXPECT_EQ(GpuProperties(group, id).animationID, 1);

    InstanceConfig update = At(0, {0, 1, 0, 1});
    update.isVisible = false;
    update.animationId = 0;
    update.isTextureAnimation = false;
    crowd->UpdateInstance(id, update);
    Frame();
    const auto props = GpuProperties(group, id);
    EXPECT_EQ(props.color, GPUInstance::InstancePacking::ColorWord({0, 255, 0, 255}));
    EXPECT_EQ(props.animationID, 0);
    EXPECT_FALSE(GPUInstance::Bits::GetBit(props.extra, CrowdInstance::kTextureAnimationBit));
    EXPECT_TRUE(GPUInstance::Bits::GetBit(GpuTransform(group, id).data1, CrowdInstance::kInvisibleBit));
    EXPECT_EQ(props.pathID, crowd->GetInstance(id)->props_pathID()) << "the update keeps the instance on its path";

    const CrowdInstance stored = *crowd->GetInstance(id);
    EXPECT_EQ(stored.props_color32(), (engine::Color32{255, 0, 0, 255}));
    EXPECT_FALSE(stored.Invisible());
    EXPECT_EQ(stored.props_animationID(), 1);
    EXPECT_TRUE(stored.props_IsTextureAnimation());
    EXPECT_FLOAT_EQ(stored.props_AnimationSeconds(), 0.5f);
    EXPECT_EQ(stored.rotation, engine::Quaternion(0, 0, 0, 0)) << "the look-at path turns it on the GPU";

    crowd->UpdateInstance(99, update);  // unknown: nothing
    const std::int32_t blue = crowd->CreateInstance(group, BlueConfig());
    Frame();
    EXPECT_EQ(GpuProperties(group, blue).color, GPUInstance::InstancePacking::ColorWord({0, 0, 255, 255})) << "the config's own override";
    EXPECT_EQ(crowd->GetInstance(blue)->props_color32(), (engine::Color32{255, 255, 255, 255}));
    EXPECT_FLOAT_EQ(crowd->GetInstance(blue)->props_AnimationSpeed(), 1);
}

struct PropertiesCase {
    const char* name;
    InstanceConfig config;
    engine::Color32 color;
    bool invisible;
    bool textureAnimation;
    float seconds;
    float speed;
};

InstanceConfig Configured(engine::Color color, bool visible, std::optional<bool> texture, std::optional<float> seconds,
                          std::optional<float> speed) {
    InstanceConfig config;
    config.color = color;
    config.isVisible = visible;
    config.isTextureAnimation = texture;
    config.animationSeconds = seconds;
    config.animationSpeed = speed;
    return config;
}

TEST_F(MeshInstanceManagerTest, SetPropertiesWritesBytesOfColourAndTheAnimationDefaults) {
    const PropertiesCase cases[] = {
        {"clamped, half to even", Configured({1, 0.5f, 0, 2}, true, {}, {}, {}), {255, 128, 0, 255}, false, false, 1, 0},
        {"below zero and quarters", Configured({-1, 0.25f, 0.75f, 0}, false, true, 0.25f, 3), {0, 64, 191, 0}, true, true, 0.25f, 3},
        {"given false", Configured({0, 0, 0, 1}, true, false, 2, 0.5f), {0, 0, 0, 255}, false, false, 2, 0.5f},
    };
    const std::int32_t group = Group();
    for (const PropertiesCase& c : cases) {
        SCOPED_TRACE(c.name);
        CrowdInstance record(*Instancer(group).mesh()->Default(), true);
        record.DirtyFlags = 0;
        InstanceConfig config = c.config;
        config.position = {1, 2, 3};
        config.rotation = engine::Quaternion(0, 1, 0, 0);
        config.scale = {2, 2, 2};
        config.animationId = 5;
        config.SetProperties(record);
        EXPECT_EQ(record.props_color32(), c.color);
        EXPECT_EQ(record.Invisible(), c.invisible);
        EXPECT_EQ(record.props_IsTextureAnimation(), c.textureAnimation);
        EXPECT_FLOAT_EQ(record.props_AnimationSeconds(), c.seconds);
        EXPECT_FLOAT_EQ(record.props_AnimationSpeed(), c.speed);
        EXPECT_EQ(record.props_animationID(), 5);
        EXPECT_EQ(record.position, engine::Vector3(1, 2, 3));
        EXPECT_EQ(record.rotation, engine::Quaternion(0, 1, 0, 0));
        EXPECT_EQ(record.scale, engine::Vector3(2, 2, 2));
        EXPECT_EQ(record.DirtyFlags, 0) << "the caller flags what it uploads";
    }
}

TEST_F(MeshInstanceManagerTest, ASpriteGridBecomesOneFlipBookWhoseInstancesStartOnIt) {
    const auto cells = SpriteSheet();
    const GPUInstance::TextureUVAnimation animation = MeshInstanceManager::MakeGPUTextureAnim(cells);
    EXPECT_EQ(animation.animation_id, 0);
    ASSERT_EQ(animation.animation.size(), 4u);
    const float offsets[4][2] = {{0, 0}, {0.5f, 0}, {0, 0.5f}, {0.5f, 0.5f}};
    for (int k = 0; k < 4; ++k) {
        const auto& frame = animation.animation[k];
        EXPECT_FLOAT_EQ(frame.offset[0], offsets[k][0]) << k;
        EXPECT_FLOAT_EQ(frame.offset[1], offsets[k][1]) << k;
        EXPECT_FLOAT_EQ(frame.tiling[0], 0.5f);
        EXPECT_FLOAT_EQ(frame.tiling[1], 0.5f);
        for (float channel : frame.Color) EXPECT_FLOAT_EQ(channel, 1);
    }

    int setUps = 0;
    const std::int32_t group = crowd->CreateMeshGroup(
        MeshInstanceManager::MeshGroupBuilder().SetMaterial(Material()).SetSprites(cells).SetAnimationSetup([&](GPUInstance::TextureUVAnimation& a) {
            ++setUps;
            a.animation.pop_back();
        }));
    EXPECT_EQ(setUps, 1);
    const std::int32_t id = crowd->CreateInstance(group, At(0));
    EXPECT_EQ(crowd->GetInstance(id)->props_animationID(), 1);
    Frame();
    const auto table = Instancer(group).mesh()->Buffer("textureAnimationsBuffer")->GetData<float>(0, 2);
    ASSERT_EQ(table.size(), 2u);
    EXPECT_FLOAT_EQ(table[1], 3) << "the installed flip-book has the frames the set-up left";
    ASSERT_NE(crowd->GetGroupConfig(group), nullptr);
    EXPECT_EQ(crowd->GetGroupConfig(group)->sprites.size(), 4u);
    EXPECT_TRUE(crowd->GetGroupConfig(group)->isTextureAnimation.value_or(false));
    EXPECT_EQ(crowd->GetGroupConfig(99), nullptr);
}

TEST_F(MeshInstanceManagerTest, ATextureAloneMakesOneWholeFrameAndAGroupWithoutFlipBookStartsOnNone) {
    auto texture = std::make_shared<engine::Texture2D>("one", 64, 32);
    const std::int32_t textured = crowd->CreateMeshGroup(MeshInstanceManager::MeshGroupBuilder().SetMaterial(Material()).SetTexture(texture));
    const std::int32_t plain = Group();
    EXPECT_EQ(crowd->GetInstance(crowd->CreateInstance(textured, At(0)))->props_animationID(), 1);
    EXPECT_EQ(crowd->GetInstance(crowd->CreateInstance(plain, At(0)))->props_animationID(), 0);
    Frame();
    const auto table = Instancer(textured).mesh()->Buffer("textureAnimationsBuffer")->GetData<float>(0, 10);
    ASSERT_EQ(table.size(), 10u);
    EXPECT_EQ(std::vector<float>(table.begin() + 1, table.end()), (std::vector<float>{1, 0, 0, 1, 1, 1, 1, 1, 1}));
}

TEST_F(MeshInstanceManagerTest, AFlipBookGroupWithNeitherSpritesNorTextureIsRefusedBeforeAnythingIsMade) {
    ExpectError([&] { crowd->CreateMeshGroup(MeshInstanceManager::MeshGroupBuilder().SetMaterial(Material())); },
                "Error, texture animation group needs sprites or a texture");
    EXPECT_EQ(crowd->GetNextGroupId(), 1);
    EXPECT_EQ(crowd->GetInstancer(1), nullptr);
    EXPECT_EQ(Group(), 1);
}

TEST_F(MeshInstanceManagerTest, DeletingInTheSecondGroupTouchesOnlyItsEngine) {
    const std::int32_t quads = Group();
    const std::int32_t cubes = Group(GPUInstance::BaseMeshLibrary::CreateDefault());
    for (float x : {-1.0f, 1.0f}) crowd->CreateInstance(quads, At(x));
    const std::int32_t cube = crowd->CreateInstance(cubes, At(-2));
    crowd->CreateInstance(cubes, At(2));
    auto draws = Frame();
    EXPECT_EQ(draws[quads].visible, 2u);
    EXPECT_EQ(draws[cubes].visible, 2u);

    crowd->DeleteInstance(cube);
    crowd->DeleteInstance(cube);  // already gone: nothing
    draws = Frame();
    EXPECT_EQ(draws[quads].draws, 1);
    EXPECT_EQ(draws[quads].visible, 2u);
    EXPECT_EQ(draws[cubes].visible, 1u);
    EXPECT_EQ(Instancer(quads).NumInstancesAllocated(), 2);
    EXPECT_EQ(Instancer(cubes).NumInstancesAllocated(), 1);
    EXPECT_EQ(Instancer(quads).NumPathsAllocated(), 2);
    EXPECT_EQ(Instancer(cubes).NumPathsAllocated(), 1) << "the deleted instance's path is released";
    EXPECT_EQ(crowd->GetGroupInstanceIds(cubes).size(), 1u);
}

TEST_F(MeshInstanceManagerTest, DeleteInstancesDeletesEachGroupsRecordsInItsOwnEngine) {
    const std::int32_t quads = Group();
    const std::int32_t cubes = Group(GPUInstance::BaseMeshLibrary::CreateDefault());
    const std::int32_t a = crowd->CreateInstance(quads, At(0));
    const std::int32_t b = crowd->CreateInstance(cubes, At(1));
    const std::int32_t c = crowd->CreateInstance(quads, At(2));
    const std::int32_t d = crowd->CreateInstance(cubes, At(3));

    const std::int32_t byGroupIds[] = {d, a, 42, c};
    const auto byGroup = crowd->GroupInstancesByType(byGroupIds);
    ASSERT_EQ(byGroup.size(), 2u);
    ASSERT_EQ(byGroup.at(quads).size(), 2u);
    EXPECT_EQ(byGroup.at(quads)[0].id, crowd->GetInstance(a)->id) << "in the order given";
    EXPECT_EQ(byGroup.at(cubes).size(), 1u);

    const std::int32_t doomed[] = {c, b, 42, c};  // unknown and repeated ids delete nothing more
    crowd->DeleteInstances(doomed);
    const auto draws = Frame();
    EXPECT_EQ(draws.at(quads).visible, 1u);
    EXPECT_EQ(draws.at(cubes).visible, 1u);
    for (std::int32_t group : {quads, cubes}) {
        EXPECT_EQ(Instancer(group).NumInstancesAllocated(), 1);
        EXPECT_EQ(Instancer(group).NumPathsAllocated(), 1);
    }
    EXPECT_FALSE(crowd->GetInstance(b).has_value());
    EXPECT_FALSE(crowd->GetInstance(c).has_value());
    const auto left = crowd->GetGroupInstanceIds(quads);
    EXPECT_EQ(std::vector<std::int32_t>(left.begin(), left.end()), std::vector<std::int32_t>{a});
    EXPECT_NE(crowd->GetInstance(crowd->CreateInstance(quads, At(4)))->id, crowd->GetInstance(a)->id) << "no engine id handed out twice";
}

TEST_F(MeshInstanceManagerTest, CreateAndDeleteCyclesLeaveThePathsAndTablesWhereTheyBegan) {
    const std::int32_t group = Group();
    crowd->CreateInstance(group, At(0));
    Frame();
    auto& engine = *Instancer(group).mesh();
    const int paths = Instancer(group).NumPathsAllocated();
    const int pathTable = engine.Buffer("pathsBuffer")->count();
    const int propertyTable = engine.Buffer("propertyBuffer")->count();
    for (int cycle = 0; cycle < 1000; ++cycle) {
        crowd->DeleteInstance(crowd->CreateInstance(group, At(1)));
        if (cycle % 100 == 99) Frame();
    }
    EXPECT_EQ(Instancer(group).NumPathsAllocated(), paths);
    EXPECT_EQ(Instancer(group).NumInstancesAllocated(), 1);
    EXPECT_EQ(engine.Buffer("pathsBuffer")->count(), pathTable);
    EXPECT_EQ(engine.Buffer("propertyBuffer")->count(), propertyTable);
    EXPECT_EQ(crowd->GetGroupInstanceIds(group).size(), 1u);
}

TEST_F(MeshInstanceManagerTest, AFailedCreateReleasesThePathItTook) {
    const std::int32_t group = Group();
    InstanceConfig standing = At(0);
    standing.lookAtCamera = false;
    ExpectError([&] { crowd->CreateInstance(group, standing); }, "Error, static position path can only be used for non-moving billboards");
    EXPECT_EQ(Instancer(group).NumPathsAllocated(), 0);
    EXPECT_EQ(Instancer(group).NumInstancesAllocated(), 0);
    EXPECT_TRUE(crowd->GetGroupInstanceIds(group).empty());

    // Without any camera the billboard has nothing to face.
    engine::Object::DestroyImmediate(camera->gameObject());
    auto* blind = engine::GameObject::Create("Blind")->AddComponent<MeshInstanceManager>();
    EXPECT_EQ(blind->renderCamera.get(), nullptr);
    const std::int32_t dark = blind->CreateMeshGroup(MeshInstanceManager::MeshGroupBuilder().SetMaterial(Material()).SetUseTextureAnimation(false));
    ExpectError([&] { blind->CreateInstance(dark, At(0)); }, "Error, tried to look at a null camera!");
    EXPECT_EQ(blind->GetInstancer(dark)->NumPathsAllocated(), 0);
}

TEST_F(MeshInstanceManagerTest, AnInstanceGroupWithoutPathsTakesOnlyBaseInstances) {
    const std::int32_t group = crowd->CreateInstanceGroup(GPUInstance::BaseMeshLibrary::CreatePlane(), Material(), 10);
    const std::int32_t id = crowd->CreateInstanceBase(group, At(0, {0, 0, 1, 1}));
    EXPECT_EQ(crowd->GetInstance(id)->props_pathID(), 0);
    EXPECT_EQ(crowd->GetGroupIdFromInstance(*crowd->GetInstance(id)), group);
    ExpectError([&] { crowd->CreateInstance(group, At(0)); }, "Group 1 has no paths");
    ExpectError([&] { crowd->CreateInstanceGroup(GPUInstance::BaseMeshLibrary::CreatePlane(), nullptr, 10); },
                "Error, null input args");
    EXPECT_EQ(crowd->GetNextGroupId(), 2) << "a refused group is not counted";
}

TEST_F(MeshInstanceManagerTest, EachFrameRunsTheGroupsInOrderAndDestructionDisposesThem) {
    const std::int32_t first = Group();
    const std::int32_t second = Group(GPUInstance::BaseMeshLibrary::CreateDefault());
    crowd->CreateInstance(second, At(0));
    crowd->CreateInstance(first, At(0));
    Frame();
    std::vector<std::shared_ptr<engine::ComputeBuffer>> order;
    for (const auto& entry : engine::Graphics::frame())
        if (entry.kind == engine::FrameEntryKind::Draw) order.push_back(entry.draw().argsBuffer);
    EXPECT_EQ(order, (std::vector{Instancer(first).mesh()->Buffer("argsBuffer"), Instancer(second).mesh()->Buffer("argsBuffer")}));

    const auto engine = Instancer(first).mesh();
    engine::Object::Destroy(crowd->gameObject());
    Frame();
    EXPECT_FALSE(engine->Initialized());
}

const char* kCrowdTemplate = R"({"name": "Crowd", "components": [{"type": "MeshInstanceManager", "fields": {"renderCamera": "Eye"}}],
  "children": [{"name": "Eye", "components": [{"type": "Camera"}]}]})";

TEST_F(MeshInstanceManagerTest, ATemplatePlacesTheComponentWithItsCameraAndACopyPointsIntoItself) {
    const engine::ObjectTemplate content("crowd.prefab", kCrowdTemplate);
    engine::GameObject* root = content.Instantiate();
    ASSERT_NE(root, nullptr);
    auto* placed = root->GetComponent<MeshInstanceManager>();
    ASSERT_NE(placed, nullptr);
    auto* eye = root->transform().Find("Eye")->gameObject()->GetComponent<engine::Camera>();
    EXPECT_EQ(placed->renderCamera.get(), eye) << "the content's camera, not the main one";
    EXPECT_EQ(placed->GetInstancer(placed->CreateMeshGroup(MeshInstanceManager::MeshGroupBuilder().SetMaterial(Material()).SetUseTextureAnimation(false)))
                  ->FrustumCamera(),
              eye);

    engine::GameObject* copy = engine::Object::Instantiate(root);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(engine::ObjectTemplate::Capture(*copy), engine::ObjectTemplate::Capture(*root));
    EXPECT_EQ(copy->GetComponent<MeshInstanceManager>()->renderCamera.get(),
              copy->transform().Find("Eye")->gameObject()->GetComponent<engine::Camera>());

    const engine::ObjectTemplate bare("bare.prefab", R"({"name": "Bare", "components": [{"type": "MeshInstanceManager"}]})");
    EXPECT_EQ(bare.Instantiate()->GetComponent<MeshInstanceManager>()->renderCamera.get(), camera) << "unset: the main camera";
}

}  // namespace
}  // namespace GPUInstanceManager
