// The render phase: which cameras hand which images to their image effects, the temporary
// target pool, the blit record and the global shader keywords.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/ImageEffect.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "engine/runtime/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/support/Journal.h"
#include "engine/support/LogRecorder.h"
#include "engine/support/SceneFixture.h"
#include "engine/tween/TweenManager.h"

namespace engine::testing {
namespace {

// Notes what it was handed, and copies the source on, as a pass-through effect does.
class NotingEffect final : public ImageEffect {
public:
    std::string label;
    bool throws = false;
    void OnRenderImage(const std::shared_ptr<RenderTexture>& source,
                       const std::shared_ptr<RenderTexture>& destination) override {
        // A null destination stands for the screen, so a line reads "front.second 1920x1080 ->
        // screen" for the last effect of a camera without a target.
        Journal::Add(label + " " + std::to_string(source->width()) + "x" + std::to_string(source->height()) + " -> " +
                     (destination ? std::to_string(destination->width()) + "x" + std::to_string(destination->height())
                                  : std::string("screen")));
        sources.push_back(source);
        destinations.push_back(destination);
        // Thrown after the journal line and before the blit: a failing effect still shows that it
        // was called, but leaves no blit in the record.
        if (throws) throw std::runtime_error("effect failed");
        Graphics::Blit(source, destination);
    }
    // Shared pointers keep the handed targets alive after the frame, so tests can compare them by
    // identity without meeting a reused address.
    std::vector<std::shared_ptr<RenderTexture>> sources;
    std::vector<std::shared_ptr<RenderTexture>> destinations;
};

// Notes each of its camera's render callbacks, with the culling flag as it stood.
class CallbackProbe final : public MonoBehaviour {
public:
    std::string label;
    bool invertWhileRendering = false;

protected:
    void OnPreCull() override { Journal::Add(label + " cull"); }
    void OnPreRender() override {
        Journal::Add(label + " pre");
        // Raised here and lowered in OnPostRender, so only a render recorded between the two
        // callbacks can see the flag set.
        if (invertWhileRendering) Graphics::SetInvertCulling(true);
    }
    void OnPostRender() override {
        Journal::Add(label + " post");
        // Lowered whether or not this probe raised it, so the next camera starts with normal
        // culling.
        Graphics::SetInvertCulling(false);
    }
};

// Adds a probe beside itself on its camera's first cull.
class ProbeAdder final : public MonoBehaviour {
protected:
    void OnPreCull() override {
        if (added) return;
        added = true;
        // Adds the component from inside a callback, while the camera's turn on this same object
        // is under way.
        gameObject()->AddComponent<CallbackProbe>()->label = "added";
    }
    // Without this flag each later frame's cull would add another probe, and its lines would
    // double in the journal.
    bool added = false;
};

// The temporary pool, the blit record, the global shader values and the screen size are static
// state that outlives a test, so the fixture sets each to a known start before every test.
class RenderPhaseTest : public SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        RenderTexture::ResetTemporaryPool();
        Graphics::ClearBlits();
        Graphics::ResetGlobals();
        // Tests that count writes of global vectors depend on this switch being on.
        Graphics::SetRecordGlobalVectorWrites(true);
        // This is the size the journal lines show for a camera that has no target texture.
        Screen::SetResolution(1920, 1080, FullScreenMode::FullScreenWindow);
    }
    void TearDown() override {
        RenderTexture::ResetTemporaryPool();
        SceneFixture::TearDown();
    }
    // Every camera gets a game object of its own, so effects and probes added to one don't take
    // part in another's turn.
    static Camera* MakeCamera(const char* name, float depth) {
        Camera* camera = GameObject::Create(name)->AddComponent<Camera>();
        camera->SetDepth(depth);
        return camera;
    }
    // Effects of one camera run in the order they were added here, which makes the order of these
    // calls part of each test's setup.
    static NotingEffect* AddEffect(Camera* camera, const char* label) {
        auto* effect = camera->gameObject()->AddComponent<NotingEffect>();
        effect->label = label;
        return effect;
    }
};

