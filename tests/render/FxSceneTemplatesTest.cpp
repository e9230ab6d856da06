// The glow masks and scene effects as content places them: read from a template with their fields
// and references, and kept whole by a copy, lines and materials included.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/assets/ObjectTemplate.h"
#include "engine/assets/ParticleSystem.h"
#include "engine/assets/TemplateAssets.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/support/LogRecorder.h"
#include "engine/support/SceneFixture.h"
#include "engine/ui/UiTemplateTypes.h"
#include "render/ChainLightning.h"
#include "render/CreateGOWithNormalDirCtr.h"
#include "render/GlowGlobal.h"
#include "render/GlowRenderer.h"
#include "render/LanternEffect.h"
#include "render/MeshPainter.h"
#include "render/ParticlePlexus.h"
#include "render/Rotate.h"
#include "render/ToonWater.h"
#include "render/lua/wrap_render.h"

namespace Qolibs {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;

// The path is built from __FILE__, so the prefab is found relative to the test source. A file that
// can't be opened gives an empty string and no error, which is why the caller asserts that the
// text is not empty before parsing it.
std::string SceneTemplate() {
    const auto path = std::filesystem::path(__FILE__).parent_path() / "../lua/prefabs/fx_scene/scene.prefab";
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Compares the captured form of a tree with that of its copy, so a field or reference lost in
// copying shows up without being listed here. The copy takes the original's name first, so that a
// different name can't fail the comparison. The copy is left in the scene, and a caller may look
// it up afterwards. A failed ASSERT here leaves this helper but not the test that called it.
void ExpectCopyKeepsEverything(GameObject* original) {
    const nlohmann::json captured = engine::ObjectTemplate::Capture(*original);
    GameObject* copy = engine::Object::Instantiate(original);
    ASSERT_NE(copy, nullptr);
    copy->SetName(original->name());
    EXPECT_EQ(engine::ObjectTemplate::Capture(*copy), captured) << "a copy keeps every field and reference";
}

class FxSceneTemplatesTest : public engine::testing::SceneFixture {
protected:
    // The resolver is global, and the one the glow test installs holds a reference to that test's
    // local map. It is replaced by an empty one here so that neither later tests nor the base
    // teardown can reach a map that is gone.
    void TearDown() override {
        engine::TemplateAssets::SetResolver({});
        SceneFixture::TearDown();
    }
};

TEST_F(FxSceneTemplatesTest, TheSceneEffectsComeFromATemplateWithTheirFieldsAndSurviveACopy) {
    // Both registrations come before the template is instantiated, since the component types it
    // names must be known by then. A type left out would be noticed by the log count or by the
    // null checks below.
    RegisterRenderLua();
    engine::UiTemplateTypes::Register();  // the particle system's entry, as the client makes it
    const std::string text = SceneTemplate();
    ASSERT_FALSE(text.empty());
    // The recorder has to exist before Instantiate, or messages logged while the template is read
    // would be missed.
    engine::testing::LogRecorder log;
    GameObject* original = engine::ObjectTemplate("scene.prefab", text).Instantiate();
    ASSERT_NE(original, nullptr);
    // Paths are relative to the root, with a slash for each level. The result of Find is used
    // without a check, so a path given here must exist in the prefab; renaming a child there means
    // changing it here too.
    const auto child = [original](const char* path) { return original->transform().Find(path)->gameObject(); };
    EXPECT_EQ(log.Count(engine::LogType::Warning) + log.Count(engine::LogType::Error), 0u);
    EXPECT_NE(original->GetComponent<MeshPainter>(), nullptr);

    // The glow settings come in two shapes: plain fields on the component, and a list of records
    // whose members are read through accessors. The second record in the list is empty and shows
    // what a record holds when the template says nothing.
    auto* glow = child("Body")->GetComponent<GlowRenderer>();
    ASSERT_NE(glow, nullptr);
    EXPECT_EQ(glow->gGlowTint, (Color{1, 0.5f, 0.5f, 1}));
    EXPECT_FLOAT_EQ(glow->gGlowStrength, 2);
    auto* list = child("GlowList")->GetComponent<GlowGlobal>();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->glowMasks.size(), 2u);
    EXPECT_EQ(list->glowMasks[0].glowTint(), (Color{0, 1, 0, 1}));
    EXPECT_FALSE(list->glowMasks[0].useMainTextureTilingOffset());
    EXPECT_EQ(list->glowMasks[0].tiling(), (Vector2{2, 3}));
    EXPECT_EQ(list->glowMasks[0].offset(), (Vector2{0.5f, 0.25f}));
    EXPECT_EQ(list->glowMasks[1].offset(), (Vector2{1, 1})) << "an empty record keeps the defaults";

    auto* plexus = child("Plexus")->GetComponent<ParticlePlexus>();
    ASSERT_NE(plexus, nullptr);
    // References are compared by address. The field must point at the very component inside this
    // instantiated tree, not at an equal one elsewhere.
    EXPECT_EQ(plexus->lineRendererTemplate.get(), child("Plexus/Line")->GetComponent<engine::LineRenderer>());
    EXPECT_FLOAT_EQ(plexus->MaxDistance, 2);
    EXPECT_EQ(plexus->lrVertexCount, 0);
    EXPECT_FLOAT_EQ(plexus->lrVertexNoise, 0.1f);
    EXPECT_EQ(plexus->maxLines, 20);
    EXPECT_FALSE(plexus->remainingLifeKills);
    EXPECT_TRUE(plexus->remainingLifeInfluenceWidth && plexus->remainingDistanceWidth && plexus->isCanvasScale);
    EXPECT_FLOAT_EQ(plexus->canvasScaleFactor, 50);
    auto* system = child("Plexus")->GetComponent<engine::ParticleSystem>();
    ASSERT_NE(system, nullptr);
    EXPECT_EQ(system->maxParticles(), 50);

    auto* bolt = child("Bolt")->GetComponent<ChainLightning>();
    ASSERT_NE(bolt, nullptr);
    EXPECT_FLOAT_EQ(bolt->Detail, 2);
    EXPECT_FLOAT_EQ(bolt->Displacement, 10);
    EXPECT_FLOAT_EQ(bolt->offsetY, 1);
    // These two fields refer to a Transform, while mLineRender refers to another component on the
    // same object. Both kinds of reference must resolve, whether the target is a child or the
    // owner itself.
    EXPECT_EQ(bolt->mStart.get(), &child("Bolt/From")->transform());
    EXPECT_EQ(bolt->mTarget.get(), &child("Bolt/To")->transform());
    EXPECT_EQ(bolt->mLineRender.get(), child("Bolt")->GetComponent<engine::LineRenderer>());

    auto* lantern = child("Lantern")->GetComponent<LanternEffect>();
    ASSERT_NE(lantern, nullptr);
    EXPECT_EQ(lantern->lantern.get(), child("Lantern")->GetComponent<engine::Light>());
    // The curve is checked by its number of keys, which shows that a structured field is read as
    // well as plain numbers.
    EXPECT_EQ(lantern->lightCurve.keys().size(), 2u);
    EXPECT_FLOAT_EQ(lantern->minIntensity, 0.1f);
    EXPECT_FLOAT_EQ(lantern->maxIntensity, 3);
    EXPECT_FLOAT_EQ(lantern->duration, 2);
    EXPECT_TRUE(lantern->openLantern);
    EXPECT_NE(child("Spinner")->GetComponent<Rotate>(), nullptr);

    auto* scatter = child("Scatter")->GetComponent<CreateGOWithNormalDirCtr>();
    ASSERT_NE(scatter, nullptr);
    // MR must resolve to a renderer component, targetGO to the whole object. The two fields cover
    // both kinds of target on neighbouring children.
    EXPECT_EQ(scatter->MR.get(), child("Scatter/Model")->GetComponent<engine::MeshRenderer>());
    EXPECT_EQ(scatter->targetGO.get(), child("Scatter/Spike"));
    EXPECT_FLOAT_EQ(scatter->Distance, 4);
    EXPECT_FLOAT_EQ(scatter->Scale, 2);
    EXPECT_FLOAT_EQ(scatter->deviation, 0.05f);

    auto* water = child("Water")->GetComponent<ToonWater>();
    ASSERT_NE(water, nullptr);
    EXPECT_EQ(water->Tint, (Color{0.5f, 0.6f, 0.7f, 1}));
    EXPECT_FLOAT_EQ(water->Tiling, 0.5f);
    EXPECT_EQ(water->WaterSpeed1, (Vector2{2, 1}));
    EXPECT_TRUE(water->EnableCubemap);
    EXPECT_FLOAT_EQ(water->Shiness, 100);
    // The prefab leaves this field out, so the value has to come from the component's own
    // initialiser. Changing that default means changing this number.
    EXPECT_FLOAT_EQ(water->noise2, 2.07f) << "a missing field keeps its default";
    EXPECT_EQ(water->material(), nullptr) << "its mesh renderer has no material";

    // Lines drawn by the plexus are part of the tree: a copy keeps its own.
    system->SetParticles(std::vector<engine::Particle>{{{0, 0, 0}, 1, 1}, {{1, 0, 0}, 1, 1}});
    RunFrames(1);
    ASSERT_EQ(plexus->lineRenderers.size(), 1u);
    ExpectCopyKeepsEverything(original);
    const auto copies = engine::Object::FindObjectsOfType<ParticlePlexus>();
    ASSERT_EQ(copies.size(), 2u);
    // The order of the search results is not relied on: whichever of the two is not the original
    // is the copy.
    const ParticlePlexus* copied = copies[0] == plexus ? copies[1] : copies[0];
    ASSERT_EQ(copied->lineRenderers.size(), 1u);
    // A copy that merely kept the old pointer would have a line whose parent is the original
    // plexus. The reference must be redirected to the line inside the copied tree.
    EXPECT_EQ(copied->lineRenderers[0]->transform().parent(), &copied->transform()) << "the copy's own line";
}

TEST_F(FxSceneTemplatesTest, GlowEntriesComeWithTheirMaterialsAndTexturesAndSurviveACopy) {
    RegisterRenderLua();
    std::map<std::string, engine::AssetPtr> assets;
    for (const char* name : {"m/a", "m/b", "m/c", "m/d"}) {
        // Each material gets a shader of its own, named after its path, so the four share nothing
        // and a value written to one can't appear on another.
        assets[name] = std::make_shared<engine::Material>(std::make_shared<engine::Shader>(name, ""));
    }
    assets["t/mask"] = std::make_shared<engine::Texture2D>("mask", 8, 8);
    // Template fields name assets by path, and this lambda turns those paths into objects. It uses
    // find and not operator[], so an unknown path gives null and adds no entry to the map.
    engine::TemplateAssets::SetResolver([&assets](const std::string& path) {
        const auto found = assets.find(path);
        return found != assets.end() ? found->second : nullptr;
    });
    // Returns the same object the resolver handed out. The checks below therefore see values
    // written to the shared assets themselves, not to instances of them.
    const auto material = [&assets](const char* name) {
        return std::dynamic_pointer_cast<engine::Material>(assets[name]);
    };
    engine::testing::LogRecorder log;
    // The renderer has three material slots but the template configures one glow entry. The
    // child's GlowGlobal names its material directly and needs no renderer.
    GameObject* original = engine::ObjectTemplate("glow.prefab", R"({"name": "Glow", "components": [
        {"type": "MeshRenderer", "fields": {"sharedMaterials": ["m/a", "m/b", "m/c"]}},
        {"type": "GlowRenderer", "fields": {"gGlowTint": [1, 0.5, 0.5, 1], "glowMasks": [
          {"pGlowTint": [0.5, 1, 1, 1], "pGlowStrength": 3, "pUseMainTexture": false, "pTexture": "t/mask",
           "pUseMainTextureTilingOffset": false, "pTiling": [2, 2], "pOffset": [0, 0.5], "pUseMainTextureDissolve": false,
           "pAffectAllInstancesOfMaterial": true}]}}],
      "children": [{"name": "List", "components": [{"type": "GlowGlobal", "fields": {"glowMasks": [
        {"pMaterial": "m/d", "pGlowTint": [0, 1, 0, 1], "pTexture": "t/mask", "pUseMainTextureTilingOffset": false,
         "pTiling": [4, 4], "pOffset": [0.25, 0]}]}}]}]})")
                               .Instantiate();
    ASSERT_NE(original, nullptr);
    EXPECT_EQ(log.Count(engine::LogType::Warning), 0u) << "one configured entry for three slots fits quietly";
    auto* glow = original->GetComponent<GlowRenderer>();
    // The list has been extended to one entry per material slot. The configured entry keeps index
    // 0 and so belongs to m/a.
    ASSERT_EQ(glow->glowMasks.size(), 3u);
    const GlowRenderer::TextureInfo& entry = glow->glowMasks[0];
    EXPECT_FLOAT_EQ(entry.glowStrength(), 3);
    EXPECT_EQ(entry.texture(), assets["t/mask"]);
    EXPECT_EQ(entry.offset(), (Vector2{0, 0.5f}));
    EXPECT_FALSE(entry.useMainTextureDissolve());
    // The entry's tint is multiplied by the component's, channel by channel: (0.5, 1, 1, 1) times
    // (1, 0.5, 0.5, 1) gives (0.5, 0.5, 0.5, 1).
    EXPECT_EQ(material("m/a")->GetColor("_GLOW_Color"), (Color{0.5f, 0.5f, 0.5f, 1}));
    EXPECT_EQ(material("m/a")->GetTexture("_GLOW_GlowMask"), assets["t/mask"]);
    EXPECT_EQ(material("m/a")->GetTextureScale("_GLOW_GlowMask"), (Vector2{2, 2}));
    EXPECT_FLOAT_EQ(material("m/a")->GetFloat("_GLOW_Strength"), 3);
    // The third slot had no entry in the template. Its added entry leaves the component's tint
    // unchanged, so the material receives (1, 0.5, 0.5, 1).
    EXPECT_EQ(material("m/c")->GetColor("_GLOW_Color"), (Color{1, 0.5f, 0.5f, 1}));
    // The list's material gets its own tint as written. The tint of the GlowRenderer on the parent
    // plays no part in it.
    EXPECT_EQ(material("m/d")->GetColor("_GLOW_Color"), (Color{0, 1, 0, 1}));
    EXPECT_EQ(material("m/d")->GetTexture("_GLOW_GlowMask"), assets["t/mask"]);
    EXPECT_EQ(material("m/d")->GetTextureOffset("_GLOW_GlowMask"), (Vector2{0.25f, 0}));

    // Copied last, when the entry list has already been extended, so the copy must match that
    // state and not just the template.
    ExpectCopyKeepsEverything(original);
}

}  // namespace
}  // namespace Qolibs
