// The effect-object components: the post-process override on the registry's scene camera (start,
// per-frame refresh, destruction, two at once, the inert cases), the timed child switches, the
// world fix, the line through a character node, the lines between two ends, the skinned-mesh
// emission search, the narrow-screen shrink, the sideways jitter, and every one of them placed
// by a template and kept by a copy.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "SceneChild.h"
#include "effects/lua/wrap_effects.h"
#include "effects/object/EffectActiveSet.h"
#include "effects/object/EffectFixSet.h"
#include "effects/object/EffectForBack.h"
#include "effects/object/EffectForLine.h"
#include "effects/object/EffectForPost.h"
#include "effects/object/EffectForScreen.h"
#include "effects/object/EffectPointSet.h"
#include "effects/object/EffectShapeSkinMeshRendererSetter.h"
#include "effects/object/RandomShark.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/assets/ComponentFactory.h"
#include "engine/assets/ObjectTemplate.h"
#include "engine/assets/ParticleSystem.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/runtime/Random.h"
#include "engine/runtime/Screen.h"
#include "engine/runtime/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/support/LogRecorder.h"
#include "engine/support/SceneFixture.h"
#include "render/PostProcessing.h"
#include "scene/CameraMgr.h"

namespace Qolibs {
namespace {

using engine::GameObject;
using engine::LogType;
using engine::Vector3;
using testing::Child;
using engine::testing::LogRecorder;

class EffectObjectsTest : public engine::testing::SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        RegisterEffectsLua();
        // Registered by the engine's and the scene's script bindings in the client.
        engine::ComponentFactory::Instance().Register<engine::LineRenderer>("LineRenderer");
        engine::ComponentFactory::Instance().Register<engine::Animator>("Animator");
    }
    void TearDown() override {
        engine::Scene::DestroyAll();
        // The camera registry is a singleton that outlives the test, so it must not keep pointing
        // at the camera that was just destroyed.
        CameraMgr::Ins()->SetSceneCamera(nullptr);
        SceneFixture::TearDown();
    }
    // A scene camera in the registry with a post-process whose toggles are all set the other way
    // from an override at its defaults.
    PostProcessing* SceneCameraWithPost() {
        auto* object = GameObject::Create("SceneCamera");
        camera = object->AddComponent<engine::Camera>();
        // Differs from the 60 a bare camera has and from the values the tests set, so any write to
        // the field of view shows.
        camera->SetFieldOfView(30);
        auto* post = object->AddComponent<PostProcessing>();
        for (bool PostProcessing::*toggle : kPostToggles) post->*toggle = true;
        post->BloomToggle = false;
        post->NoiseToggle = false;
        CameraMgr::Ins()->SetSceneCamera(camera);
        return post;
    }
    // Returns the toggles in the order of kPostToggles; the expected lists in the tests are
    // written by that position.
    static std::vector<bool> Toggles(const PostProcessing& post) {
        std::vector<bool> on;
        for (bool PostProcessing::*toggle : kPostToggles) on.push_back(post.*toggle);
        return on;
    }

    // The twelve toggles an override controls, as member pointers so that helpers can set and read
    // them in a loop. FXAA3Toggle is not among them because the override must not touch it. A
    // change of the order here also changes what the expected lists mean.
    static constexpr bool PostProcessing::*kPostToggles[] = {
        &PostProcessing::ChromaticAberrationToggle, &PostProcessing::RadialBlurToggle, &PostProcessing::BloomToggle,
        &PostProcessing::DOFToggle, &PostProcessing::ToneMapToggle, &PostProcessing::LUTToggle,
        &PostProcessing::ColorPaletteToggle, &PostProcessing::DistortToggle,
        &PostProcessing::RoleOcclusionOutlineToggle, &PostProcessing::HeightFogToggle, &PostProcessing::NoiseToggle,
        &PostProcessing::BlurToggle};
    engine::Camera* camera = nullptr;
};

// --- the post-process override