TEST_F(RenderPhaseTest, CamerasByDepthHandTheirEffectsAChainFromACameraSizedSourceToTheTarget) {
    Camera* front = MakeCamera("front", 5);
    // Made second but with the lower depth, so it has to render first.
    Camera* back = MakeCamera("back", -1);
    auto target = std::make_shared<RenderTexture>(320, 200, 24);
    // The source handed to this camera's effects takes the target's 320x200, not the screen's
    // size.
    back->SetTargetTexture(target);
    NotingEffect* first = AddEffect(front, "front.first");
    NotingEffect* second = AddEffect(front, "front.second");
    NotingEffect* only = AddEffect(back, "back.only");
    MakeCamera("plain", 0);  // no effects: nothing is taken for it
    RunFrames(1);
    EXPECT_EQ(Journal::Take(),
              (std::vector<std::string>{"back.only 320x200 -> 320x200", "front.first 1920x1080 -> 1920x1080",
                                        "front.second 1920x1080 -> screen"}));
    // A lone effect is the last of its chain, so it writes straight into the camera's target with
    // no temporary between.
    EXPECT_EQ(only->destinations.at(0), target);
    EXPECT_EQ(first->destinations.at(0), second->sources.at(0)) << "the first effect's output is the next one's input";
    // The effects still hold shared pointers to the temporaries, so this counts what the pool has
    // lent and not taken back, not what is alive.
    EXPECT_EQ(RenderTexture::TemporaryHeldCount(), 0);
    // One blit from each of the three effects; the camera without effects adds none.
    EXPECT_EQ(Graphics::blits().size(), 3u);
}

TEST_F(RenderPhaseTest, CamerasOfOneDepthTakeTheirTurnsInTheOrderTheyCameIn) {
    // Sorted by depth and then by creation: b and d at 0, e at 1, a and c at 2, which gives
    // "bdeac". A sort that isn't stable could swap the cameras of equal depth.
    for (const auto& [name, depth] :
         std::vector<std::pair<const char*, float>>{{"a", 2}, {"b", 0}, {"c", 2}, {"d", 0}, {"e", 1}})
        AddEffect(MakeCamera(name, depth), name);
    // The second frame shows that the order holds when nothing has changed.
    for (int frame = 0; frame < 2; ++frame) {
        RunFrames(1);
        std::string order;
        // Each label is a single letter, cut from its journal line at the first space.
        for (const std::string& line : Journal::Take()) order += line.substr(0, line.find(' '));
        EXPECT_EQ(order, "bdeac") << "frame " << frame;
    }
}

TEST_F(RenderPhaseTest, DisabledCamerasAndEffectsTakeNoPartAndAFailingEffectIsLogged) {
    Camera* off = MakeCamera("off", 0);
    AddEffect(off, "off.effect");
    off->SetEnabled(false);
    Camera* on = MakeCamera("on", 1);
    // A disabled effect doesn't count as a link of the chain, so the throwing one comes first and
    // is handed the camera's source.
    AddEffect(on, "on.disabled")->SetEnabled(false);
    // The exception must not end the camera's turn: the effect after it still runs and still
    // writes to the screen.
    AddEffect(on, "on.throws")->throws = true;
    AddEffect(on, "on.after");
    RunFrames(1);
    EXPECT_EQ(Journal::Take(),
              (std::vector<std::string>{"on.throws 1920x1080 -> 1920x1080", "on.after 1920x1080 -> screen"}));
    // Temporaries go back to the pool even when an effect threw halfway through the chain.
    EXPECT_EQ(RenderTexture::TemporaryHeldCount(), 0);
    RunFrames(1);
    // The throwing effect never blits, so each frame makes one; a record kept over both frames
    // would hold two.
    EXPECT_EQ(Graphics::blits().size(), 1u) << "the record holds this frame's blits only";
}

