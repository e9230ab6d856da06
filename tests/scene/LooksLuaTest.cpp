// The character-look classes as the scripts reach them by name: material states and dissolve
// slots through ModelMaterials, face cells, height overrides and spring bones, the renderer helpers.
#include <gtest/gtest.h>

#include "SceneScriptFixture.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/player/Player.h"
#include "scene/ModelMaterials.h"
#include "scene/SmileController.h"
#include "scene/SpringBoneSetting.h"
#include "engine/lua/LuaAsset.h"
#include "engine/render/Texture2D.h"

namespace {

// Gives the scripts one global, hero, with a two-material body below it and the material and face
// components on top. Scripts act through Run, and results are read back through Eval or straight
// from the C++ objects.
class LooksLuaTest : public qotest::SceneScriptFixture {
protected:
    void SetUp() override {
        SceneScriptFixture::SetUp();
        engine::Player::SetFixedStep(true);
        auto faceShader = engine::Shader::RegisterNamed("Char/Face");
        faceShader->DeclareProperty("_EyeTex", engine::ShaderPropertyType::Texture);
        hero = engine::GameObject::Create("hero");
        auto* body = engine::GameObject::Create("body");
        // The body and its renderer must hang below hero before ModelMaterials is added, because
        // that component collects the renderers' materials as it is added.
        body->transform().SetParent(&hero->transform());
        auto* skin = body->AddComponent<engine::SkinnedMeshRenderer>();
        shared = std::make_shared<engine::Material>(faceShader);
        // Slot 0 is the face material and slot 1 the body material. Lua tables count from one, so
        // scripts see them as list[1] and list[2].
        skin->SetSharedMaterials({shared, std::make_shared<engine::Material>(engine::Shader::RegisterNamed("Char/Body"))});
        skin->SetSharedMesh(std::make_shared<engine::Mesh>("body"));
        hero->AddComponent<Qolibs::ModelMaterials>();
        hero->AddComponent<Qolibs::SmileController>();
        env->Global().Set("hero", env->MakeOwnedRef(std::make_unique<engine::LuaGameObject>(hero)));
    }

