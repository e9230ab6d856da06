// The character-material component: what it collects, the dissolve slots compared once a frame,
// the state switches and their recorded restores, and what dies with it.
#include "scene/ModelMaterials.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "CharacterFixture.h"
#include "engine/render/LODGroup.h"
#include "scene/Expression.h"

namespace Qolibs::testing {
namespace {

using engine::Color;
using engine::MaterialPtr;

// Adds up the materials' write counters, so two equal sums around some frames mean that nothing
// was written in between. A material listed twice is counted twice, so compare sums taken over the
// same list.
std::uint64_t Writes(const std::vector<MaterialPtr>& materials) {
    std::uint64_t total = 0;
    for (const auto& m : materials) total += m->writeCount();
    return total;
}

// Builds heroes of a chosen size and offers an in-memory loader. A test that needs textures points
// the static ResLoader at that loader itself.
class ModelMaterialsTest : public CharacterFixture {
protected:
    void TearDown() override {
        // ResLoader is static and may point at this fixture's loader, so it must be put back
        // before the fixture is destroyed.
        ModelMaterials::ResLoader = mPrevious;
        CharacterFixture::TearDown();
    }

    // A body of `base` materials followed by `lods` level-of-detail copies of the same count.
    ModelMaterials* Character(int base, int lods = 0, ModelMaterials::ModelType type = ModelMaterials::ModelType::role) {
        // The renderers come first because adding the component collects them. With base 4 and two
        // copies, the body fills indexes 0 to 3 and the copies 4 to 7 and 8 to 11.
        root = engine::GameObject::Create("hero");
        Skinned(root, "body", Mats(base), "body");
        // The "_AutoLOD" in the mesh name is what keeps a copy out of MatLength, though its
        // materials are still collected.
        for (int i = 0; i < lods; ++i) Skinned(root, "lod" + std::to_string(i), Mats(base), "body_AutoLOD" + std::to_string(i));
        auto* model = root->AddComponent<ModelMaterials>();
        // Set after the component has collected its materials but before any frame has run, so the
        // first dissolve comparison already sees the right type.
        model->ModelTypeEnum = type;
        return model;
    }

