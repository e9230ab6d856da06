// The material controllers, the interface shader controllers and model fading as content places
// them: read from a template with their fields, references and materials, and kept whole by a copy.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "engine/assets/ObjectTemplate.h"
#include "engine/assets/TemplateAssets.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/support/SceneFixture.h"
#include "render/FadeModelComponent.h"
#include "render/QO_MosaicDissolveEffectCtr.h"
#include "render/UIDefaltShaderCtr.h"
#include "render/UI_FX_Mix_Alpha_ShaderCtr.h"
#include "render/VertexGlitchCtr.h"
#include "render/WaterFallDissolveCtr.h"
#include "render/lua/wrap_render.h"

namespace Qolibs {
namespace {

using engine::GameObject;

// Built from this file's own path, so the working directory does not matter. The prefab and the
// materials it names lie in the same folder.
const std::filesystem::path kFolder = std::filesystem::path(__FILE__).parent_path() / "../lua/prefabs/fx_materials";

// A file that cannot be opened yields an empty string, not an error; the test asserts that the
// prefab's text is not empty before building from it.
std::string Read(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class MaterialControllersTemplateTest : public engine::testing::SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        RegisterRenderLua();
        // The materials the template names, loaded once each as a bundle's cache would.
        engine::TemplateAssets::SetResolver([this](const std::string& path) -> engine::AssetPtr {
            // Looking up an unknown path adds an empty entry, which is filled below when the file
            // exists. A path without a file stays null and is tried again on the next request,
            // while a found material is handed out as the same object each time.
            auto& held = materials[path];
            if (held == nullptr) {
                // Only the last part of the path is used: arts/prefabs/fx_materials/glitch.mat is
                // read as glitch.mat in the test's folder. The full path stays the key and the
                // material's name.
                const auto file = kFolder / std::filesystem::path(path).filename();
                if (std::filesystem::exists(file)) held = std::make_shared<engine::Material>(path, Read(file));
            }
            return held;
        });
    }
    void TearDown() override {
        // The resolver holds a pointer to this fixture, so it has to be removed before the fixture
        // is gone.
        engine::TemplateAssets::SetResolver(nullptr);
        SceneFixture::TearDown();
    }
    // Builds the same key the template uses, so it returns the very object the resolver gave out
    // and tests can compare by pointer. It is null for a material nothing has asked for.
    std::shared_ptr<engine::Material> Named(const char* file) { return materials["arts/prefabs/fx_materials/" + std::string(file)]; }

    std::map<std::string, std::shared_ptr<engine::Material>> materials;
};

TEST_F(MaterialControllersTemplateTest, TheControllersComeFromATemplateWithTheirFieldsAndSurviveACopy) {
    const std::string text = Read(kFolder / "controllers.prefab");
    ASSERT_FALSE(text.empty());
    GameObject* original = engine::ObjectTemplate("controllers.prefab", text).Instantiate();
    ASSERT_NE(original, nullptr);
    const auto child = [original](const char* path) { return original->transform().Find(path)->gameObject(); };

    auto* fall = child("Fall")->GetComponent<WaterFallDissolveCtr>();
    ASSERT_NE(fall, nullptr);
    EXPECT_EQ(fall->TargetTrans.get(), &child("Fall/Target")->transform());
    ASSERT_EQ(fall->AllRenders.size(), 2u);
    // Null is ruled out before the pointers are compared, because a lost reference and a missing
    // renderer would otherwise count as equal.
    ASSERT_NE(fall->AllRenders[1].get(), nullptr);
    EXPECT_EQ(fall->AllRenders[1].get(), child("Fall/Target/B")->GetComponent<engine::MeshRenderer>());
    EXPECT_FLOAT_EQ(fall->DissolveSpeed, 5);
    EXPECT_EQ(fall->BloomColor, (engine::Color{1, 0.5f, 0, 1}));
    EXPECT_EQ(fall->PosMax, (engine::Vector4{0, 3, 0, 0}));
    EXPECT_TRUE(fall->Loop);
    EXPECT_EQ(fall->mStatus, 2);
    EXPECT_EQ(fall->mShaderVariantName, "_WATERFALL");
    EXPECT_EQ(fall->mTargetLod, 200);
    EXPECT_FLOAT_EQ(fall->FeatherRangePre, 0.36f) << "a missing field keeps its default";

    auto* mosaic = child("Mosaic")->GetComponent<QO_MosaicDissolveEffectCtr>();
    ASSERT_NE(mosaic, nullptr);
    EXPECT_EQ(mosaic->_m_shaderLod, 250);
    EXPECT_EQ(mosaic->_m_ringColor, (engine::Color{0, 1, 1, 1}));
    EXPECT_TRUE(mosaic->_m_playCycle);

    auto* glitch = child("Glitch")->GetComponent<VertexGlitchCtr>();
    ASSERT_NE(glitch, nullptr);
    EXPECT_FLOAT_EQ(glitch->ScanSpeed, 12);
    ASSERT_EQ(glitch->AllRenders.size(), 1u);
    ASSERT_NE(glitch->AllRenders[0].get(), nullptr);
    EXPECT_EQ(glitch->AllRenders[0]->sharedMaterials().size(), 1u);
    ASSERT_EQ(glitch->TargetMats.size(), 1u) << "its materials collected once the template's fields were set";
    // The glitch controller changes its materials each frame, so it must work on its renderer's
    // own instance. Writing to the loaded one would alter each object that uses that material.
    EXPECT_NE(glitch->TargetMats[0], Named("glitch.mat")) << "an instance of the renderer's";

    auto* fade = child("Model")->GetComponent<FadeModelComponent>();
    ASSERT_NE(fade, nullptr);
    EXPECT_FLOAT_EQ(fade->transparency, 1);

    auto* plain = child("Panel")->GetComponent<UIDefaltShaderCtr>();
    ASSERT_NE(plain, nullptr);
    // Unlike the glitch, the interface controllers hold the loaded material itself, so here the
    // pointers must be equal.
    EXPECT_EQ(plain->m_mat, Named("ui.mat"));
    // The value comes from the material: when the component is enabled it reads the properties
    // into its fields, with no frame needed.
    EXPECT_FLOAT_EQ(plain->_glow, 0.4f) << "loaded when enabled";
    auto* mix = child("Panel")->GetComponent<UI_FX_Mix_Alpha_ShaderCtr>();
    ASSERT_NE(mix, nullptr);
    EXPECT_EQ(mix->m_mat, Named("mix.mat"));
    EXPECT_FLOAT_EQ(mix->_DistortStr, 0.05f);
    EXPECT_TRUE(mix->_UseDissolve);

    // Captured after the components have woken, so it also covers what they changed in their
    // fields by then, and the copy has to agree with that state.
    const nlohmann::json captured = engine::ObjectTemplate::Capture(*original);
    GameObject* copy = engine::Object::Instantiate(original);
    ASSERT_NE(copy, nullptr);
    copy->SetName(original->name());
    EXPECT_EQ(engine::ObjectTemplate::Capture(*copy), captured) << "a copy keeps every field and reference";
    auto* copied = copy->transform().Find("Fall")->gameObject()->GetComponent<WaterFallDissolveCtr>();
    // The copy's references must lead into the copy. If they still pointed at the original,
    // dissolving one waterfall would act on the other's renderers.
    EXPECT_EQ(copied->TargetTrans.get(), copy->transform().Find("Fall/Target"));
    EXPECT_EQ(copied->AllRenders[0].get(), copy->transform().Find("Fall/Target/A")->gameObject()->GetComponent<engine::MeshRenderer>());
}

}  // namespace
}  // namespace Qolibs
