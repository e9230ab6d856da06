// Mesh components registered through the front end: absent levels repeating the next lower one,
// a skin's levels joined into one LOD set, refused components with their messages, second
// registrations, shadow settings from the renderer or the caller, shared mesh types, and the
// blending a skinned renderer's quality asks for.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/render/MeshFilter.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/runtime/Switches.h"
#include "engine/scene/GameObject.h"
#include "gpu_instancing/BaseMaterialLibrary.h"
#include "gpu_instancing/BaseMeshLibrary.h"
#include "gpu_instancing/ExpectError.h"
#include "gpu_instancing/MeshInstancerFixture.h"

namespace GPUInstance {
namespace {

using checks::ExpectError;
using engine::ShadowCastingMode;
using GPUAnimation::AnimationController;

// Starts from the library's default mesh and gives it one default-valued bone weight per vertex,
// so the weight array has the same length as the vertex array. The two bind poses match the two
// bones that Controller builds; change one count and the other has to follow.
std::shared_ptr<engine::Mesh> SkinnedMesh() {
    auto mesh = BaseMeshLibrary::CreateDefault();
    mesh->SetBoneWeights(std::vector<engine::BoneWeight>(mesh->vertices().size()));
    mesh->SetBindposes({engine::Matrix4x4::identity(), engine::Matrix4x4::identity()});
    return mesh;
}

// Returns a controller with two bones and a single clip, deliberately not initialised. SetUp calls
// Initialize itself, and one of the refusal cases relies on receiving a controller for which
// nobody has.
std::shared_ptr<AnimationController> Controller(const std::string& asset) {
    auto c = std::make_shared<AnimationController>();
    c->animator_controller = asset;
    auto clip = std::make_shared<GPUAnimation::Animation>();
    clip->name = "Idle";
    for (int i = 0; i < 2; ++i) {
        // Parents are i - 1, so bone 0 gets -1 and bone 1 gets 0: a root with one child.
        c->bone_parents.push_back(i - 1);
        c->bone_names.push_back(std::string("b").append(std::to_string(i)));
        c->bone_animations.push_back(std::make_shared<GPUAnimation::BoneAnimation>(std::vector<float>(12, 1.0f)));
        // Index i is also the position of the bone animation pushed just above, so the clip refers
        // to bone 0's animation first and bone 1's second.
        clip->animations_indices.push_back(i);
    }
    c->animations.push_back(clip);
    // One entry per bone, so this length has to grow with the loop above if bones are added.
    c->BoneLODLevels = std::vector<std::int32_t>(2, 0);
    return c;
}

// Builds renderers and components in the shapes the tests need and registers them through the
// instancer inherited from the base fixture. The helpers are layered: Rigid and Skin make
// renderers, RigidComponent and SkinnedComponent group them into levels, AddRigid and AddSkinned
// register the result.
class MeshInstancerMeshTypesTest : public checks::MeshInstancerFixture {
protected:
    // The order matters: the base registers the program before Init starts the engine, and the
    // controller is initialised before it is handed over, because skinned components are refused
    // unless their controller is both initialised and known to the instancer.
    void SetUp() override {
        MeshInstancerFixture::SetUp();
        engine::QualitySettings::SetSkinWeights(engine::SkinWeights::FourBones);
        Init();
        anim = Controller("hero.controller");
        anim->Initialize();
        instancer.SetAllAnimations(std::vector{anim});
    }
    void TearDown() override {
        // The skin weight setting is global to the process rather than owned by the fixture, so it
        // is put back here to keep one test's value from reaching the next.
        engine::QualitySettings::SetSkinWeights(engine::SkinWeights::FourBones);
        MeshInstancerFixture::TearDown();
    }