TEST_F(EffectObjectsTest, AtItsDefaultsTheOverrideSwitchesBloomAndNoiseOnAndTheTenOthersOff) {
    PostProcessing* post = SceneCameraWithPost();
    // The one toggle outside the twelve is switched on, so that an override clearing everything
    // would be caught.
    post->FXAA3Toggle = true;
    auto* effect = GameObject::Create("effect")->AddComponent<EffectForPost>();
    RunFrames(1);
    EXPECT_EQ(effect->mainCamera.get(), camera);
    EXPECT_EQ(effect->post.get(), post);
    // The two true values stand at positions 2 and 10, bloom and noise in the order of
    // kPostToggles.
    const std::vector<bool> expected = {false, false, true, false, false, false, false, false, false, false, true, false};
    EXPECT_EQ(Toggles(*post), expected);
    EXPECT_TRUE(post->FXAA3Toggle) << "the override leaves FXAA alone";
    // The override's own flags, listed in the same order as kPostToggles so that one expected list
    // serves both. They record what the override has applied and decide what it refreshes later.
    const bool flags[] = {effect->IsCA, effect->IsRBlur, effect->IsBloom, effect->IsDOF, effect->IsToneMap,
                          effect->IsLUT, effect->IsColorPalette, effect->IsDistort, effect->IsRoleOutline,
                          effect->IsHeightFog, effect->IsNoise, effect->IsBlur};
    EXPECT_EQ(std::vector<bool>(std::begin(flags), std::end(flags)), expected);
    EXPECT_FALSE(effect->IsFOV);
    EXPECT_FLOAT_EQ(camera->fieldOfView(), 30) << "FOVToggle off leaves the field of view";
    EXPECT_FLOAT_EQ(post->BloomRadius, effect->BloomRadius);
}

TEST_F(EffectObjectsTest, EachFrameRepushesTheParametersOfAppliedEffectsOnly) {
    PostProcessing* post = SceneCameraWithPost();
    auto* effect = GameObject::Create("effect")->AddComponent<EffectForPost>();
    effect->FOVToggle = true;
    effect->FOVValue = 70;
    // The first frame starts the override, which reads FOVToggle then; both fields therefore have
    // to be set before it.
    RunFrames(1);
    EXPECT_FLOAT_EQ(camera->fieldOfView(), 70);
    effect->BloomIntensity = 3;   // bloom is applied: refreshed
    effect->EdgeWidth = 9;        // the outline is not: left
    effect->FOVValue = 80;
    post->BloomToggle = false;    // toggles are not refreshed
    // Values the override would replace if it refreshed them. Bloom is applied, so 0 becomes 3
    // again; the outline is not, so its 2 stays although the override asks for 9.
    post->BloomIntensity = 0;
    post->EdgeWidth = 2;
    RunFrames(1);
    EXPECT_FLOAT_EQ(post->BloomIntensity, 3);
    EXPECT_FLOAT_EQ(post->EdgeWidth, 2);
    EXPECT_FALSE(post->BloomToggle);
    EXPECT_FLOAT_EQ(camera->fieldOfView(), 80);
}

TEST_F(EffectObjectsTest, DestructionSwitchesTheTwelveOffAndResetsTheFieldOfViewOnlyWhenItSetIt) {
    for (const bool fov : {true, false}) {
        PostProcessing* post = SceneCameraWithPost();
        auto* effect = GameObject::Create("effect")->AddComponent<EffectForPost>();
        effect->FOVToggle = fov;
        effect->FOVValue = 70;
        post->FXAA3Toggle = true;
        RunFrames(1);
        // Moves the lens away from both 30 and 70, so that the result below cannot be mistaken for
        // the original or the overriding value.
        camera->SetFieldOfView(40);
        engine::Object::Destroy(effect->gameObject());
        RunFrames(1);
        EXPECT_EQ(Toggles(*post), std::vector<bool>(12, false)) << "FOV " << fov;
        EXPECT_TRUE(post->FXAA3Toggle);
        // Destruction sets a fixed 50 if the override had set the field of view; it does not bring
        // back the earlier 30. Without FOVToggle the 40 set by hand stays.
        EXPECT_FLOAT_EQ(camera->fieldOfView(), fov ? 50.0f : 40.0f) << "FOV " << fov;
        engine::Scene::DestroyAll();
    }
}

TEST_F(EffectObjectsTest, OfTwoOverridesDestroyingOneSwitchesAllOffWhileTheOtherKeepsRefreshing) {
    PostProcessing* post = SceneCameraWithPost();
    auto* first = GameObject::Create("first")->AddComponent<EffectForPost>();
    auto* second = GameObject::Create("second")->AddComponent<EffectForPost>();
    RunFrames(1);
    engine::Object::Destroy(first->gameObject());
    RunFrames(1);
    // There is no count of overrides sharing the camera: the first one to go clears the toggles
    // for both, even those the second still regards as applied.
    EXPECT_EQ(Toggles(*post), std::vector<bool>(12, false));
    // The second override's own bloom flag is still set, so it keeps pushing the bloom parameters,
    // although the toggle that makes them visible is off.
    second->BloomThreshold = 0.7f;
    RunFrames(1);
    EXPECT_FLOAT_EQ(post->BloomThreshold, 0.7f);
    EXPECT_FALSE(post->BloomToggle) << "the other does not switch bloom on again by itself";
    second->SetBloomToggle();
    EXPECT_TRUE(post->BloomToggle);
}

