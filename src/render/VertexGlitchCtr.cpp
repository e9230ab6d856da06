/*
 * Feeds a fixed table of float parameters to the materials in TargetMats and toggles one shader
 * keyword on them. Init has to come first, since it gathers the materials and sets the keyword
 * name that the other steps use; Awake, Start and Update call them in that order. Parameters
 * serves both the per-frame write and the field registration.
 */
#include "render/VertexGlitchCtr.h"

#include "engine/assets/FieldTable.h"
#include "engine/runtime/Debug.h"

namespace Qolibs {

const std::array<VertexGlitchCtr::Parameter, 18>& VertexGlitchCtr::Parameters() {
    using V = VertexGlitchCtr;
    // Field and property names often differ, as with HeartbeatJitterFreq and "_GlitchTime", so
    // each row pairs them explicitly. The array size must match the rows: too many do not compile,
    // while too few would leave null names at the end.
    static const std::array<Parameter, 18> parameters{{
        {"HeartbeatJitterPosMax", &V::HeartbeatJitterPosMax, "_GlitchPosMax"},
        {"HeartbeatJitterPosMin", &V::HeartbeatJitterPosMin, "_GlitchPosMin"},
        {"HeartbeatJitterWidth", &V::HeartbeatJitterWidth, "_GlitchWidth"},
        {"HeartbeatJitterFreq", &V::HeartbeatJitterFreq, "_GlitchTime"},
        {"HeartbeatJitterIntensity", &V::HeartbeatJitterIntensity, "_GlitchIntensity"},
        {"ScanSpeed", &V::ScanSpeed, "_scanSpeed"},
        {"HeartBeatSpeed", &V::HeartBeatSpeed, "_heartBeatSpeed"},
        {"NoiseShakeOnDuration", &V::NoiseShakeOnDuration, "_WaveOnDuration"},
        {"NoiseShakeOffDuration", &V::NoiseShakeOffDuration, "_WaveOffDuration"},
        {"NoiseShakeSmoothIn", &V::NoiseShakeSmoothIn, "_WaveSmoothIn"},
        {"NoiseShakeSmoothOut", &V::NoiseShakeSmoothOut, "_WaveSmoothOut"},
        {"NoiseShakeIntensity", &V::NoiseShakeIntensity, "_ShakeAmount"},
        {"NoiseJitterAmount", &V::NoiseJitterAmount, "_noiseJitterAmount"},
        {"NoiseShakeRandomDir", &V::NoiseShakeRandomDir, "_ShakeRandomDir"},
        {"NoiseShakeRandomDir_Freq", &V::NoiseShakeRandomDir_Freq, "_ShakeRandomDir_Freq"},
        {"NoiseClipThreshold", &V::NoiseClipThreshold, "_SquareClipAmount"},
        {"RgbSplitIntensity", &V::RgbSplitIntensity, "_rgbSplitIntensity"},
        {"TimeFac", &V::TimeFac, "_TimeFac"},
    }};
    return parameters;
}

void VertexGlitchCtr::Init() {
    DissolveBaseCtr::Init();
    // Set after the base's Init, so this name holds whatever that step does with the variant name.
    mShaderVariantName = kKeyword;
}

void VertexGlitchCtr::EffectOn() {
    for (const auto& material : TargetMats) {
        // Logged before the alive test, so destroyed materials count too: three entries with one
        // destroyed give three messages and two enabled keywords.
        engine::Debug::LogError("vertexGlitch Ctr");
        if (engine::IsAlive(material)) material->EnableKeyword(mShaderVariantName);
    }
}

// Lasts only while the component is not updating, because RefreshProperties enables the keyword
// again on the next frame.
void VertexGlitchCtr::EffectOff() {
    for (const auto& material : TargetMats) {
        if (engine::IsAlive(material)) material->DisableKeyword(mShaderVariantName);
    }
}

void VertexGlitchCtr::RefreshProperties() {
    for (const auto& material : TargetMats) {
        if (!engine::IsAlive(material)) continue;
        material->EnableKeyword(mShaderVariantName);
        for (const Parameter& parameter : Parameters()) material->SetFloat(parameter.property, this->*parameter.member);
    }
}

const engine::FieldTable<VertexGlitchCtr>& VertexGlitchCtr::Fields() {
    static const auto table = [] {
        // The base's fields are included first, then each parameter is added under its field name,
        // not its property name.
        auto fields = engine::FieldTable<VertexGlitchCtr>().Include(DissolveBaseCtr::Fields());
        for (const Parameter& parameter : Parameters()) fields.Value(parameter.field, parameter.member);
        return fields;
    }();
    return table;
}

}  // namespace Qolibs