    // A renderer on an object of its own with a filter holding `mesh` (none: no filter).
    static engine::MeshRenderer* Rigid(const std::string& name, std::shared_ptr<engine::Mesh> mesh = BaseMeshLibrary::CreateDefault(),
                                       std::shared_ptr<engine::Material> material = BaseMaterialLibrary::CreateDefault()) {
        // The default arguments are evaluated on each call, so tests that need two renderers to
        // share a mesh and material create the pair themselves and pass it in both times.
        engine::GameObject* object = engine::GameObject::Create(name);
        if (mesh) object->AddComponent<engine::MeshFilter>()->SetSharedMesh(std::move(mesh));
        auto* renderer = object->AddComponent<engine::MeshRenderer>();
        renderer->SetSharedMaterial(std::move(material));
        return renderer;
    }
    // The mesh is built anew through SkinnedMesh on each call, so two skins do not share a mesh
    // object even when their names are alike.
    static engine::SkinnedMeshRenderer* Skin(const std::string& name, engine::SkinQuality quality = engine::SkinQuality::Auto) {
        auto* renderer = engine::GameObject::Create(name)->AddComponent<engine::SkinnedMeshRenderer>();
        renderer->SetSharedMesh(SkinnedMesh());
        renderer->SetSharedMaterial(BaseMaterialLibrary::CreateDefault());
        renderer->SetQuality(quality);
        return renderer;
    }
    // The position in the list is the LOD level, and an empty weak reference marks a level without
    // a renderer.
    static GPUMeshComponent* RigidComponent(std::vector<engine::Weak<engine::MeshRenderer>> lods) {
        auto* c = engine::GameObject::Create("rigid")->AddComponent<GPUMeshComponent>();
        c->lods = std::move(lods);
        return c;
    }
    // The outer list runs over levels and the inner one over the skins of a level. The component
    // gets the controller SetUp registered, so it is acceptable by default; tests that need
    // another controller replace it afterwards.
    GPUSkinnedMeshComponent* SkinnedComponent(std::vector<std::vector<engine::Weak<engine::SkinnedMeshRenderer>>> levels) {
        auto* c = engine::GameObject::Create("skinned")->AddComponent<GPUSkinnedMeshComponent>();
        // An empty inner list still becomes a level, one with no skins, which is different from
        // the level being absent from the list.
        for (auto& skins : levels) c->lods.push_back({std::move(skins)});
        c->anim = anim;
        return c;
    }

    // With ignore true, a mesh and material pair that is already registered is shared instead of
    // refused. The false after it leaves shadow overriding off, so the mode and flag that follow
    // have no effect and the renderer's own settings apply.
    MeshInstancer::MeshTypeList AddRigid(GPUMeshComponent& c, bool ignore = true) {
        return instancer.AddGPUMeshType(c, ignore, false, ShadowCastingMode::On, true);
    }
    // The result is indexed by level first and skin second, so [1][0] is the first skin at level
    // 1.
    std::vector<MeshInstancer::MeshTypeList> AddSkinned(GPUSkinnedMeshComponent& c) {
        return instancer.AddGPUSkinnedMeshType(c, true, false, ShadowCastingMode::On, true);
    }

    // The five level groups of the LOD set `type` belongs to, as the engine's table holds them.
    std::array<std::uint16_t, 5> LODGroups(const MeshType& type) const {
        // The table is flat with five consecutive entries per LOD set; groupLODIndex turns a group
        // id into the start of its block.
        const auto block = instancer.mesh()->groupLOD().subspan(static_cast<std::size_t>(groupLODIndex(type.groupID())), 5);
        std::array<std::uint16_t, 5> groups{};
        // Only the low 16 bits of an entry are the group id, so the upper half is masked off
        // before comparing: 0x00020007 would read as group 7.
        for (std::size_t i = 0; i < 5; ++i) groups[i] = static_cast<std::uint16_t>(block[i] & 0xFFFF);
        return groups;
    }
    // Gives the ids of a returned list in the same form as LODGroups, so the two can be compared
    // directly. A list shorter than five makes at() throw instead of reading past the end.
    static std::array<std::uint16_t, 5> GroupsOf(const MeshInstancer::MeshTypeList& types) {
        std::array<std::uint16_t, 5> groups{};
        for (std::size_t i = 0; i < 5; ++i) groups[i] = types.at(i)->groupID();
        return groups;
    }

