// The glow masks: a renderer's entries fitted to its material slots (quietly at creation, with the
// long warning later), the tint, strength, mask, placement and dissolve each slot's material gets,
// every setter rewriting the materials, the authoring-only choice of shared or own materials, and
// the list of materials that blacks out when disabled.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture2D.h"
#include "engine/runtime/Application.h"
#include "engine/scene/GameObject.h"
#include "engine/support/LogRecorder.h"
#include "engine/support/SceneFixture.h"
#include "render/GlowGlobal.h"
#include "render/GlowRenderer.h"

namespace Qolibs {
namespace {

using engine::Color;
using engine::Material;
using engine::MaterialPtr;
using engine::Vector2;

// The tests compare the complete text, so the object's name "body" in front and each character of
// the message count.
constexpr const char* kLongWarning =
    "body : Glow masks count doesn't fit materials count. If you change material count on this renderer in realtime, "
    "be sure to update glow masks accordingly.";

// Tiling {2, 3} and offset {0.1, 0.2} differ from what the glow entries hold by default, so a mask
// placed like the main texture can be told from one placed by its entry.
MaterialPtr NewMaterial(const std::string& name, bool dissolves = false) {
    auto material = std::make_shared<Material>(std::make_shared<engine::Shader>(name, ""));
    material->SetTexture("_MainTex", std::make_shared<engine::Texture2D>(name + " main", 4, 4));
    material->SetTextureScale("_MainTex", {2, 3});
    material->SetTextureOffset("_MainTex", {0.1f, 0.2f});
    // Setting a null texture is enough to give the material the property. The dissolve cases
    // depend on the property being there, not on a picture in it.
    if (dissolves) material->SetTexture("_DissolveTex", nullptr);
    return material;
}

// The fallback of -1 in each channel matches no expected colour, so a material that was never
// given a glow colour fails its comparison instead of passing by accident.
Color GlowColor(const Material& material) { return material.GetColor("_GLOW_Color").value_or(Color{-1, -1, -1, -1}); }

class GlowTest : public engine::testing::SceneFixture {
protected:
    void TearDown() override {
        // The playing flag is shared by the whole process. The authoring case switches it off, and
        // leaving it so would change how setters behave in the tests that follow.
        engine::Application::SetIsPlaying(true);
        SceneFixture::TearDown();
    }
    // An inactive object with a renderer of `count` materials and a glow component whose
    // entries the test sets before Activate runs its creation.
    GlowRenderer* Body(int count) {
        // The object is made inactive before the components are added, which holds back their
        // creation step until SetActive(true). Each call replaces body and renderer, so Slot then
        // refers to the newest object.
        body = engine::GameObject::Create("body");
        body->SetActive(false);
        renderer = body->AddComponent<engine::MeshRenderer>();
        std::vector<MaterialPtr> materials;
        // Slot 0 alone gets the dissolve property, so one object offers both a dissolving and a
        // plain slot.
        for (int i = 0; i < count; ++i) materials.push_back(NewMaterial("slot " + std::to_string(i), i == 0));
        renderer->SetSharedMaterials(materials);
        return body->AddComponent<GlowRenderer>();
    }
    // Reads the renderer's present list on each call, so after SetSharedMaterials it gives the new
    // material of that slot.
    Material& Slot(int i) const { return *renderer->sharedMaterials()[static_cast<std::size_t>(i)]; }
    engine::GameObject* body = nullptr;
    engine::MeshRenderer* renderer = nullptr;
};

TEST_F(GlowTest, ARendererKeepsItsConfiguredEntryAndGetsDefaultsForTheOtherSlotsQuietly) {
    GlowRenderer* glow = Body(3);
    const auto mask = std::make_shared<engine::Texture2D>("mask", 8, 8);
    GlowRenderer::TextureInfo configured;
    configured.SetGlowTint({0.5f, 1, 1, 1});
    configured.SetGlowStrength(2);
    configured.SetUseMainTexture(false);
    configured.SetTexture(mask);
    // One entry for three slots: the creation has to add the other two without moving this one
    // from the front.
    glow->glowMasks = {configured};
    // Both globals are assigned as plain fields here. They reach the materials when the creation
    // step writes all slots.
    glow->gGlowTint = {1, 0.5f, 0.5f, 1};
    glow->gGlowStrength = 3;
    engine::testing::LogRecorder log;
    body->SetActive(true);

    EXPECT_EQ(log.Count(engine::LogType::Warning), 0u);
    ASSERT_EQ(glow->glowMasks.size(), 3u);
    for (const auto& entry : glow->glowMasks) EXPECT_EQ(entry.glowMaskComponent(), glow) << "every entry is owned";
    EXPECT_EQ(glow->glowMasks[0].texture(), mask) << "the configured entry keeps slot 0";
    // Multiplied channel by channel: red 0.5 x 1, green 1 x 0.5, blue 1 x 0.5, so each ends at
    // 0.5. Either tint on its own would give a different colour.
    EXPECT_EQ(GlowColor(Slot(0)), (Color{0.5f, 0.5f, 0.5f, 1})) << "the entry's tint times the global tint";
    // The strengths multiply too: 2 x 3 = 6. A default entry has strength 1, so the other slots
    // show the global 3 unchanged.
    EXPECT_FLOAT_EQ(Slot(0).GetFloat("_GLOW_Strength"), 6);
    EXPECT_EQ(Slot(0).GetTexture("_GLOW_GlowMask"), mask);
    for (int i = 1; i < 3; ++i) {
        EXPECT_TRUE(glow->glowMasks[static_cast<std::size_t>(i)].useMainTexture()) << i << " is a default entry";
        EXPECT_EQ(GlowColor(Slot(i)), (Color{1, 0.5f, 0.5f, 1})) << i;
        EXPECT_FLOAT_EQ(Slot(i).GetFloat("_GLOW_Strength"), 3) << i;
        EXPECT_EQ(Slot(i).GetTexture("_GLOW_GlowMask"), Slot(i).GetTexture("_MainTex"))
            << i << " masks with its main texture";
    }
}

TEST_F(GlowTest, TheMaskIsPlacedAndDissolvesAsTheEntrySays) {
    // A dissolve of 1 takes both the entry's flag and a material that has the property. The last
    // two cases each remove one of these conditions.
    const struct {
        const char* what;
        bool mainPlacement;
        bool mainDissolve;
        int slot;  // slot 0 has "_DissolveTex", slot 1 has not
        Vector2 scale;
        Vector2 offset;
        float dissolve;
    } cases[] = {
        {"the main texture's placement, dissolving", true, true, 0, {2, 3}, {0.1f, 0.2f}, 1},
        {"its own placement", false, true, 0, {4, 5}, {0.6f, 0.7f}, 1},
        {"no dissolve texture, no dissolve", true, true, 1, {2, 3}, {0.1f, 0.2f}, 0},
        {"dissolve turned off", true, false, 0, {2, 3}, {0.1f, 0.2f}, 0},
    };
    for (const auto& c : cases) {
        GlowRenderer* glow = Body(2);
        // The number of entries already equals the number of slots, so nothing has to be fitted
        // and the slot under test keeps the entry configured here.
        glow->glowMasks.resize(2);
        auto& entry = glow->glowMasks[static_cast<std::size_t>(c.slot)];
        entry.SetUseMainTextureTilingOffset(c.mainPlacement);
        entry.SetUseMainTextureDissolve(c.mainDissolve);
        // The entry's own placement is set in all the cases, including those that use the main
        // texture's, so a flag that was ignored would show up as {4, 5} and {0.6, 0.7}.
        entry.SetTiling({4, 5});
        entry.SetOffset({0.6f, 0.7f});
        body->SetActive(true);
        const Material& material = Slot(c.slot);
        EXPECT_EQ(material.GetTextureScale("_GLOW_GlowMask"), c.scale) << c.what;
        EXPECT_EQ(material.GetTextureOffset("_GLOW_GlowMask"), c.offset) << c.what;
        EXPECT_EQ(material.GetFloat("_GLOW_Dissolve"), c.dissolve) << c.what;
    }
}

TEST_F(GlowTest, EverySetterRewritesTheMaterials) {
    GlowRenderer* glow = Body(1);
    body->SetActive(true);
    const auto mask = std::make_shared<engine::Texture2D>("mask", 8, 8);
    // Looks the entry up again on each use instead of keeping a reference, because glowMasks is a
    // vector and a reference would not survive its storage being reallocated.
    auto entry = [glow]() -> GlowRenderer::TextureInfo& { return glow->glowMasks.front(); };
    // The rows run in order on one object and build on each other. The global tint row, for
    // example, expects the entry tint of the row before it, so moving or removing a row changes
    // later results.
    const struct {
        const char* what;
        std::function<void()> set;
        std::function<bool(const Material&)> written;
    } cases[] = {
        {"entry tint",
         [&] {
             entry().SetGlowTint({0.2f, 0.4f, 0.6f, 1});
         },
         [](const Material& m) {
             return GlowColor(m) == Color{0.2f, 0.4f, 0.6f, 1};
         }},
        {"global tint",
         [&] {
             glow->SetGlowTint({0.5f, 0.5f, 0.5f, 1});
         },
         [](const Material& m) {
             // Entry tint times global tint: 0.2 x 0.5 = 0.1, 0.4 x 0.5 = 0.2, 0.6 x 0.5 = 0.3.
             // The strength rows work the same way, 4 x 0.5 = 2.
             return GlowColor(m) == Color{0.1f, 0.2f, 0.3f, 1};
         }},
        {"entry strength", [&] { entry().SetGlowStrength(4); },
         [](const Material& m) { return m.GetFloat("_GLOW_Strength") == 4; }},
        {"global strength", [&] { glow->SetGlowStrength(0.5f); },
         [](const Material& m) { return m.GetFloat("_GLOW_Strength") == 2; }},
        {"own mask", [&] { entry().SetUseMainTexture(false); },
         [](const Material& m) { return m.GetTexture("_GLOW_GlowMask") == nullptr; }},
        {"mask texture", [&] { entry().SetTexture(mask); },
         [&](const Material& m) { return m.GetTexture("_GLOW_GlowMask") == mask; }},
        {"own placement", [&] { entry().SetUseMainTextureTilingOffset(false); },
         [](const Material& m) {
             // No offset has been set yet, so {1, 1} is the entry's default. The main texture's
             // offset is {0.1, 0.2}, so this value shows that the source of the placement has
             // changed.
             return m.GetTextureOffset("_GLOW_GlowMask") == Vector2{1, 1};
         }},
        {"tiling",
         [&] {
             entry().SetTiling({7, 8});
         },
         [](const Material& m) {
             return m.GetTextureScale("_GLOW_GlowMask") == Vector2{7, 8};
         }},
        {"offset",
         [&] {
             entry().SetOffset({0.3f, 0.4f});
         },
         [](const Material& m) {
             return m.GetTextureOffset("_GLOW_GlowMask") == Vector2{0.3f, 0.4f};
         }},
        {"no dissolve", [&] { entry().SetUseMainTextureDissolve(false); },
         [](const Material& m) { return m.GetFloat("_GLOW_Dissolve") == 0; }},
    };
    for (const auto& c : cases) {
        c.set();
        // Checked straight after the setter with no frame in between, so the write has to happen
        // within the setter call itself.
        EXPECT_TRUE(c.written(Slot(0))) << c.what;
    }
}

TEST_F(GlowTest, ALaterMaterialCountChangeIsFittedWithTheLongWarning) {
    GlowRenderer* glow = Body(2);
    // The creation has to be over before the count changes, since a mismatch found during creation
    // is fitted without a warning.
    body->SetActive(true);
    glow->glowMasks[0].SetGlowTint({0, 1, 0, 1});
    engine::testing::LogRecorder log;
    // The first two slots keep their materials and a third is added, leaving two entries for three
    // slots until the update below fits them.
    renderer->SetSharedMaterials({renderer->sharedMaterials()[0], renderer->sharedMaterials()[1], NewMaterial("new")});
    glow->UpdateMaskInfo();
    // Comparing the whole list demands exactly one warning with exactly this text.
    EXPECT_EQ(log.Texts(engine::LogType::Warning), std::vector<std::string>{kLongWarning});
    ASSERT_EQ(glow->glowMasks.size(), 3u);
    EXPECT_EQ(glow->glowMasks[0].glowTint(), (Color{0, 1, 0, 1})) << "the existing entries stay in order";
    EXPECT_EQ(glow->glowMasks[2].glowMaskComponent(), glow);
    EXPECT_EQ(GlowColor(Slot(2)), (Color{1, 1, 1, 1})) << "the new slot is written";

    // Two slots go this time, and a setter finds the mismatch instead of UpdateMaskInfo: setters
    // pass through the same fitting. The list is cut from three entries to one, and the strength
    // of 5 still reaches slot 0.
    renderer->SetSharedMaterials({renderer->sharedMaterials()[0]});
    glow->glowMasks[0].SetGlowStrength(5);
    EXPECT_EQ(log.Count(engine::LogType::Warning), 2u) << "fewer materials warn too";
    EXPECT_EQ(glow->glowMasks.size(), 1u);
    EXPECT_FLOAT_EQ(Slot(0).GetFloat("_GLOW_Strength"), 5);
}

TEST_F(GlowTest, TheChoiceOfSharedOrOwnMaterialsChangesOnlyOutsidePlay) {
    GlowRenderer* glow = Body(1);
    body->SetActive(true);
    const MaterialPtr shared = renderer->sharedMaterials()[0];
    // The write count reveals a rewrite even when the values written are the same as before, which
    // comparing colours would miss.
    const auto writes = shared->writeCount();
    glow->glowMasks[0].SetAffectAllInstancesOfMaterial(false);
    EXPECT_TRUE(glow->glowMasks[0].affectAllInstancesOfMaterial()) << "ignored while playing";
    EXPECT_EQ(shared->writeCount(), writes) << "and nothing rewritten";

    engine::Application::SetIsPlaying(false);
    glow->glowMasks[0].SetAffectAllInstancesOfMaterial(false);
    EXPECT_FALSE(glow->glowMasks[0].affectAllInstancesOfMaterial()) << "taken while authoring";
    EXPECT_EQ(shared->writeCount(), writes) << "still nothing rewritten";
    // Assigned to the field and not through SetGlowTint, so nothing is written until
    // UpdateMaskInfo is called. That call is the first write after the choice of own materials
    // took effect.
    glow->gGlowTint = {0, 0, 1, 1};
    glow->UpdateMaskInfo();
    EXPECT_EQ(GlowColor(*shared), (Color{1, 1, 1, 1})) << "the shared asset is left alone";
    // Asserted before the colour is read: if the renderer still handed out the shared material,
    // the next check would be looking at the wrong object.
    ASSERT_NE(renderer->materials()[0], shared);
    EXPECT_EQ(GlowColor(*renderer->materials()[0]), (Color{0, 0, 1, 1})) << "the renderer's own copy glows";
}

TEST_F(GlowTest, WithoutARendererItWarnsAndDisablesItself) {
    engine::testing::LogRecorder log;
    auto* lone = engine::GameObject::Create("lone");
    // The object is active, so the creation step runs inside AddComponent. The recorder therefore
    // has to be in place before this line.
    auto* glow = lone->AddComponent<GlowRenderer>();
    EXPECT_EQ(log.Texts(engine::LogType::Warning), std::vector<std::string>{"lone : 找不到渲染对象"});
    EXPECT_FALSE(glow->enabled());
    // A setter called on the component after it has disabled itself has to return without adding
    // entries and without warning a second time.
    glow->SetGlowTint({1, 0, 0, 1});
    EXPECT_TRUE(glow->glowMasks.empty()) << "nothing to fit or write";
    EXPECT_EQ(log.Count(engine::LogType::Warning), 1u);
}

// Three entries cover the cases: the first follows its main texture's placement and has a mask,
// the middle one has no material, and the last uses its own placement without a mask.
class GlowGlobalTest : public engine::testing::SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        holder = engine::GameObject::Create("glow list");
        // Inactive while the entries are filled, so the creation step sees the finished list when
        // SetActive(true) runs at the end.
        holder->SetActive(false);
        glow = holder->AddComponent<GlowGlobal>();
        glow->glowMasks.resize(3);
        glow->glowMasks[0].SetMaterial(first);
        glow->glowMasks[0].SetGlowTint({1, 0, 0, 1});
        glow->glowMasks[0].SetTexture(mask);
        glow->glowMasks[2].SetMaterial(second);
        glow->glowMasks[2].SetUseMainTextureTilingOffset(false);
        glow->glowMasks[2].SetTiling({5, 6});
        holder->SetActive(true);
    }
    void TearDown() override {
        // The last test leaves the playing flag off when its loop ends, so it has to be switched
        // on again for whatever runs next.
        engine::Application::SetIsPlaying(true);
        SceneFixture::TearDown();
    }
    // Member initialisers run when the fixture is constructed, ahead of SetUp, which hands these
    // materials and the mask to the entries. Each test gets a new fixture and so new materials.
    MaterialPtr first = NewMaterial("first");
    MaterialPtr second = NewMaterial("second");
    std::shared_ptr<engine::Texture2D> mask = std::make_shared<engine::Texture2D>("mask", 8, 8);
    engine::GameObject* holder = nullptr;
    GlowGlobal* glow = nullptr;
};

