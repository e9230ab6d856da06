/*
 * Steps a dissolve progress value on a timer and passes the effect's own level-of-detail limit to
 * the engine's global one.
 */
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
        // The clamp lands on exactly 1, which ends the loop. From 0.5 with interval 0.25 and speed
        // 1 it goes 0.75, then 1, so two waits. Starting from the default of 1 it ends after a
        // single wait.
        _m_currentDissolveProgress = std::min(_m_currentDissolveProgress + interval * _m_dissolveSpeed, 1.0f);
        if (_m_currentDissolveProgress >= 1 || !_m_playCycle) co_return;
    }
}

const engine::FieldTable<QO_MosaicDissolveEffectCtr>& QO_MosaicDissolveEffectCtr::Fields() {
    static const auto table = [] {
        auto fields = engine::FieldTable<QO_MosaicDissolveEffectCtr>().Include(DissolveBaseCtr::Fields());
        EachField([&](const char* name, auto member) { fields.Value(name, member); });
        return fields;
    }();
    return table;
}

}  // namespace Qolibs