    // Shared by the components SkinnedComponent builds; it is set and registered in SetUp before
    // any test body runs.
    std::shared_ptr<AnimationController> anim;
};

TEST_F(MeshInstancerMeshTypesTest, LevelsWithoutARendererRepeatTheNextLowerOne) {
    // Level 1 is present but empty, while levels 3 and 4 are simply not listed, so both kinds of
    // gap are covered.
    GPUMeshComponent* c = RigidComponent({Rigid("L0"), {}, Rigid("L2")});
    const auto types = AddRigid(*c);
    ASSERT_EQ(types.size(), 5u);
    const std::uint16_t g0 = types[0]->groupID(), g2 = types[2]->groupID();
    EXPECT_NE(g0, g2);
    // Level 1 falls back to level 0, and levels 3 and 4 fall back to level 2.
    EXPECT_EQ(GroupsOf(types), (std::array<std::uint16_t, 5>{g0, g0, g2, g2, g2}));
    EXPECT_EQ(instancer.NumMeshTypesAllocated(), 3) << "the default and two registered";
    ASSERT_TRUE(c->MeshTypes.has_value());
    EXPECT_EQ(*c->MeshTypes, types);
    // Both types belong to the same set, so looking the block up from either one must give the
    // same five groups.
    EXPECT_EQ(LODGroups(*types[0]), GroupsOf(types));
    EXPECT_EQ(LODGroups(*types[2]), GroupsOf(types));
    EXPECT_EQ(types[0]->shared_mesh(), c->lods[0]->gameObject()->GetComponent<engine::MeshFilter>()->sharedMesh());
    EXPECT_EQ(types[2]->shared_material(), c->lods[2]->sharedMaterial());
}

TEST_F(MeshInstancerMeshTypesTest, EachSkinsLevelsFormOneLODSet) {
    // Level 1 lacks skin 1 and level 2 has no skins: both repeat the level below.
    GPUSkinnedMeshComponent* c = SkinnedComponent({{Skin("body0"), Skin("hat0")}, {Skin("body1"), {}}, {}});
    const auto types = AddSkinned(*c);
    ASSERT_EQ(types.size(), 5u);
    // Stops the test before the [0] and [1] indexing below could run past a level with too few
    // skins.
    for (const auto& level : types) ASSERT_EQ(level.size(), 2u);
    // The default type plus body0, body1 and hat0; the repeated levels add none.
    EXPECT_EQ(instancer.NumMeshTypesAllocated(), 4);
    const std::uint16_t body0 = types[0][0]->groupID(), body1 = types[1][0]->groupID(), hat0 = types[0][1]->groupID();
    const std::array<std::uint16_t, 5> body = {body0, body1, body1, body1, body1}, hat = {hat0, hat0, hat0, hat0, hat0};
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(types[i][0]->groupID(), body[i]) << i;
        EXPECT_EQ(types[i][1]->groupID(), hat[i]) << i;
    }
    // Skins are joined by their position within a level, so the body and the hat each have a
    // separate block of five.
    EXPECT_EQ(LODGroups(*types[0][0]), body);
    EXPECT_EQ(LODGroups(*types[0][1]), hat);
    EXPECT_EQ(*c->MeshTypes, types);
}

TEST_F(MeshInstancerMeshTypesTest, AComponentIsRegisteredOnce) {
    GPUMeshComponent* rigid = RigidComponent({Rigid("L0")});
    AddRigid(*rigid);
    // Refused even though ignore defaults to true: that flag concerns a repeated mesh and
    // material, not a repeated component.
    ExpectError([&] { AddRigid(*rigid); }, "Error, the input GPUMeshComponent has already been added to the MeshInstancer");
    GPUSkinnedMeshComponent* skinned = SkinnedComponent({{Skin("body")}});
    AddSkinned(*skinned);
    ExpectError([&] { AddSkinned(*skinned); },
                "Error, the input GPUSkinnedMeshComponent has already been added to the MeshInstancer");
    // The default, one rigid and one skinned type, so the two refused calls added nothing.
    EXPECT_EQ(instancer.NumMeshTypesAllocated(), 3);
}

TEST_F(MeshInstancerMeshTypesTest, AnotherComponentSharesARegisteredMeshAndMaterialOnlyWhenAllowed) {
    const auto mesh = BaseMeshLibrary::CreateDefault();
    const auto material = BaseMaterialLibrary::CreateDefault();
    const auto first = AddRigid(*RigidComponent({Rigid("a", mesh, material)}));
    const auto shared = AddRigid(*RigidComponent({Rigid("b", mesh, material)}), true);
    // Compares pointers, so the second component must receive the very same type object and not an
    // equal one.
    EXPECT_EQ(shared[0], first[0]);
    EXPECT_EQ(instancer.NumMeshTypesAllocated(), 2);
    GPUMeshComponent* refused = RigidComponent({Rigid("c", mesh, material)});
    ExpectError([&] { AddRigid(*refused, false); }, "Error, input mesh already exists! Cannot add it again!");
    EXPECT_EQ(instancer.NumMeshTypesAllocated(), 2);
    // The refused call also leaves the existing entry in place: looking up the pair still finds
    // the first type.
    EXPECT_EQ(instancer.GetMeshType(mesh, material), first[0]);
}

TEST_F(MeshInstancerMeshTypesTest, ShadowSettingsComeFromTheRendererUnlessOverridden) {
    struct Case {
        bool skinned;
        bool override_shadows;
        ShadowCastingMode mode;
        bool receive;
    };
    // The renderer is always set to ShadowsOnly without receiving and the caller always passes
    // TwoSided with receiving. The two sources differ in both values, so the expected pair shows
    // which one was used.
    const Case cases[] = {
        {false, false, ShadowCastingMode::ShadowsOnly, false},
        {false, true, ShadowCastingMode::TwoSided, true},
        {true, false, ShadowCastingMode::ShadowsOnly, false},
        {true, true, ShadowCastingMode::TwoSided, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "skinned " << c.skinned << " override " << c.override_shadows);
        std::shared_ptr<MeshType> type;
        engine::Renderer* renderer = nullptr;
        if (c.skinned) {
            auto* skin = Skin("skin");
            renderer = skin;
            // Set before registration, since that is the call that picks up the renderer's
            // settings.
            renderer->SetShadowCastingMode(ShadowCastingMode::ShadowsOnly);
            renderer->SetReceiveShadows(false);
            type = instancer.AddGPUSkinnedMeshType(*SkinnedComponent({{skin}}), true, c.override_shadows,
                                                   ShadowCastingMode::TwoSided, true)[0][0];
        } else {
            auto* rigid = Rigid("rigid");
            renderer = rigid;
            renderer->SetShadowCastingMode(ShadowCastingMode::ShadowsOnly);
            renderer->SetReceiveShadows(false);
            type = instancer.AddGPUMeshType(*RigidComponent({rigid}), true, c.override_shadows, ShadowCastingMode::TwoSided,
                                            true)[0];
        }
        EXPECT_EQ(type->castShadows(), c.mode);
        EXPECT_EQ(type->receiveShadows(), c.receive);
    }
}

TEST_F(MeshInstancerMeshTypesTest, ASkinAskingForFewerBonesLowersItsTypesBlending) {
    struct Case {
        engine::SkinQuality quality;
        engine::SkinWeights weights;
        const char* keyword;  // enabled beyond the engine's own; nullptr: the material is left as registered
    };
    // The global setting is FourBones here, so Auto and Bone4 both expect four bones and no added
    // keyword.
    const Case cases[] = {
        {engine::SkinQuality::Auto, engine::SkinWeights::FourBones, nullptr},
        {engine::SkinQuality::Bone4, engine::SkinWeights::FourBones, nullptr},
        {engine::SkinQuality::Bone2, engine::SkinWeights::TwoBones, "Blend2"},
        {engine::SkinQuality::Bone1, engine::SkinWeights::OneBone, "Blend1"},
    };
    // The baseline comes from registering a skinned mesh directly, with no renderer and so no
    // quality request involved.
    const std::set<std::string> registered =
        instancer.AddNewMeshType(SkinnedMesh(), BaseMaterialLibrary::CreateDefault(), ShadowCastingMode::On, true)
            ->mData()
            .InstancedMaterial->shaderKeywords();
    ASSERT_TRUE(registered.contains("Blend4"));
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.quality));
        const auto type = AddSkinned(*SkinnedComponent({{Skin("body", c.quality)}, {Skin("body1", c.quality)}}))[0][0];
        EXPECT_EQ(type->SkinWeight(), c.weights);
        // The requested keyword is added to the baseline and nothing is removed, so Bone2 expects
        // both Blend4 and Blend2. Comparing whole sets also catches a keyword that should not be
        // there.
        std::set<std::string> expected = registered;
        if (c.keyword != nullptr) expected.insert(c.keyword);
        EXPECT_EQ(type->mData().InstancedMaterial->shaderKeywords(), expected);
        // The blending keyword belongs on the instanced material; the shared one must still match
        // a newly created default material.
        EXPECT_EQ(type->shared_material()->shaderKeywords(), BaseMaterialLibrary::CreateDefault()->shaderKeywords())
            << "the renderer's own material";
    }
}

