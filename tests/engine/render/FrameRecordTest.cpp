// A camera's turn as the frame record shows it: the callbacks, the will-render callbacks of the
// objects it draws, the opaque and transparent entries with the command buffers around them, the
// image effects, explicit renders (from Update and nested in a callback), Camera::current, and
// the temporaries a turn takes.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/gpu/ComputeBuffer.h"
#include "engine/render/Camera.h"
#include "engine/render/CommandBuffer.h"
#include "engine/render/Graphics.h"
#include "engine/render/ImageEffect.h"
#include "engine/render/Renderer.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "engine/runtime/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/support/Journal.h"
#include "engine/support/LogRecorder.h"
#include "engine/support/SceneFixture.h"

namespace engine::testing {
namespace {

// A null texture stands for the screen throughout the record, so it gets a word of its own. Others
// read as width x height, such as "480x270".
std::string Size(const std::shared_ptr<Texture>& texture) {
    if (!texture) return "screen";
    return std::to_string(texture->width()).append("x").append(std::to_string(texture->height()));
}

// Records point weakly at their camera and can outlast it, so the name is looked up with a
// fallback and not through a bare pointer.
std::string NameOf(const Weak<Camera>& camera) { return camera ? camera->gameObject()->name() : "gone"; }

// The words become part of the expected timelines, so changing one means changing those lists. The
// return after the switch covers a value outside the enumerators.
const char* KindName(CommandKind kind) {
    switch (kind) {
        case CommandKind::GetTemporaryRT: return "get";
        case CommandKind::ReleaseTemporaryRT: return "release";
        case CommandKind::Blit: return "blit";
        case CommandKind::SetGlobalVector: return "vector";
        case CommandKind::SetGlobalTexture: return "texture";
        case CommandKind::Compute: return "compute";
    }
    return "?";
}

// Turns one record into the single line that the tests compare. The entry's kind decides which
// accessor may be used, so each case reads the one belonging to it.
std::string Describe(const FrameEntry& entry) {
    switch (entry.kind) {
        case FrameEntryKind::OpaqueRender: {
            const RenderRecord& render = entry.render();
            std::string text = std::string("opaque ").append(NameOf(render.camera));
            // The shader and tag are added to the opaque line alone; the transparent line of the
            // same render names just the camera.
            if (render.replacementShader) text.append(" with ").append(render.replacementShader->shaderName()).append("/").append(render.replacementTag);
            return text;
        }
        case FrameEntryKind::TransparentRender: return std::string("transparent ").append(NameOf(entry.render().camera));
        case FrameEntryKind::Copy:
            return std::string("copy ").append(Size(entry.copy().source)).append(" -> ").append(Size(entry.copy().destination));
        case FrameEntryKind::Command: {
            const CommandRecord& command = entry.command();
            // Reads as camera, point, buffer and command, for example "early before early.before
            // get 480x270". There are two points, so whatever is not before the transparent pass
            // is written as after.
            std::string text = NameOf(command.camera) +
                               (command.point == CameraEvent::BeforeTransparent ? " before " : " after ") +
                               command.buffer + " " + KindName(command.kind);
            // A blit has two textures and shows both sizes. A vector has none, and printing its
            // empty texture would wrongly read as "screen". The remaining kinds show their one
            // texture.
            if (command.kind == CommandKind::Blit) {
                return text.append(" ").append(Size(command.copy.source)).append(" -> ").append(Size(command.copy.destination));
            }
            if (command.kind != CommandKind::SetGlobalVector) text.append(" ").append(Size(command.texture));
            return text;
        }
        case FrameEntryKind::Compute: return std::string("compute ").append(entry.compute().buffer);
        case FrameEntryKind::Draw: return "draw";
    }
    return "?";
}

// Copies the frame entries recorded since the last call into the journal, so that callbacks and
// records read as one timeline.
std::size_t& shown() {
    // Handing out a reference to a local static lets tests set the counter as well as read it,
    // which they do to skip the entries of a warm-up frame.
    static std::size_t count = 0;
    return count;
}

// A new frame is recognised by its record being shorter than the count, so this has to run early
// in the frame. The cull note of the first camera does that: after a frame of 20 entries it finds
// a record still below 20 and starts again from 0.
void SyncRecord() {
    const auto& frame = Graphics::frame();
    if (shown() > frame.size()) shown() = 0;  // a new frame began
    for (; shown() < frame.size(); ++shown()) Journal::Add(Describe(frame[shown()]));
}

// Records are copied before the note is added, since they happened before the callback. In the
// other order "early post" would stand ahead of the draws that came before it.
void Note(const std::string& entry) {
    SyncRecord();
    Journal::Add(entry);
}

// Belongs on the camera's own object, because the name it writes is that of the object it sits on.
class CallbackProbe final : public MonoBehaviour {
protected:
    void OnPreCull() override { Note(gameObject()->name() + " cull"); }
    void OnPreRender() override { Note(gameObject()->name() + " pre"); }
    void OnPostRender() override { Note(gameObject()->name() + " post"); }
};

// Notes the current camera in each will-render; while `nested` is set and the current camera is
// `outer`, renders `nested` from inside the callback.
class WillRenderProbe final : public MonoBehaviour {
public:
    // Both are weak because a test may destroy the nested camera while this probe is still in use;
    // the pointer then tests as empty.
    Weak<Camera> outer;
    Weak<Camera> nested;

protected:
    void OnWillRenderObject() override {
        Camera* current = Camera::current();
        Note(gameObject()->name() + " will " + (current ? current->gameObject()->name() : "none"));
        // The drawn object is also seen by the nested camera, which calls this again. By then the
        // current camera is the nested one, so the comparison fails and the recursion stops after
        // one level.
        if (nested && current == outer.get()) {
            nested->Render();
            // Asks for the current camera afresh instead of using the pointer from above, as the
            // point is to show what the nested render put back.
            Note(gameObject()->name() + " back in " + (Camera::current() ? Camera::current()->gameObject()->name() : "none"));
        }
    }
};

// Destroys the camera whose turn it is, at once, from its will-render callback.
class CameraDestroyer final : public MonoBehaviour {
protected:
    // The name is noted first, because the camera's object is gone after the next line. The
    // current camera is used without a null check, which holds as long as the callback comes from
    // a camera's turn.
    void OnWillRenderObject() override {
        Note("destroying " + Camera::current()->gameObject()->name());
        Object::DestroyImmediate(Camera::current()->gameObject());
    }
};

// The plainest possible effect: it passes the image on unchanged, so each effect on a camera adds
// one copy entry to the record.
class CopyEffect final : public ImageEffect {
public:
    void OnRenderImage(const std::shared_ptr<RenderTexture>& source,
                       const std::shared_ptr<RenderTexture>& destination) override {
        Graphics::Blit(source, destination);
    }
};

// Renders a camera with a replacement shader from Update.
class UpdateRenderer final : public MonoBehaviour {
public:
    // Filled in by the test after the component is added. Until then the weak pointer is empty and
    // Update does nothing.
    Weak<Camera> camera;
    std::shared_ptr<Shader> shader;

protected:
    // Update comes before the frame's own camera turns, so this render stands first in the
    // timeline.
    void Update() override {
        if (camera) camera->RenderWithShader(shader, "RenderType");
    }
};

// The pool, the shader globals, the screen and the record counter are static, so they are reset
// around each test; otherwise held counts and timelines would depend on which test ran before.
class FrameRecordTest : public SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        RenderTexture::ResetTemporaryPool();
        Graphics::ResetGlobals();
        Screen::SetResolution(1920, 1080, FullScreenMode::FullScreenWindow);
        shown() = 0;
    }
    void TearDown() override {
        // The scene goes first, so cameras and their command buffers are gone before the shader
        // registry and the temporary pool are emptied.
        Scene::DestroyAll();
        Shader::ResetRegistry();
        RenderTexture::ResetTemporaryPool();
        SceneFixture::TearDown();
    }
    // Cameras with a lower depth take their turn earlier. The probe comes with each camera, and
    // its cull note also keeps the record counter in step with new frames.
    static Camera* MakeCamera(const char* name, float depth) {
        Camera* camera = GameObject::Create(name)->AddComponent<Camera>();
        camera->SetDepth(depth);
        camera->gameObject()->AddComponent<CallbackProbe>();
        return camera;
    }
    // An object needs a renderer and a layer in the camera's mask to get the will-render callback.
    // The object is returned so that the test can add the probe it wants.
    static GameObject* Drawn(const char* name, int layer) {
        GameObject* object = GameObject::Create(name);
        object->SetLayer(layer);
        object->AddComponent<MeshRenderer>();
        return object;
    }
    // The camera and the test share one buffer, so commands added after attaching still run.
    static std::shared_ptr<CommandBuffer> Attach(Camera* camera, CameraEvent point, const std::string& name) {
        auto buffer = std::make_shared<CommandBuffer>(name);
        camera->AddCommandBuffer(point, buffer);
        return buffer;
    }
    static std::vector<std::string> Timeline() {
        // Entries recorded after the last callback have not been copied by any note yet. The two
        // image effect copies that follow "late post" arrive through this call.
        SyncRecord();
        return Journal::Take();
    }
};

