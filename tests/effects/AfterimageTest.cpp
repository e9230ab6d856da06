// Afterimages and model copies: node search and power-of-two sizes, the afterimage series (its
// timing, the stripped, placed and posed copy, the fade writes, the copy and its rim material
// gone together, copies without animator or animation control), the rim pulse along its gradient
// and curve, and the bake of every sub-mesh into one mesh.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "SceneChild.h"
#include "effects/lua/wrap_effects.h"
#include "effects/rim/AutoRimController.h"
#include "effects/rim/EffectForLottle.h"
#include "effects/rim/EffectForModelMaterial.h"
#include "effects/rim/EffectUnitTool.h"
#include "effects/rim/SingleRimController.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/assets/ComponentFactory.h"
#include "engine/assets/TemplateAssets.h"
#include "engine/math/Quaternion.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/runtime/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/support/LogRecorder.h"
#include "engine/support/SceneFixture.h"
#include "scene/AnimatCtrl.h"

namespace Qolibs {
namespace {

using engine::GameObject;
using engine::LogType;
using engine::SkinnedMeshRenderer;
using engine::Vector3;
using testing::Child;
using engine::testing::LogRecorder;

// Lists the direct children in sibling order, so an expected list checks both which children
// survived and the order they stand in.
std::vector<std::string> Names(const engine::Transform& node) {
    std::vector<std::string> names;
    for (int i = 0; i < node.childCount(); ++i) names.push_back(node.GetChild(i)->gameObject()->name());
    return names;
}

// Reads from the renderer's property block, not from its material. Body and Cape of a copy share
// one rim material, so the block is the place where a value written for one renderer shows.
float BlockFloat(const engine::Renderer& renderer, const char* name) {
    engine::MaterialPropertyBlock block;
    renderer.GetPropertyBlock(block);
    return block.GetFloat(name);
}

// --- node search

TEST(EffectUnitToolTest, PowersOfTwoStartAtTwoAndStopAt1024) {
    // The result is the first power of two strictly above the value, so 2 gives 4 and 512 gives
    // 1024. The ends are clamped: -5 and 0 give 2, while 1024 and 5000 give 1024.
    const std::pair<int, int> cases[] = {{-5, 2}, {0, 2}, {1, 2}, {2, 4}, {3, 4}, {4, 8}, {511, 512}, {512, 1024}, {1000, 1024}, {1024, 1024}, {5000, 1024}};
    for (const auto& [value, pow] : cases) EXPECT_EQ(EffectUnitTool::get2Pow(value), pow) << value;
}

class AfterimageTest : public engine::testing::SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        RegisterEffectsLua();
        // Registered by the engine's and the scene's script bindings in the client.
        auto& factory = engine::ComponentFactory::Instance();
        factory.Register<SkinnedMeshRenderer>("SkinnedMeshRenderer");
        factory.Register<engine::Animator>("Animator");
        factory.Register<AnimatCtrl>("AnimatCtrl");
        // Both clips last one second, so a normalized time and a time in seconds are the same
        // number. The posing test depends on this when it compares AnimtaionDelate with a
        // difference in normalizedTime.
        controller = engine::AnimatorController::FromJson("hero.controller", R"({
          "clips": [{"name": "Idle", "length": 1, "loop": true}, {"name": "Run", "length": 1, "loop": true}],
          "layers": [{"name": "Base Layer", "defaultState": "Idle",
                      "states": [{"name": "Idle", "clip": "Idle"}, {"name": "Run", "clip": "Run"}]}]})");
        // Copies name the controller by its path.
        engine::TemplateAssets::SetResolver([this](const std::string& path) -> engine::AssetPtr {
            return path == "hero.controller" ? controller : nullptr;
        });
        engine::TemplateAssets::Resolve("hero.controller");
    }
    void TearDown() override {
        engine::Scene::DestroyAll();
        // The resolver's lambda captures this fixture and reads its controller, so it must be
        // taken out before the fixture goes away.
        engine::TemplateAssets::SetResolver(nullptr);
        SceneFixture::TearDown();
    }

    // hero / {Root_node / {Hips / Spine_node, Sword(Clone), Shield(Clone)}, Body, Cape, Fx_node / Spark}
    GameObject* Hero(bool animated) {
        auto* hero = GameObject::Create("hero");
        GameObject* root = Child(hero, "Root_node");
        Child(Child(root, "Hips"), "Spine_node");
        Child(root, "Sword(Clone)");
        Child(root, "Shield(Clone)");
        for (const char* part : {"Body", "Cape"}) {
            auto* renderer = Child(hero, part)->AddComponent<SkinnedMeshRenderer>();
            // Two empty slots a renderer let a test see that the rim material goes into every slot
            // of the copy, not just into the first.
            renderer->SetSharedMaterials({nullptr, nullptr});
        }
        Child(Child(hero, "Fx_node"), "Spark");
        if (animated) {
            hero->AddComponent<engine::Animator>()->SetRuntimeAnimatorController(
                engine::TemplateAssets::ResolveAs<engine::AnimatorController>("hero.controller"));
            hero->SetActive(false);  // the animation control takes its controller when it wakes
            hero->AddComponent<AnimatCtrl>()->m_animatorController = controller;
            hero->SetActive(true);
        }
        // A position and a yaw away from the defaults make a copy that was never placed or turned
        // fail the comparison with the hero.
        hero->transform().SetPosition({3, 0, 0});
        hero->transform().SetEulerAngles({0, 90, 0});
        return hero;
    }
    // Builds the series on an inactive object and activates it last, so the shader, the target and
    // the entries are all there when the component wakes. The object stands at x = 10, away from
    // the hero, so a copy placed relative to its parent instead of in the world would land in the
    // wrong spot.
    AutoRimController* Controller(GameObject* hero, std::vector<RimFadeData> entries) {
        auto* object = GameObject::Create("afterimages");
        object->transform().SetPosition({10, 0, 0});
        object->SetActive(false);
        auto* rim = object->AddComponent<AutoRimController>();
        rim->RimShader = engine::Shader::RegisterNamed("Effect/Rim");
        rim->TargetInSence = hero;
        rim->RimDataList = std::move(entries);
        object->SetActive(true);
        return rim;
    }

    std::shared_ptr<engine::AnimatorController> controller;
};

