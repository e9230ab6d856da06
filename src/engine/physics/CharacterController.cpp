/*
 * Moves a capsule through the 3D world by sweeping it, without a body. Move works on a local copy
 * of the capsule's centre and writes the transform once at the end, recording on the way whether
 * it met ground. SimpleMove builds a fall speed on top of that, using the grounded state the
 * previous Move left behind.
 */
#include "engine/physics/CharacterController.h"

#include <cmath>
#include <numbers>

#include "engine/physics/CapsuleShape.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/runtime/Time.h"
#include "engine/scene/Transform.h"
#include "engine/assets/FieldTable.h"

namespace engine {
namespace {
// One sweep and the slide after it.
constexpr int kPasses = 2;
// Below this length the rest of the motion is dropped, which also keeps the division by length
// away from zero.
constexpr float kNoMotion = 1e-6f;
}  // namespace

void CharacterController::SetCenter(const Vector3& center) {
    mCenter = center;
    ShapeChanged();
}

void CharacterController::SetRadius(float radius) {
    mRadius = radius;
    ShapeChanged();
}

void CharacterController::SetHeight(float height) {
    mHeight = height;
    ShapeChanged();
}

std::optional<collision::Shape> CharacterController::BuildShape(const Vector3& scale) const {
    return MakeCapsuleShape(mRadius, mHeight, 1, scale);
}

void CharacterController::Move(const Vector3& motion) {
    mGrounded = false;
    Transform& placement = transform();
    const collision::Shape capsule = MakeCapsuleShape(mRadius, mHeight, 1, placement.lossyScale());
    const Quaternion rotation = placement.rotation();
    // The y of a unit normal is the cosine of the surface's tilt, so slopes compare without an
    // arccosine: a 45 degree limit gives about 0.707, and flat ground, at 1, passes.
    const float groundLimit = std::cos(mSlopeLimit * std::numbers::pi_v<float> / 180);
    // The controller is itself a collider in the world, so its own capsule has to be left out of
    // the sweep.
    const PhysicsWorld::CastFilter filter{Physics::kAllLayers, this, false};

    Vector3 centre = placement.TransformPoint(mCenter);
    Vector3 left = motion;
    for (int pass = 0; pass < kPasses && left.magnitude() > kNoMotion; ++pass) {
        const float length = left.magnitude();
        const Vector3 direction = left / length;
        // Looks the skin width further than the motion, so that a surface just beyond the end
        // still keeps its gap.
        const auto hits = PhysicsWorld::Instance().Sweep(capsule, centre, rotation, direction, length + mSkinWidth,
                                                         filter, false);
        if (hits.empty()) {
            centre += left;
            break;
        }
        const RaycastHit& hit = hits.front();
        // Up to the surface, or the whole motion when the surface lies within the skin beyond it;
        // then along the surface's normal to the skin width from it.
        const float travel = std::min(hit.distance, length);
        // Distance still open to the surface, measured along its normal. Head on with length 1,
        // hit at 1.05 and skin 0.08, travel is 1 and gap 0.05, so the next line backs off by 0.03.
        const float gap = (hit.distance - travel) * -Vector3::Dot(direction, hit.normal);
        centre += direction * travel + hit.normal * (mSkinWidth - gap);
        if (hit.normal.y >= groundLimit) mGrounded = true;
        // What is left slides along the surface that stopped it.
        left = direction * (length - travel);
        // Removes the part that points into the surface; without this the second pass would push
        // against it again.
        left -= hit.normal * Vector3::Dot(left, hit.normal);
    }
    // The transform has not moved yet, so this difference is the whole displacement, whatever the
    // offset of the capsule's centre from the object's origin.
    placement.SetPosition(placement.position() + (centre - placement.TransformPoint(mCenter)));
}

bool CharacterController::SimpleMove(const Vector3& speed) {
    const float dt = Time::deltaTime();
    // Gravity is added even when grounded, so the next Move presses down and can find the ground
    // again. With gravity -10 and a frame of 0.02, a grounded controller starts at -0.2, moving
    // -0.004. The given speed's y is ignored.
    mFallSpeed = (mGrounded ? 0 : mFallSpeed) + Physics::gravity().y * dt;
    Move(Vector3(speed.x * dt, mFallSpeed * dt, speed.z * dt));
    return mGrounded;
}

const FieldTable<CharacterController>& CharacterController::Fields() {
    static const auto table = FieldTable<CharacterController>()
            .Include(Collider::Fields())
            .Property("center", &CharacterController::center, &CharacterController::SetCenter)
            .Property("radius", &CharacterController::radius, &CharacterController::SetRadius)
            .Property("height", &CharacterController::height, &CharacterController::SetHeight)
            .Property("slopeLimit", &CharacterController::slopeLimit, &CharacterController::SetSlopeLimit)
            .Property("stepOffset", &CharacterController::stepOffset, &CharacterController::SetStepOffset)
            .Property("skinWidth", &CharacterController::skinWidth, &CharacterController::SetSkinWidth);
    return table;
}

}  // namespace engine