TEST_F(FrameRecordTest, AFrameRecordsEveryTurnInItsOrderAndGivesEveryTemporaryBack) {
    const int grab = Shader::PropertyToID("_FrameGrab");
    const int half = Shader::PropertyToID("_FrameHalf");
    // The camera with the higher depth is created first, so the expected order cannot come from
    // the order of creation.
    Camera* late = MakeCamera("late", 1);
    Camera* early = MakeCamera("early", 0);
    Camera* offscreen = MakeCamera("offscreen", 5);
    // Disabled, so it gets no turn of its own; its single render comes from the driver's Update.
    // That makes three renders a frame, not four.
    offscreen->SetEnabled(false);
    offscreen->SetTargetTexture(std::make_shared<RenderTexture>(128, 64, 24));
    auto* driver = GameObject::Create("driver")->AddComponent<UpdateRenderer>();
    driver->camera = offscreen;
    driver->shader = Shader::RegisterNamed("Test/Replace");
    Drawn("rock", 0)->AddComponent<WillRenderProbe>();

    auto earlyBefore = Attach(early, CameraEvent::BeforeTransparent, "early.before");
    // A negative size divides the camera's pixel size: -4 on 1920 by 1080 gives 480x270.
    earlyBefore->GetTemporaryRT(grab, -4, -4, 0, FilterMode::Bilinear);
    earlyBefore->Blit(RenderTargetIdentifier::CameraTarget(), RenderTargetIdentifier::Temporary(grab));
    earlyBefore->SetGlobalTexture(grab, RenderTargetIdentifier::Temporary(grab));  // held to the turn's end
    Attach(early, CameraEvent::AfterTransparent, "early.after")->SetGlobalVector(grab, {1, 2, 3, 4});

    auto kept = std::make_shared<RenderTexture>(64, 32, 0);
    auto lateBefore = Attach(late, CameraEvent::BeforeTransparent, "late.before");
    lateBefore->GetTemporaryRT(half, 256, 128);
    // The destination is a buffer of a lasting texture, so its own size, 64x32, shows in the
    // record and no temporary is involved on that side.
    lateBefore->Blit(RenderTargetIdentifier::Temporary(half), RenderTargetIdentifier::Buffer(kept->colorBuffer()));
    lateBefore->ReleaseTemporaryRT(half);
    auto lateAfter = Attach(late, CameraEvent::AfterTransparent, "late.after");
    // The same id was released by the earlier buffer, so it can be taken at another size: -2 gives
    // 960x540. Nothing releases it this time, which leaves it to the end of the turn.
    lateAfter->GetTemporaryRT(half, -2, -2);
    lateAfter->Blit(RenderTargetIdentifier::CameraTarget(), RenderTargetIdentifier::Temporary(half));
    // Two effects make a chain: the first writes to a texture of the screen's size and the last to
    // the screen, hence the two different copy lines.
    late->gameObject()->AddComponent<CopyEffect>();
    late->gameObject()->AddComponent<CopyEffect>();
    RunFrames(1);  // starts everything
    Journal::Clear();
    // Marks the warm-up frame's entries as already shown. With the journal cleared as well, the
    // timeline holds the second frame alone.
    shown() = Graphics::frame().size();

    // Each turn runs cull, will-render, pre-render, opaque, the buffers before transparent,
    // transparent, the buffers after it, post-render and then the image effects. The nested list
    // below is that order for the three cameras.
    RunFrames(1);
    EXPECT_EQ(Timeline(), (std::vector<std::string>{
                              "offscreen cull", "rock will offscreen", "offscreen pre",
                              "opaque offscreen with Test/Replace/RenderType", "transparent offscreen",
                              "offscreen post",
                              "early cull", "rock will early", "early pre",
                              "opaque early",
                              "early before early.before get 480x270",
                              "early before early.before blit screen -> 480x270",
                              "early before early.before texture 480x270",
                              "transparent early",
                              "early after early.after vector",
                              "early post",
                              "late cull", "rock will late", "late pre",
                              "opaque late",
                              "late before late.before get 256x128",
                              "late before late.before blit 256x128 -> 64x32",
                              "late before late.before release 256x128",
                              "transparent late",
                              "late after late.after get 960x540",
                              "late after late.after blit screen -> 960x540",
                              "late post",
                              "copy 1920x1080 -> 1920x1080",
                              "copy 1920x1080 -> screen",
                          }));
    EXPECT_EQ(RenderTexture::TemporaryHeldCount(), 0) << "the image step's and the buffers' temporaries are back";
    EXPECT_EQ(Graphics::GetGlobalVector("_FrameGrab"), Vector4(1, 2, 3, 4));
    // The global still refers to the texture although it has gone back to the pool, so its width
    // can be checked after the turn.
    EXPECT_EQ(Shader::GetGlobalTexture(grab)->width(), 480) << "the temporary was bound while it was held";
    EXPECT_EQ(Camera::current(), nullptr);
    // An assertion rather than an expectation, because the lines below index into the list.
    ASSERT_EQ(Graphics::renders().size(), 3u);
    EXPECT_EQ(Graphics::renders()[0].target, offscreen->targetTexture());
    EXPECT_EQ(Graphics::renders()[1].replacementShader, nullptr) << "a replacement holds for its own render only";

    RunFrames(1);
    EXPECT_EQ(Graphics::renders().size(), 3u) << "the records hold one frame";
}

