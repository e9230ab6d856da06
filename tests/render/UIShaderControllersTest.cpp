// The interface shader controllers: what they load from the material when enabled, what they
// write back every frame (keywords included), where the component's own values win, and where
// they find their material.
#include <gtest/gtest.h>

#include <memory>

#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/GameObject.h"
#include "engine/support/SceneFixture.h"
#include "engine/ui/Image.h"
#include "render/UIDefaltShaderCtr.h"
#include "render/UI_FX_Mix_Alpha_ShaderCtr.h"

namespace Qolibs {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Material;
using engine::Vector4;

// Checks how two controllers exchange values with an interface material. A controller is filled in
// while its object is inactive; on activation it loads some properties from the material and keeps
// its own value for others. From then on the fields lead, and each frame writes them back over
// whatever the material holds. The tests therefore give the two sides different values and look at
// which survives. Materials are made anew here, so no test sees another's edits.
std::shared_ptr<Material> NewMaterial() { return std::make_shared<Material>(std::make_shared<engine::Shader>("UI/FX", "")); }

class UIShaderControllersTest : public engine::testing::SceneFixture {
protected:
    // A controller of type T on an inactive object, set up by `set` before it is enabled.
    template <class T, class Set>
    static T* Enabled(Set set) {
        // The object is switched off before the controller is added, so that loading on enable
        // sees the fields that `set` has filled in. On an active object it would run first,
        // without a material.
        auto* go = GameObject::Create("ui");
        go->SetActive(false);
        auto* ctr = go->AddComponent<T>();
        set(*ctr);
        go->SetActive(true);
        return ctr;
    }
};

// The wipe is on in both the component and the material, so it is loaded. The vignette is on in
// the material alone, so its values stay behind and its keyword is cleared by the first frame.
TEST_F(UIShaderControllersTest, TheDefaultControllerLoadsTheEffectsItHasOnAndWritesThemEveryFrame) {
    const auto material = NewMaterial();
    material->SetInt("_UseProgramWipe", 1);
    material->SetFloat("_glow", 0.4f);
    material->SetFloat("_WipePos_1", 0.2f);
    material->SetFloat("_WipesTilt", 0.3f);
    material->SetColor("_WipesColor", {1, 0, 0, 1});
    material->SetInt("_Vignette", 1);
    material->SetFloat("_VignetteOffset", 0.7f);
    material->EnableKeyword(UIDefaltShaderCtr::kVignetteKeyword);

    auto* ctr = Enabled<UIDefaltShaderCtr>([&](UIDefaltShaderCtr& c) {
        c.m_mat = material;
        c._UseProgramWipe = true;
        // Differs from the material's 0.7, so the checks can tell whether the offset was loaded or
        // written.
        c._VignetteOffset = 0.1f;
    });
    EXPECT_TRUE(ctr->_UseProgramWipe);
    EXPECT_FLOAT_EQ(ctr->_glow, 0.4f);
    EXPECT_FLOAT_EQ(ctr->_WipePos_1, 0.2f);
    EXPECT_FLOAT_EQ(ctr->_WipesTilt, 0.3f);
    EXPECT_EQ(ctr->_WipesColor, (Color{1, 0, 0, 1}));
    EXPECT_FALSE(ctr->_Vignette) << "an effect off in the component is not loaded";
    EXPECT_FLOAT_EQ(ctr->_VignetteOffset, 0.1f);

    RunFrames(1);
    EXPECT_TRUE(material->IsKeywordEnabled(UIDefaltShaderCtr::kWipeKeyword));
    EXPECT_FALSE(material->IsKeywordEnabled(UIDefaltShaderCtr::kVignetteKeyword)) << "the component's switch wins";
    // One edit on each side before the same frame: the field's 0.9 goes out to the material, and
    // the material's 2 is replaced by the field's 0.4.
    ctr->_WipePos_1 = 0.9f;
    material->SetFloat("_glow", 2);
    RunFrames(1);
    EXPECT_FLOAT_EQ(material->GetFloat("_WipePos_1"), 0.9f) << "animating the field animates the material";
    EXPECT_FLOAT_EQ(material->GetFloat("_glow"), 0.4f) << "an edit of the material is overwritten";
    EXPECT_FLOAT_EQ(material->GetFloat("_VignetteOffset"), 0.7f) << "an effect that is off writes nothing";

    // Swaps the two effects while running. The vignette now writes the component's 0.1 over the
    // material's 0.7, as switching it on here does not load the material's values again.
    ctr->_Vignette = true;
    ctr->_VignetteColor = {0, 0, 1, 1};
    ctr->_UseProgramWipe = false;
    RunFrames(1);
    EXPECT_TRUE(material->IsKeywordEnabled(UIDefaltShaderCtr::kVignetteKeyword));
    EXPECT_FALSE(material->IsKeywordEnabled(UIDefaltShaderCtr::kWipeKeyword));
    EXPECT_FLOAT_EQ(material->GetFloat("_Vignette"), 1);
    EXPECT_FLOAT_EQ(material->GetFloat("_VignetteOffset"), 0.1f);
    EXPECT_EQ(material->GetColor("_VignetteColor"), (Color{0, 0, 1, 1}));
}

// The reverse case: the component asks for the vignette, but the material has no value set for it,
// which counts as off. Loading needs the switch on in both places.
TEST_F(UIShaderControllersTest, AnEffectTheMaterialHasOffIsSwitchedOffInTheComponent) {
    const auto material = NewMaterial();
    auto* ctr = Enabled<UIDefaltShaderCtr>([&](UIDefaltShaderCtr& c) {
        c.m_mat = material;
        c._Vignette = true;
    });
    EXPECT_FALSE(ctr->_Vignette);
    RunFrames(1);
    EXPECT_FALSE(material->IsKeywordEnabled(UIDefaltShaderCtr::kVignetteKeyword));
}

TEST_F(UIShaderControllersTest, BothControllersTakeTheImagesMaterialAndDoNothingWithoutOne) {
    const auto material = NewMaterial();
    auto* go = GameObject::Create("image");
    go->SetActive(false);
    // The image and both controllers sit on the same object. With no m_mat assigned, the
    // controllers look to that image when they are enabled.
    go->AddComponent<engine::Image>()->SetMaterial(material);
    auto* plain = go->AddComponent<UIDefaltShaderCtr>();
    auto* mix = go->AddComponent<UI_FX_Mix_Alpha_ShaderCtr>();
    go->SetActive(true);
    EXPECT_EQ(plain->m_mat, material);
    EXPECT_EQ(mix->m_mat, material);

    auto* bare = GameObject::Create("bare");
    // This object is active, so the controllers are enabled as they are added and find no image.
    // The two frames then show that the writing step also copes without a material.
    auto* lone = bare->AddComponent<UIDefaltShaderCtr>();
    auto* loneMix = bare->AddComponent<UI_FX_Mix_Alpha_ShaderCtr>();
    RunFrames(2);
    EXPECT_EQ(lone->m_mat, nullptr);
    EXPECT_EQ(loneMix->m_mat, nullptr);
}

// Loading treats fields differently: the distortion strength, its texture and _U_twi keep the
// component's values, while the placement, colours and other settings come from the material.
TEST_F(UIShaderControllersTest, TheMixedAlphaControllerLoadsSwitchesAndValuesButKeepsItsOwnDistortion) {
    const auto material = NewMaterial();
    const auto distortTex = std::make_shared<engine::Texture2D>("distort", 4, 4);
    material->SetFloat("_DistortStr", 0.3f);
    material->SetFloat("_U_twi", 4);
    material->SetVector("_DistortTex_ST", {2, 2, 0, 0});
    // Half is chosen to tell two ways of reading apart: as an integer it is 0, so this switch
    // stays off, while the same 0.5 read as a float turns _UIClip on.
    material->SetFloat("_FinalMaskSwitch", 0.5f);
    material->SetFloat("_UIClip", 0.5f);
    material->SetFloat("_UseChannel", 1);
    material->SetFloat("_FresnelStr", 3);
    material->SetColor("_TintColor", {0.5f, 0.5f, 0.5f, 1});
    material->SetVector("_ClipRange0", {-1, -1, 1, 1});
    material->SetFloat("_ColorMask", 7);

    auto* ctr = Enabled<UI_FX_Mix_Alpha_ShaderCtr>([&](UI_FX_Mix_Alpha_ShaderCtr& c) {
        c.m_mat = material;
        c._DistortTex = distortTex;
        c._U_twi = 1;
    });
    // The test leaves this field alone, so 0.05 is the component's default, and even that wins
    // over the material's 0.3.
    EXPECT_FLOAT_EQ(ctr->_DistortStr, 0.05f) << "the component's strength wins";
    // No frame has run, so enabling itself has already written to the material.
    EXPECT_FLOAT_EQ(material->GetFloat("_DistortStr"), 0.05f);
    EXPECT_FLOAT_EQ(ctr->_U_twi, 1);
    EXPECT_EQ(material->GetTexture("_DistortTex"), distortTex);
    EXPECT_EQ(ctr->_DistortTex_ST, (Vector4{2, 2, 0, 0})) << "the placement comes from the material";
    EXPECT_FALSE(ctr->_FinalMaskSwitch) << "the final mask switch reads the integer";
    EXPECT_TRUE(ctr->_UIClip) << "the other switches read the float";
    EXPECT_TRUE(ctr->_UseChannel);
    EXPECT_FALSE(ctr->_UseFresnel);
    EXPECT_FLOAT_EQ(ctr->_FresnelStr, 3);
    EXPECT_EQ(ctr->_TintColor, (Color{0.5f, 0.5f, 0.5f, 1}));
    EXPECT_EQ(ctr->_ClipRange0, (Vector4{-1, -1, 1, 1}));
    EXPECT_FLOAT_EQ(ctr->_ColorMask, 7);
    EXPECT_EQ(ctr->_Texture, nullptr);
}

TEST_F(UIShaderControllersTest, TheMixedAlphaControllerWritesSwitchesAsKeywordsAndFlagsAsNumbersEveryFrame) {
    const auto material = NewMaterial();
    // Makes the mask load as on, so that turning it off below is a real change and not the
    // starting state.
    material->SetFloat("_UseMask", 1);
    auto* ctr = Enabled<UI_FX_Mix_Alpha_ShaderCtr>([&](UI_FX_Mix_Alpha_ShaderCtr& c) { c.m_mat = material; });
    ASSERT_TRUE(ctr->_UseMask);
    ctr->_UseMask = false;
    ctr->_UseDissolve = true;
    // A flag within the dissolve effect. It goes out as the number 1, while the effect's own
    // switch goes out as a keyword.
    ctr->_DissolveRangeUseCustomData = true;
    ctr->_DissolveStr = 0.6f;
    ctr->_MaskTex_ST = {1, 2, 3, 4};
    ctr->_ColorMask = 13;
    RunFrames(1);
    // Lists the switch keywords together, so that one turned on by mistake shows up beside
    // FX_DISSOLVE, the one expected.
    const struct {
        const char* keyword;
        bool on;
    } keywords[] = {{"FX_FINAL_MASK", false}, {"ENABLE_UICLIP", false},         {"FX_FRESNEL_RIMLIGHT", false},
                    {"FX_UVTRANSFORM", false}, {"FX_DISTORT", false},           {"FX_DISSOLVE", true},
                    {"FX_DISSOLVEUVTRANSFORM", false}, {"FX_MASK", false}};
    for (const auto& k : keywords) EXPECT_EQ(material->IsKeywordEnabled(k.keyword), k.on) << k.keyword;
    // The material still says 1 although the mask is off: the keyword carries the state, and the
    // property keeps the value it was loaded from.
    EXPECT_FLOAT_EQ(material->GetFloat("_UseMask"), 1) << "a switch's own property is not written";
    EXPECT_FLOAT_EQ(material->GetFloat("_DissolveRangeUseCustomData"), 1);
    EXPECT_FLOAT_EQ(material->GetFloat("_UseChannel"), 0);
    EXPECT_FLOAT_EQ(material->GetFloat("_DissolveStr"), 0.6f);
    EXPECT_EQ(material->GetVector("_MaskTex_ST"), (Vector4{1, 2, 3, 4}));
    EXPECT_FLOAT_EQ(material->GetFloat("_ColorMask"), 13);

    const auto other = NewMaterial();
    ctr->RefreshMat(other);
    // The controller's m_mat is still the first material, so the argument decides where the values
    // go.
    EXPECT_TRUE(other->IsKeywordEnabled("FX_DISSOLVE")) << "RefreshMat writes the material it is given";
    // Passes by returning: a null material has to be accepted without a write.
    ctr->RefreshMat(nullptr);
}

}  // namespace
}  // namespace Qolibs