TEST_F(RenderPhaseTest, TheTemporaryPoolReusesFreeTargetsOfTheSameDescription) {
    auto a = RenderTexture::GetTemporary(64, 32, 0, RenderTextureFormat::ARGB32);
    auto b = RenderTexture::GetTemporary(64, 32, 0, RenderTextureFormat::ARGB32);
    EXPECT_NE(a, b) << "a held target is not lent twice";
    EXPECT_EQ(RenderTexture::TemporaryHeldCount(), 2);
    RenderTexture::ReleaseTemporary(a);
    // Two targets are held before these calls. The first release leaves one; releasing the same
    // target again and releasing one the pool never lent must both change nothing, so the count
    // stays at 1.
    RenderTexture::ReleaseTemporary(a);
    RenderTexture::ReleaseTemporary(std::make_shared<RenderTexture>(64, 32, 0));
    EXPECT_EQ(RenderTexture::TemporaryHeldCount(), 1);
    // The freed target is the only free one that fits, so it has to be lent again rather than a
    // new one made.
    EXPECT_EQ(RenderTexture::GetTemporary(64, 32, 0, RenderTextureFormat::ARGB32), a);
    EXPECT_NE(RenderTexture::GetTemporary(64, 32, 16, RenderTextureFormat::ARGB32), a) << "another depth";
    // With just a size given, the depth is 0 and the format is the default one.
    auto c = RenderTexture::GetTemporary(32, 16);
    EXPECT_EQ(c->width(), 32);
    EXPECT_EQ(c->height(), 16);
    EXPECT_EQ(c->depth(), 0);
    EXPECT_EQ(c->format(), RenderTextureFormat::Default);
}

TEST_F(RenderPhaseTest, ABlitKeepsTheMaterialAsItStoodAtTheCall) {
    auto material = std::make_shared<Material>(Shader::RegisterNamed("Test/Blur"));
    auto source = std::make_shared<RenderTexture>(8, 8, 0);
    material->SetFloat("_Radius", 1);
    Graphics::Blit(source, nullptr, material, 2);
    // These changes come after the first blit, so its record must still show a radius of 1 and no
    // keyword. That needs a copy of the material in the record, not a shared pointer to the live
    // one.
    material->SetFloat("_Radius", 3);
    material->EnableKeyword("LATE");
    // A blit without a material is recorded with a null material and pass -1.
    Graphics::Blit(source, source);
    ASSERT_EQ(Graphics::blits().size(), 2u);
    const BlitRecord& first = Graphics::blits()[0];
    EXPECT_EQ(first.source, source);
    EXPECT_EQ(first.destination, nullptr);
    EXPECT_EQ(first.pass, 2);
    EXPECT_FLOAT_EQ(first.material->GetFloat("_Radius"), 1);
    EXPECT_FALSE(first.material->IsKeywordEnabled("LATE"));
    EXPECT_EQ(first.material->shader()->shaderName(), "Test/Blur");
    EXPECT_EQ(Graphics::blits()[1].material, nullptr);
    EXPECT_EQ(Graphics::blits()[1].pass, -1);
}

