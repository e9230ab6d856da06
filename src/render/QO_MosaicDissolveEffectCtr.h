#pragma once
// Holds the parameters of the mosaic dissolve for art and the shaders, raises the global shader
// level of detail to its own (RefreshShaderLOD) and carries the progress routine (Cycle). Its
// set-up, play and refresh steps are empty: the mosaic shader reads the fields itself. Main
// thread only.
#include <string>

#include "engine/math/Color.h"
#include "engine/math/Vector4.h"
#include "engine/scene/Routine.h"
#include "render/DissolveBaseCtr.h"

namespace Qolibs {

class QO_MosaicDissolveEffectCtr final : public DissolveBaseCtr {
public:
    std::string writeDepthPassName = "VornekFX/QO_MosaicDigitalResolveDepth/MDR_WRITEDEPTH_PASS";
    std::string _m_dissolutionProgress = "_dissolutionProgress";
    int _m_dissolutionProgress_Index = -1;
    int _m_shaderLod = 300;
    bool _m_effectSwitch = false;
    bool _m_playCycle = false;
    float _m_currentDissolveProgress = 1;
    float _m_tilling = 3.5f;
    float _m_dissolveSpeed = 1;
    float _m_startScaling = 0.99f;
    float _m_mosaicEffectHeight = 0.3f;
    float _m_featherRange = 0.1f;
    float _m_featherEffectSpeed = 1.43f;
    float _m_mosaicFlashingSpeed = 1.29f;
    engine::Vector4 _pos_min{0, -0.2f, 0, 0};
    engine::Vector4 _pos_max{0, 2.2f, 0, 0};
    engine::Color _m_ringColor{1, 1, 1, 1};
    float _m_ringColorBloomIntensity = 1;

    // Calls visit(name, &member) for each of its own fields, in order: the one list that the
    // template table and the script registration both read.
    template <class Visit>
    static void EachField(Visit&& visit);
    static const engine::FieldTable<QO_MosaicDissolveEffectCtr>& Fields();

    void RefreshShaderLOD();
    // Ends at once unless _m_playCycle is set; else each `interval` seconds of game time the
    // progress grows by interval × _m_dissolveSpeed up to 1, ending there or once _m_playCycle
    // is cleared.
    engine::Routine Cycle(float interval);

    // Empty steps the scripts may call.
    void Init() override {}
    void Play() {}
    void RefreshShaderProperties() {}
    void RefreshDissolveProtress() {}
    void RefreshSelf() {}
    void EffectOn() {}
    void EffectOff() {}
};

template <class Visit>
void QO_MosaicDissolveEffectCtr::EachField(Visit&& visit) {
    using M = QO_MosaicDissolveEffectCtr;
    visit("writeDepthPassName", &M::writeDepthPassName);
    visit("_m_dissolutionProgress", &M::_m_dissolutionProgress);
    visit("_m_dissolutionProgress_Index", &M::_m_dissolutionProgress_Index);
    visit("_m_shaderLod", &M::_m_shaderLod);
    visit("_m_effectSwitch", &M::_m_effectSwitch);
    visit("_m_playCycle", &M::_m_playCycle);
    visit("_m_currentDissolveProgress", &M::_m_currentDissolveProgress);
    visit("_m_tilling", &M::_m_tilling);
    visit("_m_dissolveSpeed", &M::_m_dissolveSpeed);
    visit("_m_startScaling", &M::_m_startScaling);
    visit("_m_mosaicEffectHeight", &M::_m_mosaicEffectHeight);
    visit("_m_featherRange", &M::_m_featherRange);
    visit("_m_featherEffectSpeed", &M::_m_featherEffectSpeed);
    visit("_m_mosaicFlashingSpeed", &M::_m_mosaicFlashingSpeed);
    visit("_pos_min", &M::_pos_min);
    visit("_pos_max", &M::_pos_max);
    visit("_m_ringColor", &M::_m_ringColor);
    visit("_m_ringColorBloomIntensity", &M::_m_ringColorBloomIntensity);
}

}  // namespace Qolibs