TEST_F(FrameRecordTest, OnlyEnabledRenderersOnActiveObjectsInTheCullingMaskHearTheWillRenderCallback) {
    Camera* camera = MakeCamera("camera", 0);
    // Bits 0 and 4 are set, so layers 0 and 4 are drawn and layer 8 is not.
    camera->SetCullingMask((1 << 0) | (1 << 4));
    Drawn("shown", 0)->AddComponent<WillRenderProbe>();
    Drawn("water", 4)->AddComponent<WillRenderProbe>();
    Drawn("masked", 8)->AddComponent<WillRenderProbe>();
    GameObject* hidden = Drawn("hidden", 0);
    hidden->AddComponent<WillRenderProbe>();
    GameObject* switchedOff = Drawn("switchedOff", 0);
    switchedOff->AddComponent<WillRenderProbe>();
    // This object has a probe but no renderer, so there is nothing of it to draw and no callback.
    GameObject::Create("bare")->AddComponent<WillRenderProbe>();
    GameObject* parent = GameObject::Create("parent");
    GameObject* child = Drawn("child", 0);
    child->transform().SetParent(&parent->transform());
    child->AddComponent<WillRenderProbe>();
    GameObject* quiet = Drawn("quiet", 0);
    // Here the renderer stays on and the probe itself is off: the object is drawn but the callback
    // is not delivered.
    quiet->AddComponent<WillRenderProbe>()->SetEnabled(false);
    RunFrames(1);
    // The switching off happens after one full frame, so the components have started and their
    // silence comes from their state in the second frame. The child is silenced through its
    // parent, with its own flag untouched.
    switchedOff->GetComponent<MeshRenderer>()->SetEnabled(false);
    hidden->SetActive(false);
    parent->SetActive(false);
    Journal::Clear();
    shown() = Graphics::frame().size();

    RunFrames(1);
    const auto timeline = Timeline();
    std::vector<std::string> wills;
    for (const std::string& entry : timeline) {
        // Keeps the will-render notes alone; with the spaces around it the word cannot match
        // inside an object's name.
        if (entry.find(" will ") != std::string::npos) wills.push_back(entry);
    }
    EXPECT_EQ(wills, (std::vector<std::string>{"shown will camera", "water will camera"}));
}