TEST_F(AfterimageTest, FindNodeMatchesContainedNamesAtTheFirstLevelOnly) {
    GameObject* hero = Hero(false);
    const engine::Transform& node = hero->transform();
    EXPECT_EQ(EffectUnitTool::FindNode(node, "Body", false, false)->gameObject()->name(), "Body");
    // A first-level child matches when its name merely contains the text. The next two lines show
    // the stricter rule further down: "(Clone)" finds nothing among the grandchildren, while the
    // full name "Sword(Clone)" does.
    EXPECT_EQ(EffectUnitTool::FindNode(node, "_node", false, true)->gameObject()->name(), "Root_node");
    EXPECT_EQ(EffectUnitTool::FindNode(node, "(Clone)", true, true), nullptr) << "a grandchild only containing the text";
    EXPECT_EQ(EffectUnitTool::FindNode(node, "Sword(Clone)", true, true)->gameObject()->name(), "Sword(Clone)");
    EXPECT_EQ(EffectUnitTool::FindNode(node, "Hips", false, false), nullptr);
    std::vector<std::string> found;
    for (GameObject* object : EffectUnitTool::FindNodes(node, "_node", true)) found.push_back(object->name());
    EXPECT_EQ(found, (std::vector<std::string>{"Root_node", "Spine_node", "Fx_node"})) << "pre-order";
    // Without the descent the matches are Root_node and Fx_node; Spine_node lies two levels
    // further down and drops out.
    EXPECT_EQ(EffectUnitTool::FindNodes(node, "_node", false).size(), 2U);
    hero->transform().Find("Cape")->gameObject()->SetActive(false);
    EXPECT_EQ(EffectUnitTool::FindSkinMeshRenderInNodes(node).size(), 2U) << "inactive ones too";
}

// --- the afterimage series

