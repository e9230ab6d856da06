#pragma once
// Fades a light on and off along a curve: when the requested state (openLantern) differs from the
// current one (isOn), a ramp starts from the light's intensity to maxIntensity (on) or
// minIntensity (off), lightCurve giving the share of the way (clamped to 0..1) at the normalised
// time, which runs from 0 to 1 over duration seconds of scaled time (a duration of 0 reaches the
// end at once). Before the first switch both ends are 0, so a lantern that starts closed is held
// at intensity 0. Without a light it warns at start and does nothing. Template fields: "lantern",
// "lightCurve", "minIntensity", "maxIntensity", "duration", "openLantern". Main thread only.
#include "engine/render/Light.h"
#include "engine/runtime/AnimationCurve.h"
#include "engine/scene/MonoBehaviour.h"
#include "engine/scene/Weak.h"

namespace engine {
template <class>
class FieldTable;
}  // namespace engine

namespace Qolibs {

class LanternEffect final : public engine::MonoBehaviour {
public:
    engine::Weak<engine::Light> lantern;
    engine::AnimationCurve lightCurve;
    float minIntensity = 0.01f;
    float maxIntensity = 1;
    float duration = 1;
    bool openLantern = false;
    bool isOn = false;
    float timer = 0;
    float startIntensity = 0;
    float endIntensity = 0;

    static const engine::FieldTable<LanternEffect>& Fields();

protected:
    void Start() override;
    void Update() override;
};

}  // namespace Qolibs
