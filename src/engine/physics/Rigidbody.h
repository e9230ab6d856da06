#pragma once
// A body that the colliders on its object and below it belong to. The engine records its settings
// and does not integrate it: it exists so that contacts count and scripts read back what they set.
// Main thread only, like the scene.
#include <cstdint>

#include "engine/scene/Component.h"

namespace engine {

template <class>
class FieldTable;

// Axes a body is locked on, combinable as bits.
struct RigidbodyConstraints {
    static constexpr int None = 0;
    static constexpr int FreezePositionX = 2;
    static constexpr int FreezePositionY = 4;
    static constexpr int FreezePositionZ = 8;
    static constexpr int FreezeRotationX = 16;
    static constexpr int FreezeRotationY = 32;
    static constexpr int FreezeRotationZ = 64;
    static constexpr int FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ;
    static constexpr int FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ;
    static constexpr int FreezeAll = FreezePosition | FreezeRotation;
};

class Rigidbody final : public Component {
public:
    // The fields templates set, write back and copy.
    static const FieldTable<Rigidbody>& Fields();
    Rigidbody();
    ~Rigidbody() override;
    // Counts the bodies made and destroyed, so that a collider keeps the body it found until one
    // comes or goes (or a parent changes). Starts at 1.
    static uint64_t Generation();

    bool useGravity() const { return mUseGravity; }
    void SetUseGravity(bool useGravity) { mUseGravity = useGravity; }
    float drag() const { return mDrag; }
    void SetDrag(float drag) { mDrag = drag; }
    bool isKinematic() const { return mKinematic; }
    void SetIsKinematic(bool kinematic) { mKinematic = kinematic; }
    int constraints() const { return mConstraints; }
    void SetConstraints(int constraints) { mConstraints = constraints; }

private:
    bool mUseGravity = true;
    float mDrag = 0;
    bool mKinematic = false;
    int mConstraints = RigidbodyConstraints::None;
};

}  // namespace engine