TEST_F(EffectObjectsTest, WithoutCameraOrPostProcessTheOverrideLogsAndStaysInert) {
    struct Case {
        const char* what;
        bool camera;
        const char* message;
    };
    for (const Case& c : {Case{"no scene camera", false, EffectForPost::kNoCamera},
                          Case{"a camera without post-process", true, EffectForPost::kNoPost}}) {
        if (c.camera) {
            camera = GameObject::Create("bare")->AddComponent<engine::Camera>();
            CameraMgr::Ins()->SetSceneCamera(camera);
        }
        // Created anew for each case, so that the error of the first does not count in the second.
        LogRecorder log;
        auto* effect = GameObject::Create("effect")->AddComponent<EffectForPost>();
        effect->FOVToggle = true;
        RunFrames(2);
        // Two frames ran and one error is expected, so the failed start is reported once and the
        // per-frame refresh stays silent.
        EXPECT_EQ(log.Texts(LogType::Error), std::vector<std::string>{c.message}) << c.what;
        EXPECT_FALSE(effect->IsBloom) << c.what;
        EXPECT_FALSE(effect->IsFOV) << c.what;
        engine::Object::Destroy(effect->gameObject());
        RunFrames(1);
        if (c.camera) {
            EXPECT_FLOAT_EQ(camera->fieldOfView(), 60) << "destruction leaves the lens: " << c.what;
        }
        engine::Scene::DestroyAll();
        // Destroying the scene does not clear the registry, and without this line the camera of
        // this pass would still be registered after its destruction.
        CameraMgr::Ins()->SetSceneCamera(nullptr);
    }
}

TEST_F(EffectObjectsTest, NarrowingShowsTheEffectLayersAndWideningBringsBackTheExactMask) {
    const int layers[] = {20, 21, 22};
    const char* names[] = {"EffectShow", "Glow", "Noise"};
    // The layers are looked up by name, so the names must be given before the narrowing. The
    // numbers are free for the test to choose, as long as the expected mask uses the same ones.
    for (int i = 0; i < 3; ++i) engine::LayerMask::SetLayerName(layers[i], names[i]);
    const int narrowed = engine::LayerMask::Bit(20) | engine::LayerMask::Bit(21) | engine::LayerMask::Bit(22);
    SceneCameraWithPost();
    // Bits 20 to 22 are clear in this mask, so it shares no layer with the narrowed one, and a
    // narrowing that merely added or removed bits would not give the expected result.
    const int scene = 0x0F0F0F0F;
    camera->SetCullingMask(scene);
    auto* effect = GameObject::Create("effect")->AddComponent<EffectForPost>();
    std::vector<std::string> heard;
    effect->InitActionForEffectShow([&heard](const std::string& what) { heard.push_back(what); });
    RunFrames(1);

    effect->EffectShowSet();
    EXPECT_EQ(camera->cullingMask(), narrowed);
    effect->EffectShowSet();  // a second narrowing keeps the first saved mask
    // If the second call saved again, it would store the narrowed mask, and widening would then
    // have nothing else to return to.
    EXPECT_EQ(effect->cullingMaskOrg, scene);
    effect->EffectShowSetCallBack();
    EXPECT_EQ(camera->cullingMask(), scene);
    EXPECT_EQ(heard, (std::vector<std::string>{"EffectShow", "EffectShow", "RealLight"}));

    effect->EffectShowSet();
    // Destroyed at once, so the mask can be checked without running a frame. The camera outlives
    // the override and would otherwise stay narrowed.
    engine::Object::DestroyImmediate(effect->gameObject());
    EXPECT_EQ(camera->cullingMask(), scene) << "destroyed while narrowed: widened back";
    // Three calls from before plus the one for the last narrowing; the widening during destruction
    // adds none.
    EXPECT_EQ(heard.size(), 4U) << "without a call of the callback";
}

TEST_F(EffectObjectsTest, WithoutACameraNarrowingSkipsTheMaskAndStillCallsTheCallback) {
    auto* effect = GameObject::Create("effect")->AddComponent<EffectForPost>();
    std::vector<std::string> heard;
    effect->InitActionForEffectShow([&heard](const std::string& what) { heard.push_back(what); });
    effect->EffectShowSet();
    effect->EffectShowSetCallBack();
    EXPECT_EQ(heard, (std::vector<std::string>{"EffectShow", "RealLight"}));
    // With no camera there was no mask to save, so the field is still at its initial 0.
    EXPECT_EQ(effect->cullingMaskOrg, 0);
}