TEST_F(FrameRecordTest, ARenderNestedInAWillRenderIsCurrentInsideAndTheOuterCameraAfter) {
    Camera* outer = MakeCamera("outer", 0);
    Camera* inner = MakeCamera("inner", 1);
    // With the inner camera disabled, its one render comes from the probe. The whole inner turn
    // therefore stands between the outer camera's cull and pre-render.
    inner->SetEnabled(false);
    auto* probe = Drawn("rock", 0)->AddComponent<WillRenderProbe>();
    probe->outer = outer;
    probe->nested = inner;
    RunFrames(1);
    Journal::Clear();
    shown() = Graphics::frame().size();

    RunFrames(1);
    EXPECT_EQ(Timeline(), (std::vector<std::string>{"outer cull", "rock will outer", "inner cull", "rock will inner",
                                                      "inner pre", "opaque inner", "transparent inner", "inner post",
                                                      "rock back in outer", "outer pre", "opaque outer",
                                                      "transparent outer", "outer post"}));
    EXPECT_EQ(Camera::current(), nullptr);
}

TEST_F(FrameRecordTest, ACameraAskedToRenderInsideItsOwnTurnRefusesAndTheTurnGoesOn) {
    Camera* camera = MakeCamera("camera", 0);
    auto* probe = Drawn("rock", 0)->AddComponent<WillRenderProbe>();
    probe->outer = camera;
    // Outer and nested are the same camera, so the probe asks it to render in the middle of its
    // own turn. The refused call returns normally, and the timeline shows no second cull.
    probe->nested = camera;
    RunFrames(1);
    // The warm-up frame runs the same probe, so the recorder is opened after it and counts the
    // second frame's refusal alone.
    const LogRecorder log;
    Journal::Clear();
    shown() = Graphics::frame().size();

    RunFrames(1);
    EXPECT_EQ(Timeline(), (std::vector<std::string>{"camera cull", "rock will camera", "rock back in camera",
                                                      "camera pre", "opaque camera", "transparent camera",
                                                      "camera post"}));
    EXPECT_EQ(log.Count(LogType::Error), 1u);
}

