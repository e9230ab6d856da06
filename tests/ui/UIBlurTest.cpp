// Blur behind panels: which panels stay sharp or are parked, the switch and fade of the blur
// effect on the interface camera, and the passes the effect records.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/physics/LayerMask.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/support/LogRecorder.h"
#include "engine/support/SceneFixture.h"
#include "scene/CameraMgr.h"
#include "ui/blur/UIBlurEffect.h"
#include "ui/blur/UIBlurManager.h"

namespace Qolibs {
namespace {

using engine::Transform;

// The manager, the camera registry, the temporary textures, the recorded blits and the shader
// keyword are shared by the whole process. The fixture therefore resets them around the tests and
// builds its own camera with an effect that starts switched off.
class UIBlurTest : public engine::testing::SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        UIBlurManager::ResetAll();
        CameraMgr::Ins()->Clear();
        engine::RenderTexture::ResetTemporaryPool();
        engine::Graphics::ClearBlits();
        // OnRenderImage switches this global keyword, so a value from an earlier test could
        // otherwise remain.
        engine::Shader::DisableKeyword(UIBlurEffect::kGammaKeyword);
        camera = engine::GameObject::Create("UICamera")->AddComponent<engine::Camera>();
        effect = camera->gameObject()->AddComponent<UIBlurEffect>();
        // Off from the start, so that a later enabled() shows that a blur request switched it on.
        effect->SetEnabled(false);
        // OnRenderImage needs its materials before it records anything, so both are supplied here,
        // on shaders registered under test names.
        effect->BlurMaterial = std::make_shared<engine::Material>(engine::Shader::RegisterNamed("Test/UIBlur"));
        effect->UIMaterial = std::make_shared<engine::Material>(engine::Shader::RegisterNamed("Test/UIBlurred"));
        // The manager finds the effect by way of this registration; once the registry is cleared,
        // a request just warns.
        CameraMgr::Ins()->SetUICamera(camera);
    }
    // The manager and the registry hold pointers to panels and to the camera, so they are emptied
    // before the scene is torn down.
    void TearDown() override {
        UIBlurManager::ResetAll();
        CameraMgr::Ins()->Clear();
        engine::RenderTexture::ResetTemporaryPool();
        SceneFixture::TearDown();
    }
    // A pair of roots of that name, the blurred one and the sharp one.
    void Roots(const std::string& name) {
        Transform* blurred = &engine::GameObject::Create(name + ".ui")->transform();
        Transform* sharp = &engine::GameObject::Create(name + ".sub")->transform();
        blurred->gameObject()->SetLayer(engine::LayerMask::NameToLayer("UI"));
        sharp->gameObject()->SetLayer(engine::LayerMask::NameToLayer("UI_SUB"));
        // Node1 is the root whose contents are blurred and Node2 the one that stays sharp. The
        // order in which names are registered counts as well: a panel under an earlier name gives
        // way to one under a later name.
        UIBlurManager::RegisterNode1(name, blurred);
        UIBlurManager::RegisterNode2(name, sharp);
        roots[name + ".ui"] = blurred;
        roots[name + ".sub"] = sharp;
    }
    // Makes a panel that already stands sharp: under the .sub root and on its layer. Roots must
    // have been called for that node, otherwise at() throws.
    Transform* Panel(const std::string& name, const std::string& node) {
        Transform* panel = &engine::GameObject::Create(name)->transform();
        panel->SetParent(roots.at(node + ".sub"));
        panel->gameObject()->SetLayer(engine::LayerMask::NameToLayer("UI_SUB"));
        return panel;
    }
    // Parent and layer are tested together, since the manager has to change both when it moves a
    // panel. A panel with just one of them changed counts neither as sharp nor as parked.
    static bool Sharp(Transform* panel, Transform* root) {
        return panel->parent() == root && panel->gameObject()->layer() == engine::LayerMask::NameToLayer("UI_SUB");
    }
    static bool Parked(Transform* panel, Transform* root) {
        return panel->parent() == root && panel->gameObject()->layer() == engine::LayerMask::NameToLayer("UI");
    }

