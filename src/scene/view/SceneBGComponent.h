#pragma once
// Shakes a background on x and y by up to `shake` local units around its rest position (taken
// before the first frame) while isEnable, x drawn first from the engine's Random. SetStart(false)
// puts it at rest for that moment only: a running shake goes on next frame with the newly stored
// amplitude. Main thread only.
#include "engine/math/Vector3.h"
#include "engine/scene/MonoBehaviour.h"

namespace engine {
template <class>
class FieldTable;
}

namespace Qolibs {

class SceneBGComponent final : public engine::MonoBehaviour {
public:
    bool isEnable = false;
    float shake = 5;
    engine::Vector3 originPosition{0, 0, 0};

    void SetStart(bool isStart, float amplitude);

    static const engine::FieldTable<SceneBGComponent>& Fields();

protected:
    void Start() override;
    void Update() override;
};

}  // namespace Qolibs