TEST_F(FrameRecordTest, ACameraDestroyedByAWillRenderCallbackEndsItsTurnAndGivesItsTemporariesBack) {
    Camera* outer = MakeCamera("outer", 0);
    // The masks keep the two cameras apart: the outer one draws the rock on layer 0, the doomed
    // one the bomb on layer 5. With a shared layer the bomb would destroy the outer camera too.
    outer->SetCullingMask(1 << 0);
    Camera* doomed = MakeCamera("doomed", 1);
    doomed->SetEnabled(false);
    doomed->SetCullingMask(1 << 5);
    auto* probe = Drawn("rock", 0)->AddComponent<WillRenderProbe>();
    probe->outer = outer;
    Drawn("bomb", 5)->AddComponent<CameraDestroyer>();
    auto buffer = Attach(doomed, CameraEvent::BeforeTransparent, "doomed.before");
    // The temporary and the image effect below give the doomed camera's turn something it would
    // have to hand back, so the held count at the end means something.
    buffer->GetTemporaryRT(Shader::PropertyToID("_Doomed"), -2, -2);
    doomed->gameObject()->AddComponent<CopyEffect>();
    RunFrames(1);
    // Set after the warm-up frame; set earlier, the camera would be destroyed in that frame and
    // the measured one would show nothing.
    probe->nested = doomed;
    Journal::Clear();
    shown() = Graphics::frame().size();

    RunFrames(1);
    EXPECT_EQ(Timeline(), (std::vector<std::string>{"outer cull", "rock will outer", "doomed cull", "destroying doomed",
                                                      "rock back in outer", "outer pre", "opaque outer",
                                                      "transparent outer", "outer post"}));
    // The doomed turn stops inside its will-render step, with no pre-render, draws or post-render.
    // The counts and the current camera must still come out as after a full turn.
    EXPECT_EQ(RenderTexture::TemporaryHeldCount(), 0);
    EXPECT_EQ(Camera::current(), nullptr);
}

