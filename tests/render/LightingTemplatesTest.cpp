// The lighting, shadow, reflection and occluder components as content places them: read from a
// template with their fields and references, and kept whole by a copy.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/assets/DataAsset.h"
#include "engine/assets/ObjectTemplate.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/support/SceneFixture.h"
#include "render/CharLightController.h"
#include "render/CharLightSetting.h"
#include "render/GlobalIllum.h"
#include "render/LightRotate.h"
#include "render/ReflectionTexture.h"
#include "render/ScreenDoorController.h"
#include "render/SenceShaderKeyManager.h"
#include "render/ShaderCollection.h"
#include "render/ShadowCamera.h"
#include "render/WaterRippleCamera.h"
#include "render/lua/wrap_render.h"

namespace Qolibs {
namespace {

using engine::Camera;
using engine::GameObject;

// The folder is found from this source file's own path, so the test does not depend on the
// directory it is started from. A file that cannot be opened gives an empty string and no error,
// which is why the caller checks the text before using it.
std::string LightingTemplate() {
    const auto path = std::filesystem::path(__FILE__).parent_path() / "../lua/prefabs/render_lighting/lighting.prefab";
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class LightingTemplatesTest : public engine::testing::SceneFixture {};

TEST_F(LightingTemplatesTest, TheComponentsComeFromATemplateWithTheirFieldsAndSurviveACopy) {
    // Comes before the template is read, since a template or an asset names its component and
    // asset types as text.
    RegisterRenderLua();
    const std::string text = LightingTemplate();
    ASSERT_FALSE(text.empty());
    GameObject* original = engine::ObjectTemplate("lighting.prefab", text).Instantiate();
    ASSERT_NE(original, nullptr);
    // Looks a child up by its path below the root, with slashes for deeper levels as in
    // Water/Ripple.
    const auto child = [original](const char* path) { return original->transform().Find(path)->gameObject(); };

    auto* illum = original->GetComponent<GlobalIllum>();
    ASSERT_NE(illum, nullptr);
    // The pointers are compared with the children of this very instance: a reference in the
    // template must end up at the object built from it.
    EXPECT_EQ(illum->MainCamera.get(), child("View")->GetComponent<Camera>());
    EXPECT_EQ(illum->MainLight.get(), child("Sun")->GetComponent<engine::Light>());
    EXPECT_EQ(illum->GlobalAmbient, (engine::Color{0.2f, 0.3f, 0.4f, 1}));
    EXPECT_FLOAT_EQ(illum->GlobalShadowDistance, 33);
    EXPECT_FLOAT_EQ(illum->MainLightIntensity, 2);
    EXPECT_FLOAT_EQ(illum->GlobalSceneContrast, 0.9f);
    // The light still has its own 1.5 and not the 2 of MainLightIntensity, because no frame has
    // run and so no refresh has copied the value over. Running frames before this line would
    // change it.
    EXPECT_FLOAT_EQ(child("Sun")->GetComponent<engine::Light>()->intensity(), 1.5f);
    EXPECT_FLOAT_EQ(original->GetComponent<SenceShaderKeyManager>()->GlobalSecendLightRange, 7);

    auto* door = child("View")->GetComponent<ScreenDoorController>();
    ASSERT_NE(door, nullptr);
    EXPECT_FALSE(door->IsDistance);
    EXPECT_FLOAT_EQ(door->RaycastDistance, 3);
    EXPECT_EQ(door->CameraCollideLayers, 1);

    auto* rotate = child("Model")->GetComponent<LightRotate>();
    ASSERT_NE(rotate, nullptr);
    // The 500 is stored as written, not wrapped to 140, so a field must come through without being
    // treated as an angle.
    EXPECT_EQ(rotate->LightDir, engine::Vector3(500, 40, 0));
    EXPECT_EQ(rotate->LightDirTrans.get(), &child("Sun")->transform());
    EXPECT_EQ(child("Model")->GetComponent<CharLightController>()->Direction, engine::Vector3(1, 2, 3));

    auto* shadow = child("Shadow")->GetComponent<ShadowCamera>();
    ASSERT_NE(shadow, nullptr);
    EXPECT_EQ(shadow->shadowTexSize, ShadowCamera::TextureSize::PX_1024);
    EXPECT_EQ(shadow->mask, 3);
    // Without a shader the component switches itself off, yet its fields are still filled in, as
    // the size and mask above show.
    EXPECT_FALSE(shadow->enabled()) << "no shader in the template";

    EXPECT_EQ(child("Shaders")->GetComponent<ShaderCollection>()->totalCount(), 1);
    auto* mirror = child("Floor")->GetComponent<ReflectionTexture>();
    ASSERT_NE(mirror, nullptr);
    EXPECT_EQ(mirror->m_came.get(), child("View")->GetComponent<Camera>());
    EXPECT_EQ(mirror->m_TextureSize, 128);
    EXPECT_FALSE(mirror->m_IsFlatMirror);

    auto* ripple = child("Water")->GetComponent<WaterRippleCamera>();
    ASSERT_NE(ripple, nullptr);
    EXPECT_EQ(ripple->rippleCam.get(), child("Water/Ripple")->GetComponent<Camera>());
    EXPECT_EQ(ripple->baitGo.get(), child("Model"));
    // The texture is not named by any field checked here; it appears because instantiating an
    // active tree enables the component.
    EXPECT_NE(ripple->rippleCam->targetTexture(), nullptr) << "enabled with the tree";

    // Taken before the copy is made, so that making the copy cannot affect what it is measured
    // against.
    const nlohmann::json captured = engine::ObjectTemplate::Capture(*original);
    GameObject* copy = engine::Object::Instantiate(original);
    ASSERT_NE(copy, nullptr);
    // The name is put back to the original's first, so that a difference between the captures can
    // only be a field or reference the copy lost.
    copy->SetName(original->name());
    EXPECT_EQ(engine::ObjectTemplate::Capture(*copy), captured) << "a copy keeps every field and reference";
    // The copy's light must be the one below the copy itself. A reference still leading to the
    // original's light would tie the two trees together, and changing one would light the other.
    EXPECT_EQ(copy->GetComponent<GlobalIllum>()->MainLight.get(),
              copy->transform().Find("Sun")->gameObject()->GetComponent<engine::Light>());
}

TEST_F(LightingTemplatesTest, ACharacterLightAssetLoadsAsItsType) {
    RegisterRenderLua();
    // The loader returns the base asset type, so the cast is the test of the type named in the
    // JSON: a wrong type would give null. The whole number 3 must load into a float field and the
    // list of three into a vector.
    const auto asset = engine::DataAsset::FromJson(
        "hero.asset",
        R"({"type": "CharLightSetting", "fields": {"CharLightIntensity": 3, "CharLightDir": [1, 2, 3]}})");
    const auto setting = std::dynamic_pointer_cast<CharLightSetting>(asset);
    ASSERT_NE(setting, nullptr);
    EXPECT_FLOAT_EQ(setting->CharLightIntensity, 3);
    EXPECT_EQ(setting->CharLightDir, engine::Vector3(1, 2, 3));
    EXPECT_TRUE(setting->CharLightFollowCamera) << "a missing field keeps its default";
}

}  // namespace
}  // namespace Qolibs
