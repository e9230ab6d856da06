#pragma once
// Jitters an object sideways: while is_shake, each frame the local position becomes the rest
// position moved by a random point of the unit sphere times shakeAmount on x and z, the current
// height kept. EndShake stops it and settles the object at its rest position with the height it
// has then. Main thread only.
#include "engine/math/Vector3.h"
#include "engine/scene/MonoBehaviour.h"

namespace engine {
template <class>
class FieldTable;
}  // namespace engine

namespace Qolibs {

class RandomShark final : public engine::MonoBehaviour {
public:
    static const engine::FieldTable<RandomShark>& Fields();

    float shakeAmount = 0.05f;
    bool is_shake = true;
    engine::Vector3 first_pos{0, 0, 0};

    void StartShake() { is_shake = true; }
    void EndShake();

protected:
    void Start() override;
    void Update() override;
};

}  // namespace Qolibs