TEST_F(EffectObjectsTest, ACallbackThatDestroysTheOverrideEndsTheWidening) {
    SceneCameraWithPost();
    camera->SetCullingMask(0x70);
    auto* effect = GameObject::Create("effect")->AddComponent<EffectForPost>();
    RunFrames(1);
    effect->EffectShowSet();
    // Set after the narrowing, because the callback runs there too and would destroy the override
    // too early. It now destroys the object in the middle of EffectShowSetCallBack, which must not
    // go on using the component once the callback returns.
    effect->InitActionForEffectShow([effect](const std::string&) { engine::Object::DestroyImmediate(effect->gameObject()); });
    effect->EffectShowSetCallBack();
    EXPECT_EQ(camera->cullingMask(), 0x70) << "its destruction widened the mask";
}

// --- timed switches, world fix

TEST_F(EffectObjectsTest, ChildrenSwitchOnInTheirWindowAndStayOnInTheFrameAtItsEnd) {
    auto* root = GameObject::Create("effect");
    GameObject* timed = Child(root, "timed");
    GameObject* early = Child(root, "early");
    auto* set = root->AddComponent<EffectActiveSet>();
    // An entry holds the child and the start and end of its window in seconds since startTime. The
    // window of early begins at 3 s, beyond the largest elapsed time tested, so that child is
    // never switched by it.
    set->dataList = {{timed, 1, 2}, {early, 3, 4}};
    // The first frame switches both children off, whatever their windows; this must be over before
    // early is switched on by hand.
    RunFrames(1);
    EXPECT_FALSE(timed->activeSelf());
    EXPECT_FALSE(early->activeSelf());
    early->SetActive(true);  // before its window: left on
    // The steps run in order on the same objects. 1.0 and 2.0 are the two edges of the window and
    // both count as inside; 2.5 is the first time past it.
    const struct {
        float elapsed;
        bool on;
    } steps[] = {{0.5f, false}, {1.0f, true}, {1.5f, true}, {2.0f, true}, {2.5f, false}};
    for (const auto& step : steps) {
        // The next frame's game time, less the elapsed time wanted: exact in floats.
        const float next = static_cast<float>(engine::Time::time() + 1.0 / 60);
        // Moves the start instead of running time forward: for the step 1.5 the start lies 1.5 s
        // before the next frame, and that single frame then sees exactly this elapsed time.
        set->startTime = next - step.elapsed;
        RunFrames(1);
        EXPECT_EQ(timed->activeSelf(), step.on) << "at " << step.elapsed << " s";
        EXPECT_TRUE(early->activeSelf()) << "at " << step.elapsed << " s";
    }
}

TEST_F(EffectObjectsTest, FixSetDetachesKeepingTheWorldPoseOrHoldsTheRotation) {
    auto* parent = GameObject::Create("holder");
    parent->transform().SetPosition({1, 2, 3});
    // With the parent both moved and turned, the child's local and world poses differ, so
    // detaching without converting the pose would shift it.
    parent->transform().SetEulerAngles({0, 45, 0});
    for (const EffectType type : {EffectType::SetWorldPos, EffectType::DelaySetWorldPos}) {
        GameObject* effect = Child(parent, "effect");
        effect->transform().SetLocalPosition({1, 0, 0});
        const Vector3 world = effect->transform().position();
        auto* fix = effect->AddComponent<EffectFixSet>();
        fix->Type = type;
        RunFrames(1);
        EXPECT_EQ(effect->transform().parent(), nullptr);
        EXPECT_LT((effect->transform().position() - world).magnitude(), 1e-5f);
        // Once detached, the effect no longer goes with its holder. The list remembers it, and
        // ClearUpObjList destroys what the list holds.
        ASSERT_EQ(fix->setObjList.size(), 1U);
        EXPECT_EQ(fix->setObjList[0].get(), effect);
    }
    GameObject* frozen = Child(parent, "frozen");
    auto* fix = frozen->AddComponent<EffectFixSet>();
    fix->Type = EffectType::FreezenRotation;
    RunFrames(1);
    EXPECT_EQ(frozen->transform().parent(), &parent->transform());
    // The parent is turned by 45 degrees, so a world rotation of identity means the component has
    // cancelled the parent's turn. Unlike the two other types, this one leaves the object
    // attached.
    EXPECT_LT(engine::Quaternion::Angle(frozen->transform().rotation(), engine::Quaternion::identity()), 0.1f);
    parent->transform().Rotate({0, 30, 0});
    // Called by hand to show that one update after a turn of the parent is enough to hold the
    // rotation again.
    fix->Update();
    EXPECT_LT(engine::Quaternion::Angle(frozen->transform().rotation(), engine::Quaternion::identity()), 0.1f);
}

// Notes the order its objects are destroyed in.
class DestroyNote final : public engine::MonoBehaviour {
public:
    // Not owned, and read without a check when the object is destroyed: it must be set right after
    // the component is added, and the vector must live until the object is gone.
    std::vector<std::string>* notes = nullptr;

protected:
    void OnDestroy() override { notes->push_back(gameObject()->name()); }
};