TEST_F(RenderPhaseTest, EachCameraRaisesItsCallbacksAroundARecordedRenderThenRunsItsEffects) {
    // Made first but at the greater depth, so the order of the lines below comes from depth and
    // not from creation.
    Camera* late = MakeCamera("late", 2);
    Camera* early = MakeCamera("early", 1);
    auto* mirrored = late->gameObject()->AddComponent<CallbackProbe>();
    mirrored->label = "late";
    mirrored->invertWhileRendering = true;
    early->gameObject()->AddComponent<CallbackProbe>()->label = "early";
    AddEffect(late, "late effect");
    auto target = std::make_shared<RenderTexture>(320, 200, 0);
    late->SetTargetTexture(target);
    // A probe on an object without a camera must stay silent: the callbacks go to components
    // beside the camera that is rendering.
    GameObject::Create("bystander")->AddComponent<CallbackProbe>()->label = "bystander";
    Journal::Clear();

    RunFrames(1);
    // A camera finishes its whole turn, cull, pre, post and then effects, before the next camera's
    // cull.
    EXPECT_EQ(Journal::Take(), (std::vector<std::string>{"early cull", "early pre", "early post", "late cull",
                                                         "late pre", "late post", "late effect 320x200 -> 320x200"}));
    ASSERT_EQ(Graphics::renders().size(), 2u);
    const RenderRecord& first = Graphics::renders()[0];
    EXPECT_EQ(first.camera.get(), early);
    // A null target in a render record means the screen, as a null destination does for a blit.
    EXPECT_EQ(first.target, nullptr);
    EXPECT_FALSE(first.invertCulling);
    EXPECT_EQ(first.projection.m, early->projectionMatrix().m);
    const RenderRecord& second = Graphics::renders()[1];
    EXPECT_EQ(second.camera.get(), late);
    EXPECT_EQ(second.target, target);
    // The probe raises the flag in its pre callback and lowers it in post, so true here proves
    // that the render is recorded between the two.
    EXPECT_TRUE(second.invertCulling) << "the flag as it stood during the camera's own render";
    EXPECT_FALSE(Graphics::invertCulling());

    RunFrames(1);
    // Both cameras rendered again; records added up over two frames would number four.
    EXPECT_EQ(Graphics::renders().size(), 2u) << "the record holds one frame's renders";
}

// What a camera's turn finds on its object is kept between frames: each change of its components
// must still show on the next frame, also one a turn's own callback made.
TEST_F(RenderPhaseTest, EffectsAndBehavioursAddedOrRemovedTakePartFromTheNextFrameOrCallback) {
    Camera* camera = MakeCamera("camera", 0);
    NotingEffect* first = AddEffect(camera, "first");
    RunFrames(1);
    EXPECT_EQ(Journal::Take(), (std::vector<std::string>{"first 1920x1080 -> screen"}));
    // With a second effect in the chain, the first one no longer writes to the screen but to a
    // target between them.
    AddEffect(camera, "second");
    RunFrames(1);
    EXPECT_EQ(Journal::Take(),
              (std::vector<std::string>{"first 1920x1080 -> 1920x1080", "second 1920x1080 -> screen"}));
    // The pointer is dead from here on. The remaining effect becomes the whole chain, so it reads
    // the camera's source and writes to the screen.
    Object::DestroyImmediate(first);
    RunFrames(1);
    EXPECT_EQ(Journal::Take(), (std::vector<std::string>{"second 1920x1080 -> screen"}));
    // In the first frame the adder's cull callback makes the probe, which stays silent for the
    // rest of that turn, pre and post included. In the second frame it raises all three lines.
    camera->gameObject()->AddComponent<ProbeAdder>();
    RunFrames(1);
    EXPECT_EQ(Journal::Take(), (std::vector<std::string>{"second 1920x1080 -> screen"}))
        << "the probe starts next frame";
    RunFrames(1);
    EXPECT_EQ(Journal::Take(),
              (std::vector<std::string>{"added cull", "added pre", "added post", "second 1920x1080 -> screen"}));
    Camera* other = MakeCamera("other", 1);
    // Takes the camera, its effect and its probe away together. The other camera existed before
    // this and gets its effect only afterwards, so both changes must show in the same next frame.
    Object::DestroyImmediate(camera->gameObject());
    AddEffect(other, "other");
    RunFrames(1);
    EXPECT_EQ(Journal::Take(), (std::vector<std::string>{"other 1920x1080 -> screen"}));
}