    engine::Camera* camera = nullptr;
    UIBlurEffect* effect = nullptr;
    // Keyed by node name plus .ui for the blurred root or .sub for the sharp one.
    std::map<std::string, Transform*> roots;
};

// Requests under one node behave like a stack: a new one parks the panel before it, and
// withdrawing it brings that panel back. The effect stays on until the last request has gone.
TEST_F(UIBlurTest, TheNewestRequestStaysSharpAndTheOlderComesBackWhenItGoes) {
    Roots("main");
    Transform* older = Panel("older", "main");
    Transform* newer = Panel("newer", "main");
    UIBlurManager::SetBlurEffect(true, older, "main");
    EXPECT_TRUE(effect->enabled());
    EXPECT_TRUE(Sharp(older, roots["main.sub"]));
    UIBlurManager::SetBlurEffect(true, newer, "main");
    EXPECT_TRUE(Parked(older, roots["main.ui"]));
    EXPECT_TRUE(Sharp(newer, roots["main.sub"]));
    // BlurCacheDic lists the parked panels of a node; older is the single one here.
    EXPECT_EQ(UIBlurManager::BlurCacheDic["main"].size(), 1u);

    UIBlurManager::SetBlurEffect(false, newer, "main");
    EXPECT_TRUE(Sharp(older, roots["main.sub"]));
    EXPECT_TRUE(effect->enabled()) << "the panel that came back still asks for blur";
    UIBlurManager::SetBlurEffect(false, older, "main");
    EXPECT_FALSE(effect->enabled()) << "the last request gone with nothing parked";
}

// The order of nodes outranks the order of requests. low asks later than high, but base was
// registered before top, so low goes straight to the blurred root and high stays where it is.
TEST_F(UIBlurTest, ARequestUnderAnEarlierNodeIsParkedAtOnce) {
    Roots("base");
    Roots("top");
    Transform* low = Panel("low", "base");
    Transform* high = Panel("high", "top");
    UIBlurManager::SetBlurEffect(true, high, "top");
    UIBlurManager::SetBlurEffect(true, low, "base");
    EXPECT_TRUE(Parked(low, roots["base.ui"]));
    EXPECT_TRUE(Sharp(high, roots["top.sub"]));
    UIBlurManager::SetBlurEffect(false, high, "top");
    EXPECT_TRUE(Sharp(low, roots["base.sub"]));
    EXPECT_TRUE(effect->enabled());
}

// Withdrawing a request does not move a parked panel, as it still lies beneath others. a comes
// back at the end although its own request was withdrawn long before.
TEST_F(UIBlurTest, TurningOffAParkedRequestLeavesItParkedUntilThePanelsAboveGo) {
    Roots("main");
    Transform* a = Panel("a", "main");
    Transform* b = Panel("b", "main");
    Transform* c = Panel("c", "main");
    // After the three requests c is sharp, and a and b are parked, with b the newer of the two.
    for (Transform* panel : {a, b, c}) UIBlurManager::SetBlurEffect(true, panel, "main");
    UIBlurManager::SetBlurEffect(false, a, "main");
    EXPECT_TRUE(Parked(a, roots["main.ui"]));
    UIBlurManager::SetBlurEffect(false, c, "main");
    // One panel per node comes back per call: the newest parked one.
    EXPECT_TRUE(Sharp(b, roots["main.sub"]));
    EXPECT_TRUE(Parked(a, roots["main.ui"]));
    UIBlurManager::SetBlurEffect(false, b, "main");
    EXPECT_TRUE(Sharp(a, roots["main.sub"]));
}