TEST_F(EffectObjectsTest, ClearUpObjListDestroysTheLivingOnesLastToFirst) {
    auto* fix = GameObject::Create("fix")->AddComponent<EffectFixSet>();
    std::vector<std::string> notes;
    for (const char* name : {"a", "b", "c"}) {
        auto* object = GameObject::Create(name);
        object->AddComponent<DestroyNote>()->notes = &notes;
        fix->setObjList.emplace_back(object);
    }
    // Leaves a dead entry in the middle of the list, which the clean-up has to step over.
    engine::Object::DestroyImmediate(fix->setObjList[1].get());
    // The destruction of b has just noted itself; it is dropped so that the notes show the
    // clean-up alone.
    notes.clear();
    fix->ClearUpObjList();
    // The clean-up's destructions take effect with the frame, so the notes are complete only after
    // it.
    RunFrames(1);
    EXPECT_EQ(notes, (std::vector<std::string>{"c", "a"}));
    EXPECT_TRUE(fix->setObjList.empty());
}

TEST_F(EffectObjectsTest, PlayAnimationPlaysTheNamedStateOnlyWithAnimatorAndName) {
    const auto controller = engine::AnimatorController::FromJson("burst.controller", R"({
      "clips": [{"name": "Idle", "length": 1, "loop": true}, {"name": "Burst", "length": 1}],
      "layers": [{"name": "Base Layer", "defaultState": "Idle",
                  "states": [{"name": "Idle", "clip": "Idle"}, {"name": "Burst", "clip": "Burst"}]}]})");
    const int idle = engine::Animator::StringToHash("Idle");
    const int burst = engine::Animator::StringToHash("Burst");
    const struct {
        const char* what;
        bool animator;
        const char* name;
        int state;
    } cases[] = {
        {"animator and name", true, "Burst", burst},
        {"no name", true, "", idle},
        {"no animator", false, "Burst", idle},
    };
    for (const auto& c : cases) {
        auto* object = GameObject::Create("particles");
        auto* animator = object->AddComponent<engine::Animator>();
        animator->SetRuntimeAnimatorController(controller);
        auto* back = object->AddComponent<EffectForBack>();
        // The animator sits on the same object in every case, but only this field hands it to the
        // component. The case without it expects Idle, so the component must not go looking for an
        // animator itself.
        if (c.animator) back->ParticleAniamtor = animator;
        back->ParticleAniamtionName = c.name;
        back->SetPlayAnimation();
        // Read without running a frame, so the new state must be current as soon as the call
        // returns. The hash is of the bare state name, without the layer.
        EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).shortNameHash, c.state) << c.what;
    }
}

// --- lines

TEST_F(EffectObjectsTest, LineFollowsTheChildrenOfTheCharacterNodeOnceItIsThere) {
    auto* character = GameObject::Create("hero");
    GameObject* hips = Child(character, "Hips");
    auto* effect = GameObject::Create("line effect");
    auto* line = effect->AddComponent<EffectForLine>();
    ASSERT_NE(line->EffectLine.get(), nullptr) << "made with its own line renderer";
    EXPECT_EQ(line->EffectLine.get(), effect->GetComponent<engine::LineRenderer>());
    line->NodeRotion = {0, 90, 0};
    line->CharNodeNameList = {"Hips"};
    // The effect lists itself, so the position and rotation applied to the listed objects can be
    // read from its own transform: the local position goes from (5, 5, 5) to zero and the local
    // yaw to the 90 of NodeRotion.
    line->EffectList = {engine::Weak<GameObject>(effect)};
    effect->transform().SetLocalPosition({5, 5, 5});
    line->SetChar(character);
    // The character lacks the node at first. The search has to be repeated on later frames, since
    // the node is added below without another SetChar.
    RunFrames(2);
    EXPECT_EQ(line->agetParentTrans.get(), nullptr) << "no Spine_node yet: nothing fails, nothing found";
    EXPECT_EQ(line->EffectLine->positionCount(), 0);

    GameObject* spine = Child(hips, "Spine_node");
    // Each child of the node becomes one point of the line, in sibling order.
    for (const Vector3& at : {Vector3{0, 1, 0}, Vector3{0, 2, 1}}) Child(spine, "bone")->transform().SetLocalPosition(at);
    RunFrames(1);
    EXPECT_EQ(line->agetParentTrans.get(), &spine->transform());
    EXPECT_EQ(line->EffectLine->positions(), (std::vector<Vector3>{{0, 1, 0}, {0, 2, 1}}));
    EXPECT_EQ(effect->transform().localPosition(), Vector3{});
    EXPECT_NEAR(effect->transform().localEulerAngles().y, 90, 1e-3f);
    // A child added after the node was found must lengthen the line as well, so the points are
    // collected again on each frame and not kept from the first time.
    Child(spine, "bone")->transform().SetLocalPosition({3, 3, 3});
    RunFrames(1);
    EXPECT_EQ(line->EffectLine->positionCount(), 3);
    EXPECT_EQ(line->EffectLine->GetPosition(2), (Vector3{3, 3, 3}));
}