TEST_F(AfterimageTest, EachAfterimageWaitsItsTimeAfterThePreviousOne) {
    GameObject* hero = Hero(true);
    std::vector<RimFadeData> entries(3);
    entries[0].AutoTime = 0.1f;
    entries[1].AutoTime = 0.2f;
    entries[2].AutoTime = 0.3f;
    auto* rim = Controller(hero, entries);
    RunFrames(1);  // the start's frame; the series begins on the next
    // The series begins on the next frame, so its time is taken as zero. With waits of 0.1, 0.2
    // and 0.3 s the copies are due about 0.1, 0.3 and 0.6 s after it.
    const double first = engine::Time::time() + 1.0 / 60;
    std::vector<double> made;
    // The last copy is due after about 36 frames, so 60 leave room for the frames lost to rounding
    // and still end the loop if a copy never comes.
    for (int frame = 0; frame < 60 && made.size() < 3; ++frame) {
        RunFrames(1);
        // A new copy is noticed when there are more children than times noted so far. This counts
        // correctly only while the earlier copies are still alive, so the fades must outlast the
        // series.
        if (rim->transform().childCount() > static_cast<int>(made.size())) made.push_back(engine::Time::time() - first);
    }
    ASSERT_EQ(made.size(), 3U);
    // Each wait starts when the previous afterimage was made and ends on the first frame at or
    // past its time.
    const double waits[] = {0.1, 0.2, 0.3};
    for (size_t i = 0; i < 3; ++i) {
        // The waits are chained, not counted from the start: the second gap is made[1] - made[0]
        // and must lie between 0.2 s and 0.2 + 2.5 / 60, about 0.242 s.
        const double gap = made[i] - (i == 0 ? 0.0 : made[i - 1]);
        EXPECT_GE(gap, waits[i] - 1e-6) << "afterimage " << i;
        EXPECT_LT(gap, waits[i] + 2.5 / 60) << "afterimage " << i;
    }
}

TEST_F(AfterimageTest, ACopyIsStrippedPlacedAndPosedLikeTheSceneModel) {
    GameObject* hero = Hero(true);
    auto* animator = hero->GetComponent<engine::Animator>();
    RunFrames(1);  // the animation control installs its override
    // Run at a quarter of its length differs from the default state Idle at its beginning, so a
    // copy that was not posed would show another state hash.
    animator->Play(engine::Animator::StringToHash("Run"), 0, 0.25f);
    RimFadeData entry;
    entry.OffsetPost = {0, 1, 0};
    entry.AnimtaionDelate = 0.1f;
    auto* rim = Controller(hero, {entry});
    RunFrames(3);
    ASSERT_EQ(rim->transform().childCount(), 1);
    GameObject* copy = rim->transform().GetChild(0)->gameObject();
    // Fx_node is gone together with its Spark, while Root_node stays although its name contains
    // "_node" as well. The two lists below pin exactly what is left under Root_node.
    EXPECT_EQ(Names(copy->transform()), (std::vector<std::string>{"Root_node", "Body", "Cape"}));
    EXPECT_EQ(Names(*copy->transform().Find("Root_node")), (std::vector<std::string>{"Hips", "Shield(Clone)"}));
    EXPECT_EQ(copy->transform().Find("Root_node/Hips")->childCount(), 0);
    // The control is switched off on the copy alone; the hero has to go on animating after its
    // afterimage was taken.
    EXPECT_FALSE(copy->GetComponent<AnimatCtrl>()->enabled());
    EXPECT_TRUE(hero->GetComponent<AnimatCtrl>()->enabled());
    // The hero's (3, 0, 0) plus the entry's offset (0, 1, 0) gives (3, 1, 0). The series object's
    // own x of 10 must not enter.
    EXPECT_LT((copy->transform().position() - Vector3{3, 1, 0}).magnitude(), 1e-4f);
    EXPECT_LT(engine::Quaternion::Angle(copy->transform().rotation(), hero->transform().rotation()), 1e-2f);

    const auto copied = copy->GetComponent<engine::Animator>()->GetCurrentAnimatorStateInfo(0);
    const auto original = animator->GetCurrentAnimatorStateInfo(0);
    EXPECT_EQ(copied.fullPathHash, original.fullPathHash);
    EXPECT_NEAR(original.normalizedTime - copied.normalizedTime, 0.1f, 1e-4f) << "posed at t less the delay";

    auto* body = copy->transform().Find("Body")->gameObject()->GetComponent<SkinnedMeshRenderer>();
    ASSERT_EQ(body->sharedMaterials().size(), 2U);
    EXPECT_EQ(body->sharedMaterials()[0], body->sharedMaterials()[1]);
    EXPECT_EQ(body->sharedMaterials()[0]->shader(), rim->RimShader);
    EXPECT_EQ(body->sharedMaterials()[0], copy->transform().Find("Cape")->gameObject()->GetComponent<SkinnedMeshRenderer>()->sharedMaterial())
        << "one rim material a copy";
}

