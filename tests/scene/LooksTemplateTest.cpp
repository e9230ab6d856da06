// Character templates whose renderers name their materials and mesh by asset path and whose
// spring-bone controller names its settings asset and its bones, instantiated through the
// component factory with the template asset resolver answering from memory.
#include <gtest/gtest.h>

#include <map>

#include "CharacterFixture.h"
#include "engine/assets/DataAsset.h"
#include "engine/assets/ObjectTemplate.h"
#include "engine/assets/TemplateAssets.h"
#include "engine/physics/SpringBone.h"
#include "engine/scene/Object.h"
#include "scene/ModelMaterials.h"
#include "scene/SpringBoneController.h"
#include "scene/lua/wrap_scene.h"

namespace Qolibs::testing {
namespace {

// Lets templates name assets by path. A test fills the assets map and then instantiates JSON whose
// path fields are looked up there.
class LooksTemplateTest : public CharacterFixture {
protected:
    void SetUp() override {
        CharacterFixture::SetUp();
        RegisterSceneLua();
        // The map is read at each lookup, not copied here, so tests may fill it after SetUp. An
        // unknown path answers null.
        engine::TemplateAssets::SetResolver([this](const std::string& path) -> engine::AssetPtr {
            const auto found = assets.find(path);
            return found == assets.end() ? nullptr : found->second;
        });
    }
    void TearDown() override {
        // The resolver captured this fixture, so it must be cleared before the fixture goes away,
        // or a later lookup would read a dead map.
        engine::TemplateAssets::SetResolver(nullptr);
        CharacterFixture::TearDown();
    }

    // The template is a temporary that ends with this statement, while the object it made lives on
    // in the scene.
    engine::GameObject* Instantiate(const char* json) { return engine::ObjectTemplate("hero.prefab", json).Instantiate(); }

    std::map<std::string, engine::AssetPtr> assets;
};

TEST_F(LooksTemplateTest, RenderersTakeTheirMaterialsAndMeshByPathInTheirAuthoredSlots) {
    const auto skin = Mat("Char/Skin");
    const auto cloth = Mat("Char/Cloth");
    const auto body = std::make_shared<engine::Mesh>("body");
    const auto lod = std::make_shared<engine::Mesh>("body_AutoLOD1");
    // not_a_mat.mesh resolves, but to a mesh, and missing.mat is left out on purpose. The two give
    // different failures: a wrong type and no asset at all.
    assets = {{"skin.mat", skin}, {"cloth.mat", cloth}, {"body.mesh", body}, {"body_lod.mesh", lod}, {"not_a_mat.mesh", body}};
    // The text ends by closing the root object as well, so each caller supplies just the opening
    // brace, the name and any components.
    const std::string children = R"("children": [
          {"name": "body", "components": [{"type": "SkinnedMeshRenderer",
             "fields": {"sharedMaterials": ["skin.mat", "missing.mat", "cloth.mat"], "sharedMesh": "body.mesh"}}]},
          {"name": "lod", "components": [{"type": "SkinnedMeshRenderer",
             "fields": {"sharedMaterials": ["skin.mat", "not_a_mat.mesh"], "sharedMesh": "body_lod.mesh"}}]},
          {"name": "sword", "components": [{"type": "MeshRenderer", "fields": {"sharedMaterials": ["cloth.mat"], "enabled": false}}]}]})";
    engine::testing::LogRecorder log;
    // The first object has no ModelMaterials, so its renderers still show exactly the shared
    // arrays the template gave them.
    auto* plain = Instantiate(("{\"name\": \"plain\", " + children).c_str());
    auto* bodyRenderer = plain->transform().Find("body")->gameObject()->GetComponent<engine::SkinnedMeshRenderer>();
    // An unresolved path must leave a null in its place. Dropping it would move cloth from slot 2
    // to slot 1 and onto the wrong part of the mesh.
    EXPECT_EQ(bodyRenderer->sharedMaterials(), (std::vector<engine::MaterialPtr>{skin, nullptr, cloth}));
    EXPECT_EQ(bodyRenderer->sharedMesh(), body);
    auto* sword = plain->transform().Find("sword")->gameObject()->GetComponent<engine::MeshRenderer>();
    EXPECT_FALSE(sword->enabled());
    EXPECT_EQ(sword->sharedMaterial(), cloth);
    // The missing path stays silent, so the single warning comes from the mesh named as a
    // material.
    EXPECT_EQ(log.Count(engine::LogType::Warning), 1u) << "a path of another asset type warns";

    auto* hero = Instantiate(("{\"name\": \"hero\", \"components\": [{\"type\": \"ModelMaterials\"}], " + children).c_str());
    // The material states collect instances of what the template named; the LOD copy's mesh name
    // keeps it out of the base count, and the two empty slots are reported with the model's name.
    auto* model = hero->GetComponent<ModelMaterials>();
    // The three renderers have 3 + 2 + 1 = 6 slots, and two of them are empty, which leaves four
    // collected materials.
    ASSERT_EQ(model->MaterialList.size(), 4u);
    // This 4 is reached another way than the list size: empty slots count and the LOD copy does
    // not, so it is 3 + 1.
    EXPECT_EQ(model->MatLength, 4) << "the body's three slots and the sword, not the LOD copy";
    EXPECT_EQ(model->MaterialList[0]->shader(), skin->shader());
    EXPECT_NE(model->MaterialList[0], skin) << "instances, not the shared asset";
    // One error for each empty slot. The plain object logged none, having no component that
    // collects materials.
    EXPECT_EQ(log.Count(engine::LogType::Error), 2u);
}