TEST_F(EffectObjectsTest, PointSetStretchesItsLinesBetweenEndsInItsThreeForms) {
    auto* root = GameObject::Create("points");
    root->transform().SetPosition({1, 0, 0});
    GameObject* inner = Child(root, "inner");
    inner->transform().SetLocalPosition({0, 2, 0});
    auto* own = root->AddComponent<engine::LineRenderer>();
    auto* below = inner->AddComponent<engine::LineRenderer>();
    GameObject* hidden = Child(root, "hidden");
    hidden->AddComponent<engine::LineRenderer>();
    // An inactive line renderer must not be collected, which leaves two of the three.
    hidden->SetActive(false);
    // The component fills a start and an end, so each line gets room for two points beforehand.
    for (auto* line : {own, below}) line->SetPositionCount(2);
    auto* set = root->AddComponent<EffectPointSet>();
    RunFrames(1);
    ASSERT_EQ(set->lineRenderArray.size(), 2U) << "the active line renderers, its own included";

    auto* start = GameObject::Create("start");
    start->transform().SetPosition({0, 0, 5});
    auto* end = GameObject::Create("end");
    end->transform().SetPosition({0, 3, 0});
    // With an end alone the line starts at the component's own transform. The line on inner gets
    // (1, 0, 0) too, the root's position, and not inner's own (1, 2, 0).
    set->InitSet(&end->transform());
    RunFrames(1);
    EXPECT_EQ(below->positions(), (std::vector<Vector3>{{1, 0, 0}, {0, 3, 0}})) << "from its own transform";
    set->InitSet(&start->transform(), &end->transform());
    RunFrames(1);
    EXPECT_EQ(own->positions(), (std::vector<Vector3>{{0, 0, 5}, {0, 3, 0}}));

    set->m_startTrans = nullptr;
    set->InitSet(Vector3{4, 4, 4}, Vector3{6, 6, 6});
    RunFrames(1);
    // In the form with two points the results are not the plain arguments: the end x of 6 arrives
    // as 5, less by the root's x of 1. The line on inner also starts 2 lower, at (4, 2, 4), which
    // is inner's local height.
    EXPECT_EQ(own->positions(), (std::vector<Vector3>{{4, 4, 4}, {5, 6, 6}}));
    EXPECT_EQ(below->positions(), (std::vector<Vector3>{{4, 2, 4}, {5, 6, 6}}));
}

// --- skinned-mesh emission

TEST_F(EffectObjectsTest, EmissionFindsItsRendererByNameOrTheRootNodeRuleOrLogs) {
    // hero / {Body, Cape, Root_node or Pelvis / {Hand / effect, Sleeve}}; Body, Cape and Sleeve
    // carry renderers.
    struct Case {
        const char* what;
        const char* name;
        bool rootNode;
        const char* expected;  // nullptr: the error
    };
    // The search climbs from the effect through its parents. At each level the name is tried
    // first, then the Root_node rule. Sleeve hangs below Root_node and is found by name there;
    // Cape hangs one level higher, so the rule comes first and takes Body, the first renderer
    // below hero. With Pelvis instead, the rule never applies and the climb reaches hero.
    const Case cases[] = {
        {"by name below a higher level", "Cape", false, "Cape"},
        {"by name below Root_node", "Sleeve", true, "Sleeve"},
        {"no name: the first below Root_node's parent", "", true, "Body"},
        {"an unknown name falls to the Root_node rule", "Tail", true, "Body"},
        {"the Root_node rule ends the search before the name is found higher", "Cape", true, "Body"},
        {"no Root_node, no name", "", false, nullptr},
        {"no Root_node, an unknown name", "Tail", false, nullptr},
    };
    for (const Case& c : cases) {
        auto* hero = GameObject::Create("hero");
        // Added before the other renderers, which makes it the first one below hero and so the
        // answer of the Root_node rule.
        Child(hero, "Body")->AddComponent<engine::SkinnedMeshRenderer>();
        Child(hero, "Cape")->AddComponent<engine::SkinnedMeshRenderer>();
        GameObject* node = Child(hero, c.rootNode ? "Root_node" : "Pelvis");
        GameObject* effect = Child(Child(node, "Hand"), "effect");
        Child(node, "Sleeve")->AddComponent<engine::SkinnedMeshRenderer>();
        auto* particles = effect->AddComponent<engine::ParticleSystem>();
        auto* setter = effect->AddComponent<EffectShapeSkinMeshRendererSetter>();
        setter->skinnedMeshRendererName = c.name;
        LogRecorder log;
        RunFrames(1);
        EXPECT_EQ(setter->particleSystem.get(), particles) << c.what;
        if (c.expected != nullptr) {
            EXPECT_EQ(particles->shape().shapeType, engine::ParticleSystemShapeType::SkinnedMeshRenderer) << c.what;
            // Stops the test here if no renderer was set, because the next line follows the
            // pointer.
            ASSERT_NE(particles->shape().skinnedMeshRenderer.get(), nullptr) << c.what;
            EXPECT_EQ(particles->shape().skinnedMeshRenderer->gameObject()->name(), c.expected) << c.what;
            EXPECT_EQ(log.Count(LogType::Error), 0U) << c.what;
        } else {
            // A failed search leaves the emission shape as it was, rather than switching it to a
            // skinned mesh without a renderer.
            EXPECT_EQ(particles->shape().shapeType, engine::ParticleSystemShapeType::Cone) << c.what;
            EXPECT_EQ(log.Texts(LogType::Error), std::vector<std::string>{EffectShapeSkinMeshRendererSetter::kNotFound}) << c.what;
        }
        engine::Scene::DestroyAll();
    }
}