TEST_F(AfterimageTest, FadeWritesStopAtZeroThenTheCopyGoesWithItsRimMaterial) {
    // Each step takes alphaVal from the alpha, which starts at 1, and multiplies the rim scale by
    // the new alpha. With 0.3 the alphas are 0.7, 0.4, 0.1 and then 0 instead of -0.2; the scales
    // are 0.7, 0.7 * 0.4 = 0.28, 0.28 * 0.1 = 0.028 and 0.
    const struct {
        float alphaVal;
        std::vector<float> alphas;
        std::vector<float> scales;
    } cases[] = {
        {0.5f, {0.5f, 0}, {0.5f, 0}},
        {0.3f, {0.7f, 0.4f, 0.1f, 0}, {0.7f, 0.28f, 0.028f, 0}},
    };
    for (const auto& c : cases) {
        GameObject* hero = Hero(true);
        RimFadeData entry;
        entry.FadeTime = 0.1f;
        entry.alphaVal = c.alphaVal;
        entry.RimScale = 1;
        entry.RimColor = {0, 1, 0, 1};
        auto* rim = Controller(hero, {entry});
        RunFrames(3);
        ASSERT_EQ(rim->transform().childCount(), 1);
        // The copy is destroyed while the loop below runs, so it is held weakly: the handle turns
        // false then and ends the loop before a dead renderer is read.
        const engine::Weak<GameObject> copy(rim->transform().GetChild(0)->gameObject());
        auto* body = copy->transform().Find("Body")->gameObject()->GetComponent<SkinnedMeshRenderer>();
        const engine::Weak<SkinnedMeshRenderer> watched(body);
        // The shared pointer keeps the C++ object in memory after the engine has destroyed the
        // material, which is what allows the IsAlive question at the end.
        const std::shared_ptr<engine::Material> material = body->sharedMaterial();
        std::vector<float> alphas, scales;
        for (int frame = 0; frame < 120 && copy; ++frame) {
            const float alpha = BlockFloat(*watched, "_Alpha");
            // A step lasts 0.1 s, about six frames, so the same alpha is read several times.
            // Noting it only on a change leaves one entry a step, with the scale read in the same
            // frame at the same index.
            if (alphas.empty() || alphas.back() != alpha) {
                alphas.push_back(alpha);
                scales.push_back(BlockFloat(*watched, "_RimScale"));
            }
            RunFrames(1);
        }
        EXPECT_FALSE(copy) << c.alphaVal;
        // Must stop the test on a mismatch, because the loop below indexes the expected lists by
        // the number of values seen. It also catches a write too many after zero.
        ASSERT_EQ(alphas.size(), c.alphas.size()) << c.alphaVal;
        for (size_t i = 0; i < alphas.size(); ++i) {
            EXPECT_NEAR(alphas[i], c.alphas[i], 1e-5f) << c.alphaVal << " step " << i;
            EXPECT_NEAR(scales[i], c.scales[i], 1e-5f) << c.alphaVal << " step " << i;
        }
        EXPECT_FALSE(engine::IsAlive(material)) << "the rim material dies with its copy";
        engine::Scene::DestroyAll();
    }
}

TEST_F(AfterimageTest, DestroyingTheSeriesKillsTheRimMaterialsOfLivingCopies) {
    auto* rim = Controller(Hero(true), {RimFadeData{}});
    RunFrames(3);
    ASSERT_EQ(rim->transform().childCount(), 1);
    // Taken before the destruction, while the copy can still be searched; afterwards there is no
    // node left to ask for its material.
    const auto material =
        rim->transform().GetChild(0)->Find("Body")->gameObject()->GetComponent<SkinnedMeshRenderer>()->sharedMaterial();
    ASSERT_TRUE(engine::IsAlive(material));
    // The copies are children of the series object and go with it before their fade has finished,
    // so the material cannot rely on the end of the fade to be destroyed.
    engine::Object::Destroy(rim->gameObject());
    RunFrames(1);
    EXPECT_FALSE(engine::IsAlive(material));
}

