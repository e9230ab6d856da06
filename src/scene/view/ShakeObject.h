#pragma once
// Shakes its object for m_shakeTime seconds after StartUp: each frame every axis whose amplitude
// is above 0 takes its rest coordinate plus a uniform random value in [-amplitude, amplitude]
// (x, then y, then z, from the engine's Random); an axis of amplitude 0 or less stays at its rest
// coordinate. When the time is up the object is back at rest. The rest position is taken before
// the first frame and again by StartUp. Main thread only.
#include "engine/math/Vector3.h"
#include "engine/scene/MonoBehaviour.h"

namespace engine {
template <class>
class FieldTable;
}

namespace Qolibs {

class ShakeObject final : public engine::MonoBehaviour {
public:
    engine::Vector3 m_shakedegree{10, 10, 10};
    float m_shakeTime = 2;
    bool m_beShaking = false;
    float m_timeCount = 0;
    engine::Vector3 mOriginPosition{0, 0, 0};
    engine::Vector3 mTempV3{0, 0, 0};

    void StartUp();
    void Stop();
    void SetShakeVal01(float x, float y, float z) { m_shakedegree = {x, y, z}; }
    void SetShakeValXOnly(float x) { m_shakedegree = {x, 0, 0}; }
    void SetShakeValYOnly(float y) { m_shakedegree = {0, y, 0}; }

    static const engine::FieldTable<ShakeObject>& Fields();

protected:
    void Start() override;
    void Update() override;
};

}  // namespace Qolibs