TEST_F(GlowGlobalTest, CreationWritesEveryEntryThatHasAMaterial) {
    // The entry without a material gets its owner too. Its later SetMaterial and other setters
    // rely on that link to reach the component.
    for (const auto& entry : glow->glowMasks) EXPECT_EQ(entry.glowMaskComponent(), glow);
    EXPECT_EQ(GlowColor(*first), (Color{1, 0, 0, 1}));
    EXPECT_EQ(first->GetTexture("_GLOW_GlowMask"), mask);
    EXPECT_EQ(first->GetTextureScale("_GLOW_GlowMask"), (Vector2{2, 3})) << "the main texture's placement";
    EXPECT_EQ(first->GetTextureOffset("_GLOW_GlowMask"), (Vector2{0.1f, 0.2f}));
    EXPECT_EQ(GlowColor(*second), (Color{1, 1, 1, 1}));
    EXPECT_EQ(second->GetTexture("_GLOW_GlowMask"), nullptr) << "its own mask, none";
    EXPECT_EQ(second->GetTextureScale("_GLOW_GlowMask"), (Vector2{5, 6}));
    // Only the tiling was set on this entry, so the offset is its default {1, 1} and not the main
    // texture's {0.1, 0.2}.
    EXPECT_EQ(second->GetTextureOffset("_GLOW_GlowMask"), (Vector2{1, 1}));
}