    engine::GameObject* hero = nullptr;
    std::shared_ptr<engine::Material> shared;
};

TEST_F(LooksLuaTest, ScriptsDriveMaterialStatesAndDissolveByName) {
    Run(R"(
        mm = hero:GetComponent("ModelMaterials")
        list = mm:getMatList()
        mm.DissolveValue1 = 40
        mm:SetTranparency(0.5)
        mm:SetFrameOutLine(false)
        mm:DofPrepare()
    )");
    EXPECT_EQ(Eval<int>("#mm.MaterialList"), 2);
    EXPECT_EQ(Eval<double>("mm.DissolveValue1"), 40);
    // Dissolve slots are compared once a frame, so the value set by the script reaches the
    // material only after a frame has run.
    engine::Player::RunFrame();
    // The digit in DissolveValue1 counts from zero while the Lua list counts from one, so slot 1
    // shows up in list[2].
    EXPECT_TRUE(Eval<bool>("list[2]:IsKeywordEnabled('_DISSOLVE')"));
    EXPECT_EQ(Eval<double>("list[2]:GetFloat('_DissolveValue')"), 40);
    EXPECT_EQ(Eval<double>("list[1]:GetFloat('_Transparency')"), 0.5);
    // DofPrepare lifts a queue by 2000, so a material left at its default of 2000 ends at 4000.
    EXPECT_EQ(Eval<int>("list[1].renderQueue"), 4000);
    Run("list[1]:SetFloat('_Global_Intensity', 2)");  // as the story view writes it
    // The list is fetched again here. Seeing the 2 proves that both tables wrap the same material,
    // not copies of it.
    EXPECT_EQ(Eval<double>("mm.MaterialList[1]:GetFloat('_Global_Intensity')"), 2);
    EXPECT_NE(ErrorOf("mm:ChangeMaterial({5}, {list[1]})"), "(no error)") << "an index outside the list";
}

TEST_F(LooksLuaTest, ScriptsSetFaceCellsAndReachRendererHelpers) {
    Run(R"(
        smile = hero:GetComponent("SmileController")
        smile.EyeIndex = 5
    )");
    engine::Player::RunFrame();
    auto* smile = hero->GetComponent<Qolibs::SmileController>();
    EXPECT_FLOAT_EQ(smile->FaceMaterialList[0]->GetTextureOffset("_EyeTex").y, 0.035f);

    // Hero has no renderer of its own, so the single result is the one on its child.
    EXPECT_EQ(Eval<int>("#Qolibs.GoUtil.GetRendererComsInChildren(hero)"), 1);
    Run("body = Qolibs.GoUtil.GetRendererComsInChildren(hero)[1]");
    Run("Qolibs.RenenderUtil.GetSharedMaterial(body):SetFloat('_Marked', 3)");
    auto* skin = hero->GetComponentInChildren<engine::SkinnedMeshRenderer>();
    EXPECT_EQ(skin->sharedMaterials()[0]->GetFloat("_Marked"), 3) << "the renderer's own material, not a copy";
    // Both sides must agree on the id, or an id obtained in Lua would address another property in
    // C++.
    EXPECT_EQ(Eval<int>("Engine.Shader.PropertyToID('_EyeUv')"), engine::Shader::PropertyToID("_EyeUv"));
}

TEST_F(LooksLuaTest, ScriptsPlayAnExpressionRecordTheyMade) {
    // The record and its frames are Lua locals, so once the chunk has ended it is the manager's
    // list that must keep them usable for the reads and the playback below.
    Run(R"(
        manager = Qolibs.GoUtil.AddComponent(hero, "SmileManager")
        manager.smileController = hero:GetComponent("SmileController")
        local data = Qolibs.SimleData()
        data.simleName = "wink"
        data.durtionTime = 0.2
        local a, b = Qolibs.SimleDataFrame(), Qolibs.SimleDataFrame()
        a.eyeId, b.eyeId = 3, 4
        data.simleDataFrameArray = {a, b}
        manager.SimleDataList = {data}
        manager:SimlePlayByName("wink")
    )");
    EXPECT_EQ(Eval<std::string>("manager.SimleDataList[1].simleName"), "wink");
    EXPECT_EQ(Eval<int>("manager.SimleDataList[1].simleDataFrameArray[2].eyeId"), 4);
    // Twenty fixed steps carry the record past its first frame, eye 3, to its second, eye 4, which
    // stays in the controller afterwards.
    for (int i = 0; i < 20; ++i) engine::Player::RunFrame();
    EXPECT_EQ(Eval<int>("hero:GetComponent('SmileController').EyeIndex"), 4);
    EXPECT_EQ(Eval<int>("manager.myVal"), 1);
}

TEST_F(LooksLuaTest, ScriptsConfigureSpringBonesAndAttachEffects) {
    engine::GameObject::Create("[LAUNCH]");
    // The node is placed under hero and both effect lists are filled before CharSet is assigned.
    // The first entry of EffectList belongs with the first entry of CharNodeNameList.
    Run(R"(
        local hair = Engine.GameObject("hair")
        local setting = Qolibs.SpringBoneSetting()
        setting.m_Stiffness = 0.4
        local set = Qolibs.BoneSetClass()
        set.m_SpringBoneSetting = setting
        set.m_ObjectList = {hair}
        springs = Qolibs.GoUtil.AddComponent(hero, "SpringBoneController")
        springs.m_BoneSet = {set}
        applied = setting:ApplyTo(Engine.GameObject("tail"))

        local node = Engine.GameObject("Hit_point")
        node.transform:SetParent(hero:GetComponent("Transform"))
        fx = Qolibs.GoUtil.AddComponent(Engine.GameObject("skill"), "CharAppendEffect")
        spark = Engine.GameObject("spark")
        fx.EffectList = {spark}
        fx.CharNodeNameList = {"Hit_point"}
        fx.CharSet = hero
    )");
    // The setting stores a float, so Lua reads back 0.4f widened to double, about 0.400000006.
    // Comparing with the double 0.4 would fail.
    EXPECT_EQ(Eval<double>("applied.m_Stiffness"), 0.4f);
    EXPECT_EQ(Eval<int>("#springs.m_BoneSet"), 1);
    // The bones and the effect's new parent are checked after a run of frames, not straight after
    // the assignments.
    for (int i = 0; i < 32; ++i) engine::Player::RunFrame();
    EXPECT_EQ(Eval<int>("#springs.m_boneLst"), 1);
    EXPECT_EQ(Eval<std::string>("spark.transform.parent.gameObject.name"), "Hit_point");
    EXPECT_NE(ErrorOf("local x = fx.CharSet"), "(no error)") << "write-only";
}

// Loads hand the scripts plain Engine.Asset wrappers: a material one passes where a material is
// expected, a settings one where a bone set takes its setting; other assets do not.
TEST_F(LooksLuaTest, ScriptsPassLoadedMaterialAndSettingAssets) {
    engine::GameObject::Create("[LAUNCH]");
    auto cloth = std::make_shared<engine::Material>(engine::Shader::RegisterNamed("Char/Body"));
    cloth->SetName("cloth.mat");
    auto setting = std::make_shared<Qolibs::SpringBoneSetting>("hair.asset", nlohmann::json{{"m_Damping", 0.25}});
    auto texture = std::make_shared<engine::Texture2D>("t.png", 2, 2);
    // Only the first element spells out the pair type. The braced ones after it are converted to
    // that type, which is how three different asset classes end up as plain AssetPtr.
    for (const auto& [name, asset] : {std::pair<const char*, engine::AssetPtr>{"cloth", cloth}, {"hair", setting}, {"tex", texture}})
        env->Global().Set(name, env->MakeOwnedRef(std::make_unique<engine::LuaAsset>(asset)));
    // ChangeMaterial takes positions counted from zero, so {1} replaces the second material, which
    // the script then finds at MaterialList[2].
    Run(R"(
        mm = hero:GetComponent("ModelMaterials")
        body = Qolibs.GoUtil.GetRendererComsInChildren(hero)[1]
        mm:ChangeMaterial({1}, {cloth})
        mm:SetShaderValue(cloth, "_Marked", 2)
        set = Qolibs.BoneSetClass()
        set.m_SpringBoneSetting = hair
    )");
    auto* skin = hero->GetComponentInChildren<engine::SkinnedMeshRenderer>();
    // Compares pointers: the renderer must hold the loaded material itself, not an instance made
    // from it.
    EXPECT_EQ(skin->materials()[1], cloth);
    EXPECT_EQ(Eval<std::string>("mm.MaterialList[2].name"), "cloth.mat");
    EXPECT_EQ(cloth->GetFloat("_Marked"), 2);
    EXPECT_FLOAT_EQ(static_cast<float>(Eval<double>("set.m_SpringBoneSetting.m_Damping")), 0.25f);
    EXPECT_EQ(Eval<std::string>("set.m_SpringBoneSetting.name"), "hair.asset") << "the setting is an asset to the scripts";
    // A trailing nil does not count towards a Lua table's length, so the renderer's two slots
    // shrink to one and no empty slot is added.
    Run("body.sharedMaterials = {cloth, nil}");
    EXPECT_EQ(skin->sharedMaterials(), (std::vector<engine::MaterialPtr>{cloth}));
    // A texture in a material's place raises a script error, unlike the settings field below,
    // which takes a wrong asset as nil and lets the script go on.
    for (const char* call : {"mm:ChangeMaterial({0}, {tex})", "body.sharedMaterials = {tex}"})
        EXPECT_NE(ErrorOf(call), "(no error)") << call;
    Run("set.m_SpringBoneSetting = cloth");
    EXPECT_TRUE(Eval<bool>("set.m_SpringBoneSetting == nil")) << "an asset of another type is no setting";
    // The shared pointer keeps the object in memory after Destroy, so the wrapper still has
    // something to pass. The slot itself remains, which is why the result is one null and not an
    // empty array.
    cloth->Destroy();
    Run("body.sharedMaterials = {cloth}");
    EXPECT_EQ(skin->sharedMaterials(), (std::vector<engine::MaterialPtr>{nullptr})) << "a dead material arrives as none";
}

}  // namespace