TEST_F(FrameRecordTest, ABuffersTemporaryOfNegativeSizeFollowsTheCameraAndABufferRunsWhereverItIsAttached) {
    const int id = Shader::PropertyToID("_Quarter");
    Camera* camera = MakeCamera("camera", 0);
    auto target = std::make_shared<RenderTexture>(400, 200, 24);
    camera->SetTargetTexture(target);
    auto buffer = std::make_shared<CommandBuffer>("shared");
    // The size follows the 400 by 200 target, not the screen, and each side has its own divisor:
    // 400 / 4 = 100 and 200 / 3 = 66, rounded down.
    buffer->GetTemporaryRT(id, -4, -3, 16, FilterMode::Point, RenderTextureFormat::ARGBHalf);
    camera->AddCommandBuffer(CameraEvent::BeforeTransparent, buffer);
    // One buffer at two points runs twice in the turn, so it takes the same id again while still
    // holding it.
    camera->AddCommandBuffer(CameraEvent::AfterTransparent, buffer);
    RunFrames(1);
    std::vector<std::shared_ptr<RenderTexture>> taken;
    for (const FrameEntry& entry : Graphics::frame()) {
        if (entry.kind == FrameEntryKind::Command) taken.push_back(entry.command().texture);
    }
    ASSERT_EQ(taken.size(), 2u);
    EXPECT_EQ(Size(taken[0]), "100x66");
    EXPECT_EQ(taken[0]->depth(), 16);
    EXPECT_EQ(taken[0]->format(), RenderTextureFormat::ARGBHalf);
    EXPECT_EQ(taken[0]->filterMode(), FilterMode::Point);
    // The pool can hand out the same texture the second time only if the first was returned before
    // the second was taken.
    EXPECT_EQ(taken[0], taken[1]) << "taking a held id again gives the first back before taking";
    EXPECT_EQ(RenderTexture::TemporaryHeldCount(), 0);

    camera->RemoveCommandBuffer(CameraEvent::BeforeTransparent, buffer);
    EXPECT_TRUE(camera->GetCommandBuffers(CameraEvent::BeforeTransparent).empty());
    // Removal works by point: the same buffer stays attached at the other one. Clearing it further
    // down empties its commands but does not detach it.
    EXPECT_EQ(camera->GetCommandBuffers(CameraEvent::AfterTransparent).size(), 1u);
    buffer->Clear();
    EXPECT_EQ(buffer->sizeInCommands(), 0);
    camera->RemoveAllCommandBuffers();
    EXPECT_TRUE(camera->GetCommandBuffers(CameraEvent::AfterTransparent).empty());
}

TEST_F(FrameRecordTest, ACamerasBufferRunsItsComputeCommandsInTurnWithItsOtherCommands) {
    Camera* camera = MakeCamera("camera", 0);
    // Two elements of four bytes each, matching the two 32-bit values written below.
    auto target = std::make_shared<ComputeBuffer>(2, 4);
    const std::vector<std::int32_t> values{3, 4};
    auto buffer = Attach(camera, CameraEvent::AfterTransparent, "mixed");
    buffer->SetGlobalVector(Shader::PropertyToID("_Mixed"), Vector4(1, 0, 0, 0));
    // Placed between two vector commands so that the order shows; compute work run as a separate
    // batch would land before or after both.
    buffer->SetComputeBufferData(target, std::span<const std::int32_t>(values), 0, 0, 2);
    buffer->SetGlobalVector(Shader::PropertyToID("_Mixed"), Vector4(2, 0, 0, 0));
    RunFrames(1);
    std::vector<std::string> ran;
    for (const FrameEntry& entry : Graphics::frame())
        if (entry.kind == FrameEntryKind::Command || entry.kind == FrameEntryKind::Compute) ran.push_back(Describe(entry));
    EXPECT_EQ(ran, (std::vector<std::string>{"camera after mixed vector", "compute mixed", "camera after mixed vector"}));
    // Reading the values back shows that the command was carried out during the turn and not just
    // recorded.
    EXPECT_EQ(target->GetData<std::int32_t>(0, 2), values);
}

