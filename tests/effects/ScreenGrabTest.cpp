// The screen grabs: the blur's recorded levels, steps and published textures through a frame,
// rebuilding on radius, quality and resolution changes, nothing built before a resolution is
// known or without the shader, the quality table, and the quarter-size grab across enables.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "effects/CommandBufferBlur.h"
#include "effects/RenderManager.h"
#include "effects/UIGaussianBlur.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/support/LogRecorder.h"
#include "engine/support/SceneFixture.h"
#include "scene/ScreenResolutionUtil.h"

namespace Qolibs {
namespace {

using engine::Camera;
using engine::CameraEvent;
using engine::CommandKind;
using engine::CommandRecord;
using engine::FrameEntryKind;
using engine::LogType;
using engine::RenderTexture;
using engine::testing::LogRecorder;

// Runs the grab components on a camera in an otherwise empty scene and checks what they leave in
// the frame log. A test puts a component on a camera, runs frames, then filters the log by command
// kind to read sizes, steps and published names. Rebuilds are seen by comparing the component's
// command buffer before and after a change. The screen size, shader registry, temporary texture
// pool and resolution helper are global state shared by the tests, so setup and teardown reset
// them around each one.
class ScreenGrabTest : public engine::testing::SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        RenderTexture::ResetTemporaryPool();
        engine::ApplicationConfig config;
        config.platform = engine::RuntimePlatform::Desktop;
        engine::Application::Configure(config);
        // The expected sizes in the tests derive from this 1280x720 unless a test sets its own
        // resolution.
        SetResolution(1280, 720);
        engine::Shader::RegisterNamed(GrabBlur::kShader);
    }
    void TearDown() override {
        // The scene goes first, so components are destroyed while the shader registry and texture
        // pool they draw on are still in place.
        engine::Scene::DestroyAll();
        engine::Shader::ResetRegistry();
        RenderTexture::ResetTemporaryPool();
        ScreenResolutionUtil::Reset();
        SceneFixture::TearDown();
    }
    static void SetResolution(int width, int height) {
        engine::Screen::SetSize(width, height);
        ScreenResolutionUtil::SetResolutionLv(2);
    }
    template <class T>
    static T* MakeOnCamera() {
        // The camera is added before the component under test: RenderManager already has its
        // camera right after being added, before a frame has run.
        auto* object = engine::GameObject::Create("camera");
        object->AddComponent<Camera>();
        return object->AddComponent<T>();
    }
    // Returns copies in recorded order, which the tests rely on when they index passes. It scans
    // the whole frame log, so a test that measures a second run calls ClearFrame first.
    static std::vector<CommandRecord> Commands(CommandKind kind) {
        std::vector<CommandRecord> found;
        for (const auto& entry : engine::Graphics::frame()) {
            if (entry.kind == FrameEntryKind::Command && entry.command().kind == kind) found.push_back(entry.command());
        }
        return found;
    }
    static std::vector<std::pair<int, int>> BlurredSizes() {
        std::vector<std::pair<int, int>> sizes;
        for (const CommandRecord& copy : Commands(CommandKind::Blit)) {
            // Blits without a material are plain copies; only those drawn with one count as blur
            // passes.
            if (copy.copy.material == nullptr) continue;
            const auto* target = copy.copy.destination.get();
            sizes.emplace_back(target->width(), target->height());
        }
        return sizes;
    }
    static std::vector<std::shared_ptr<engine::CommandBuffer>> Buffers(const GrabBlur& blur) {
        return blur.gameObject()->GetComponent<Camera>()->GetCommandBuffers(CameraEvent::BeforeTransparent);
    }
};

