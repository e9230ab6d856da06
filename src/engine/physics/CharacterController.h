#pragma once
// A capsule standing along the object's Y axis that moves by sweeps instead of by a body: Move
// sweeps it along the motion, stops it at the first solid collider, the skin width away from its
// surface, and slides the rest of the motion once along that surface. It is a collider itself, so casts and
// contacts see it. Triggers do not stop it; colliders it already overlaps are passed through.
#include "engine/physics/Collider.h"

namespace engine {

template <class>
class FieldTable;

class CharacterController final : public Collider {
public:
    // The fields templates set, write back and copy.
    static const FieldTable<CharacterController>& Fields();
    const Vector3& center() const { return mCenter; }
    void SetCenter(const Vector3& center);
    float radius() const { return mRadius; }
    void SetRadius(float radius);
    // Cap end to cap end.
    float height() const { return mHeight; }
    void SetHeight(float height);
    // Degrees; a surface steeper than this does not count as ground.
    float slopeLimit() const { return mSlopeLimit; }
    void SetSlopeLimit(float degrees) { mSlopeLimit = degrees; }
    // Recorded: steps are not climbed.
    float stepOffset() const { return mStepOffset; }
    void SetStepOffset(float offset) { mStepOffset = offset; }
    // The gap kept from the surface that stops the controller.
    float skinWidth() const { return mSkinWidth; }
    void SetSkinWidth(float width) { mSkinWidth = width; }

    // Moves by motion (world units), stopped by solid colliders; no gravity.
    void Move(const Vector3& motion);
    // Moves with the speed's horizontal part (units per second) over the frame time, falling
    // under gravity; answers isGrounded.
    bool SimpleMove(const Vector3& speed);
    // Whether the last move was stopped by ground (a surface within the slope limit).
    bool isGrounded() const { return mGrounded; }

protected:
    std::optional<collision::Shape> BuildShape(const Vector3& scale) const override;
    Vector3 localCenter() const override { return mCenter; }

private:
    Vector3 mCenter;
    float mRadius = 0.5f;
    float mHeight = 2;
    float mSlopeLimit = 45;
    float mStepOffset = 0.3f;
    float mSkinWidth = 0.08f;
    bool mGrounded = false;
    float mFallSpeed = 0;
};

}  // namespace engine
