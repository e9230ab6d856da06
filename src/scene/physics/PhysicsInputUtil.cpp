/*
 * Offers stateless helpers that give scripts plain access to physics casts, input, the gyroscope,
 * audio and collider set-up. The casts turn a layer name into a mask, run the engine's query and
 * return hits by value, with a default hit standing for a miss. How an empty layer name is treated
 * differs between the casts, so check the mask expression before swapping one for another. The
 * set-up helpers write values straight to the component they are given, except
 * AddCapsuleColliderInfo, which creates its own.
 */
#include "scene/physics/PhysicsInputUtil.h"

#include "engine/audio/AudioSource.h"
#include "engine/input/Input.h"
#include "engine/math/Ray.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/PointerEventData.h"

namespace Qolibs {
namespace {

using engine::Physics;
using engine::RaycastHit;
using engine::Vector3;

// The low five bits keep the index within 0 to 31, the range of a 32-bit layer mask: 8 stays 8,
// while -1 would become 31.
int LayerIndex(std::string_view layerName) { return engine::LayerMask::NameToLayer(layerName) & 31; }

// The casts' rule for an optional layer name: none or empty means the default cast layers.
int CastMask(std::string_view layerName) {
    return layerName.empty() ? Physics::kDefaultRaycastLayers : PhysicsInputUtil::LayerBit(layerName);
}

// Taking hit by reference matters. Callers run the cast and name hit in the same argument list,
// whose evaluation order is not fixed; a by-value parameter could be copied before the cast fills
// it. On a miss the result is a default RaycastHit, whatever the cast left in hit.
RaycastHit Closest(bool hitSomething, const RaycastHit& hit) { return hitSomething ? hit : RaycastHit{}; }

std::vector<float> Triple(float x, float y, float z) { return {x, y, z}; }

}  // namespace

// The mask of exactly one layer. An empty name gets no special treatment here, unlike in CastMask.
int PhysicsInputUtil::LayerBit(std::string_view layerName) { return engine::LayerMask::Bit(LayerIndex(layerName)); }

// Casts through the current mouse position; the overload below does the work.
RaycastHit PhysicsInputUtil::RaycastByUICamera(const engine::Camera& camera, std::string_view layerName,
                                               float rayLen) {
    return RaycastByUICamera(camera, engine::Input::mousePosition(), layerName, rayLen);
}

RaycastHit PhysicsInputUtil::RaycastByUICamera(const engine::Camera& camera, const Vector3& rayPos,
                                               std::string_view layerName, float rayLen) {
    // An empty name selects the single layer "Default", which is narrower than the default cast
    // layers CastMask would give.
    const int mask = LayerBit(layerName.empty() ? std::string_view("Default") : layerName);
    RaycastHit hit;
    return Closest(Physics::Raycast(camera.ScreenPointToRay(rayPos), &hit, rayLen, mask), hit);
}

// rayPos is handed on as the ray's direction, not as a point to reach. To aim from (1, 0, 5) at
// (3, 0, 5), pass the difference (2, 0, 0).
RaycastHit PhysicsInputUtil::RaycastByPoint(const Vector3& origin, const Vector3& rayPos, std::string_view layerName,
                                            float rayLen) {
    RaycastHit hit;
    return Closest(Physics::Raycast(origin, rayPos, &hit, rayLen, LayerBit(layerName)), hit);
}

// Takes rayPos as a direction too, but returns the whole list of hits; an empty list means a miss.
std::vector<RaycastHit> PhysicsInputUtil::RaycastAllByPoint(const Vector3& origin, const Vector3& rayPos,
                                                            std::string_view layerName, float rayLen) {
    return Physics::RaycastAll(engine::Ray(origin, rayPos), rayLen, LayerBit(layerName));
}

RaycastHit PhysicsInputUtil::PhysicsCapsuleCast(const Vector3& point1, const Vector3& point2, float radius,
                                                const Vector3& direction, float maxDistance,
                                                std::string_view layerName) {
    RaycastHit hit;
    // CastMask makes the layer name optional here and in RaycastSphereCast.
    return Closest(Physics::CapsuleCast(point1, point2, radius, direction, &hit, maxDistance, CastMask(layerName)),
                   hit);
}

RaycastHit PhysicsInputUtil::RaycastSphereCast(const Vector3& pos1, float radius, const Vector3& dir, float distance,
                                               std::string_view layerName) {
    RaycastHit hit;
    return Closest(Physics::SphereCast(pos1, radius, dir, &hit, distance, CastMask(layerName)), hit);
}

std::vector<RaycastHit> PhysicsInputUtil::RaycastSphereCastAll(const Vector3& pos1, float radius, const Vector3& dir,
                                                               float distance, std::string_view layerName1,
                                                               std::string_view layerName2) {
    // The two one-layer masks are joined, so a collider on either layer can be hit. Passing the
    // same name twice searches that one layer. Both names go through LayerBit, so an empty one
    // does not widen the search to the default layers.
    return Physics::SphereCastAll(pos1, radius, dir, distance, LayerBit(layerName1) | LayerBit(layerName2));
}

std::vector<engine::RaycastResult> PhysicsInputUtil::GetRaycastUIResults(const engine::Vector2& screenPosition) {
    std::vector<engine::RaycastResult> results;
    engine::EventSystem* system = engine::EventSystem::current();
    // With no event system there is nothing to ask, and callers get an empty list and no error.
    if (system == nullptr) return results;
    engine::PointerEventData eventData;
    // Only the position is filled in; the other fields of the event keep their defaults.
    eventData.position = screenPosition;
    system->RaycastAll(eventData, results);
    return results;
}

// Button states are returned as 1 or 0, not as a bool.
int PhysicsInputUtil::GetMouseButtonDown(int index) { return engine::Input::GetMouseButtonDown(index) ? 1 : 0; }
int PhysicsInputUtil::GetMouseButton(int index) { return engine::Input::GetMouseButton(index) ? 1 : 0; }
float PhysicsInputUtil::GetMousePosX() { return engine::Input::mousePosition().x; }
float PhysicsInputUtil::GetMousePosY() { return engine::Input::mousePosition().y; }
// Tells whether a touch is present at the moment of the call: with no finger down it returns
// false, even on a device that has a touch screen.
bool PhysicsInputUtil::HasTouchScreen() { return engine::Input::touchCount() > 0; }
void PhysicsInputUtil::SetGyro(bool isOpen) { engine::Input::gyro().SetEnabled(isOpen); }

// Returns the x, y and z parts of the attitude quaternion and leaves w out, so the three numbers
// are not angles.
std::vector<float> PhysicsInputUtil::GetGyroAttrbute() {
    const engine::Quaternion& q = engine::Input::gyro().attitude();
    return Triple(q.x, q.y, q.z);
}

void PhysicsInputUtil::SetGyroUpdate(float time) { engine::Input::gyro().SetUpdateInterval(time); }

std::vector<float> PhysicsInputUtil::GetGyroRotationRateUnbiased() {
    const Vector3& rate = engine::Input::gyro().rotationRateUnbiased();
    return Triple(rate.x, rate.y, rate.z);
}

// Only computes a rotation; the transform is not changed, so the caller has to assign the result.
// A time of 0 gives the current rotation and 1 the target, so time is a fraction and not seconds.
engine::Quaternion PhysicsInputUtil::Quaternion_Slerp(const engine::Transform& tran,
                                                      const engine::Quaternion& targerRotation, float time) {
    return engine::Quaternion::Slerp(tran.rotation(), targerRotation, time);
}

void PhysicsInputUtil::PauseAudio(engine::AudioSource& audioSource) { audioSource.Pause(); }
void PhysicsInputUtil::UnPauseAudio(engine::AudioSource& audioSource) { audioSource.UnPause(); }

// Adds a new capsule on each call, where ColliderCall::InitCapsuleCollider reuses the first one.
// Calling it twice asks for two capsules. The direction is not set and keeps the component's
// default.
void PhysicsInputUtil::AddCapsuleColliderInfo(engine::GameObject& go, float radius, float height, float center_x,
                                              float center_y, float center_z) {
    auto* capsule = go.AddComponent<engine::CapsuleCollider>();
    capsule->SetRadius(radius);
    capsule->SetHeight(height);
    capsule->SetCenter({center_x, center_y, center_z});
}

void PhysicsInputUtil::InitCharacterController(engine::CharacterController& characterController, float slopeLimit,
                                               float stepOffset, float radius, float height, const Vector3& center) {
    characterController.SetSlopeLimit(slopeLimit);
    characterController.SetStepOffset(stepOffset);
    characterController.SetRadius(radius);
    characterController.SetHeight(height);
    characterController.SetCenter(center);
}

void PhysicsInputUtil::CharacterControllerMove(engine::CharacterController& characterController, const Vector3& move) {
    characterController.Move(move);
}

void PhysicsInputUtil::CharacterControllerSimpleMove(engine::CharacterController& characterController,
                                                     const Vector3& move) {
    characterController.SimpleMove(move);
}

// Reconfigures a capsule the caller already holds, and sets its direction as well.
void PhysicsInputUtil::InitCapsuleCollider(engine::CapsuleCollider& capsuleCollider, float radius, float height,
                                           int direction, const Vector3& center) {
    capsuleCollider.SetRadius(radius);
    capsuleCollider.SetHeight(height);
    capsuleCollider.SetDirection(direction);
    capsuleCollider.SetCenter(center);
}

void PhysicsInputUtil::InitSphereCollider(engine::SphereCollider& sphereCollider, float radius, float center_x,
                                          float center_y, float center_z) {
    sphereCollider.SetRadius(radius);
    sphereCollider.SetCenter({center_x, center_y, center_z});
}

void PhysicsInputUtil::InitBoxCollider(engine::BoxCollider& boxCollider, float size_x, float size_y, float size_z,
                                       float center_x, float center_y, float center_z) {
    boxCollider.SetSize({size_x, size_y, size_z});
    boxCollider.SetCenter({center_x, center_y, center_z});
}

void PhysicsInputUtil::InitRigidbody(engine::Rigidbody& rigidbody, bool useGravity, bool freezePositionY, float drag) {
    using C = engine::RigidbodyConstraints;
    rigidbody.SetUseGravity(useGravity);
    rigidbody.SetDrag(drag);
    // Freezes height and rotation while movement along X and Z stays free. With freezePositionY
    // false the constraints are not touched, so those set earlier remain in force.
    if (freezePositionY) rigidbody.SetConstraints(C::FreezePositionY | C::FreezeRotation);
}

// The engine call takes layer indices, not masks, hence LayerIndex and not LayerBit. Passing val
// as false lets the two layers collide again.
void PhysicsInputUtil::IgnoreLayerCollision2D(std::string_view layer1, std::string_view layer2, bool val) {
    engine::Physics2D::IgnoreLayerCollision(LayerIndex(layer1), LayerIndex(layer2), val);
}

void PhysicsInputUtil::SetRigidbody2DVelocity(engine::Rigidbody2D& rigidbody2D, const engine::Vector2& val) {
    rigidbody2D.SetVelocity(val);
}

engine::Vector2 PhysicsInputUtil::GetRigidbody2DVelocity(const engine::Rigidbody2D& rigidbody2D) {
    return rigidbody2D.velocity();
}

void PhysicsInputUtil::Rigidbody2DAddForce(engine::Rigidbody2D& rigidbody2D, const engine::Vector2& val) {
    rigidbody2D.AddForce(val);
}

}  // namespace Qolibs
