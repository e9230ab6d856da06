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

}  // namespace Qolibs
