#pragma once
// The scripts' toolbox for placing scene objects and interface rectangles with plain numbers:
// world and local positions, offsets, distances, rotations, scales, rectangle layout values,
// parenting, step-wise movement, orbit positions, a quadratic curve and damped smoothing. One
// instance (Ins), main thread only like the scene it works on. Every transform argument must be
// live: the script binding refuses a missing or destroyed one before a member runs. Each member
// reads what it keeps of the transform, builds the new value and writes it back in one
// assignment; nothing is allocated per call.
#include "engine/input/Touch.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {
class GameObject;
class RectTransform;
class Transform;
}  // namespace engine

namespace Qolibs {

class TransQuick {
public:
    using Transform = engine::Transform;
    using RectTransform = engine::RectTransform;
    using Vector3 = engine::Vector3;

    static TransQuick& Ins();
    TransQuick(const TransQuick&) = delete;
    TransQuick& operator=(const TransQuick&) = delete;

    // Copying and world positions.
    void SyncTrans(Transform& ctlTrans, const Transform& srcTrans);
    void Pos(Transform& trans, float x, float y, float z);
    void Pos(Transform& ctlTrans, const Transform& srcTrans);
    void Pos(Transform& ctlTrans, const Vector3& wpos);
    // The speed is clamped to [0, 1].
    void Pos_Lerp(Transform& trans, float targetPos_x, float targetPos_y, float targetPos_z, float speed);
    void PosX(Transform& trans, float value);
    void PosY(Transform& trans, float value);
    void PosZ(Transform& trans, float value);
    float GetTranPosition_Y(const Transform& tran);
    float GetTranPosition_X(const Transform& tran);
    float GetTranPosition_Z(const Transform& tran);
    float GetTouchPosition_Y(const engine::Touch& touch);
    float GetTouchPosition_X(const engine::Touch& touch);
    // Along the world forward axis.
    void PosAdd(Transform& trans, float speed);
    void PosXY(Transform& trans, float x, float y);
    void PosZero(Transform& trans);
    // Local values, despite the name: position zero, then scale one.
    void PosScale(Transform& trans);
    void PosOffset(Transform& trans, float x, float y, float z);
    void PosOffset01(Transform& ctlTrans, const Transform& srcTrans, float x, float y, float z);
    void PosOffsetY(Transform& trans, float value);
    void PosOffsetX(Transform& trans, float value);
    void PosOffsetZ(Transform& trans, float value);
    void PosOffsetY01(Transform& trans, const Transform& srcTrans, float value);
    void PosOffsetX01(Transform& trans, const Transform& srcTrans, float value);
    void PosOffsetZ01(Transform& trans, const Transform& srcTrans, float value);
    void PosOffsetXY(Transform& trans, float x, float y);
    void PosOffsetXZ(Transform& trans, float x, float z);
    // Moves x the fraction step towards tox; step is not clamped, so 2 overshoots by the distance.
    void PosOffsetX01(Transform& trans, float tox, float step);
    void PosOffsetXZ01(Transform& trans, float tox, float toz, float step);
    // (f.x * offset, s.y, f.z * offset) from srcTrans's forward f and position s: its own x and z
    // are not added.
    void PosOffsetForward(Transform& trans, const Transform& srcTrans, float offset);

    // Local positions.
    void LPos(Transform& trans1, const Transform& trans2);
    void LPos(Transform& trans1, const Vector3& point);
    void LPos(Transform& trans, float x, float y, float z);
    void LPosX(Transform& trans, float value);
    void LPosY(Transform& trans, float value);
    void LPosZ(Transform& trans, float value);
    void LPosXY(Transform& trans, float x, float y);
    void LPosZero(Transform& trans);
    void LPosScale(Transform& trans);
    void LPosOffset(Transform& trans, float x, float y, float z);
    void LPosOffsetX(Transform& trans, float value);
    void LPosOffsetY(Transform& trans, float value);
    void LPosOffsetZ(Transform& trans, float value);
    void LPosOffsetXY(Transform& trans, float x, float y);

    // Distances.
    float PosDist(const Vector3& first, const Vector3& second);
    float PosDist(const Transform& trans1, const Transform& trans2);
    float PosDist(const Transform& trans, const Vector3& point);
    float PosDist(const Transform& trans, float x, float y, float z);
    // Local positions compared as plain vectors, whatever the parents.
    float LPosDist(const Transform& ctlTrans, const Transform& srcTrans);
    float LPosDist(const Transform& ctlTrans, const Vector3& point);
    float LPosDistZero(const Transform& ctlTrans);