TEST_F(RenderPhaseTest, GlobalVectorsAreKeptByNameAndEveryWriteIsRecorded) {
    // A name never written reads as the zero vector.
    EXPECT_EQ(Graphics::GetGlobalVector("_Never"), Vector4());
    Graphics::SetGlobalVector("_Dir", {0, 0, 1, 0});
    Graphics::SetGlobalVector("_Dir", {1, 0, 0, 0});
    EXPECT_EQ(Graphics::GetGlobalVector("_Dir"), Vector4(1, 0, 0, 0));
    // The record keeps one entry for each write, in order, even when a name repeats, while the
    // value itself is simply the latest one.
    ASSERT_EQ(Graphics::globalVectorWrites().size(), 2u);
    EXPECT_EQ(Graphics::globalVectorWrites()[0].name, "_Dir");
    EXPECT_EQ(Graphics::globalVectorWrites()[0].value, Vector4(0, 0, 1, 0));
    Graphics::ClearGlobalVectorWrites();
    EXPECT_TRUE(Graphics::globalVectorWrites().empty());
    EXPECT_EQ(Graphics::GetGlobalVector("_Dir"), Vector4(1, 0, 0, 0)) << "clearing the record keeps the value";
}

TEST_F(RenderPhaseTest, RenderTargetsCarryTheirSamplingSettingsAndReadWriteModeTakesPartInPooling) {
    auto linear = RenderTexture::GetTemporary(16, 16, 0, RenderTextureFormat::RHalf, RenderTextureReadWrite::Linear);
    EXPECT_EQ(linear->format(), RenderTextureFormat::RHalf);
    EXPECT_EQ(linear->readWrite(), RenderTextureReadWrite::Linear);
    // Freed before the next request, which differs from it only in read/write mode. A pool that
    // ignored the mode would hand this same target back.
    RenderTexture::ReleaseTemporary(linear);
    auto srgb = RenderTexture::GetTemporary(16, 16, 0, RenderTextureFormat::RHalf, RenderTextureReadWrite::sRGB);
    EXPECT_NE(srgb, linear) << "another read/write mode is another description";
    EXPECT_TRUE(srgb->sRGB());
    EXPECT_TRUE(RenderTexture::IsHeldTemporary(srgb));
    EXPECT_FALSE(RenderTexture::IsHeldTemporary(linear));

    srgb->SetFilterMode(FilterMode::Point);
    srgb->SetWrapMode(TextureWrapMode::Clamp);
    srgb->SetName("named");
    // Resized while it is still held, so from now on it measures 40x30 and not the 16x16 it was
    // requested with.
    srgb->SetWidth(40);
    srgb->SetHeight(30);
    EXPECT_EQ(srgb->filterMode(), FilterMode::Point);
    EXPECT_EQ(srgb->wrapMode(), TextureWrapMode::Clamp);
    EXPECT_EQ(srgb->name(), "named");
    EXPECT_EQ(srgb->width(), 40);
    EXPECT_EQ(srgb->height(), 30);
    srgb->Destroy();
    // The shared pointer still keeps the C++ object in memory; being destroyed is a state of the
    // engine object, and IsAlive reports that.
    EXPECT_FALSE(IsAlive(srgb));
    // Handing back a destroyed target is accepted. The request that follows asks for exactly its
    // present size, format and mode, so a pool that had kept it would find it a match.
    RenderTexture::ReleaseTemporary(srgb);
    EXPECT_NE(RenderTexture::GetTemporary(40, 30, 0, RenderTextureFormat::RHalf, RenderTextureReadWrite::sRGB), srgb)
        << "a destroyed target is never lent again";
}

TEST_F(RenderPhaseTest, ThePoolLendsNothingBelowOnePixelAndACameraCoveringNoPixelSkipsItsEffects) {
    const struct {
        int width;
        int height;
    } sizes[] = {{0, 16}, {16, 0}, {-4, 8}, {0, 0}};
    for (const auto& size : sizes) {
        SCOPED_TRACE(std::to_string(size.width).append("x").append(std::to_string(size.height)));
        // Made inside the loop, so each size has to log exactly one error of its own.
        const LogRecorder log;
        EXPECT_EQ(RenderTexture::GetTemporary(size.width, size.height), nullptr);
        EXPECT_EQ(log.Count(LogType::Error), 1u);
        EXPECT_EQ(RenderTexture::TemporaryHeldCount(), 0);
    }
    Camera* empty = MakeCamera("empty", 0);
    // A rect with no area leaves the camera without a pixel to render.
    empty->SetRect({0, 0, 0, 1});
    AddEffect(empty, "never");
    const LogRecorder log;
    RunFrames(1);
    EXPECT_TRUE(Journal::Take().empty());
    // The pool logs an error for a size below one pixel, so no error here shows that the turn was
    // skipped before a temporary was asked for.
    EXPECT_EQ(log.Count(LogType::Error), 0u);
    EXPECT_EQ(RenderTexture::TemporaryHeldCount(), 0);
}

