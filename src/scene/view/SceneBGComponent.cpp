/*
 * Each shaken position is computed from the one recorded in Start, not from the last one shown, so
 * the offsets do not add up and the background cannot drift away.
 */
#include "scene/view/SceneBGComponent.h"

#include "engine/assets/FieldTable.h"
#include "engine/runtime/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace Qolibs {

void SceneBGComponent::Start() { originPosition = transform().localPosition(); }

void SceneBGComponent::SetStart(bool isStart, float amplitude) {
    shake = amplitude;
    if (isStart) {
        isEnable = true;
    } else {
        // Relies on Start having run; before that originPosition still holds its zero default.
        transform().SetLocalPosition(originPosition);
    }
}

void SceneBGComponent::Update() {
    if (!isEnable) return;
    // With a rest x of 100 and shake 5, x lands between 95 and 105; z passes through unchanged.
    const float x = originPosition.x + engine::Random::Range(-shake, shake);
    const float y = originPosition.y + engine::Random::Range(-shake, shake);
    transform().SetLocalPosition({x, y, originPosition.z});
}

const engine::FieldTable<SceneBGComponent>& SceneBGComponent::Fields() {
    static const auto table = engine::FieldTable<SceneBGComponent>()
                                  .Value("isEnable", &SceneBGComponent::isEnable)
                                  .Value("shake", &SceneBGComponent::shake);
    return table;
}

}  // namespace Qolibs