// The manager keeps pointers to panels that can be destroyed without telling it. Both its
// collections, the open requests and the parked panels, must drop such entries instead of moving
// them.
TEST_F(UIBlurTest, DestroyedPanelsAreDroppedByBothPasses) {
    Roots("main");
    Transform* a = Panel("a", "main");
    Transform* b = Panel("b", "main");
    Transform* c = Panel("c", "main");
    UIBlurManager::SetBlurEffect(true, a, "main");
    UIBlurManager::SetBlurEffect(true, b, "main");
    // b is destroyed while it asks for blur, a while it is parked.
    engine::Object::DestroyImmediate(b->gameObject());
    // DestroyImmediate takes effect at once, so the request for c already meets two dead entries,
    // one in each state.
    engine::Object::DestroyImmediate(a->gameObject());
    UIBlurManager::SetBlurEffect(true, c, "main");
    EXPECT_TRUE(Sharp(c, roots["main.sub"]));
    // One leftover is allowed at this point; once c has been turned off the list has to be empty.
    EXPECT_TRUE(UIBlurManager::BlurCacheDic["main"].size() <= 1u);
    UIBlurManager::SetBlurEffect(false, c, "main");
    EXPECT_TRUE(UIBlurManager::BlurCacheDic["main"].empty());
    EXPECT_FALSE(effect->enabled()) << "nothing alive came back";
}

// Two kinds of failure are kept apart. An empty node name or a null panel is refused with an error
// and leaves no request behind, while a missing effect costs a warning and the request still
// counts.
TEST_F(UIBlurTest, RefusedCallsLogTheirTextsAndAMissingEffectSkipsTheSwitch) {
    engine::testing::LogRecorder log;
    Roots("main");
    Transform* panel = Panel("p", "main");
    UIBlurManager::SetBlurEffect(true, panel, "");
    UIBlurManager::SetBlurEffect(true, nullptr, "main");
    // The first text belongs to the empty name and the second to the null panel, in the order of
    // the calls.
    EXPECT_EQ(log.Texts(engine::LogType::Error),
              (std::vector<std::string>{"App Error ==> 请检查继承view后是否设置正确的nodeName",
                                        "App Error ==> 请检查继承view后是否有创建UI根节点UIRootNode"}));
    EXPECT_TRUE(UIBlurManager::BlurDic["main"].empty());
    // Clearing the registry takes away the camera, and with it the way to the effect, though the
    // effect component itself still exists.
    CameraMgr::Ins()->Clear();
    UIBlurManager::SetBlurEffect(true, panel, "main");
    EXPECT_EQ(log.Count(engine::LogType::Warning), 1u);
    EXPECT_FALSE(effect->enabled());
    EXPECT_EQ(UIBlurManager::BlurDic["main"].size(), 1u) << "the request itself is kept";
}

// The fade is divided into target frame rate times seconds steps: 60 * 0.5 and 30 * 1 both make 30
// steps of 1/30. A length of zero or a rate that is not positive leaves nothing to divide, and the
// effect starts at full strength.
TEST_F(UIBlurTest, TheFadeClimbsByFrameCountToFullStrength) {
    struct Case {
        int frameRate;
        float seconds;
        float perFrame;  // 0: full strength at once
    } cases[] = {{60, 0.5f, 1.0f / 30}, {60, 0, 0}, {30, 1, 1.0f / 30}, {0, 0.5f, 0}, {-1, 0.5f, 0}};
    Roots("main");
    Transform* panel = Panel("p", "main");
    for (const Case& c : cases) {
        engine::Application::SetTargetFrameRate(c.frameRate);
        UIBlurManager::SetBlurEffect(true, panel, "main", c.seconds);
        if (c.perFrame == 0) {
            EXPECT_FLOAT_EQ(effect->Interpolation, 1) << c.frameRate << " fps, " << c.seconds << " s";
        } else {
            // The request itself puts the strength back to 0; the first step is added in the next
            // frame.
            EXPECT_FLOAT_EQ(effect->Interpolation, 0);
            RunFrames(1);
            EXPECT_NEAR(effect->Interpolation, c.perFrame, 1e-6f) << c.frameRate << " fps";
            RunFrames(1);
            EXPECT_NEAR(effect->Interpolation, 2 * c.perFrame, 1e-6f);
            // With the two frames before, 42 have now run for a fade of 30 steps, which shows that
            // the value stops at 1.
            RunFrames(40);
            EXPECT_FLOAT_EQ(effect->Interpolation, 1);
        }
        // Withdraws the request so that the next case fades in afresh on the same panel.
        UIBlurManager::SetBlurEffect(false, panel, "main");
    }
}