    // Rotation and scale; angles in degrees, read back in [0, 360).
    void LookAt(Transform& trans, float x, float y, float z);
    void SetRotation(Transform& trans, float x, float y, float z);
    // The first argument receives the second's world rotation.
    void SetRotation(Transform& srcTrans, const Transform& disTrans);
    float GetRotationX(const Transform& trans);
    float GetRotationY(const Transform& trans);
    float GetRotationZ(const Transform& trans);
    void SetLRotation(Transform& trans, float x, float y, float z);
    void SetLRotation(Transform& trans, const Vector3& euler);
    // Stored as given, not normalised.
    void SetLRotation(Transform& trans, const engine::Quaternion& rotation);
    void Rotate(Transform& trans, float x, float y, float z);
    void Scale(Transform& trans, float x, float y, float z);
    void Scale0(Transform& trans, float val);
    void ScaleX(Transform& trans, float value);
    void ScaleY(Transform& trans, float value);
    void ScaleZ(Transform& trans, float value);

    // Interface rectangles.
    void Pivot(RectTransform& trans, float x, float y);
    void Anchor(RectTransform& trans, float anchorMinX, float anchorMinY, float anchorMaxX, float anchorMaxY);
    void Offset(RectTransform& trans, float offsetMinX, float offsetMinY, float offsetMaxX, float offsetMaxY);
    void SizeDelta(RectTransform& trans, float w, float h);
    void SizeDelta01(RectTransform& trans, float w);
    void SizeDelta02(RectTransform& trans, float h);
    void UIPos(RectTransform& trans, float x, float y);
    void UIPosX(RectTransform& trans, float value);
    void UIPosY(RectTransform& trans, float value);
    // The world position of the rectangle's geometric centre. Throws std::invalid_argument for a
    // rectangle without a parent, whose space the centre is given in.
    Vector3 RTransCenterV3(const RectTransform& rectTrans);

    // Parenting, movement and comparison.
    // Under parent with scale one, no turn and position zero, in that order.
    void SetParentOrg(Transform& trans, Transform& parent);
    void SetParentOrg01(engine::GameObject& go, Transform& parent);
    Vector3 CenterPos01(const Transform& trans1, const Transform& trans2);
    // One step of speed towards targetPos, snapping within 0.2 or on an overshoot; true when
    // arrived. Exactly at the target it writes nothing.
    bool DisplacementOffset(Transform& moveTrans, const Vector3& targetPos, float speed);
    // The step (deltaTime) is a distance; a negative one moves away.
    void MoveTowardsPosZero(Transform& trans, float deltaTime);
    void MoveTowardsPos01(Transform& trans, const Vector3& pos, float deltaTime);
    void MoveTowardsPos02(Transform& trans, const Transform& targetTrans, float deltaTime);
    void MoveTowardsLPosZero(Transform& trans, float deltaTime);
    void MoveTowardsLPos01(Transform& trans, const Vector3& pos, float deltaTime);
    void MoveTowardsLPos02(Transform& trans, const Transform& targetTrans, float deltaTime);
    void MoveRotation(Transform& trans, float euler_x, float euler_y, float euler_z);
    // Normalised interpolation towards the target rotation, the factor clamped to [0, 1].
    void MoveTowardsrotationZero(Transform& trans, float deltaTime);
    void MoveTowardsrotation(Transform& trans, float euler_x, float euler_y, float euler_z, float deltaTime);
    void MoveTowardsrotation02(Transform& trans, const Transform& targetTrans, float deltaTime);
    void MoveTowardsLrotationZero(Transform& trans, float deltaTime);
    void MoveTowardsLrotation01(Transform& trans, const Vector3& euler, float deltaTime);
    void MoveTowardsLrotation02(Transform& trans, const Transform& targetTrans, float deltaTime);
    void Translate(Transform& trans, const Vector3& translation);
    // World distance below 0.1 and the Euler triples (each in [0, 360)) within 0.1 as numbers:
    // 359.99 against 0 is not equal.
    bool IsPosAndRotationEqual(const Transform& trans, const Transform& targetTrans);

    // Orbit positions, curves and smoothing.
    // (0, 0, -distance) turned by pitch angle_y and yaw angle_x, plus the centre; angle_z unused.
    Vector3 GetCenterRadiusPos(float angle_x, float angle_y, float angle_z, float distance, float centerPos_x,
                               float centerPos_y, float centerPos_z);
    void LerpCenterRadiusPos(Transform& transform, float angle_x, float angle_y, float angle_z, float distance,
                             float centerPos_x, float centerPos_y, float centerPos_z);
    void SetCenterRadiusPos(Transform& transform, float angle_x, float angle_y, float angle_z, float distance,
                            float centerPos_x, float centerPos_y, float centerPos_z);
    // t is not clamped.
    static Vector3 Bezier2(const Vector3& startPos, const Vector3& controlPos, const Vector3& endPos, float t);
    // One frame (scaled delta time) of damped smoothing, the velocity kept in currentVelocity.
    float Float_SmoothDamp(float current, float target, float smoothTime);
    Vector3 Vector3_SmoothDamp(const Vector3& current, const Vector3& target, float smoothTime);

    float currentVelocity = 0;
    Vector3 Ve3Velocity;

private:
    TransQuick() = default;
};

}  // namespace Qolibs
