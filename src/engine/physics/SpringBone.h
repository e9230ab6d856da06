#pragma once
// The spring-bone component that characters put on hair and cloth bones: it holds the settings a
// physics package would simulate with (root, rate, mode, damping, elasticity, stiffness, inertia,
// radius, end length and offset, gravity, force) and an enabled flag. It simulates nothing: the
// headless player keeps bones where the animation puts them. Main thread only.
#include "engine/math/Vector3.h"
#include "engine/scene/MonoBehaviour.h"
#include "engine/scene/Transform.h"
#include "engine/scene/Weak.h"

namespace engine {

// What a spring bone is configured with; authored settings carry the same values.
struct SpringBoneSettings {
    enum class UpdateMode { Normal, AnimatePhysics, UnscaledTime };

    float m_UpdateRate = 60;
    UpdateMode m_UpdateMode = UpdateMode::Normal;
    float m_Damping = 0.1f;
    float m_Elasticity = 0.1f;
    float m_Stiffness = 0.1f;
    float m_Inert = 0;
    float m_Radius = 0;
    float m_EndLength = 0;
    Vector3 m_EndOffset{0, 0, 0};
    Vector3 m_Gravity{0, 0, 0};
    Vector3 m_Force{0, 0, 0};
};

class SpringBone final : public MonoBehaviour, public SpringBoneSettings {
public:
    Weak<Transform> m_Root;
};

}  // namespace engine
