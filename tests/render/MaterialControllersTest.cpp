// The renderer material controllers: the base's collecting of renderers and materials, its
// blend-state record and restore and the blend-mode presets, the console prints; the vertex
// glitch's keyword and parameters; the mosaic's level of detail and progress routine; the
// waterfall's markers, hiding and its progress routine with its callback.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/runtime/Debug.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/support/LogRecorder.h"
#include "engine/support/SceneFixture.h"
#include "render/DissolveBaseCtr.h"
#include "render/QO_MosaicDissolveEffectCtr.h"
#include "render/VertexGlitchCtr.h"
#include "render/WaterFallDissolveCtr.h"

namespace Qolibs {
namespace {

using engine::GameObject;
using engine::LogType;
using engine::Material;
using MaterialPtr = std::shared_ptr<Material>;
using Mode = DissolveBaseCtr::BlendMode;

// Each call gives a new material on a new shader with empty source text. Two calls therefore never
// return the same pointer, which the tests on shared and separate materials rely on.
MaterialPtr NewMaterial(const std::string& shaderName = "FX/Dissolve") {
    return std::make_shared<Material>(std::make_shared<engine::Shader>(shaderName, ""));
}

class MaterialControllersTest : public engine::testing::SceneFixture {
protected:
    // A controller of type T on an object made inactive, so that its fields are set before it
    // wakes, as a template sets them.
    template <class T>
    T* Sleeping(const std::string& name = "fx") {
        auto* go = GameObject::Create(name);
        go->SetActive(false);
        // Adding a component to an inactive object holds its waking back until the object is
        // activated, so the caller can fill the fields in between.
        return go->AddComponent<T>();
    }
    // Makes an object with one renderer and these materials as its shared ones, one per slot. The
    // parent is optional, and without it the object stands at the root of the scene.
    static engine::MeshRenderer* Renderer(const std::string& name, std::vector<MaterialPtr> materials,
                                          engine::Transform* parent = nullptr) {
        auto* go = GameObject::Create(name);
        if (parent != nullptr) go->transform().SetParent(parent);
        auto* renderer = go->AddComponent<engine::MeshRenderer>();
        renderer->SetSharedMaterials(std::move(materials));
        return renderer;
    }
};

TEST_F(MaterialControllersTest, TwoRenderersSharingAMaterialGiveOneSharedEntryAndOneInstanceEach) {
    const MaterialPtr shared = NewMaterial();
    const MaterialPtr second = NewMaterial();
    // Builds a controller with new renderers on each call. Asking a renderer for its own materials
    // gives it instances, so reusing the renderers of the first half would let one way of
    // collecting disturb the other.
    const auto make = [&] {
        auto* ctr = GameObject::Create("ctr")->AddComponent<DissolveBaseCtr>();
        ctr->AllRenders = {Renderer("a", {shared, second}), Renderer("b", {shared})};
        return ctr;
    };
    auto* sharedCtr = make();
    sharedCtr->FindShadreMats();
    // The three slots hold shared, second and shared again. The repeated one is skipped, and the
    // order of first appearance is kept.
    EXPECT_EQ(sharedCtr->TargetMats, (std::vector<MaterialPtr>{shared, second}));

    auto* own = make();
    own->FindMats();
    // The first renderer gives two instances for its two slots and the second gives one, although
    // two of the three come from the same material.
    ASSERT_EQ(own->TargetMats.size(), 3u) << "one instance per renderer and slot";
    for (const auto& material : own->TargetMats) {
        EXPECT_NE(material, shared);
        EXPECT_NE(material, second);
    }
    EXPECT_EQ(own->TargetMats[0], own->AllRenders[0]->materials()[0]);
    EXPECT_EQ(own->TargetMats[2], own->AllRenders[1]->materials()[0]);
    // A renderer gives back the instances it already has when asked again, so the pointers match
    // those held and the list stays at three.
    own->FindMats();
    EXPECT_EQ(own->TargetMats.size(), 3u) << "a material held already is not added again";
    EXPECT_EQ(own->GetAllMaterails(), own->TargetMats);
}

TEST_F(MaterialControllersTest, SetAllRendersTakesTheActiveRenderersBelowAnObjectAndPassesOverDestroyedOnes) {
    // Four renderers tell the cases apart: one on the object itself, one below it, one below it
    // but inactive, and one outside the tree. Only the first two may be collected, the object's
    // own first.
    auto* root = Renderer("root", {NewMaterial()});
    auto* child = Renderer("child", {NewMaterial()}, &root->transform());
    auto* hidden = Renderer("hidden", {NewMaterial()}, &root->transform());
    hidden->gameObject()->SetActive(false);
    Renderer("elsewhere", {NewMaterial()});

    auto* ctr = GameObject::Create("ctr")->AddComponent<DissolveBaseCtr>();
    ctr->SetAllRenders(root->gameObject());
    ASSERT_EQ(ctr->AllRenders.size(), 2u);
    EXPECT_EQ(ctr->AllRenders[0].get(), root);
    EXPECT_EQ(ctr->AllRenders[1].get(), child);

    // The entry stays in the list after its renderer is destroyed, so collecting has to test each
    // entry. That leaves the root's single material.
    GameObject::DestroyImmediate(child->gameObject());
    ctr->FindMats();
    EXPECT_EQ(ctr->TargetMats.size(), 1u) << "a destroyed renderer gives nothing";

    engine::testing::LogRecorder log;
    // Null logs one error and keeps the earlier list. Its size is still 2 because the entry of the
    // destroyed renderer was never taken out.
    ctr->SetAllRenders(nullptr);
    EXPECT_EQ(ctr->AllRenders.size(), 2u);
    EXPECT_EQ(log.Count(LogType::Error), 1u);
}

TEST_F(MaterialControllersTest, InitTakesItsOwnTransformUnlessOneIsSet) {
    auto* ctr = GameObject::Create("ctr")->AddComponent<DissolveBaseCtr>();
    ctr->AllRenders = {Renderer("a", {NewMaterial()})};
    // With no target set, the controller falls back to its own transform. The second call below
    // shows that the fallback applies only to an empty target, as a target chosen by the user has
    // to survive another Init.
    ctr->Init();
    EXPECT_EQ(ctr->TargetTrans.get(), &ctr->transform());
    EXPECT_EQ(ctr->TargetMats.size(), 1u);
    auto* other = GameObject::Create("other");
    ctr->TargetTrans = &other->transform();
    ctr->Init();
    EXPECT_EQ(ctr->TargetTrans.get(), &other->transform());
}

// The five values a blend mode decides, gathered so that a single comparison covers them and a
// failure shows the whole state. The defaulted operator compares member by member.
struct Blend {
    std::string renderType;
    int src, dst, zWrite, queue;
    bool operator==(const Blend&) const = default;
};

Blend BlendOf(const Material& material) {
    // The fallback of "none" tells a missing tag from one that is set, so a cleared override reads
    // as "none" here and as an empty string where no fallback is given.
    return {material.GetTag(DissolveBaseCtr::kRenderType, "none"), material.GetInt("_SrcBlend"), material.GetInt("_DstBlend"),
            material.GetInt("_ZWrite"), material.renderQueue()};
}

TEST_F(MaterialControllersTest, TheBlendModePresetsSetTagBlendDepthWriteAndQueue) {
    const struct {
        Mode mode;
        Blend blend;
    } cases[] = {
        {Mode::Opaque, {"none", 1, 0, 1, 2000}},
        {Mode::Cutout, {"TransparentCutout", 1, 0, 1, 2450}},
        {Mode::Fade, {"Transparent", 5, 10, 0, 3000}},
        {Mode::Transparent, {"Transparent", 5, 10, 0, 3000}},
    };
    for (const auto& c : cases) {
        const MaterialPtr material = NewMaterial();
        // Each material starts with a tag of its own, so a preset that forgets to write or clear
        // the tag fails. For Opaque the table expects "none": the override must be gone, not
        // replaced.
        material->SetOverrideTag(DissolveBaseCtr::kRenderType, "Earlier");
        DissolveBaseCtr::SetupMaterialWithBlendMode(material.get(), c.mode);
        EXPECT_EQ(BlendOf(*material), c.blend) << static_cast<int>(c.mode);
    }
    const MaterialPtr opaque = NewMaterial();
    opaque->SetOverrideTag(DissolveBaseCtr::kRenderType, "Transparent");
    DissolveBaseCtr::SetupMaterialWithBlendMode(opaque.get(), Mode::Opaque);
    EXPECT_EQ(opaque->GetTag(DissolveBaseCtr::kRenderType), "") << "Opaque clears the override";

    const MaterialPtr other = NewMaterial();
    // Counting writes catches more than comparing values would, since a write of the value already
    // there would also be noticed.
    const auto writes = other->writeCount();
    DissolveBaseCtr::SetupMaterialWithBlendMode(other.get(), static_cast<Mode>(7));
    EXPECT_EQ(other->writeCount(), writes) << "a mode outside the table changes nothing";
    // There is nothing to compare after this call; the test is that it returns without touching
    // the null material.
    DissolveBaseCtr::SetupMaterialWithBlendMode(nullptr, Mode::Fade);
}

TEST_F(MaterialControllersTest, RecordChangeAndRestoreRoundTripsTheBlendState) {
    auto* ctr = GameObject::Create("ctr")->AddComponent<DissolveBaseCtr>();
    const MaterialPtr cutout = NewMaterial();
    DissolveBaseCtr::SetupMaterialWithBlendMode(cutout.get(), Mode::Cutout);
    const MaterialPtr plain = NewMaterial();
    plain->SetRenderQueue(2100);
    // The list is filled by hand and not collected from renderers, so the controller works on
    // these very materials and the test can read them directly.
    ctr->TargetMats = {cutout, plain};
    ctr->RecordOriginalRenderStatus();
    ASSERT_EQ(ctr->mOriginalRenderStatus.size(), 2u);
    EXPECT_EQ(ctr->mOriginalRenderStatus[0], (RenderState{"TransparentCutout", 1, 0, 1, 2450}));
    // The second material has no tag and never had its blend values set: the integers read as 0
    // and the tag as empty. Only its queue of 2100 was written.
    EXPECT_EQ(ctr->mOriginalRenderStatus[1], (RenderState{"", 0, 0, 0, 2100})) << "an absent tag reads as empty";

    const Blend before[] = {BlendOf(*cutout), BlendOf(*plain)};
    for (const auto& material : ctr->TargetMats) DissolveBaseCtr::SetupMaterialWithBlendMode(material.get(), Mode::Transparent);
    ctr->RestoreRenderState();
    EXPECT_EQ(BlendOf(*cutout), before[0]);
    // The tag was recorded as empty but must read as "none" again, as before. Writing back the
    // empty string therefore has to remove the override that the Transparent preset left.
    EXPECT_EQ(BlendOf(*plain), before[1]);
}

TEST_F(MaterialControllersTest, RestoreWritesOnlyThePairsBothListsHoldAndWarnsOfAMismatch) {
    auto* ctr = GameObject::Create("ctr")->AddComponent<DissolveBaseCtr>();
    const MaterialPtr first = NewMaterial();
    ctr->TargetMats = {first};
    ctr->RecordOriginalRenderStatus();
    const MaterialPtr added = NewMaterial();
    // Added after the recording, so there are two materials but one record. Records and materials
    // are matched by position, and the second has no partner.
    ctr->TargetMats.push_back(added);
    for (const auto& material : ctr->TargetMats) DissolveBaseCtr::SetupMaterialWithBlendMode(material.get(), Mode::Fade);

    engine::testing::LogRecorder log;
    ctr->RestoreRenderState();
    // These are the values of an untouched material, including its queue of 2000, because the
    // record was made before the Fade preset was applied.
    EXPECT_EQ(BlendOf(*first), (Blend{"none", 0, 0, 0, 2000})) << "the recorded one is restored";
    EXPECT_EQ(BlendOf(*added), (Blend{"Transparent", 5, 10, 0, 3000})) << "the one without a record is left";
    EXPECT_EQ(log.Count(LogType::Warning), 1u);

    // The opposite mismatch, one record and no material. Nothing can be restored, yet the warning
    // must come again and the record has to be kept, since the next step uses it.
    ctr->TargetMats.clear();
    ctr->RestoreRenderState();
    EXPECT_EQ(log.Count(LogType::Warning), 2u) << "more records than materials";
    ctr->TargetMats = {first};
    ctr->RestoreRenderState();
    EXPECT_EQ(log.Count(LogType::Warning), 2u) << "a record per material is no mismatch";
}

TEST_F(MaterialControllersTest, ThePrintsNameTheQueueLevelThePassSwitchesAndAMissingTag) {
    // The shader is built from JSON that lists two passes, so that one can be switched off and the
    // print shown to report each pass by its index.
    const auto material = std::make_shared<Material>(
        std::make_shared<engine::Shader>("fx.shader", R"({"name": "FX/Two", "passes": ["FORWARD", "MDR_WRITEDEPTH_PASS"]})"));
    material->SetShaderPassEnabled("MDR_WRITEDEPTH_PASS", false);
    material->SetInt("_SrcBlend", 5);
    material->SetInt("_DstBlend", 10);
    material->SetRenderQueue(2450);
    {
        // The recorder lives only inside this block, so its lines do not mix with those of the
        // second print below.
        engine::testing::LogRecorder log;
        DissolveBaseCtr::PrintAllPassName(material.get());
        DissolveBaseCtr::PrintShaderPropertyStatus(material.get());
        // The lines are expected word for word and in this order, as error entries. The depth
        // write was never set and prints 0, the queue of 2450 has the name AlphaTest, and the
        // missing tag prints as "unknow", spelled that way in the output.
        EXPECT_EQ(log.Texts(LogType::Error),
                  (std::vector<std::string>{"mat 0 passName = FORWARD, path status = True",
                                            "mat 1 passName = MDR_WRITEDEPTH_PASS, path status = False",
                                            "shader._SrcBlend = 5", "shader._DstBlend = 10", "shader._ZWrite = 0",
                                            "shader.renderQueue = AlphaTest", "shader.renderType = unknow"}));
    }
    // One below the 3000 used for transparent materials, so it has no name of its own and a lookup
    // that rounds to the nearest level would be caught.
    material->SetRenderQueue(2999);
    material->SetOverrideTag(DissolveBaseCtr::kRenderType, "Transparent");
    engine::testing::LogRecorder log;
    DissolveBaseCtr::PrintShaderPropertyStatus(material.get());
    const auto lines = log.Texts(LogType::Error);
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[3], "shader.renderQueue = 2999") << "a queue between levels as its number";
    EXPECT_EQ(lines[4], "shader.renderType = Transparent");
}

TEST_F(MaterialControllersTest, AVertexGlitchLogsOncePerMaterialAtStartAndWritesItsParametersEachFrame) {
    // The renderers have to be in place before the controller wakes, because it collects its
    // materials when the object is activated a few lines below.
    auto* glitch = Sleeping<VertexGlitchCtr>();
    glitch->AllRenders = {Renderer("a", {NewMaterial(), NewMaterial()}), Renderer("b", {NewMaterial()})};
    engine::testing::LogRecorder log;
    glitch->gameObject()->SetActive(true);
    EXPECT_EQ(glitch->mShaderVariantName, "_VERTEX_GLITCH");
    ASSERT_EQ(glitch->TargetMats.size(), 3u) << "collected at creation";
    RunFrames(1);
    // The three entries match the three materials, two on the first renderer and one on the
    // second.
    EXPECT_EQ(log.Texts(LogType::Error), std::vector<std::string>(3, "vertexGlitch Ctr"));

    // Each field with the property the shader reads it from.
    const struct {
        float VertexGlitchCtr::*field;
        const char* property;
    } parameters[] = {
        {&VertexGlitchCtr::HeartbeatJitterPosMax, "_GlitchPosMax"},
        {&VertexGlitchCtr::HeartbeatJitterPosMin, "_GlitchPosMin"},
        {&VertexGlitchCtr::HeartbeatJitterWidth, "_GlitchWidth"},
        {&VertexGlitchCtr::HeartbeatJitterFreq, "_GlitchTime"},
        {&VertexGlitchCtr::HeartbeatJitterIntensity, "_GlitchIntensity"},
        {&VertexGlitchCtr::ScanSpeed, "_scanSpeed"},
        {&VertexGlitchCtr::HeartBeatSpeed, "_heartBeatSpeed"},
        {&VertexGlitchCtr::NoiseShakeOnDuration, "_WaveOnDuration"},
        {&VertexGlitchCtr::NoiseShakeOffDuration, "_WaveOffDuration"},
        {&VertexGlitchCtr::NoiseShakeSmoothIn, "_WaveSmoothIn"},
        {&VertexGlitchCtr::NoiseShakeSmoothOut, "_WaveSmoothOut"},
        {&VertexGlitchCtr::NoiseShakeIntensity, "_ShakeAmount"},
        {&VertexGlitchCtr::NoiseJitterAmount, "_noiseJitterAmount"},
        {&VertexGlitchCtr::NoiseShakeRandomDir, "_ShakeRandomDir"},
        {&VertexGlitchCtr::NoiseShakeRandomDir_Freq, "_ShakeRandomDir_Freq"},
        {&VertexGlitchCtr::NoiseClipThreshold, "_SquareClipAmount"},
        {&VertexGlitchCtr::RgbSplitIntensity, "_rgbSplitIntensity"},
        {&VertexGlitchCtr::TimeFac, "_TimeFac"},
    };
    // Read before the fields are changed below, so these are the component's own starting values
    // as the first frame wrote them.
    EXPECT_FLOAT_EQ(glitch->TargetMats[0]->GetFloat("_GlitchPosMin"), -1.2f) << "the construction values after a frame";
    EXPECT_FLOAT_EQ(glitch->TargetMats[0]->GetFloat("_ShakeRandomDir_Freq"), 30);
    float value = 100;
    // The eighteen fields get 100 to 117 in table order. With no value used twice, two properties
    // swapped in the controller cannot cancel out.
    for (const auto& p : parameters) glitch->*p.field = value++;
    // Switched off by hand so that the next frame has to switch it on again. The write count is
    // read only after this, so that these changes are not counted.
    for (const auto& material : glitch->TargetMats) material->DisableKeyword("_VERTEX_GLITCH");
    const auto writes = glitch->TargetMats[1]->writeCount();
    RunFrames(1);
    EXPECT_EQ(glitch->TargetMats[1]->writeCount() - writes, 19u) << "the keyword and eighteen floats a frame";
    for (const auto& material : glitch->TargetMats) {
        EXPECT_TRUE(material->IsKeywordEnabled("_VERTEX_GLITCH")) << "switched on again each frame";
        // Starts the numbers again for each material, so that the same 100 to 117 are expected in
        // all three.
        value = 100;
        for (const auto& p : parameters) EXPECT_FLOAT_EQ(material->GetFloat(p.property), value++) << p.property;
    }

    // Checked without running another frame, because the controller's update switches the keyword
    // on each time and would undo this.
    glitch->EffectOff();
    for (const auto& material : glitch->TargetMats) EXPECT_FALSE(material->IsKeywordEnabled("_VERTEX_GLITCH"));
    EXPECT_EQ(log.Count(LogType::Error), 3u) << "switching off logs nothing";
}

TEST_F(MaterialControllersTest, AVertexGlitchWithoutMaterialsSkipsItsFrames) {
    // No renderers are given, so the list of materials stays empty. The start message is logged
    // per material, so none appears either.
    auto* glitch = GameObject::Create("fx")->AddComponent<VertexGlitchCtr>();
    engine::testing::LogRecorder log;
    RunFrames(2);
    EXPECT_TRUE(glitch->TargetMats.empty());
    EXPECT_EQ(log.Count(LogType::Error), 0u);
}

TEST_F(MaterialControllersTest, TheMosaicCycleStepsItsProgressEachIntervalUpToOneAndEnds) {
    auto* mosaic = GameObject::Create("fx")->AddComponent<QO_MosaicDissolveEffectCtr>();
    mosaic->_m_playCycle = true;
    mosaic->_m_currentDissolveProgress = 0;
    const auto cycle = mosaic->StartCoroutine(mosaic->Cycle(0.5f));
    std::vector<float> steps;
    // The limit of 120 frames, about two seconds, ends the loop if the routine never does. A
    // changed progress is what marks a step, as most frames fall inside a wait.
    for (int frame = 0; frame < 120 && cycle.IsRunning(); ++frame) {
        const float before = mosaic->_m_currentDissolveProgress;
        RunFrames(1);
        if (mosaic->_m_currentDissolveProgress != before) steps.push_back(mosaic->_m_currentDissolveProgress);
    }
    // Each step adds the speed times the interval. The speed is left at its starting value and
    // gives 0.5 per step, so 0 becomes 0.5 and then 1. These numbers are exact in binary, which
    // allows a plain comparison of the lists.
    EXPECT_EQ(steps, (std::vector<float>{0.5f, 1.0f}));
    EXPECT_FALSE(cycle.IsRunning()) << "it ends at 1";

    mosaic->_m_currentDissolveProgress = 0.2f;
    // One step would now add 10 * 0.5 = 5 to 0.2, far beyond the end, so the result has to be cut
    // to 1 and the routine must still see that as the end.
    mosaic->_m_dissolveSpeed = 10;
    const auto capped = mosaic->StartCoroutine(mosaic->Cycle(0.5f));
    RunFrames(40);
    EXPECT_FLOAT_EQ(mosaic->_m_currentDissolveProgress, 1) << "never past 1";
    EXPECT_FALSE(capped.IsRunning());
}

TEST_F(MaterialControllersTest, TheMosaicCycleEndsAtOnceOrOnceItsSwitchIsCleared) {
    auto* mosaic = GameObject::Create("fx")->AddComponent<QO_MosaicDissolveEffectCtr>();
    mosaic->_m_currentDissolveProgress = 0;
    // The routine runs up to its first wait inside StartCoroutine. With the switch off it has
    // nothing to wait for, so it is already over when the call returns.
    EXPECT_FALSE(mosaic->StartCoroutine(mosaic->Cycle(0.5f)).IsRunning()) << "not playing: ends at once";
    mosaic->_m_playCycle = true;
    mosaic->_m_dissolveSpeed = 0.1f;
    const auto cycle = mosaic->StartCoroutine(mosaic->Cycle(0.5f));
    // About thirty frames make half a second, so 31 hold exactly one step: 0.1 * 0.5 = 0.05.
    RunFrames(31);
    EXPECT_FLOAT_EQ(mosaic->_m_currentDissolveProgress, 0.05f);
    // Cleared while the routine is waiting. The switch is looked at before a wait and not after
    // it, so the step already under way is still made, taking 0.05 to 0.1, and only then does the
    // routine end.
    mosaic->_m_playCycle = false;
    RunFrames(31);
    EXPECT_FALSE(cycle.IsRunning());
    EXPECT_FLOAT_EQ(mosaic->_m_currentDissolveProgress, 0.1f) << "the step after the switch is the last";
}

TEST_F(MaterialControllersTest, RefreshShaderLODSetsTheGlobalLevelOfDetail) {
    auto* mosaic = GameObject::Create("fx")->AddComponent<QO_MosaicDissolveEffectCtr>();
    mosaic->RefreshShaderLOD();
    // The level is global to all shaders, not a property of the controller's materials. The first
    // value is the one the component is created with.
    EXPECT_EQ(engine::Shader::globalMaximumLOD(), 300);
    mosaic->_m_shaderLod = 150;
    mosaic->RefreshShaderLOD();
    EXPECT_EQ(engine::Shader::globalMaximumLOD(), 150);
}

TEST_F(MaterialControllersTest, TheWaterfallFindsItsMarkersBelowItsTargetOrItsParent) {
    // The two markers are placed at different levels on purpose: minP below the target and maxP
    // beside it, below the holder. The second can be found only if the search goes on to the
    // target's parent.
    auto* holder = GameObject::Create("holder");
    auto* target = GameObject::Create("target");
    target->transform().SetParent(&holder->transform());
    auto* minP = GameObject::Create("minP");
    minP->transform().SetParent(&target->transform());
    minP->transform().SetPosition({1, 2, 3});
    auto* maxP = GameObject::Create("maxP");
    maxP->transform().SetParent(&holder->transform());
    maxP->transform().SetPosition({4, 5, 6});

    auto* fall = GameObject::Create("fx")->AddComponent<WaterFallDissolveCtr>();
    fall->TargetTrans = &target->transform();
    fall->GetPos();
    EXPECT_EQ(fall->MinPointTrans.get(), &minP->transform());
    EXPECT_EQ(fall->MaxPointTrans.get(), &maxP->transform()) << "found below the target's parent";
    // The positions are world positions turned into vectors with a w of 0.
    EXPECT_EQ(fall->PosMin, (engine::Vector4{1, 2, 3, 0}));
    EXPECT_EQ(fall->PosMax, (engine::Vector4{4, 5, 6, 0}));

    maxP->transform().SetPosition({7, 8, 9});
    // With the target gone no search is possible, so the new position can only come from the
    // marker kept by the first call. Found markers are held, but their positions are read again
    // each time.
    fall->TargetTrans = nullptr;
    fall->GetPos();
    EXPECT_EQ(fall->PosMax, (engine::Vector4{7, 8, 9, 0})) << "a set marker is read without a target";

    // Neither target nor markers are set. Each missing marker is reported, which makes two errors,
    // and the positions keep their starting values.
    auto* bare = GameObject::Create("bare")->AddComponent<WaterFallDissolveCtr>();
    engine::testing::LogRecorder log;
    bare->GetPos();
    EXPECT_EQ(bare->PosMin, (engine::Vector4{0, -0.2f, 0, 0})) << "nothing to look below: unchanged";
    EXPECT_EQ(log.Count(LogType::Error), 2u);
}

TEST_F(MaterialControllersTest, TheWaterfallHidesAndShowsItsRenderersObjects) {
    auto* fall = GameObject::Create("fx")->AddComponent<WaterFallDissolveCtr>();
    auto* a = Renderer("a", {});
    auto* b = Renderer("b", {});
    fall->AllRenders = {a, b};
    fall->Hide();
    EXPECT_FALSE(a->gameObject()->activeSelf());
    EXPECT_FALSE(b->gameObject()->activeSelf());
    // The list still has the entry for this renderer, so showing must skip it and go on. The
    // pointer b is not used again after this line.
    GameObject::DestroyImmediate(b->gameObject());
    fall->Show();
    EXPECT_TRUE(a->gameObject()->activeSelf());
}

TEST_F(MaterialControllersTest, TheWaterfallCycleCallsBackOnceAtOneAndStopsEveryRoutine) {
    auto* fall = GameObject::Create("fx")->AddComponent<WaterFallDissolveCtr>();
    fall->CurrentDissolveProgress = 0;
    fall->DissolveSpeed = 1;
    // A second routine that would run without end, started only to show that the finished cycle
    // stops it too.
    const auto print = fall->StartCoroutine(fall->DebugPrint());
    std::vector<float> calls;
    // The callback notes the progress at the moment it is called, which shows both how often it
    // comes and that the last step was made before it.
    const auto cycle = fall->StartCoroutine(fall->Cycle(0.25f, [&] { calls.push_back(fall->CurrentDissolveProgress); }));
    std::vector<float> steps;
    // Ends at the callback, with a limit of 120 frames in case it never comes.
    for (int frame = 0; frame < 120 && calls.empty(); ++frame) {
        const float before = fall->CurrentDissolveProgress;
        RunFrames(1);
        if (fall->CurrentDissolveProgress != before) steps.push_back(fall->CurrentDissolveProgress);
    }
    // Speed 1 times an interval of 0.25 gives four equal steps from 0 to 1, all exact in binary.
    EXPECT_EQ(steps, (std::vector<float>{0.25f, 0.5f, 0.75f, 1.0f}));
    EXPECT_EQ(calls, std::vector<float>{1.0f}) << "called once the progress is 1";
    EXPECT_FALSE(cycle.IsRunning());
    EXPECT_FALSE(print.IsRunning()) << "every routine of the component stops";
    // Thirty more frames are two further intervals, enough for a routine that was not stopped to
    // call back again.
    RunFrames(30);
    EXPECT_EQ(calls.size(), 1u);

    fall->CurrentDissolveProgress = 0.9f;
    // From 0.9 a single step passes the end. Twenty frames are more than the fifteen or so of a
    // quarter second, so the routine reaches its end and must pass over the empty callback.
    const auto silent = fall->StartCoroutine(fall->Cycle(0.25f, nullptr));
    RunFrames(20);
    EXPECT_FALSE(silent.IsRunning()) << "no callback given: it just ends";
}

TEST_F(MaterialControllersTest, TheWaterfallDebugPrintNamesEachMaterialEveryHalfSecond) {
    auto* fall = GameObject::Create("fx")->AddComponent<WaterFallDissolveCtr>();
    // The name has three parts so that the print can show it uses only the last, Outline. The
    // second shader's name has no slash and is printed whole.
    const MaterialPtr outlined = NewMaterial("Role/Toon/Outline");
    outlined->SetName("hero");
    outlined->SetFloat("_Outline_Width", 0.1f);
    const MaterialPtr plain = NewMaterial("Flat");
    plain->SetName("ground");
    fall->TargetMats = {outlined, plain};
    engine::testing::LogRecorder log;
    fall->StartCoroutine(fall->DebugPrint());
    // The print waits first: 29 frames are just short of half a second, and the two frames after
    // that carry it past the mark. Splitting the run this way pins the interval from both sides.
    RunFrames(29);
    EXPECT_EQ(log.Count(LogType::Error), 0u);
    RunFrames(2);
    // One round is a line per material and two closing lines, four in all. The second material has
    // no outline width, which reads as 0.
    EXPECT_EQ(log.Texts(LogType::Error),
              (std::vector<std::string>{"hero, Outline, lineWidth = 0.1", "ground, Flat, lineWidth = 0",
                                        "end --------------------------------------------------------", " "}));
    // Another 31 frames bring one more round and so double the count to 8, showing that the print
    // repeats and does not end after its first round.
    RunFrames(31);
    EXPECT_EQ(log.Count(LogType::Error), 8u);
}

}  // namespace
}  // namespace Qolibs
