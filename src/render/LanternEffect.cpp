/*
 * Each frame the requested state is compared with the current one; a difference starts a ramp, and
 * the blended intensity is written to the light. A ramp begins at whatever intensity the light has
 * then, so a switch in mid-fade carries on from there.
 */
#include "render/LanternEffect.h"

#include <algorithm>

#include "engine/assets/FieldTable.h"
#include "engine/runtime/Debug.h"
#include "engine/runtime/Time.h"
#include "engine/scene/GameObject.h"

namespace Qolibs {

void LanternEffect::Start() {
    if (!lantern) engine::Debug::LogWarning(gameObject()->name() + " : LanternEffect has no lantern light");
}

void LanternEffect::Update() {
    engine::Light* light = lantern.get();
    if (light == nullptr) return;
    if (isOn != openLantern) {
        isOn = openLantern;
        timer = 0;
        startIntensity = light->intensity();
        endIntensity = isOn ? maxIntensity : minIntensity;
    }
    // With a duration of 2, a frame of 0.5 s adds 0.25. The timer runs on past 1, and the light is
    // written every frame, so an intensity set elsewhere is overwritten at the next update.
    timer += duration != 0 ? engine::Time::deltaTime() / duration : 1.0f;
    const float share = std::clamp(lightCurve.Evaluate(timer), 0.0f, 1.0f);
    light->SetIntensity(startIntensity + (endIntensity - startIntensity) * share);
}

const engine::FieldTable<LanternEffect>& LanternEffect::Fields() {
    using L = LanternEffect;
    static const auto table = engine::FieldTable<L>()
                                  .Reference("lantern", &L::lantern)
                                  .Value("lightCurve", &L::lightCurve)
                                  .Value("minIntensity", &L::minIntensity)
                                  .Value("maxIntensity", &L::maxIntensity)
                                  .Value("duration", &L::duration)
                                  .Value("openLantern", &L::openLantern);
    return table;
}

}  // namespace Qolibs