// --- screen shrink, jitter

TEST_F(EffectObjectsTest, NarrowScreensShrinkByTheirAspectOverTheWholeNumberDesignAspect) {
    // The design aspect is an integer division: 1624 / 750 gives 2. A screen of 1600 x 900 has
    // 1.778, so the scale is 1.778 / 2 = 0.8889; a square one gives 1 / 2 = 0.5. A screen wider
    // than the design aspect keeps its scale at 1 and is never enlarged.
    const struct {
        int screenWidth, screenHeight, width, height;
        float scale;
    } cases[] = {
        {1600, 900, 1624, 750, 0.8889f},  // 1.78 against 2, not against 2.165
        {2200, 1000, 1624, 750, 1.0f},    // 2.2 : 1 is wider than 2
        {1000, 1000, 1624, 750, 0.5f},
        {1600, 900, 100, 0, 1.0f},        // no height: design aspect 0, nothing narrower
    };
    for (const auto& c : cases) {
        // The size must be set before the template is instantiated, because the shrink happens
        // during creation and no frame is run afterwards.
        engine::Screen::SetSize(c.screenWidth, c.screenHeight);
        const std::string json = std::string(R"({"name": "fx", "scale": [2, 2, 2], "components": [{"type": "EffectForScreen",
            "fields": {"width": )").append(std::to_string(c.width)).append(R"(, "height": )").append(std::to_string(c.height)).append("}}]}");
        GameObject* fx = engine::ObjectTemplate("fx.prefab", json).Instantiate();
        // The factor multiplies the template's own scale of 2 instead of replacing it: 2 * 0.8889
        // = 1.778.
        EXPECT_NEAR(fx->transform().localScale().x, 2 * c.scale, 1e-3f) << c.screenWidth << " x " << c.screenHeight;
        EXPECT_NEAR(fx->transform().localScale().z, 2 * c.scale, 1e-3f) << c.screenWidth << " x " << c.screenHeight;
    }
}

TEST_F(EffectObjectsTest, JitterNeverMovesTheHeightAndEndShakeKeepsTheCurrentOne) {
    // A fixed seed makes the jitter the same on every run, so the test cannot fail by chance.
    engine::Random::InitState(7);
    auto* object = GameObject::Create("shaking");
    object->transform().SetLocalPosition({1, 2, 3});
    auto* shark = object->AddComponent<RandomShark>();
    shark->shakeAmount = 0.5f;
    bool moved = false;
    for (int i = 0; i < 20; ++i) {
        RunFrames(1);
        const Vector3 at = object->transform().localPosition();
        EXPECT_FLOAT_EQ(at.y, 2);
        // The distance is measured from the resting place (1, 3) in the ground plane. Staying
        // within shakeAmount over 20 frames shows that each offset starts from there and that they
        // do not add up.
        EXPECT_LE(std::hypot(at.x - 1, at.z - 3), 0.5f + 1e-5f);
        moved = moved || at.x != 1 || at.z != 3;
    }
    EXPECT_TRUE(moved);
    // Changes the height and z in the middle of the shaking. EndShake treats them differently: x
    // and z return to the resting 1 and 3, while the height stays at the new 7.
    object->transform().SetLocalPosition({object->transform().localPosition().x, 7, 0});
    shark->EndShake();
    EXPECT_EQ(object->transform().localPosition(), (Vector3{1, 7, 3}));
    RunFrames(2);
    EXPECT_EQ(object->transform().localPosition(), (Vector3{1, 7, 3}));
    // A second shake must take over the height it finds; falling back to the 2 from the first
    // start would drop the object.
    shark->StartShake();
    RunFrames(1);
    EXPECT_FLOAT_EQ(object->transform().localPosition().y, 7);
}