// One recorded blit as the test expects it. Width alone is enough to tell the full-size, reduced
// and screen targets apart.
struct Expected {
    int fromWidth;
    int toWidth;  // 0: the screen
    int pass;
    float radius;  // -1: no material
};

// Goes through 36 combinations and compares the recorded blits with a list built from the rules.
// In UI mode with downsample 1 and length 3, for instance, there are eight: one reduction, three
// pairs of blur passes and one copy of the picture.
TEST_F(UIBlurTest, EachModeRecordsItsPassesSizesAndRadiiAndGivesEveryTargetBack) {
    const auto destination = std::make_shared<engine::RenderTexture>(400, 200, 24);
    for (const RenderMode mode : {RenderMode::Screen, RenderMode::UI, RenderMode::OnlyUI}) {
        for (const int downsample : {0, 1}) {
            for (const int length : {1, 3}) {
                for (const BlurKernelSize kernel : {BlurKernelSize::Small, BlurKernelSize::Medium, BlurKernelSize::Big}) {
                    const std::string label = "mode " + std::to_string(static_cast<int>(mode)) + ", downsample " +
                                              std::to_string(downsample) + ", length " + std::to_string(length) +
                                              ", kernel " + std::to_string(static_cast<int>(kernel));
                    engine::Graphics::ClearBlits();
                    effect->RenderMode = mode;
                    effect->Downsample = downsample;
                    effect->BlitLength = length;
                    effect->KernelSize = kernel;
                    // Half strength halves the radii as well: the first round is expected at 0.5,
                    // the third at 1.5. That shows that the fade reaches the shader.
                    effect->Interpolation = 0.5f;
                    // On for length 1 and off for length 3, so the keyword is seen to be switched
                    // in both directions.
                    effect->GammaCorrection = length == 1;
                    // Drops the texture of the previous combination; otherwise the check for a
                    // blurred texture could pass on a stale one.
                    effect->UIMaterial->SetTexture(UIBlurEffect::kBlurTexture, nullptr);
                    auto source = engine::RenderTexture::GetTemporary(400, 200, 24);
                    effect->OnRenderImage(source, mode == RenderMode::Screen ? nullptr : destination);
                    // The source came from the temporary pool and belongs to the test. It is given
                    // back here so that the held count at the end speaks for the effect alone.
                    engine::RenderTexture::ReleaseTemporary(source);

                    const int work = 400 >> downsample;
                    // Each kernel size has two neighbouring passes after pass 0: a kernel of value
                    // 1 uses passes 3 and 4.
                    const int firstPass = 1 + 2 * static_cast<int>(kernel);
                    std::vector<Expected> expected;
                    if (downsample > 0) expected.push_back({400, work, -1, -1});
                    for (int i = 0; i < length; ++i) {
                        const float radius = 0.5f * static_cast<float>(i + 1);
                        const bool last = i + 1 == length;
                        expected.push_back({work, work, firstPass, radius});
                        // In Screen mode the very last pass writes straight to the screen, which
                        // shows as width 0. In the other modes the result stays in a texture of
                        // the working size.
                        expected.push_back({work, last && mode == RenderMode::Screen ? 0 : work, firstPass + 1, radius});
                    }
                    // UI mode ends by passing on the picture at full size without a material. With
                    // downsample 1 the blurred texture is 200 wide, so the source width of 400
                    // shows that the sharp picture is what gets copied.
                    if (mode == RenderMode::UI) expected.push_back({400, 400, -1, -1});

                    const auto& blits = engine::Graphics::blits();
                    // An ASSERT, because the loop below indexes expected by the number of blits.
                    ASSERT_EQ(blits.size(), expected.size()) << label;
                    for (std::size_t i = 0; i < blits.size(); ++i) {
                        EXPECT_EQ(blits[i].source->width(), expected[i].fromWidth) << label << ", blit " << i;
                        EXPECT_EQ(blits[i].destination ? blits[i].destination->width() : 0, expected[i].toWidth)
                            << label << ", blit " << i;
                        EXPECT_EQ(blits[i].pass, expected[i].pass) << label << ", blit " << i;
                        if (expected[i].radius < 0) {
                            EXPECT_EQ(blits[i].material, nullptr) << label << ", blit " << i;
                        } else {
                            ASSERT_NE(blits[i].material, nullptr) << label << ", blit " << i;
                            // The radius grows from round to round, so each recorded blit has to
                            // show the value in force when it was made, not the last one set.
                            EXPECT_FLOAT_EQ(blits[i].material->GetFloat(UIBlurEffect::kRadius), expected[i].radius)
                                << label << ", blit " << i;
                        }
                    }
                    const auto blurred = effect->UIMaterial->GetTexture(UIBlurEffect::kBlurTexture);
                    // Screen mode has already shown its result and hands no texture on; the other
                    // modes leave the blurred one on UIMaterial for the interface to draw with.
                    if (mode == RenderMode::Screen) {
                        EXPECT_EQ(blurred, nullptr) << label;
                    } else {
                        ASSERT_NE(blurred, nullptr) << label;
                        EXPECT_EQ(blurred->width(), work) << label;
                    }
                    EXPECT_EQ(engine::Shader::IsKeywordEnabled(UIBlurEffect::kGammaKeyword), length == 1) << label;
                    // Holds also in the modes where UIMaterial still refers to the blurred
                    // texture, so repeated frames do not pile up targets.
                    EXPECT_EQ(engine::RenderTexture::TemporaryHeldCount(), 0) << label;
                }
            }
        }
    }
}