TEST_F(AfterimageTest, ACopyWithoutAnimatorOrAnimationControlIsStillPlacedAndFaded) {
    RimFadeData entry;
    entry.FadeTime = 0.05f;
    entry.alphaVal = 0.5f;
    auto* rim = Controller(Hero(false), {entry});
    RunFrames(3);
    ASSERT_EQ(rim->transform().childCount(), 1);
    const engine::Weak<GameObject> copy(rim->transform().GetChild(0)->gameObject());
    EXPECT_LT((copy->transform().position() - Vector3{3, 0, 0}).magnitude(), 1e-4f);
    // The first fade write is 1 - 0.5 = 0.5, so the fade has begun although there is no animator
    // to pose.
    EXPECT_FLOAT_EQ(BlockFloat(*copy->transform().Find("Body")->gameObject()->GetComponent<SkinnedMeshRenderer>(), "_Alpha"), 0.5f);
    // Thirty frames are half a second, far more than the two steps of 0.05 s that bring the alpha
    // to zero.
    RunFrames(30);
    EXPECT_FALSE(copy);
}

TEST_F(AfterimageTest, AnEmptyListLogsAndMakesNothing) {
    LogRecorder log;
    auto* rim = Controller(Hero(false), {});
    RunFrames(3);
    EXPECT_EQ(rim->transform().childCount(), 0);
    const auto errors = log.Texts(LogType::Error);
    // Three frames ran and one error is expected: the empty list is reported once, not on each
    // frame. The text ends with the name of the object that carries the series.
    ASSERT_EQ(errors.size(), 1U);
    EXPECT_NE(errors[0].find(" AutoRim RimDataList is Null!!!   afterimages "), std::string::npos) << errors[0];
}

TEST_F(AfterimageTest, AFadeWithoutRendererDoesNothing) {
    auto* fade = GameObject::Create("fade")->AddComponent<SingleRimController>();
    bool called = false;
    fade->OnCallFade(nullptr, 0.1f, 0.5f, 1, {1, 1, 1, 1}, [&called] { called = true; });
    // Half a second would cover several steps of 0.1 s, so an untouched callback and a fadeAlpha
    // still at 1 show that the fade never began.
    RunFrames(30);
    EXPECT_FALSE(called);
    EXPECT_FLOAT_EQ(fade->fadeAlpha, 1);
}

// --- the rim pulse

TEST_F(AfterimageTest, RimPulseFollowsTheGradientAndCurveForItsDurationThenKeepsTheLastValues) {
    GameObject* hero = Hero(false);
    auto* pulse = GameObject::Create("pulse")->AddComponent<EffectForModelMaterial>();
    // Curve and gradient both run straight from 0 to 1, which makes the expected values easy to
    // state: at the fraction u of the duration the intensity is poverVal * u = 2u and the blue
    // part of the colour is u.
    pulse->rimPowerCurveStart = engine::AnimationCurve::Linear(0, 0, 1, 1);
    pulse->rimColorStart = engine::Gradient({{{1, 0, 0, 1}, 0.0f}, {{0, 0, 1, 1}, 1.0f}}, {});
    pulse->effectTimeStart = 0.5f;
    pulse->poverVal = 2;
    hero->transform().Find("Cape")->gameObject()->SetActive(false);
    pulse->InitSet(hero);
    ASSERT_EQ(pulse->skinRenders.size(), 1U) << "the active renderers";
    const auto& body = *pulse->skinRenders[0];
    engine::MaterialPropertyBlock block;
    body.GetPropertyBlock(block);
    EXPECT_FLOAT_EQ(block.GetFloat("_Use_Rim"), 1) << "applied on the first step";
    EXPECT_FLOAT_EQ(block.GetFloat("_RimIntensity"), 0);
    EXPECT_EQ(block.GetColor("_RimColor"), (engine::Color{1, 0, 0, 1}));

    // Read with no frame between it and InitSet, so the elapsed time computed here matches the
    // pulse's own.
    const double start = engine::Time::time();
    float last = 0;
    for (int frame = 0; frame < 60; ++frame) {
        RunFrames(1);
        body.GetPropertyBlock(block);
        const double elapsed = engine::Time::time() - start;
        const float intensity = block.GetFloat("_RimIntensity");
        if (elapsed < 0.5) {
            const float u = static_cast<float>(elapsed / 0.5);
            EXPECT_NEAR(intensity, 2 * u, 1e-4f) << elapsed;
            EXPECT_NEAR(block.GetColor("_RimColor").b, u, 1e-4f) << elapsed;
            last = intensity;
        } else {
            EXPECT_FLOAT_EQ(intensity, last) << "left as last applied at " << elapsed;
        }
    }
    // The end value 2 need not be reached, since nothing is written once the duration is over. The
    // last frame before 0.5 s is at 29 / 60 s, where u is about 0.967 and the intensity about
    // 1.93.
    EXPECT_GT(last, 1.8f);
}