// --- templates and copies

TEST_F(EffectObjectsTest, TemplatesPlaceEveryEffectObjectWithItsReferencesAndACopyKeepsThem) {
    // Enumerations are written as numbers: the 3 of DOFKernelSize is read as VeryLarge and the 3
    // of Type as FreezenRotation. References are written as names of nodes, and the objects of
    // dataList stand in a list of their own beside the times.
    const char* json = R"({"name": "Fx", "components": [
        {"type": "EffectForPost", "fields": {"BloomIntensity": 2.5, "DOFKernelSize": 3, "FOVToggle": true, "EdgeColor": [1, 0, 0, 1]}},
        {"type": "EffectFixSet", "fields": {"Type": 3, "ChangeVal": 0.5, "delayTimel": 1.5}},
        {"type": "EffectActiveSet", "fields": {"dataList": [[0.5, 1], [2, 3]], "dataList.obj": ["A", "B"]}},
        {"type": "EffectForBack", "fields": {"ParticleAniamtor": "A", "ParticleAniamtionName": "Burst"}},
        {"type": "EffectPointSet", "fields": {"lineRenderArray": ["A"], "m_startTrans": "", "m_endTrans": "B"}},
        {"type": "EffectShapeSkinMeshRendererSetter", "fields": {"skinnedMeshRendererName": "Cape"}},
        {"type": "EffectForScreen", "fields": {"width": 1000, "height": 400}},
        {"type": "RandomShark", "fields": {"shakeAmount": 0.2, "is_shake": false}}],
      "children": [
        {"name": "A", "components": [{"type": "Animator"}, {"type": "LineRenderer"}]},
        {"name": "B", "components": [{"type": "EffectForLine", "fields": {"TagetParentObjName": "Neck_node",
            "NodeRotion": [0, 0, 90], "EffectLine": "B", "CharNodeNameList": ["Head"]}}, {"type": "LineRenderer"}]}]})";
    engine::Screen::SetSize(2200, 1000);  // wide: the copy's own shrink at creation changes nothing
    LogRecorder log;
    GameObject* root = engine::ObjectTemplate("fx.prefab", json).Instantiate();
    EXPECT_TRUE(log.Texts(LogType::Warning).empty());
    GameObject* a = root->transform().GetChild(0)->gameObject();
    GameObject* b = root->transform().GetChild(1)->gameObject();
    EXPECT_FLOAT_EQ(root->GetComponent<EffectForPost>()->BloomIntensity, 2.5f);
    EXPECT_EQ(root->GetComponent<EffectForPost>()->DOFKernelSize, KernelSize::VeryLarge);
    EXPECT_EQ(root->GetComponent<EffectFixSet>()->Type, EffectType::FreezenRotation);
    const auto& data = root->GetComponent<EffectActiveSet>()->dataList;
    ASSERT_EQ(data.size(), 2U);
    // Times and objects are matched by index: the second pair, [2, 3], belongs to the second name,
    // "B".
    EXPECT_EQ(data[1].obj.get(), b);
    EXPECT_FLOAT_EQ(data[1].startTime, 2);
    EXPECT_EQ(root->GetComponent<EffectPointSet>()->m_startTrans.get(), &root->transform());
    // The field sits on B and still names "B", so names are resolved from the root of the
    // template, not from the object that carries the component.
    EXPECT_EQ(b->GetComponent<EffectForLine>()->EffectLine.get(), b->GetComponent<engine::LineRenderer>());
    EXPECT_FALSE(root->GetComponent<RandomShark>()->is_shake);

    GameObject* copy = engine::Object::Instantiate(root);
    // Compares the two trees in their captured form, so that a field lost or changed by the copy
    // shows up without a check for each one.
    EXPECT_EQ(engine::ObjectTemplate::Capture(*copy), engine::ObjectTemplate::Capture(*root));
    // The captured forms are compared as a whole, so this looks at the pointer itself: a reference
    // inside the tree must lead to the copy's own A, not back to the original's.
    EXPECT_EQ(copy->GetComponent<EffectActiveSet>()->dataList[0].obj.get(), copy->transform().GetChild(0)->gameObject());
    (void)a;
}

}  // namespace
}  // namespace Qolibs