TEST_F(UIBlurTest, WithoutItsMaterialsTheEffectDoesNothing) {
    // One missing material is enough to stop the effect; BlurMaterial is still set here.
    effect->UIMaterial.reset();
    auto source = std::make_shared<engine::RenderTexture>(64, 64, 0);
    effect->OnRenderImage(source, nullptr);
    EXPECT_TRUE(engine::Graphics::blits().empty());
}

// The calls above go to OnRenderImage directly. Here the frame loop has to reach it through the
// camera, first with the effect off, when nothing may be recorded, and then after a request.
TEST_F(UIBlurTest, TheEffectRunsInTheRenderPhaseOfTheInterfaceCameraWhileSwitchedOn) {
    engine::Screen::SetResolution(800, 600, engine::FullScreenMode::FullScreenWindow);
    Roots("main");
    RunFrames(1);
    EXPECT_TRUE(engine::Graphics::blits().empty());
    UIBlurManager::SetBlurEffect(true, Panel("p", "main"), "main");
    RunFrames(1);
    ASSERT_FALSE(engine::Graphics::blits().empty());
    // The first blit reads a source as wide as the screen, and the last one ends on the screen,
    // which is recorded as a null destination.
    EXPECT_EQ(engine::Graphics::blits().front().source->width(), 800);
    EXPECT_EQ(engine::Graphics::blits().back().destination, nullptr);
    EXPECT_EQ(engine::RenderTexture::TemporaryHeldCount(), 0);
}

}  // namespace
}  // namespace Qolibs