TEST_F(AfterimageTest, UrgentStopFreezesEveryPulse) {
    GameObject* hero = Hero(false);
    auto* pulse = GameObject::Create("pulse")->AddComponent<EffectForModelMaterial>();
    pulse->rimPowerCurveStart = engine::AnimationCurve::Linear(0, 0, 1, 1);
    pulse->InitSet(hero);
    // A second call starts another pulse on the same model. The stop has to end both, or the one
    // left over would go on raising the intensity.
    pulse->InitSet(hero);
    RunFrames(5);
    const float before = BlockFloat(*pulse->skinRenders[0], "_RimIntensity");
    EXPECT_GT(before, 0);
    pulse->UrgentlyStopBeforeDestory();
    RunFrames(5);
    EXPECT_FLOAT_EQ(BlockFloat(*pulse->skinRenders[0], "_RimIntensity"), before);
}

// --- the bake

TEST_F(AfterimageTest, BakeCombinesEverySubMeshWithItsMatrixIntoOneMeshOnRoot) {
    auto* model = GameObject::Create("model");
    auto two = std::make_shared<engine::Mesh>("two");
    two->SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}});
    two->SetSubMeshCount(2);
    two->SetTriangles({0, 2, 1}, 0);
    two->SetTriangles({1, 2, 3}, 1);
    auto one = std::make_shared<engine::Mesh>("one");
    one->SetVertices({{0, 0, 0}, {0, 0, 1}, {1, 0, 0}});
    one->SetTriangles({0, 1, 2});
    GameObject* body = Child(model, "Body");
    body->transform().SetPosition({5, 0, 0});
    body->AddComponent<SkinnedMeshRenderer>()->SetSharedMesh(two);
    GameObject* hidden = Child(model, "Hidden");
    hidden->AddComponent<SkinnedMeshRenderer>()->SetSharedMesh(one);
    // Switched off on purpose: its three vertices must still turn up in the bake.
    hidden->SetActive(false);

    auto material = std::make_shared<engine::Material>(engine::Shader::RegisterNamed("Bake"));
    auto* holder = GameObject::Create("bake");
    // The bake happens when the component starts, so the object stays inactive until the model and
    // the material are set.
    holder->SetActive(false);
    auto* bake = holder->AddComponent<EffectForLottle>();
    bake->TestObject = model;
    bake->material = material;
    holder->SetActive(true);
    RunFrames(1);
    GameObject* baked = bake->CreateObject.get();
    ASSERT_NE(baked, nullptr);
    EXPECT_EQ(baked->name(), "root");
    EXPECT_TRUE(baked->activeSelf());
    EXPECT_EQ(baked->transform().position(), (Vector3{1, 1, 1}));
    EXPECT_EQ(baked->GetComponent<engine::MeshRenderer>()->sharedMaterial(), material);
    const auto& mesh = baked->GetComponent<engine::MeshFilter>()->sharedMesh();
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->subMeshCount(), 1);
    EXPECT_EQ(mesh->vertices().size(), 11U) << "each of the three sub-meshes brings its mesh's vertices";
    // The vertex (1, 0, 0) moved by Body's position (5, 0, 0). The vertices carry the model's
    // world positions and are not corrected for the root standing at (1, 1, 1).
    EXPECT_EQ(mesh->vertices()[1], (Vector3{6, 0, 0}));
    // Each sub-mesh's indices move up by the vertices placed before it: the second by 4, so 1, 2,
    // 3 become 5, 6, 7, and the third by 4 + 4 = 8, so 0, 1, 2 become 8, 9, 10.
    EXPECT_EQ(mesh->triangles(), (std::vector<int>{0, 2, 1, 5, 6, 7, 8, 9, 10}));

    bake->OnCombine(model, {0, 0, 0});
    // CreateObject names the latest bake only, so whoever wants to remove an earlier one must have
    // kept its own reference.
    EXPECT_NE(bake->CreateObject.get(), baked);
    EXPECT_FALSE(baked->IsDestroyed()) << "an earlier bake stays";
}

}  // namespace
}  // namespace Qolibs
