#pragma once
// Spins its object about the vertical at 100 degrees a second of scaled time: it takes the world
// Euler angles at start and from then on sets them each frame with the yaw advanced. Template
// field: "angle". Main thread only.
#include "engine/math/Vector3.h"
#include "engine/scene/MonoBehaviour.h"

namespace engine {
template <class>
class FieldTable;
}  // namespace engine

namespace Qolibs {

class Rotate final : public engine::MonoBehaviour {
public:
    static constexpr float kDegreesPerSecond = 100;

    engine::Vector3 angle;

    static const engine::FieldTable<Rotate>& Fields();

protected:
    void Start() override;
    void Update() override;
};

}  // namespace Qolibs