TEST_F(FrameRecordTest, ACommandOnATemporaryTheTurnDoesNotHoldIsSkippedWithAnError) {
    Camera* camera = MakeCamera("camera", 0);
    auto buffer = Attach(camera, CameraEvent::AfterTransparent, "broken");
    // Nothing in the turn takes this id, so the blit has no destination. It logs one error and
    // leaves no entry, and the vector after it still runs.
    buffer->Blit(RenderTargetIdentifier::CameraTarget(), RenderTargetIdentifier::Temporary(Shader::PropertyToID("_Never")));
    buffer->SetGlobalVector(Shader::PropertyToID("_After"), {0, 1, 0, 0});
    RunFrames(1);
    // The buffer fails in every frame, so the recorder starts after the first to count a single
    // error.
    const LogRecorder log;
    RunFrames(1);
    EXPECT_EQ(log.Count(LogType::Error), 1u);
    std::vector<std::string> commands;
    for (const FrameEntry& entry : Graphics::frame()) {
        if (entry.kind == FrameEntryKind::Command) commands.push_back(Describe(entry));
    }
    EXPECT_EQ(commands, (std::vector<std::string>{"camera after broken vector"})) << "the buffer goes on after it";
}

TEST_F(FrameRecordTest, ARenderRecordCarriesTheCamerasSettingsAndTargetBuffers) {
    Camera* camera = MakeCamera("camera", 0);
    auto colour = std::make_shared<RenderTexture>(300, 100, 0);
    auto depth = std::make_shared<RenderTexture>(300, 100, 24, RenderTextureFormat::Depth);
    // Colour and depth come from two different textures, so the record has to carry both buffers
    // and not one shared texture.
    camera->SetTargetBuffers(colour->colorBuffer(), depth->depthBuffer());
    camera->SetClearFlags(CameraClearFlags::SolidColor);
    camera->SetBackgroundColor({0.5f, 0, 0, 1});
    camera->SetCullingMask(0x12);
    camera->SetReplacementShader(Shader::RegisterNamed("Test/Outline"), "Outline");
    RunFrames(1);
    ASSERT_EQ(Graphics::renders().size(), 1u);
    // This refers into the frame's own list, which the next RunFrames fills again, so it is not
    // used after that call; the checks at the end fetch the record anew.
    const RenderRecord& render = Graphics::renders()[0];
    EXPECT_EQ(render.colourBuffer, colour->colorBuffer());
    EXPECT_EQ(render.depthBuffer, depth->depthBuffer());
    EXPECT_EQ(render.clearFlags, CameraClearFlags::SolidColor);
    EXPECT_EQ(render.backgroundColor, (Color{0.5f, 0, 0, 1}));
    EXPECT_EQ(render.cullingMask, 0x12);
    // Stops the test on a null shader, since the next line dereferences it.
    ASSERT_NE(render.replacementShader, nullptr);
    EXPECT_EQ(render.replacementShader->shaderName(), "Test/Outline");
    EXPECT_EQ(render.replacementTag, "Outline");
    EXPECT_EQ(camera->pixelWidth(), 300) << "the colour buffer sets the pixel size";
    EXPECT_EQ(camera->activeTarget(), colour);

    camera->ResetReplacementShader();
    // Setting even a null target texture clears the buffers, which sends the camera back to the
    // screen for the next frame.
    camera->SetTargetTexture(nullptr);
    EXPECT_EQ(camera->targetColorBuffer().texture, nullptr) << "a target texture drops the buffers";
    RunFrames(1);
    EXPECT_EQ(Graphics::renders().at(0).replacementShader, nullptr);
    EXPECT_EQ(Graphics::renders().at(0).colourBuffer.texture, nullptr);
}

}  // namespace
}  // namespace engine::testing
