#pragma once
// Turns a model with Q and E, steps its animator's "State" (W/S, 0 to 7) and "Index" (A/D,
// unbounded) parameters, and resets with R. The parameters are sent before the keys are read,
// so a change reaches the animator the frame after. Main thread only.
#include "engine/anim/Animator.h"
#include "engine/math/Vector3.h"
#include "engine/scene/MonoBehaviour.h"
#include "engine/scene/Weak.h"

namespace engine {
template <class>
class FieldTable;
}  // namespace engine

class ObjRotate final : public engine::MonoBehaviour {
public:
    enum class State { Stand = 0, Move = 1, Attack = 2, Skill = 3, Hit = 4, Die = 5, Show = 6, Victory = 7 };

    // The fields templates set, write back and copy.
    static const engine::FieldTable<ObjRotate>& Fields();

    State state = State::Stand;
    int index = 0;
    // Degrees per second.
    float speed = 100;
    // The rotation at start, restored by R.
    engine::Vector3 anlges;
    engine::Weak<engine::Animator> animator;

protected:
    void Start() override;
    void Update() override;
};
