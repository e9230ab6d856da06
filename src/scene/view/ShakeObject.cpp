/*
 * StartUp arms the shake, Update advances the clock and places the object, and either Update or
 * Stop ends it at the recorded rest position. Both ends leave m_beShaking false, which makes
 * Update return at once until the next StartUp.
 */
#include "scene/view/ShakeObject.h"

#include "engine/assets/FieldTable.h"
#include "engine/runtime/Random.h"
#include "engine/runtime/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace Qolibs {
namespace {
// An axis with amplitude 0 or less draws no random number, so switching an axis off also changes
// which numbers the following axes receive.
float Shaken(float rest, float amplitude) {
    return amplitude > 0 ? rest + engine::Random::Range(-amplitude, amplitude) : rest;
}
}  // namespace

void ShakeObject::Start() { mOriginPosition = transform().localPosition(); }

void ShakeObject::StartUp() {
    m_beShaking = true;
    m_timeCount = 0;
    mOriginPosition = transform().localPosition();
}

// Moves the object back even when no shake is running, to whatever rest position was recorded
// last.
void ShakeObject::Stop() {
    m_beShaking = false;
    m_timeCount = 0;
    transform().SetLocalPosition(mOriginPosition);
}

void ShakeObject::Update() {
    if (!m_beShaking) return;
    // Time is added before the test, so the frame that reaches the limit already rests: with
    // m_shakeTime 2 and frames of 0.5 s, three frames shake and the fourth ends it.
    m_timeCount += engine::Time::deltaTime();
    if (m_shakeTime > m_timeCount) {
        // An axis that does not shake keeps its rest coordinate rather than jumping to 0.
        mTempV3.x = Shaken(mOriginPosition.x, m_shakedegree.x);
        mTempV3.y = Shaken(mOriginPosition.y, m_shakedegree.y);
        mTempV3.z = Shaken(mOriginPosition.z, m_shakedegree.z);
        transform().SetLocalPosition(mTempV3);
        return;
    }
    transform().SetLocalPosition(mOriginPosition);
    m_beShaking = false;
}

const engine::FieldTable<ShakeObject>& ShakeObject::Fields() {
    static const auto table = engine::FieldTable<ShakeObject>()
                                  .Value("m_shakedegree", &ShakeObject::m_shakedegree)
                                  .Value("m_shakeTime", &ShakeObject::m_shakeTime);
    return table;
}

}  // namespace Qolibs