    engine::GameObject* root = nullptr;
    MemoryLoader loader;

private:
    // Read while the fixture is constructed, which is before a test body can replace the loader.
    IALoader* mPrevious = ModelMaterials::ResLoader;
};

TEST_F(ModelMaterialsTest, DissolveSlotWritesKeywordAndValueByModelType) {
    struct Case {
        ModelMaterials::ModelType type;
        float value;
        const char* property;
        float written;
        const char* keyword;
        bool on;
    };
    // A role material gets the value as it is, while a scene material gets 1 - value / 100, so 40
    // becomes a cutoff of 0.6. For both types 100 means no dissolve: the property goes to 0 and
    // the keyword off.
    const Case cases[] = {
        {ModelMaterials::ModelType::role, 100, "_DissolveValue", 0, "_DISSOLVE", false},
        {ModelMaterials::ModelType::role, 99.9f, "_DissolveValue", 99.9f, "_DISSOLVE", true},
        {ModelMaterials::ModelType::scene, 40, "_Cutoff", 0.6f, "_ALPHATEST_ON", true},
        {ModelMaterials::ModelType::scene, 100, "_Cutoff", 0, "_ALPHATEST_ON", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        auto* model = Character(1, 0, c.type);
        auto& material = *model->MaterialList[0];
        // The 7 and the enabled keyword are a false start. If the slot did nothing, they would
        // remain and the checks below would fail, also in the cases that expect 0 and off.
        material.SetFloat(c.property, 7);
        material.EnableKeyword(c.keyword);
        // A slot already at 100 changes nothing; go through another value to reach it.
        model->DissolveValue[0] = c.value == 100 ? 50 : c.value;
        RunFrames(1);
        model->DissolveValue[0] = c.value;
        RunFrames(1);
        EXPECT_NEAR(material.GetFloat(c.property), c.written, 1e-5f);
        EXPECT_EQ(material.IsKeywordEnabled(c.keyword), c.on);
        // Each case builds a new hero, so the old one is removed at once and does not run in the
        // next case's frames.
        engine::Object::DestroyImmediate(root);
    }
}

TEST_F(ModelMaterialsTest, SlotReachesEveryLevelOfDetailCopy) {
    auto* model = Character(4, 2);
    // Four base materials and two copies of four make 4 * 3 = 12 entries.
    ASSERT_EQ(model->MaterialList.size(), 12u);
    EXPECT_EQ(model->MatLength, 4) << "the level-of-detail meshes are not counted";
    model->DissolveValue[1] = 30;
    RunFrames(1);
    for (int i = 0; i < 12; ++i) {
        // A slot repeats through the list in steps of MatLength: slot 1 with a length of 4 reaches
        // 1, 5 and 9.
        const bool reached = i == 1 || i == 5 || i == 9;
        EXPECT_EQ(model->MaterialList[i]->IsKeywordEnabled("_DISSOLVE"), reached) << i;
    }
}

TEST_F(ModelMaterialsTest, EverySlotChangedInOneFrameIsAppliedInThatFrame) {
    auto* model = Character(3);
    RunFrames(1);
    model->DissolveValue[0] = 10;
    model->DissolveValue[2] = 30;
    model->DissolveValue[5] = 60;  // beyond the list: waits
    RunFrames(1);
    EXPECT_EQ(model->MaterialList[0]->GetFloat("_DissolveValue"), 10);
    EXPECT_FALSE(model->MaterialList[1]->IsKeywordEnabled("_DISSOLVE"));
    EXPECT_EQ(model->MaterialList[2]->GetFloat("_DissolveValue"), 30);
    EXPECT_EQ(model->LastDissolveValue[2], 30);
    // LastDissolveValue moves only when a slot is applied. The 100 left here is what makes slot 5
    // count as changed in later frames, until a material exists for it.
    EXPECT_EQ(model->LastDissolveValue[5], 100);
}

TEST_F(ModelMaterialsTest, SlotBeyondTheListWaitsAndUnchangedValuesWriteNothing) {
    auto* model = Character(2);
    RunFrames(1);
    // Taken after a first frame, so that anything written at the start is not mistaken for a write
    // by the waiting slot.
    const auto idle = Writes(model->MaterialList);
    model->DissolveValue[3] = 20;
    RunFrames(2);
    EXPECT_EQ(Writes(model->MaterialList), idle);
    EXPECT_EQ(model->LastDissolveValue[3], 100) << "still waiting";

    model->findMats();  // a second collection appends the same instances again
    ASSERT_EQ(model->MaterialList.size(), 4u);
    // The slot was set to 20 before index 3 existed. It is applied now without being set again,
    // because its last applied value still differs.
    RunFrames(1);
    // The list now holds the same two instances twice, so index 3 is the same material as index 1.
    EXPECT_EQ(model->MaterialList[3]->GetFloat("_DissolveValue"), 20);
    const auto applied = Writes(model->MaterialList);
    RunFrames(3);
    model->DissolveValue[3] = 20;
    RunFrames(1);
    EXPECT_EQ(Writes(model->MaterialList), applied) << "a value equal to the last applied one writes nothing";
}

TEST_F(ModelMaterialsTest, CollectsSkinnedThenMeshRenderersAndCountsBaseMaterials) {
    engine::testing::LogRecorder log;
    root = engine::GameObject::Create("hero");
    // The weapon is created first but must come after the skinned materials, which shows that the
    // order follows the renderer kind and not the creation.
    const auto weapon = Mat("weapon");
    Meshed(root, "weapon", {weapon});
    auto* level = Child(root, "Level1");
    Meshed(level, "weapon_lod", {Mat("weapon_lod")});
    auto* hidden = Skinned(root, "cape", {Mat("cape")}, "cape");
    // The inactive cape is missing from the expected list, so inactive renderers are not
    // collected.
    hidden->gameObject()->SetActive(false);
    // The null slot gives no list entry and logs the one error, yet it counts in MatLength.
    Skinned(root, "body", {Mat("body"), nullptr}, "body");
    Skinned(root, "nomesh", {Mat("nomesh")}, "");
    auto* model = root->AddComponent<ModelMaterials>();

    std::vector<std::string> shaders;
    for (const auto& m : model->MaterialList) shaders.push_back(m->shader()->shaderName());
    EXPECT_EQ(shaders, (std::vector<std::string>{"body", "nomesh", "weapon", "weapon_lod"}));
    EXPECT_EQ(model->MatLength, 2 + 1) << "body's two slots and the weapon; no mesh and \"Level\" parents do not count";
    EXPECT_NE(model->MaterialList[2], weapon) << "instances are collected, not the asset";
    const auto errors = log.Texts(engine::LogType::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(std::string(ModelMaterials::kNullMaterialError) + "hero"), std::string::npos);
}

TEST_F(ModelMaterialsTest, TransparencySwitchesScreenDoorBelowOne) {
    auto* model = Character(2);
    // The limit is strict: 0.999 switches the keyword on and 1 does not. The last value, 1.5, is
    // written unclamped and also shows the keyword going off again.
    for (const auto& [value, on] : {std::pair{1.0f, false}, {0.999f, true}, {1.5f, false}}) {
        model->SetTranparency(value);
        for (const auto& m : model->MaterialList) {
            EXPECT_EQ(m->GetFloat("_Transparency"), value);
            EXPECT_EQ(m->IsKeywordEnabled("_SCREENDOOR_TRANSPARENCY"), on) << value;
        }
    }
}

TEST_F(ModelMaterialsTest, FrostAndMetalStatesLoadTheirTexturesThroughTheLoader) {
    auto frost = std::make_shared<engine::Texture2D>("FrostTex.png", 4, 4);
    auto matcap = std::make_shared<engine::Texture2D>("matcap_49.png", 4, 4);
    loader.assets[ModelMaterials::kFrostTexPath] = frost;
    loader.assets[ModelMaterials::kMatcapTexPath] = matcap;
    // Must be set before the states are enabled, since they fetch their textures through it. The
    // loader answers within the call, so the textures can be checked right away.
    ModelMaterials::ResLoader = &loader;

    auto metalShader = engine::Shader::RegisterNamed("Char/Metal");
    // Without this declaration the metal materials would lack the property, and the state would
    // give them the keyword alone, as it does for the plain one.
    metalShader->DeclareProperty("_MatCap_Sampler", engine::ShaderPropertyType::Texture);
    auto own = std::make_shared<engine::Texture2D>("own", 2, 2);
    auto keeps = std::make_shared<engine::Material>(metalShader);
    keeps->SetTexture("_MatCap_Sampler", own);
    root = engine::GameObject::Create("hero");
    // Three situations in one list: a matcap of its own, an empty matcap slot, and a shader
    // without the property.
    Skinned(root, "body", {keeps, std::make_shared<engine::Material>(metalShader), Mat("Char/Plain")}, "body");
    auto* model = root->AddComponent<ModelMaterials>();
    const auto& list = model->MaterialList;

    model->SetIsFrostEnable(true);
    for (const auto& m : list) {
        EXPECT_TRUE(m->IsKeywordEnabled("_CHARACTOR_STATE"));
        EXPECT_EQ(m->GetTexture("_CharactorStateTex"), frost);
        EXPECT_EQ(m->GetFloat("_Use_CharactorState"), 1);
    }
    model->SetFrostIntensity(0.3f);
    EXPECT_EQ(list[2]->GetFloat("_CharactorStateIntensity"), 0.3f);
    model->SetIsFrostEnable(false);
    EXPECT_FALSE(list[0]->IsKeywordEnabled("_CHARACTOR_STATE"));

    // Recording has to come before the metal state. Done afterwards, it would store the filled-in
    // matcap for the second material, and the restore could not empty the slot again.
    model->RecordShaderTexValue("_MatCap_Sampler");
    model->SetIsMetalEnable(true);
    EXPECT_EQ(list[0]->GetTexture("_MatCap_Sampler"), own) << "an existing matcap stays";
    EXPECT_EQ(list[1]->GetTexture("_MatCap_Sampler"), matcap) << "an empty one is filled";
    EXPECT_EQ(list[1]->GetFloat("_MetaEffect"), 1);
    EXPECT_TRUE(list[2]->IsKeywordEnabled("_CHARACTOR_STATE"));
    EXPECT_FALSE(list[2]->HasProperty("_MatCap_Sampler")) << "without the texture property only the keyword";
    model->SetMetalIntensity(0.5f);
    EXPECT_EQ(list[1]->GetFloat("_MetaEffect"), 0.5f);

    model->OriginalNOMetaEffect();
    EXPECT_EQ(list[0]->GetTexture("_MatCap_Sampler"), own);
    EXPECT_EQ(list[1]->GetTexture("_MatCap_Sampler"), nullptr) << "back to what was recorded";
    EXPECT_FALSE(list[1]->IsKeywordEnabled("_CHARACTOR_STATE"));
}

TEST_F(ModelMaterialsTest, OutlineColoursRecordAndRestoreOnlyWhatWasRecorded) {
    auto* model = Character(2);
    const auto& list = model->MaterialList;
    // The static getter answers opaque black for a material without the colour.
    EXPECT_EQ(ModelMaterials::GetShaderValue_color(list[0], "_Outline_Color"), (Color{0, 0, 0, 1}));
    list[0]->SetColor("_Outline_Color", {0, 1, 0, 1});
    model->SetOutLineColor_normalState();  // nothing recorded yet
    EXPECT_EQ(list[0]->GetColor("_Outline_Color"), (Color{0, 1, 0, 1}));
    // Neither the earlier read nor the restore without a record may create the property, so the
    // direct getter still finds nothing.
    EXPECT_FALSE(list[1]->GetColor("_Outline_Color"));

    // The second material has no colour yet, so black is recorded for it. The restore below
    // therefore writes black and does not remove the property.
    model->RecordColorValue_outline();
    model->HighlightStateColor_outLine = {1, 1, 0, 1};
    model->SetOutLineColor_highlightState();
    EXPECT_EQ(list[1]->GetColor("_Outline_Color"), (Color{1, 1, 0, 1}));
    model->SetOutLineColor_normalState();
    EXPECT_EQ(list[0]->GetColor("_Outline_Color"), (Color{0, 1, 0, 1}));
    EXPECT_EQ(list[1]->GetColor("_Outline_Color"), (Color{0, 0, 0, 1}));
}

TEST_F(ModelMaterialsTest, FramedOutlineResetsItsSettingsAndPulsesJustPastBothEnds) {
    // The shader declares the properties that the framed outline looks for, and the plain material
    // beside it does not, so both branches are covered.
    auto framed = engine::Shader::RegisterNamed("Char/Framed");
    for (const char* p : {"_Frame_OutLine", "_FrameOutLineWidth", "_FrameOutline_Color", "_StencilComp", "_StencilRefValue"})
        framed->DeclareProperty(p, engine::ShaderPropertyType::Float);
    auto outlined = std::make_shared<engine::Material>(framed);
    outlined->SetFloat("_Outline_Width", 2);
    root = engine::GameObject::Create("hero");
    Skinned(root, "body", {outlined, Mat("Char/Plain")}, "body");
    auto* model = root->AddComponent<ModelMaterials>();
    const auto& list = model->MaterialList;

    // Values a caller might have set beforehand. Switching on must replace them, so the blue here
    // becomes the light red expected below.
    model->FrameOutline_Color = {0, 0, 1, 1};
    model->FrameOutLineBreatheSpeed = 9;
    model->SetFrameOutLine(true);
    EXPECT_EQ(list[0]->GetColor("_FrameOutline_Color"), (Color{1, 0.5f, 0.5f, 1}));
    EXPECT_FLOAT_EQ(list[0]->GetFloat("_FrameOutLineWidth"), 2.4f);
    EXPECT_EQ(list[0]->GetInt("_StencilComp"), 6);
    EXPECT_EQ(list[0]->GetInt("_Frame_OutLine"), 1);
    EXPECT_FALSE(list[1]->HasProperty("_StencilComp")) << "steps whose property a material lacks are skipped";

    float highest = 0, lowest = 1;
    // A sweep between 0 and 1 takes about 120 steps, so 400 steps pass both ends whatever the
    // starting point.
    for (int step = 0; step < 400; ++step) {
        model->OutLineBreatheEffectAnimation();
        highest = std::max(highest, model->Frame_OutLineSwitch);
        lowest = std::min(lowest, model->Frame_OutLineSwitch);
    }
    // The value turns round after it has passed an end, so it may overshoot by up to one step. The
    // limit of one and a half steps leaves room for rounding.
    const float step = 1.0f / 120;
    EXPECT_GT(highest, 1);
    EXPECT_LT(highest, 1 + 1.5f * step);
    EXPECT_LT(lowest, 0);
    EXPECT_GT(lowest, -1.5f * step);
    // The pulse writes to materials that never declared the property too, unlike the settings made
    // when switching on, which skip them.
    EXPECT_EQ(list[1]->GetFloat("_Frame_OutLine"), model->Frame_OutLineSwitch);

    model->SetFrameOutLine(false);
    EXPECT_EQ(list[0]->GetInt("_Frame_OutLine"), 0);
    EXPECT_EQ(list[1]->GetInt("_StencilRefValue"), 0);
}

TEST_F(ModelMaterialsTest, WeakGlowSnapshotsLightMapScalesAndRestoresOnlyRecordedOnes) {
    auto* model = Character(2);
    const auto& list = model->MaterialList;
    // Only the first material gets a light map scale, so the snapshot has one real value and one
    // gap.
    list[0]->SetFloat("_Three_LightMap_RScale", 0.7f);

    // With no snapshot taken there is nothing to restore, so this must neither add the property to
    // the second material nor change the 0.7 on the first.
    model->SetWeakBreatheEffect(false);  // off before it was ever on
    EXPECT_FALSE(list[1]->HasProperty("_Three_LightMap_RScale"));
    EXPECT_EQ(list[0]->GetFloat("_Three_LightMap_RScale"), 0.7f);

    model->SetWeakBreatheEffect(true);
    // The -1 marks a material that had no scale when the effect was switched on. The restore uses
    // it to tell "absent" from a recorded 0.
    EXPECT_EQ(model->m_originalEmission, (std::vector<float>{0.7f, -1}));
    EXPECT_EQ(list[0]->GetFloat("_Three_LightMap_RScale"), 0);
    float highest = 0;
    for (int i = 0; i < 200; ++i) {
        model->WeakBreatheEffectAnimation();
        highest = std::max(highest, model->WeakBreathEffectGlobalIntensity);
    }
    // The peak is sampled in steps and need not hit 1.4 exactly, hence the tolerance.
    EXPECT_NEAR(highest, 1.4f, 0.02f);
    list[1]->SetFloat("_Three_LightMap_RScale", 0.25f);
    model->SetWeakBreatheEffect(false);
    EXPECT_EQ(list[0]->GetFloat("_Three_LightMap_RScale"), 0.7f);
    EXPECT_EQ(list[1]->GetFloat("_Three_LightMap_RScale"), 0.25f) << "a -1 entry is left alone";
    // The global intensity goes back to 1 for each material in the list, even for one whose scale
    // entry is -1.
    EXPECT_EQ(list[1]->GetFloat("_Global_Intensity"), 1);
}

TEST_F(ModelMaterialsTest, RenderQueueLiftRecordsOnceAndRestoresRecordedEntries) {
    auto* model = Character(2);
    auto& list = model->MaterialList;
    list[1]->SetRenderQueue(2450);
    model->RestoreRenderQueue();  // nothing recorded: nothing happens
    EXPECT_EQ(list[1]->renderQueue(), 2450);

    model->DofPrepare();
    // The second call must not add to the first: 2450 becomes 4450 both times, where lifting the
    // current queue would give 6450.
    model->DofPrepare();
    EXPECT_EQ(list[0]->renderQueue(), 4000);
    EXPECT_EQ(list[1]->renderQueue(), 4450) << "each lift starts from the recorded queue";

    Skinned(root, "cape", {Mat("cape")}, "cape");
    model->findMats();  // grows the list after the first lift
    // The first two entries are collected again and the cape joins them, 2 + 2 + 1 = 5, so index 4
    // is the cape.
    ASSERT_EQ(list.size(), 5u);
    list[4]->SetRenderQueue(3000);
    model->DofPrepare();
    EXPECT_EQ(list[4]->renderQueue(), 3000) << "no recorded entry, no lift";
    // The record still has the length of the first lift, so the restore must stop at its end
    // although the list is longer.
    model->RestoreRenderQueue();
    EXPECT_EQ(list[1]->renderQueue(), 2450);
    EXPECT_EQ(list[4]->renderQueue(), 3000);
}

TEST_F(ModelMaterialsTest, LevelOfDetailSwitchesActiveGroupsAndTheirLodChild) {
    root = engine::GameObject::Create("hero");
    auto* group = Child(root, "lod")->AddComponent<engine::LODGroup>();
    // The child named "_LOD_" is switched through its active flag, while the group above it is
    // switched through its enabled flag.
    auto* lodChild = Child(group->gameObject(), "_LOD_");
    auto* off = Child(root, "off")->AddComponent<engine::LODGroup>();
    off->gameObject()->SetActive(false);
    auto* model = root->AddComponent<ModelMaterials>();

    model->SetModelLodEnable(false);
    EXPECT_FALSE(group->enabled());
    EXPECT_FALSE(lodChild->activeSelf());
    EXPECT_TRUE(off->enabled()) << "inactive groups are not searched";
    model->SetModelLodEnable(true);
    EXPECT_TRUE(group->enabled());
    EXPECT_TRUE(lodChild->activeSelf());
}

TEST_F(ModelMaterialsTest, ChangeMaterialReplacesListEntriesAndTheFirstSkinnedRenderersArray) {
    auto* model = Character(3);
    auto* body = root->GetComponentInChildren<engine::SkinnedMeshRenderer>();
    const auto swap = Mat("Char/Swap");
    // Positions count from zero, and the same position is used in the list and in the renderer's
    // array.
    model->ChangeMaterial({2}, {swap});
    EXPECT_EQ(model->MaterialList[2], swap);
    EXPECT_EQ(body->materials()[2], swap);
    EXPECT_NE(body->materials()[0], swap);

    // Three materials make 2 the last valid position, so 3 throws instead of writing past the end.
    EXPECT_THROW(model->ChangeMaterial({3}, {swap}), std::out_of_range);
    EXPECT_THROW(model->ChangeMaterial({0, 1}, {swap}), std::out_of_range) << "mats shorter than the positions";
}

TEST_F(ModelMaterialsTest, DestructionDestroysOwnInstancesOnceAndLeavesSharedMaterials) {
    auto* model = Character(2);
    // A copy of the pointers, so that the materials can still be asked whether they are alive
    // after the component and its list are gone.
    const auto instances = model->MaterialList;
    // Lists each instance a second time, so that the destruction meets every one of them twice.
    model->findMats();
    auto* body = root->GetComponentInChildren<engine::SkinnedMeshRenderer>();
    const auto shared = Mat("Char/Shared");
    // The renderer now shows an asset that others may use, and findSharedMats appends that very
    // pointer, not an instance of it.
    body->SetSharedMaterials({shared});
    model->findSharedMats();
    ASSERT_EQ(model->MaterialList.back(), shared);

    // Destroy takes effect with the next frame, so a frame must run before the checks.
    engine::Object::Destroy(root);
    RunFrames(1);
    for (const auto& m : instances) EXPECT_FALSE(m->alive());
    EXPECT_TRUE(shared->alive()) << "other models still draw with it";
}

TEST_F(ModelMaterialsTest, ExpressionWritesTheRowOfItsIndexOnly) {
    auto* face = engine::GameObject::Create("face")->AddComponent<Expression>();
    face->mat = Mat("Char/Face");
    // Each row holds the eye rectangle first and the mouth rectangle second, so index 1 gives ones
    // for the eye and threes for the mouth.
    face->faceUv = {{{0, 0, 1, 1}, {0, 0, 2, 2}}, {{1, 1, 1, 1}, {3, 3, 3, 3}}};
    face->SetExpression(1);
    EXPECT_EQ(face->mat->GetVector("_EyeUv"), (engine::Vector4{1, 1, 1, 1}));
    EXPECT_EQ(face->mat->GetVector("_MouthUv"), (engine::Vector4{3, 3, 3, 3}));
    const auto before = face->mat->writeCount();
    // There are two rows, so 2 is the first index past the end. It and -1 are ignored without any
    // write.
    face->SetExpression(2);
    face->SetExpression(-1);
    EXPECT_EQ(face->mat->writeCount(), before);
    // Row 0 is valid, so the unchanged counter below is due to the dead material alone. The
    // pointer itself is still set and the counter can still be read.
    face->mat->Destroy();
    face->SetExpression(0);
    EXPECT_EQ(face->mat->writeCount(), before);
}

}  // namespace
}  // namespace Qolibs::testing
