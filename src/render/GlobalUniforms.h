#pragma once
// The global shader values the game's shaders read their lighting, post-process and scene values
// from, as property ids looked up once (on first use) and reused. Each id is the one of the shader
// property named as the member with a leading underscore ("GlobalAmbientColor" is
// "_GlobalAmbientColor"; the wind values keep their bare names), but for the character light, whose
// three ids are of "_ROLE_AmbientColor", "_ROLE_LightColor" and "_ROLE_LightDir". Some are written
// by the lighting and post-process components, the rest are declared for shaders no code here
// feeds. The two keywords are their own names. Any thread (the table is filled once).
#include <string_view>
#include <utility>
#include <vector>

namespace Qolibs {

struct GlobalUniforms {
    static constexpr const char* QO_LIGHT_COOKIE = "QO_LIGHT_COOKIE";
    static constexpr const char* OPEN_GLOBALOUTLINECOLOR = "OPEN_GLOBALOUTLINECOLOR";

    // The table, filled on the first call.
    static const GlobalUniforms& Ids();
    // Every id with the property name it was made from, in declaration order.
    static const std::vector<std::pair<std::string_view, int GlobalUniforms::*>>& Names();

    // Written by the lighting components.
    int GlobalAmbientColor = -1;
    int GlobalShadowStrength = -1;
    int GlobalEmissionIntensity = -1;
    int ROLE_GlobalOutlineWidth = -1;
    int GlobalSceneSaturation = -1;
    int GlobalSceneContrast = -1;
    int QOLightColor = -1;
    int QOLightDir = -1;
    int QOTimer = -1;
    int QOCameraPosition = -1;
    int QOCameraRight = -1;
    int QOCameraUp = -1;
    // The character light (its three renamed properties).
    int CharAmbient = -1;
    int CharLightColor = -1;
    int CharLightDir = -1;
    // Written by the post-process chain on its material.
    int BloomGamma = -1;
    int Threshold = -1;
    int CurveX = -1;
    int CurveY = -1;
    int CurveZ = -1;
    int BloomIntensity = -1;
    int BloomColor = -1;
    int SampleScale = -1;
    int BaseTex = -1;
    int CoCTex = -1;
    int DOFBlurTex = -1;
    int ToneSplitParam = -1;
    int ToneToeScaleOffset = -1;
    int ToneLinearScaleOffset = -1;
    int ToneShoulderScaleOffset = -1;
    int ToneToelnA = -1;
    int ToneToeB = -1;
    int ToneLinearlnA = -1;
    int ToneLinearB = -1;
    int ToneShoulderlnA = -1;
    int ToneShoulderB = -1;
    int PalletColorMatrix = -1;
    int UserLut = -1;
    int UserLut_Params = -1;
    int ChromaticAberration_Amount = -1;
    int ChromaticAberration_Step = -1;
    int RadialCenter = -1;
    int RadialAmount = -1;
    int DistortTex = -1;
    int DistortIntensity = -1;
    int DistortSpeed = -1;
    int RoleDepthTex = -1;
    int RoleOcclusionTex = -1;
    int EdgeWidth = -1;
    int EdgeColor = -1;
    // Declared for the shaders; nothing here writes them.
    int GlobalCookieTex = -1;
    int GlobalCookieLightDir = -1;
    int GlobalCookieLightColor = -1;
    int GlobalCookieLightIntensity = -1;
    int GlobalCookieLightSize = -1;
    int GlobalWorldToCookieLight = -1;
    int QOCloudColor = -1;
    int QOCloudDensity = -1;
    int QOCloudSharpness = -1;
    int QOCloudOpacity = -1;
    int QOCloudScale = -1;
    int QOCloudUV = -1;
    int QOCloudBrightness = -1;
    int GlobalGrassColor = -1;
    int GlobalGrassLight = -1;
    int GlobalGrassShadowStrength = -1;
    int RaGlobalCubeMap = -1;
    int GlobalSpecularAmbientColor = -1;
    int ROLE_GlobalOutlineColor = -1;
    int QOWaveGradientAlpha = -1;
    int QOWaterLightPos = -1;
    int PlayerX = -1;
    int PlayerZ = -1;
    int BendRadius = -1;
    int BendIntensity = -1;
    int ColorMaskMap = -1;
    int HSVOffset = -1;
    int HSVOffset_MaskB = -1;
    int HSVOffset_MaskG = -1;
    int BlurRadius4 = -1;
    int SunPosition = -1;
    int SunThreshold = -1;
    int SunColor = -1;
    int SunWorldPos = -1;
    int Radius = -1;
    int BlurColor = -1;
    int ColorBuffer = -1;
    int SunshaftGreyThreshold = -1;
    int Skybox = -1;
    int Dof_dis = -1;
    int Dof_tarnsitionRange = -1;
    int WindDirection = -1;
    int WindStrenghtFloat = -1;
    int WindSpeedFloat = -1;
    int WindTurbulenceFloat = -1;
    int LeavesWiggleFloat = -1;
    int GrassWiggleFloat = -1;
};

}  // namespace Qolibs