TEST_F(ScreenGrabTest, TheBlurRecordsFourLevelsBeforeTransparentsAndPublishesThem) {
    auto* blur = MakeOnCamera<CommandBufferBlur>();
    blur->BlurRadius = 3;
    // Called by hand so the buffer exists and can be inspected before a frame executes it.
    blur->Update();
    ASSERT_TRUE(blur->Initialized());
    ASSERT_EQ(Buffers(*blur).size(), 1u);
    EXPECT_EQ(Buffers(*blur)[0]->name(), "Gaussian Blur");
    // Must be on before the frame runs, or the step writes counted below would not be in the log.
    engine::Graphics::SetRecordGlobalVectorWrites(true);
    RunFrames(1);

    // Each level halves the one before, starting at half the screen: 1280x720 gives 640x360 first
    // and 80x45 last.
    const std::vector<std::pair<int, int>> levels = {{640, 360}, {320, 180}, {160, 90}, {80, 45}};
    std::vector<std::pair<int, int>> blurred;
    for (const CommandRecord& copy : Commands(CommandKind::Blit)) {
        EXPECT_EQ(copy.point, CameraEvent::BeforeTransparent);
        if (copy.copy.material == nullptr) continue;
        blurred.emplace_back(copy.copy.destination->width(), copy.copy.destination->height());
    }
    ASSERT_EQ(blurred.size(), 8u) << "two passes a level";
    std::vector<engine::Vector4> steps;
    for (const CommandRecord& set : Commands(CommandKind::SetGlobalVector)) steps.push_back(set.vector);
    ASSERT_EQ(steps.size(), 8u);
    // Passes come in pairs, horizontal then vertical, so level i owns entries 2i and 2i + 1. Level
    // 2 is entries 4 and 5, both 160x90. At radius 3 its steps are 6/160 = 0.0375 across and 6/90
    // = 0.0667 down, so the step in texture coordinates grows as the level shrinks.
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const auto [width, height] = levels[i];
        EXPECT_EQ(blurred[2 * i], levels[i]) << i;
        EXPECT_EQ(blurred[2 * i + 1], levels[i]) << i;
        EXPECT_EQ(steps[2 * i], (engine::Vector4{6.0f / static_cast<float>(width), 0, 0, 0})) << i;
        EXPECT_EQ(steps[2 * i + 1], (engine::Vector4{0, 6.0f / static_cast<float>(height), 0, 0})) << i;
    }
    const auto globals = Commands(CommandKind::SetGlobalTexture);
    ASSERT_EQ(globals.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(engine::Shader::IDToName(globals[static_cast<std::size_t>(i)].id),
                  std::string("_GrabBlurTexture_").append(std::to_string(i)));
        EXPECT_EQ(globals[static_cast<std::size_t>(i)].texture->width(), levels[static_cast<std::size_t>(i)].first);
    }
    EXPECT_EQ(RenderTexture::TemporaryHeldCount(), 0) << "every level goes back when the turn ends";
}

TEST_F(ScreenGrabTest, RadiusAndResolutionChangesRebuildOnceEach) {
    auto* blur = MakeOnCamera<CommandBufferBlur>();
    RunFrames(1);
    auto built = blur->m_CommandBuffer;
    RunFrames(2);
    EXPECT_EQ(blur->m_CommandBuffer, built) << "nothing changed";
    blur->BlurRadius = 2;
    RunFrames(1);
    auto rebuilt = blur->m_CommandBuffer;
    EXPECT_NE(rebuilt, built);
    RunFrames(2);
    EXPECT_EQ(blur->m_CommandBuffer, rebuilt) << "rebuilt once";
    blur->BlurRadius = 1;
    RunFrames(2);
    EXPECT_NE(blur->m_CommandBuffer, rebuilt);
    // Two radius changes have replaced the buffer twice, yet one is attached: a rebuild has to
    // detach the old buffer, or the blur would run several times a frame.
    EXPECT_EQ(Buffers(*blur).size(), 1u);

    built = blur->m_CommandBuffer;
    // Setting the same size again shows that the check compares values and does not react to the
    // mere act of setting.
    SetResolution(1280, 720);
    blur->onPreRender();
    EXPECT_EQ(blur->m_CommandBuffer, built) << "the same resolution keeps the buffer";
    SetResolution(640, 480);
    blur->onPreRender();
    EXPECT_NE(blur->m_CommandBuffer, built);
    built = blur->m_CommandBuffer;
    blur->onPreRender();
    RunFrames(2);
    EXPECT_EQ(blur->m_CommandBuffer, built) << "no camera step calls it, and the frame check saw no change";
    EXPECT_EQ(blur->m_ScreenResolution, (engine::Vector2{640, 480}));
}