TEST_F(GlowGlobalTest, DisablingBlacksTheGlowOutUntilTheNextUpdate) {
    glow->SetEnabled(false);
    for (const auto& material : {first, second}) {
        // Black replaces the colour in the materials, while the entries keep their own tint and
        // mask. That is why UpdateMaskInfo can bring the first material back to red further down.
        EXPECT_EQ(GlowColor(*material), (Color{0, 0, 0, 1})) << material->name();
        EXPECT_EQ(material->GetTexture("_GLOW_GlowMask"), nullptr) << material->name();
    }
    glow->SetEnabled(true);
    EXPECT_EQ(GlowColor(*first), (Color{0, 0, 0, 1})) << "enabling restores nothing";
    glow->UpdateMaskInfo();
    EXPECT_EQ(GlowColor(*first), (Color{1, 0, 0, 1}));
    EXPECT_EQ(first->GetTexture("_GLOW_GlowMask"), mask);
}

TEST_F(GlowGlobalTest, AMaterialIsWrittenWhenSetAndTheOtherSettingsOnlyWhilePlaying) {
    // Both rounds use the middle entry, which the fixture left without a material, and differ in
    // the playing flag alone.
    for (const bool playing : {true, false}) {
        engine::Application::SetIsPlaying(playing);
        auto& entry = glow->glowMasks[1];
        const MaterialPtr added = NewMaterial(playing ? "added in play" : "added while authoring");
        entry.SetMaterial(added);
        // White is the default tint, so this also depends on the entry having been reset at the
        // end of the round before.
        EXPECT_EQ(GlowColor(*added), (Color{1, 1, 1, 1})) << "a material is written at once, playing: " << playing;
        const Color tint{0.3f, 0.3f, 0.3f, 1};
        entry.SetGlowTint(tint);
        entry.SetTexture(mask);
        entry.SetUseMainTextureTilingOffset(false);
        entry.SetTiling({9, 9});
        entry.SetOffset({0.5f, 0.5f});
        // Comparing the result with the flag covers both rounds in one line: while playing the
        // colours must be equal, while authoring they must differ.
        EXPECT_EQ(GlowColor(*added) == tint, playing) << playing;
        EXPECT_EQ(added->GetTexture("_GLOW_GlowMask") == mask, playing) << playing;
        EXPECT_EQ(added->GetTextureScale("_GLOW_GlowMask") == (Vector2{9, 9}), playing) << playing;
        EXPECT_EQ(added->GetTextureOffset("_GLOW_GlowMask") == (Vector2{0.5f, 0.5f}), playing) << playing;
        // Without a fresh entry the tint of 0.3 would carry over and the next round's material
        // would not start out white. The new entry has lost its owner as well, so the link is set
        // again by hand.
        entry = GlowGlobal::TextureInfo();
        entry.SetGlowMaskComponent(glow);
    }
}

}  // namespace
}  // namespace Qolibs