TEST_F(LooksTemplateTest, SpringBoneControllerFindsItsSettingsAssetAndBonesByPath) {
    engine::GameObject::Create("[LAUNCH]");
    // FromJson returns the general asset type, and the "type" entry decides which class is built.
    // The cast gives null if that class was not the one made.
    auto setting = std::dynamic_pointer_cast<SpringBoneSetting>(engine::DataAsset::FromJson(
        "hair.asset", R"({"type": "SpringBoneSetting", "fields": {"m_Stiffness": 0.6, "m_Gravity": [0, -2, 0]}})"));
    ASSERT_NE(setting, nullptr) << "the data asset loads typed";
    assets = {{"hair.asset", setting}, {"plain.asset", engine::DataAsset::FromJson("plain.asset", R"({"type": "Other"})")}};
    engine::testing::LogRecorder log;
    // The first set has a live setting and one bone path that leads nowhere. The second names an
    // existing bone but an asset of type "Other".
    auto* hero = Instantiate(R"({"name": "hero",
        "components": [{"type": "SpringBoneController", "fields": {"m_BoneSet": [
           {"m_SpringBoneSetting": "hair.asset", "m_ObjectList": ["Hips/hair", "Hips/cape", "Hips/gone"]},
           {"m_SpringBoneSetting": "plain.asset", "m_ObjectList": ["Hips/hair"]}]}}],
        "children": [{"name": "Hips", "children": [{"name": "hair"}, {"name": "cape"}]}]})");
    auto* controller = hero->GetComponent<SpringBoneController>();
    ASSERT_EQ(controller->m_BoneSet.size(), 2u);
    EXPECT_EQ(controller->m_BoneSet[0].m_SpringBoneSetting, setting);
    EXPECT_EQ(controller->m_BoneSet[1].m_SpringBoneSetting, nullptr) << "a data asset of another type is no setting";

    // The controller builds its bones over some frames, so the list is checked after a run of
    // them.
    RunFrames(32);
    // Hips/hair stands in both sets but is added once, because the second set has no setting to
    // configure it with.
    ASSERT_EQ(controller->m_boneLst.size(), 2u) << "the two bones that exist, with the live setting only";
    const auto* hair = hero->transform().Find("Hips/hair")->gameObject()->GetComponent<engine::SpringBone>();
    ASSERT_NE(hair, nullptr);
    EXPECT_FLOAT_EQ(hair->m_Stiffness, 0.6f);
    EXPECT_EQ(hair->m_Gravity, (engine::Vector3{0, -2, 0}));
    EXPECT_EQ(log.Count(engine::LogType::Warning), 2u) << "the missing bone and the asset of another type";

    // The controller still holds its pointer to the setting after this, so a null check alone
    // would not notice that the asset is dead.
    setting->Destroy();
    // Switching off and on makes the controller build its bone list anew, and this time it meets
    // the destroyed setting.
    controller->SetSpringBoneEnable(false);
    controller->SetSpringBoneEnable(true);
    RunFrames(32);
    EXPECT_TRUE(controller->m_boneLst.empty()) << "a destroyed setting configures nothing";
}

// A copy writes an asset field as the path the asset was loaded by, which need not be its name.
TEST_F(LooksTemplateTest, ACopyKeepsAnAssetLoadedByAPathOtherThanItsName) {
    auto setting = std::dynamic_pointer_cast<SpringBoneSetting>(
        engine::DataAsset::FromJson("hair.asset", R"({"type": "SpringBoneSetting", "fields": {"m_Stiffness": 0.6}})"));
    ASSERT_NE(setting, nullptr);
    // The asset's name is hair.asset, but the resolver knows the full path alone. A copy that
    // wrote the name would resolve to null.
    assets = {{"arts/char/hair.asset", setting}};
    auto* hero = Instantiate(R"({"name": "hero", "components": [{"type": "SpringBoneController",
        "fields": {"m_BoneSet": [{"m_SpringBoneSetting": "arts/char/hair.asset", "m_ObjectList": []}]}}]})");
    // The access with at throws if the template lost the set, so the test fails cleanly instead of
    // reading past an empty vector.
    ASSERT_EQ(hero->GetComponent<SpringBoneController>()->m_BoneSet.at(0).m_SpringBoneSetting, setting);
    auto* copy = engine::Object::Instantiate(hero);
    const auto& sets = copy->GetComponent<SpringBoneController>()->m_BoneSet;
    ASSERT_EQ(sets.size(), 1u);
    // Pointer equality shows that the copy refers to the same loaded asset and not to a clone of
    // it.
    EXPECT_EQ(sets[0].m_SpringBoneSetting, setting);
}

}  // namespace
}  // namespace Qolibs::testing
