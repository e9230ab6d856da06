/*
 * Resolves shader property names to integer ids once and keeps them for the rest of the run. Names
 * holds the pairing of each string with the member that stores its id, and Ids walks that table on
 * its first call to fill a single shared object. Callers then use a member directly, as
 * GlobalIllum does when it passes ids.GlobalAmbientColor to SetGlobalColor, and no string lookup
 * is needed per frame. Names never calls Ids, so the dependency runs one way and the order of
 * first use does not matter.
 */
#include "render/GlobalUniforms.h"

#include <string>

#include "engine/render/Shader.h"

namespace Qolibs {

// C++ cannot loop over the members of a class by name, so this table of member pointers stands in
// for that. A new id needs both an int member and a row here; a member without a row is never
// given an id by Ids. Rows may stand in any order as long as each member appears once, because
// with two rows for one member the later would win.
const std::vector<std::pair<std::string_view, int GlobalUniforms::*>>& GlobalUniforms::Names() {
    // The strings are looked up exactly as written, so spelling, case and the leading underscore
    // must match the shaders. They cannot be derived from the member names: "_ROLE_LightDir" fills
    // CharLightDir, and "WindDirection" has no underscore. Renaming a member is harmless to the
    // shaders, but altering a string points its id at a different property. The views refer to
    // string literals, which last for the whole program, so storing them without a copy is sound.
    static const std::vector<std::pair<std::string_view, int GlobalUniforms::*>> names{
        {"_GlobalAmbientColor", &GlobalUniforms::GlobalAmbientColor},
        {"_GlobalShadowStrength", &GlobalUniforms::GlobalShadowStrength},
        {"_GlobalEmissionIntensity", &GlobalUniforms::GlobalEmissionIntensity},
        {"_ROLE_GlobalOutlineWidth", &GlobalUniforms::ROLE_GlobalOutlineWidth},
        {"_GlobalSceneSaturation", &GlobalUniforms::GlobalSceneSaturation},
        {"_GlobalSceneContrast", &GlobalUniforms::GlobalSceneContrast},
        {"_QOLightColor", &GlobalUniforms::QOLightColor},
        {"_QOLightDir", &GlobalUniforms::QOLightDir},
        {"_QOTimer", &GlobalUniforms::QOTimer},
        {"_QOCameraPosition", &GlobalUniforms::QOCameraPosition},
        {"_QOCameraRight", &GlobalUniforms::QOCameraRight},
        {"_QOCameraUp", &GlobalUniforms::QOCameraUp},
        {"_ROLE_AmbientColor", &GlobalUniforms::CharAmbient},
        {"_ROLE_LightColor", &GlobalUniforms::CharLightColor},
        {"_ROLE_LightDir", &GlobalUniforms::CharLightDir},
        {"_BloomGamma", &GlobalUniforms::BloomGamma},
        {"_Threshold", &GlobalUniforms::Threshold},
        {"_CurveX", &GlobalUniforms::CurveX},
        {"_CurveY", &GlobalUniforms::CurveY},
        {"_CurveZ", &GlobalUniforms::CurveZ},
        {"_BloomIntensity", &GlobalUniforms::BloomIntensity},
        {"_BloomColor", &GlobalUniforms::BloomColor},
        {"_SampleScale", &GlobalUniforms::SampleScale},
        {"_BaseTex", &GlobalUniforms::BaseTex},
        {"_CoCTex", &GlobalUniforms::CoCTex},
        {"_DOFBlurTex", &GlobalUniforms::DOFBlurTex},
        {"_ToneSplitParam", &GlobalUniforms::ToneSplitParam},
        {"_ToneToeScaleOffset", &GlobalUniforms::ToneToeScaleOffset},
        {"_ToneLinearScaleOffset", &GlobalUniforms::ToneLinearScaleOffset},
        {"_ToneShoulderScaleOffset", &GlobalUniforms::ToneShoulderScaleOffset},
        {"_ToneToelnA", &GlobalUniforms::ToneToelnA},
        {"_ToneToeB", &GlobalUniforms::ToneToeB},
        {"_ToneLinearlnA", &GlobalUniforms::ToneLinearlnA},
        {"_ToneLinearB", &GlobalUniforms::ToneLinearB},
        {"_ToneShoulderlnA", &GlobalUniforms::ToneShoulderlnA},
        {"_ToneShoulderB", &GlobalUniforms::ToneShoulderB},
        {"_PalletColorMatrix", &GlobalUniforms::PalletColorMatrix},
        {"_UserLut", &GlobalUniforms::UserLut},
        {"_UserLut_Params", &GlobalUniforms::UserLut_Params},
        {"_ChromaticAberration_Amount", &GlobalUniforms::ChromaticAberration_Amount},
        {"_ChromaticAberration_Step", &GlobalUniforms::ChromaticAberration_Step},
        {"_RadialCenter", &GlobalUniforms::RadialCenter},
        {"_RadialAmount", &GlobalUniforms::RadialAmount},
        {"_DistortTex", &GlobalUniforms::DistortTex},
        {"_DistortIntensity", &GlobalUniforms::DistortIntensity},
        {"_DistortSpeed", &GlobalUniforms::DistortSpeed},
        {"_RoleDepthTex", &GlobalUniforms::RoleDepthTex},
        {"_RoleOcclusionTex", &GlobalUniforms::RoleOcclusionTex},
        {"_EdgeWidth", &GlobalUniforms::EdgeWidth},
        {"_EdgeColor", &GlobalUniforms::EdgeColor},
        {"_GlobalCookieTex", &GlobalUniforms::GlobalCookieTex},
        {"_GlobalCookieLightDir", &GlobalUniforms::GlobalCookieLightDir},
        {"_GlobalCookieLightColor", &GlobalUniforms::GlobalCookieLightColor},
        {"_GlobalCookieLightIntensity", &GlobalUniforms::GlobalCookieLightIntensity},
        {"_GlobalCookieLightSize", &GlobalUniforms::GlobalCookieLightSize},
        {"_GlobalWorldToCookieLight", &GlobalUniforms::GlobalWorldToCookieLight},
        {"_QOCloudColor", &GlobalUniforms::QOCloudColor},
        {"_QOCloudDensity", &GlobalUniforms::QOCloudDensity},
        {"_QOCloudSharpness", &GlobalUniforms::QOCloudSharpness},
        {"_QOCloudOpacity", &GlobalUniforms::QOCloudOpacity},
        {"_QOCloudScale", &GlobalUniforms::QOCloudScale},
        {"_QOCloudUV", &GlobalUniforms::QOCloudUV},
        {"_QOCloudBrightness", &GlobalUniforms::QOCloudBrightness},
        {"_GlobalGrassColor", &GlobalUniforms::GlobalGrassColor},
        {"_GlobalGrassLight", &GlobalUniforms::GlobalGrassLight},
        {"_GlobalGrassShadowStrength", &GlobalUniforms::GlobalGrassShadowStrength},
        {"_RaGlobalCubeMap", &GlobalUniforms::RaGlobalCubeMap},
        {"_GlobalSpecularAmbientColor", &GlobalUniforms::GlobalSpecularAmbientColor},
        {"_ROLE_GlobalOutlineColor", &GlobalUniforms::ROLE_GlobalOutlineColor},
        {"_QOWaveGradientAlpha", &GlobalUniforms::QOWaveGradientAlpha},
        {"_QOWaterLightPos", &GlobalUniforms::QOWaterLightPos},
        {"_PlayerX", &GlobalUniforms::PlayerX},
        {"_PlayerZ", &GlobalUniforms::PlayerZ},
        {"_BendRadius", &GlobalUniforms::BendRadius},
        {"_BendIntensity", &GlobalUniforms::BendIntensity},
        {"_ColorMaskMap", &GlobalUniforms::ColorMaskMap},
        {"_HSVOffset", &GlobalUniforms::HSVOffset},
        {"_HSVOffset_MaskB", &GlobalUniforms::HSVOffset_MaskB},
        {"_HSVOffset_MaskG", &GlobalUniforms::HSVOffset_MaskG},
        {"_BlurRadius4", &GlobalUniforms::BlurRadius4},
        {"_SunPosition", &GlobalUniforms::SunPosition},
        {"_SunThreshold", &GlobalUniforms::SunThreshold},
        {"_SunColor", &GlobalUniforms::SunColor},
        {"_SunWorldPos", &GlobalUniforms::SunWorldPos},
        {"_Radius", &GlobalUniforms::Radius},
        {"_BlurColor", &GlobalUniforms::BlurColor},
        {"_ColorBuffer", &GlobalUniforms::ColorBuffer},
        {"_SunshaftGreyThreshold", &GlobalUniforms::SunshaftGreyThreshold},
        {"_Skybox", &GlobalUniforms::Skybox},
        {"_Dof_dis", &GlobalUniforms::Dof_dis},
        {"_Dof_tarnsitionRange", &GlobalUniforms::Dof_tarnsitionRange},
        {"WindDirection", &GlobalUniforms::WindDirection},
        {"WindStrenghtFloat", &GlobalUniforms::WindStrenghtFloat},
        {"WindSpeedFloat", &GlobalUniforms::WindSpeedFloat},
        {"WindTurbulenceFloat", &GlobalUniforms::WindTurbulenceFloat},
        {"LeavesWiggleFloat", &GlobalUniforms::LeavesWiggleFloat},
        {"GrassWiggleFloat", &GlobalUniforms::GrassWiggleFloat},
    };
    return names;
}

const GlobalUniforms& GlobalUniforms::Ids() {
    // The lambda lets the object be const and still be filled in a loop: it is complete before any
    // caller can see it. The language runs this initialiser once even if several threads arrive
    // together. Because it waits for the first call, the shader lookups do not happen while the
    // program's global objects are being set up, unless one of those calls Ids itself.
    static const GlobalUniforms ids = [] {
        GlobalUniforms filled;
        // Each row's member pointer selects the field to write, so the first row stores the id of
        // "_GlobalAmbientColor" in filled.GlobalAmbientColor. The view is turned into a
        // std::string for the call, a cost paid only during this one pass.
        for (const auto& [name, member] : Names()) filled.*member = engine::Shader::PropertyToID(std::string(name));
        return filled;
    }();
    // The reference stays valid until the program shuts down, so a caller may keep it, as
    // GlobalIllum does within its methods.
    return ids;
}

}  // namespace Qolibs