TEST_F(MeshInstancerMeshTypesTest, MisshapenComponentsAreRefusedWithTheirMessages) {
    struct Case {
        const char* name;
        std::function<void()> call;
        std::string message;
    };
    // Never initialised, so it serves the two cases that expect a refusal before an engine exists.
    MeshInstancer none;
    // The list is captured by value because the closure runs later, in the loop below, after this
    // parameter has gone. The component itself is only built at that point.
    const auto rigid = [&](std::vector<engine::Weak<engine::MeshRenderer>> lods) {
        return [this, lods] { AddRigid(*RigidComponent(lods)); };
    };
    // Starts from a component that would be accepted and lets shape spoil one thing, so the
    // message can be traced to that single defect.
    const auto skinned = [&](std::function<void(GPUSkinnedMeshComponent&)> shape) {
        return [this, shape] {
            GPUSkinnedMeshComponent* c = SkinnedComponent({{Skin("s0")}});
            shape(*c);
            AddSkinned(*c);
        };
    };
    const std::vector<Case> cases = {
        {"rigid without an engine",
         [&] { none.AddGPUMeshType(*RigidComponent({Rigid("a")}), true, false, ShadowCastingMode::On, true); },
         "Error, the MeshInstancer has not been initialized. Please Initialize it before adding mesh types."},
        {"skinned without an engine",
         [&] { none.AddGPUSkinnedMeshType(*SkinnedComponent({{Skin("s")}}), true, false, ShadowCastingMode::On, true); },
         "Error, the MeshInstancer has not been initialized. Please Initialize it before adding mesh types."},
        {"no levels", rigid({}), "Error, there should always be atleast one skin at LOD0 in GPUMeshComponent"},
        {"six levels", rigid({Rigid("1"), Rigid("2"), Rigid("3"), Rigid("4"), Rigid("5"), Rigid("6")}),
         "Error, maximum of 5 lod levels are support!"},
        {"no level 0", rigid({{}, Rigid("L1")}), "Error, LOD0 cannot be null"},
        {"no filter", rigid({Rigid("Bare", nullptr)}), "Please Add MeshFilter Component to same game object as MeshRenderer for [Bare]"},
        {"no controller", skinned([](GPUSkinnedMeshComponent& c) { c.anim = nullptr; }),
         "Error, the input GPUSkinnedMeshComponent is not properly formatted."},
        {"no skinned levels", skinned([](GPUSkinnedMeshComponent& c) { c.lods.clear(); }),
         "Error, the input GPUSkinnedMeshComponent is not properly formatted."},
        {"controller not initialised", skinned([](GPUSkinnedMeshComponent& c) { c.anim = Controller("hero.controller"); }),
         "Error, input animator has not been initialized"},
        {"six skinned levels", skinned([](GPUSkinnedMeshComponent& c) {
             // Repeats a valid level up to six, one over the limit, so that only the number of
             // levels is wrong.
             const auto level = c.lods[0];
             c.lods.resize(6, level);
         }),
         "Error, maximum of 5 lod levels are support!"},
        {"controller not in the engine",
         skinned([](GPUSkinnedMeshComponent& c) {
             // This controller is initialised, so the case gets past the initialisation check and
             // fails because the instancer was never given it.
             c.anim = Controller("wolf.controller");
             c.anim->Initialize();
         }),
         "Error, the input GPUSkinnedMesh has animation controllers that have not been added to the MeshInstancer!"},
        {"no skins at level 0", skinned([](GPUSkinnedMeshComponent& c) { c.lods[0].skins.clear(); }),
         "Error, there should always be atleast one skin at LOD0 in GPUSkinnedMeshComponent"},
        {"skin counts differ", skinned([](GPUSkinnedMeshComponent& c) { c.lods.push_back({{Skin("a"), Skin("b")}}); }),
         "Error, there should be the same number of skins for every existing LOD level on GPUSKinnedMeshComponent"},
        {"missing skin at level 0", skinned([](GPUSkinnedMeshComponent& c) { c.lods[0].skins.push_back({}); }),
         "Error, LOD0 skins cannot be null"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Read again for each case, so a refusal that left a type behind is reported under the
        // case that caused it.
        const int before = instancer.NumMeshTypesAllocated();
        ExpectError(c.call, c.message);
        EXPECT_EQ(instancer.NumMeshTypesAllocated(), before);
    }
}

}  // namespace
}  // namespace GPUInstance
