#pragma once
// One-call access for the scripts to the engine's casts, pointer and device input, gyroscope,
// audio pausing, collider, controller and body set-up with plain numbers, and navigation-mesh
// queries. Stateless: each member hands its arguments to the engine service and returns its
// answer. Layers arrive by name; a name that is no layer means layer 31 (the index -1 taken
// modulo 32), silently. Callers pass live objects; the Lua layer refuses missing ones. Main
// thread only.
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/nav/NavMesh.h"
#include "engine/physics/RaycastHit.h"
#include "engine/ui/RaycastResult.h"

namespace engine {
class AudioSource;
class BoxCollider;
class Camera;
class CapsuleCollider;
class CharacterController;
class GameObject;
class Rigidbody;
class Rigidbody2D;
class SphereCollider;
class Transform;
}  // namespace engine

namespace Qolibs {

class PhysicsInputUtil {
public:
    // The single bit of the named layer, the index taken modulo 32.
    static int LayerBit(std::string_view layerName);

    // Casts and user-interface hits.
    static engine::RaycastHit RaycastByUICamera(const engine::Camera& camera, std::string_view layerName, float rayLen);
    // The empty layer name means "Default" here.
    static engine::RaycastHit RaycastByUICamera(const engine::Camera& camera, const engine::Vector3& rayPos,
                                                std::string_view layerName, float rayLen);
    static engine::RaycastHit RaycastByPoint(const engine::Vector3& origin, const engine::Vector3& rayPos,
                                             std::string_view layerName, float rayLen);
    static std::vector<engine::RaycastHit> RaycastAllByPoint(const engine::Vector3& origin,
                                                             const engine::Vector3& rayPos,
                                                             std::string_view layerName, float rayLen);
    // An empty layer name casts against the engine's default cast layers.
    static engine::RaycastHit PhysicsCapsuleCast(const engine::Vector3& point1, const engine::Vector3& point2,
                                                 float radius, const engine::Vector3& direction, float maxDistance,
                                                 std::string_view layerName);
    static engine::RaycastHit RaycastSphereCast(const engine::Vector3& pos1, float radius, const engine::Vector3& dir,
                                                float distance, std::string_view layerName);
    static std::vector<engine::RaycastHit> RaycastSphereCastAll(const engine::Vector3& pos1, float radius,
                                                                const engine::Vector3& dir, float distance,
                                                                std::string_view layerName1,
                                                                std::string_view layerName2);
    // Front-most first; empty without an event system.
    static std::vector<engine::RaycastResult> GetRaycastUIResults(const engine::Vector2& screenPosition);

    // Pointer and device input.
    static int GetMouseButtonDown(int index);
    static int GetMouseButton(int index);
    static float GetMousePosX();
    static float GetMousePosY();
    // Whether a finger touches the screen now, not whether there is a touch screen.
    static bool HasTouchScreen();
    static void SetGyro(bool isOpen);
    // The attitude's x, y and z (w is left out).
    static std::vector<float> GetGyroAttrbute();
    static void SetGyroUpdate(float time);
    static std::vector<float> GetGyroRotationRateUnbiased();
    static engine::Quaternion Quaternion_Slerp(const engine::Transform& tran, const engine::Quaternion& targerRotation,
                                               float time);
    static void PauseAudio(engine::AudioSource& audioSource);
    static void UnPauseAudio(engine::AudioSource& audioSource);

    // Colliders, controllers and bodies.
    // Adds a capsule even when the object has one.
    static void AddCapsuleColliderInfo(engine::GameObject& go, float radius, float height, float center_x,
                                       float center_y, float center_z);
    static void InitCharacterController(engine::CharacterController& characterController, float slopeLimit,
                                        float stepOffset, float radius, float height, const engine::Vector3& center);
    static void CharacterControllerMove(engine::CharacterController& characterController, const engine::Vector3& move);
    static void CharacterControllerSimpleMove(engine::CharacterController& characterController,
                                              const engine::Vector3& move);
    static void InitCapsuleCollider(engine::CapsuleCollider& capsuleCollider, float radius, float height,
                                    int direction, const engine::Vector3& center);
    static void InitSphereCollider(engine::SphereCollider& sphereCollider, float radius, float center_x,
                                   float center_y, float center_z);
    static void InitBoxCollider(engine::BoxCollider& boxCollider, float size_x, float size_y, float size_z,
                                float center_x, float center_y, float center_z);
    // With freezePositionY the constraints become exactly: Y position and every rotation locked.
    static void InitRigidbody(engine::Rigidbody& rigidbody, bool useGravity, bool freezePositionY, float drag);
    static void IgnoreLayerCollision2D(std::string_view layer1, std::string_view layer2, bool val);
    static void SetRigidbody2DVelocity(engine::Rigidbody2D& rigidbody2D, const engine::Vector2& val);
    static engine::Vector2 GetRigidbody2DVelocity(const engine::Rigidbody2D& rigidbody2D);
    static void Rigidbody2DAddForce(engine::Rigidbody2D& rigidbody2D, const engine::Vector2& val);

    // Navigation mesh. Coordinates arrive as whole numbers; area masks hold bit i for area i.
    static engine::NavMeshHit GetNavMeshHit(int startX, int startY, int startZ, int endX, int endY, int endZ,
                                            int areaMask);
    static engine::NavMeshPath GetNavMeshPath(int startX, int startY, int startZ, int endX, int endY, int endZ,
                                              int areaMask);
    // -1 for the empty name; otherwise the bit of the named area, whose index is taken modulo 32,
    // so a name that is no area (-1) gives bit 31.
    static int GetAreaMask(std::string_view areaName);
    // Each corner as "(x, y, z)" in fixed point with decimalPlaces digits (2 when 0 or less), the
    // float's own rounding, no separator between corners.
    static std::string NavMeshPathToString(const engine::NavMeshPath& navMeshPath, int decimalPlaces);
    // Up to 30 random candidates within range of center, each snapped to the mesh within 1 unit;
    // the first at least minRange from center wins; (0, 0, 0) when none does.
    static engine::Vector3 GetNavMeshRandomPoint(const engine::Vector3& center, float range, float minRange);
};

}  // namespace Qolibs