TEST_F(RenderPhaseTest, GlobalValuesOfEveryKindAreKeptByNameAndByTheirPropertysId) {
    // One property id serves for every kind of value below. Most are written by id and read by
    // name, the matrix the other way round, so both routes must reach the same entry.
    const int id = Shader::PropertyToID("_GlobalById");
    Shader::SetGlobalFloat(id, 2.5f);
    EXPECT_FLOAT_EQ(Shader::GetGlobalFloat("_GlobalById"), 2.5f);
    Shader::SetGlobalColor(id, {0.1f, 0.2f, 0.3f, 0.4f});
    // The extra parentheses keep the preprocessor from splitting the braced list into several
    // macro arguments at its commas.
    EXPECT_EQ(Shader::GetGlobalColor("_GlobalById"), (Color{0.1f, 0.2f, 0.3f, 0.4f}));
    const Matrix4x4 doubled(glm::mat4(2.0f));
    Shader::SetGlobalMatrix("_GlobalById", doubled);
    EXPECT_EQ(Shader::GetGlobalMatrix(id).m, doubled.m);
    auto texture = std::make_shared<RenderTexture>(4, 4, 0);
    Shader::SetGlobalTexture(id, texture);
    EXPECT_EQ(Shader::GetGlobalTexture("_GlobalById"), texture);
    Graphics::SetGlobalVector(id, {1, 2, 3, 4});
    EXPECT_EQ(Graphics::GetGlobalVector("_GlobalById"), Vector4(1, 2, 3, 4));

    // What never-set names answer: a colour of four zeros, the identity matrix and no texture.
    EXPECT_EQ(Shader::GetGlobalColor("_NeverSet"), (Color{0, 0, 0, 0}));
    EXPECT_EQ(Shader::GetGlobalMatrix("_NeverSet").m, Matrix4x4::identity().m);
    EXPECT_EQ(Shader::GetGlobalTexture("_NeverSet"), nullptr);

    // An id far above those PropertyToID is expected to have handed out during the tests.
    const int unmade = 1 << 30;
    const LogRecorder log;
    Shader::SetGlobalFloat(unmade, 1);
    Shader::SetGlobalColor(unmade, {});
    Shader::SetGlobalMatrix(unmade, doubled);
    Shader::SetGlobalTexture(unmade, texture);
    Graphics::SetGlobalVector(unmade, {});
    // One error for each of the five setters. The count is taken before the getter below runs, so
    // whatever that call does can't change it.
    EXPECT_EQ(log.Count(LogType::Error), 5u) << "an id never made sets nothing";
    EXPECT_EQ(Shader::GetGlobalTexture(unmade), nullptr);
    // Clears the entry, so the global no longer refers to this test's texture.
    Shader::SetGlobalTexture(id, nullptr);
}

TEST_F(RenderPhaseTest, GlobalKeywordsSwitchOnAndOff) {
    EXPECT_FALSE(Shader::IsKeywordEnabled("TEST_KEYWORD"));
    Shader::EnableKeyword("TEST_KEYWORD");
    // Enabled twice and disabled once: a keyword is a switch and not a counter, so the single
    // disable turns it off.
    Shader::EnableKeyword("TEST_KEYWORD");
    EXPECT_TRUE(Shader::IsKeywordEnabled("TEST_KEYWORD"));
    Shader::DisableKeyword("TEST_KEYWORD");
    EXPECT_FALSE(Shader::IsKeywordEnabled("TEST_KEYWORD"));
}

}  // namespace
}  // namespace engine::testing
