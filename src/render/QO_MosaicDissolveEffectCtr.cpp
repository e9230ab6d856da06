#include "render/QO_MosaicDissolveEffectCtr.h"

#include <algorithm>

#include "engine/assets/FieldTable.h"
#include "engine/render/Shader.h"

namespace Qolibs {

void QO_MosaicDissolveEffectCtr::RefreshShaderLOD() { engine::Shader::SetGlobalMaximumLOD(_m_shaderLod); }

engine::Routine QO_MosaicDissolveEffectCtr::Cycle(float interval) {
    if (!_m_playCycle) co_return;
    while (true) {
        co_await engine::WaitForSeconds{interval};
        _m_currentDissolveProgress = std::min(_m_currentDissolveProgress + interval * _m_dissolveSpeed, 1.0f);
        if (_m_currentDissolveProgress >= 1 || !_m_playCycle) co_return;
    }
}

const engine::FieldTable<QO_MosaicDissolveEffectCtr>& QO_MosaicDissolveEffectCtr::Fields() {
    using M = QO_MosaicDissolveEffectCtr;
    static const auto table = engine::FieldTable<M>()
                                  .Include(DissolveBaseCtr::Fields())
                                  .Value("writeDepthPassName", &M::writeDepthPassName)
                                  .Value("_m_dissolutionProgress", &M::_m_dissolutionProgress)
                                  .Value("_m_dissolutionProgress_Index", &M::_m_dissolutionProgress_Index)
                                  .Value("_m_shaderLod", &M::_m_shaderLod)
                                  .Value("_m_effectSwitch", &M::_m_effectSwitch)
                                  .Value("_m_playCycle", &M::_m_playCycle)
                                  .Value("_m_currentDissolveProgress", &M::_m_currentDissolveProgress)
                                  .Value("_m_tilling", &M::_m_tilling)
                                  .Value("_m_dissolveSpeed", &M::_m_dissolveSpeed)
                                  .Value("_m_startScaling", &M::_m_startScaling)
                                  .Value("_m_mosaicEffectHeight", &M::_m_mosaicEffectHeight)
                                  .Value("_m_featherRange", &M::_m_featherRange)
                                  .Value("_m_featherEffectSpeed", &M::_m_featherEffectSpeed)
                                  .Value("_m_mosaicFlashingSpeed", &M::_m_mosaicFlashingSpeed)
                                  .Value("_pos_min", &M::_pos_min)
                                  .Value("_pos_max", &M::_pos_max)
                                  .Value("_m_ringColor", &M::_m_ringColor)
                                  .Value("_m_ringColorBloomIntensity", &M::_m_ringColorBloomIntensity);
    return table;
}

}  // namespace Qolibs