TEST_F(ScreenGrabTest, NothingIsBuiltBeforeAResolutionIsKnown) {
    ScreenResolutionUtil::Reset();
    engine::Screen::SetResolutions({});
    LogRecorder log;
    auto* blur = MakeOnCamera<CommandBufferBlur>();
    // Both blurs share one camera, so the wait for a resolution is checked for each of them.
    auto* ui = blur->gameObject()->AddComponent<UIGaussianBlur>();
    RunFrames(2);
    EXPECT_FALSE(blur->Initialized());
    EXPECT_FALSE(ui->Initialized());
    EXPECT_TRUE(Buffers(*blur).empty());
    EXPECT_EQ(log.Count(LogType::Error), 0u);
    // The same components pick the resolution up on the next frame, without being enabled again.
    SetResolution(320, 200);
    RunFrames(1);
    EXPECT_TRUE(blur->Initialized());
    EXPECT_TRUE(ui->Initialized());
}

TEST_F(ScreenGrabTest, TinyResolutionsStillGiveOnePixelLevelsAndFiniteSteps) {
    // Integer halving gives 5x3, then 2x1, then 1x0 and 0x0. The last two need a floor of one
    // pixel, which also keeps the step's division by the size finite.
    SetResolution(10, 6);
    auto* blur = MakeOnCamera<CommandBufferBlur>();
    LogRecorder log;
    RunFrames(1);
    EXPECT_EQ(log.Count(LogType::Error), 0u);
    const auto sizes = BlurredSizes();
    ASSERT_EQ(sizes.size(), 8u);
    EXPECT_EQ(sizes.back(), std::pair(1, 1));
    for (const CommandRecord& set : Commands(CommandKind::SetGlobalVector)) {
        EXPECT_TRUE(std::isfinite(set.vector.x) && std::isfinite(set.vector.y));
    }
    ASSERT_TRUE(blur->Initialized());
}

TEST_F(ScreenGrabTest, WithoutTheShaderEachTryRaisesTheMissingShaderError) {
    engine::Shader::ResetRegistry();
    LogRecorder log;
    auto* blur = MakeOnCamera<CommandBufferBlur>();
    RunFrames(3);
    EXPECT_FALSE(blur->Initialized());
    EXPECT_TRUE(Buffers(*blur).empty());
    const auto errors = log.Texts(LogType::Error);
    // A lower bound, since adding the component may make a try of its own besides the three
    // frames.
    ASSERT_GE(errors.size(), 3u) << "tried again every frame";
    EXPECT_EQ(errors[0], "Unable to find required shader \"Hidden/GaussianBlur\"");
}

TEST_F(ScreenGrabTest, TheUiBlurSizesItsOneLevelByQuality) {
    struct Case {
        int quality;
        std::pair<int, int> size;
    };
    // Qualities 0 to 3 divide the screen by 2, 4, 8 and 16. The out-of-range 9 falls back to the
    // size of quality 1.
    for (const Case& c :
         {Case{0, {640, 360}}, Case{1, {320, 180}}, Case{2, {160, 90}}, Case{3, {80, 45}}, Case{9, {320, 180}}}) {
        SCOPED_TRACE(c.quality);
        auto* blur = MakeOnCamera<UIGaussianBlur>();
        blur->Quality = static_cast<BlurQuality>(c.quality);
        engine::Graphics::ClearFrame();
        RunFrames(1);
        // The size appears twice because the single level still takes two passes.
        EXPECT_EQ(BlurredSizes(), (std::vector<std::pair<int, int>>{c.size, c.size}));
        const auto globals = Commands(CommandKind::SetGlobalTexture);
        ASSERT_EQ(globals.size(), 1u);
        EXPECT_EQ(engine::Shader::IDToName(globals[0].id), "_GrabBlurTexture");
        // Without this the previous camera would keep blurring, and the next case would count its
        // passes too.
        engine::Scene::DestroyAll();
        RunFrames(1);
    }
    auto* blur = MakeOnCamera<UIGaussianBlur>();
    RunFrames(1);
    auto built = blur->m_CommandBuffer;
    // Low has to differ from the default quality for this to count as a change.
    blur->Quality = BlurQuality::Low;
    RunFrames(2);
    EXPECT_NE(blur->m_CommandBuffer, built) << "a quality change rebuilds";
    EXPECT_EQ(blur->m_LastQuality, BlurQuality::Low);
}

TEST_F(ScreenGrabTest, DisablingDetachesAndDestroysTheMaterial) {
    auto* blur = MakeOnCamera<CommandBufferBlur>();
    RunFrames(1);
    auto material = blur->m_Material;
    ASSERT_NE(material, nullptr);
    EXPECT_EQ(material->hideFlags(), engine::HideFlags::HideAndDontSave);
    blur->SetEnabled(false);
    EXPECT_FALSE(blur->Initialized());
    EXPECT_TRUE(Buffers(*blur).empty());
    // Disabling acts at once, with no frame in between. The local handle is still held, so the
    // test asks whether the engine object behind it is alive.
    EXPECT_FALSE(engine::IsAlive(material));
    blur->SetEnabled(true);
    EXPECT_EQ(Buffers(*blur).size(), 1u);
}

TEST_F(ScreenGrabTest, TheQuarterGrabStaysSingleAcrossEnables) {
    auto* grab = MakeOnCamera<RenderManager>();
    Camera* camera = grab->cam.get();
    ASSERT_EQ(camera, grab->gameObject()->GetComponent<Camera>());
    // An enable that added a buffer without the matching removal on disable would leave several
    // attached after three rounds.
    for (int i = 0; i < 3; ++i) {
        grab->SetEnabled(false);
        EXPECT_TRUE(camera->GetCommandBuffers(CameraEvent::BeforeTransparent).empty());
        grab->SetEnabled(true);
    }
    ASSERT_EQ(camera->GetCommandBuffers(CameraEvent::BeforeTransparent).size(), 1u);
    RunFrames(1);
    const auto taken = Commands(CommandKind::GetTemporaryRT);
    ASSERT_EQ(taken.size(), 1u) << "one grab";
    // A quarter of 1280x720 is 320x180.
    EXPECT_EQ(taken[0].texture->width(), 320);
    EXPECT_EQ(taken[0].texture->height(), 180);
    const auto globals = Commands(CommandKind::SetGlobalTexture);
    ASSERT_EQ(globals.size(), 1u);
    EXPECT_EQ(engine::Shader::IDToName(globals[0].id), "_LowTex");
    // The published texture must be the very one taken, not just one of equal size.
    EXPECT_EQ(globals[0].texture, taken[0].texture);

    // 2 / 4 is 0 in integers, so the size has to be raised to 1. The log is cleared next so that
    // the 320x180 grab is not counted again.
    engine::Screen::SetSize(2, 2);
    engine::Graphics::ClearFrame();
    RunFrames(1);
    ASSERT_EQ(Commands(CommandKind::GetTemporaryRT).size(), 1u) << "a small camera's quarter is one pixel";
    EXPECT_EQ(Commands(CommandKind::GetTemporaryRT)[0].texture->width(), 1);
}

}  // namespace
}  // namespace Qolibs
