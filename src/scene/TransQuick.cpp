/*
 * Offers one-call helpers that read a transform, change part of it and write it back, for world
 * and local position, rotation, scale and UI rectangles. Single-axis setters go through small
 * templates that fetch the whole vector, let a lambda edit it and store it, so the other axes keep
 * their values. The stepping helpers do one step per call and rely on the caller to repeat them.
 * Most work needs no state; the two smooth-damp functions are the exception, as they carry a
 * velocity from call to call.
 */
#include "scene/TransQuick.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/math/SmoothDamp.h"
#include "engine/runtime/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace Qolibs {
namespace {

using engine::Quaternion;
using engine::Transform;
using engine::Vector2;
using engine::Vector3;

// The target itself once the step reaches it (or the distance is zero); a negative step moves
// away.
Vector3 MoveTowards(const Vector3& current, const Vector3& target, float step) {
    const Vector3 d = target - current;
    const float q = Vector3::Dot(d, d);
    // Squared lengths are compared, so the root is taken only when a step is really made. From the
    // origin to (3, 4, 0) with step 2, 25 is over 4 and the result is (1.2, 1.6, 0). The sign test
    // is needed because squaring drops the sign: a step of -6 would otherwise pass as 25 <= 36 and
    // jump to the target instead of backing away.
    if (q == 0 || (step >= 0 && q <= step * step)) return target;
    return current + d / std::sqrt(q) * step;
}

// The vector is edited as a copy, so nothing changes on the transform until the one setter call at
// the end. The axes here are the world's; LocalPos does the same along the parent's.
template <class Change>
void WorldPos(Transform& trans, Change change) {
    Vector3 p = trans.position();
    change(p);
    trans.SetPosition(p);
}
template <class Change>
void LocalPos(Transform& trans, Change change) {
    Vector3 p = trans.localPosition();
    change(p);
    trans.SetLocalPosition(p);
}
template <class Change>
void LocalScale(Transform& trans, Change change) {
    Vector3 s = trans.localScale();
    change(s);
    trans.SetLocalScale(s);
}
template <class Change>
void SizeOf(engine::RectTransform& trans, Change change) {
    Vector2 s = trans.sizeDelta();
    change(s);
    trans.SetSizeDelta(s);
}
template <class Change>
void AnchoredOf(engine::RectTransform& trans, Change change) {
    Vector2 p = trans.anchoredPosition();
    change(p);
    trans.SetAnchoredPosition(p);
}

// The local values are set after the parent, so they are relative to the new one and the result
// does not depend on what the object had before.
void ResetUnder(Transform& trans, Transform& parent) {
    trans.SetParent(&parent, false);
    trans.SetLocalScale(Vector3::one());
    trans.SetLocalRotation(Quaternion::identity());
    trans.SetLocalPosition({});
}

}  // namespace

TransQuick& TransQuick::Ins() {
    // Built on the first call and shared by every later one; the language makes that first
    // construction happen once.
    static TransQuick instance;
    return instance;
}

// Position and rotation are matched in world space but scale as the local value, so the two show
// the same size only where their parents' scales agree.
void TransQuick::SyncTrans(Transform& ctlTrans, const Transform& srcTrans) {
    ctlTrans.SetPosition(srcTrans.position());
    ctlTrans.SetRotation(srcTrans.rotation());
    ctlTrans.SetLocalScale(srcTrans.localScale());
}

void TransQuick::Pos(Transform& trans, float x, float y, float z) { trans.SetPosition({x, y, z}); }
void TransQuick::Pos(Transform& ctlTrans, const Transform& srcTrans) { ctlTrans.SetPosition(srcTrans.position()); }
void TransQuick::Pos(Transform& ctlTrans, const Vector3& wpos) { ctlTrans.SetPosition(wpos); }

void TransQuick::Pos_Lerp(Transform& trans, float targetPos_x, float targetPos_y, float targetPos_z, float speed) {
    const Vector3 p = trans.position();
    // The speed is a fraction of the remaining way, not units per second: 0.25 moves x from 0 to 2
    // on the way to 8, and the next call to 3.5. The clamp keeps a value above 1 from overshooting
    // and a negative one from moving away.
    trans.SetPosition(Vector3::Lerp(p, {targetPos_x, targetPos_y, targetPos_z}, std::clamp(speed, 0.0f, 1.0f)));
}

void TransQuick::PosX(Transform& trans, float value) {
    WorldPos(trans, [&](Vector3& p) { p.x = value; });
}
void TransQuick::PosY(Transform& trans, float value) {
    WorldPos(trans, [&](Vector3& p) { p.y = value; });
}
void TransQuick::PosZ(Transform& trans, float value) {
    WorldPos(trans, [&](Vector3& p) { p.z = value; });
}

float TransQuick::GetTranPosition_Y(const Transform& tran) { return tran.position().y; }
float TransQuick::GetTranPosition_X(const Transform& tran) { return tran.position().x; }
float TransQuick::GetTranPosition_Z(const Transform& tran) { return tran.position().z; }
float TransQuick::GetTouchPosition_Y(const engine::Touch& touch) { return touch.position.y; }
float TransQuick::GetTouchPosition_X(const engine::Touch& touch) { return touch.position.x; }

// Moves along the transform's own forward axis by a distance per call; a negative speed moves it
// backwards.
void TransQuick::PosAdd(Transform& trans, float speed) { trans.SetPosition(trans.position() + trans.forward() * speed); }
void TransQuick::PosXY(Transform& trans, float x, float y) {
    WorldPos(trans, [&](Vector3& p) { p.x = x, p.y = y; });
}
void TransQuick::PosZero(Transform& trans) { trans.SetPosition({}); }
// Works on the local position, unlike PosZero, which goes to the world origin. LPosScale shares it
// for that reason.
void TransQuick::PosScale(Transform& trans) {
    trans.SetLocalPosition({});
    trans.SetLocalScale(Vector3::one());
}
void TransQuick::PosOffset(Transform& trans, float x, float y, float z) {
    trans.SetPosition(trans.position() + Vector3{x, y, z});
}
// The controlled transform's own position is not read: it lands at the source plus the offset, so
// repeated calls do not add up as they do with PosOffset.
void TransQuick::PosOffset01(Transform& ctlTrans, const Transform& srcTrans, float x, float y, float z) {
    ctlTrans.SetPosition(srcTrans.position() + Vector3{x, y, z});
}
void TransQuick::PosOffsetY(Transform& trans, float value) {
    WorldPos(trans, [&](Vector3& p) { p.y += value; });
}
void TransQuick::PosOffsetX(Transform& trans, float value) {
    WorldPos(trans, [&](Vector3& p) { p.x += value; });
}
void TransQuick::PosOffsetZ(Transform& trans, float value) {
    WorldPos(trans, [&](Vector3& p) { p.z += value; });
}
// All three coordinates come from the source and only y is shifted, so the x and z that trans had
// are replaced too. The X and Z forms with a source work alike.
void TransQuick::PosOffsetY01(Transform& trans, const Transform& srcTrans, float value) {
    trans.SetPosition(srcTrans.position() + Vector3{0, value, 0});
}
void TransQuick::PosOffsetX01(Transform& trans, const Transform& srcTrans, float value) {
    trans.SetPosition(srcTrans.position() + Vector3{value, 0, 0});
}
void TransQuick::PosOffsetZ01(Transform& trans, const Transform& srcTrans, float value) {
    trans.SetPosition(srcTrans.position() + Vector3{0, 0, value});
}
void TransQuick::PosOffsetXY(Transform& trans, float x, float y) {
    WorldPos(trans, [&](Vector3& p) { p.x += x, p.y += y; });
}
void TransQuick::PosOffsetXZ(Transform& trans, float x, float z) {
    WorldPos(trans, [&](Vector3& p) { p.x += x, p.z += z; });
}
// Unlike the overload that takes a source transform, this one closes a fraction of the gap in x:
// from 2 towards 10 with step 0.25 it gives 4. The step is not clamped, so 1.5 would overshoot to
// 14.
void TransQuick::PosOffsetX01(Transform& trans, float tox, float step) {
    WorldPos(trans, [&](Vector3& p) { p.x += (tox - p.x) * step; });
}
// Both axes use the same fraction, so the move follows a straight line in the XZ plane while y
// stays.
void TransQuick::PosOffsetXZ01(Transform& trans, float tox, float toz, float step) {
    WorldPos(trans, [&](Vector3& p) { p.x += (tox - p.x) * step, p.z += (toz - p.z) * step; });
}
void TransQuick::PosOffsetForward(Transform& trans, const Transform& srcTrans, float offset) {
    const Vector3 f = srcTrans.forward();
    trans.SetPosition({f.x * offset, srcTrans.position().y, f.z * offset});
}

void TransQuick::LPos(Transform& trans1, const Transform& trans2) { trans1.SetLocalPosition(trans2.localPosition()); }
void TransQuick::LPos(Transform& trans1, const Vector3& point) { trans1.SetLocalPosition(point); }
void TransQuick::LPos(Transform& trans, float x, float y, float z) { trans.SetLocalPosition({x, y, z}); }
void TransQuick::LPosX(Transform& trans, float value) {
    LocalPos(trans, [&](Vector3& p) { p.x = value; });
}
void TransQuick::LPosY(Transform& trans, float value) {
    LocalPos(trans, [&](Vector3& p) { p.y = value; });
}
void TransQuick::LPosZ(Transform& trans, float value) {
    LocalPos(trans, [&](Vector3& p) { p.z = value; });
}
void TransQuick::LPosXY(Transform& trans, float x, float y) {
    LocalPos(trans, [&](Vector3& p) { p.x = x, p.y = y; });
}
void TransQuick::LPosZero(Transform& trans) { trans.SetLocalPosition({}); }
void TransQuick::LPosScale(Transform& trans) { PosScale(trans); }
// The offset is along the parent's axes, so under a turned or scaled parent it differs from the
// same numbers given to PosOffset.
void TransQuick::LPosOffset(Transform& trans, float x, float y, float z) {
    trans.SetLocalPosition(trans.localPosition() + Vector3{x, y, z});
}
void TransQuick::LPosOffsetX(Transform& trans, float value) {
    LocalPos(trans, [&](Vector3& p) { p.x += value; });
}
void TransQuick::LPosOffsetY(Transform& trans, float value) {
    LocalPos(trans, [&](Vector3& p) { p.y += value; });
}
void TransQuick::LPosOffsetZ(Transform& trans, float value) {
    LocalPos(trans, [&](Vector3& p) { p.z += value; });
}
void TransQuick::LPosOffsetXY(Transform& trans, float x, float y) {
    LocalPos(trans, [&](Vector3& p) { p.x += x, p.y += y; });
}

float TransQuick::PosDist(const Vector3& first, const Vector3& second) { return Vector3::Distance(first, second); }
float TransQuick::PosDist(const Transform& trans1, const Transform& trans2) {
    return Vector3::Distance(trans1.position(), trans2.position());
}
float TransQuick::PosDist(const Transform& trans, const Vector3& point) {
    return Vector3::Distance(trans.position(), point);
}
float TransQuick::PosDist(const Transform& trans, float x, float y, float z) {
    return Vector3::Distance(trans.position(), {x, y, z});
}
// Compares local positions as they stand, so the result is a real distance only when both
// transforms share a parent.
float TransQuick::LPosDist(const Transform& ctlTrans, const Transform& srcTrans) {
    return Vector3::Distance(ctlTrans.localPosition(), srcTrans.localPosition());
}
float TransQuick::LPosDist(const Transform& ctlTrans, const Vector3& point) {
    return Vector3::Distance(ctlTrans.localPosition(), point);
}
// Measures from the parent's origin in the parent's units, before the parent's own scale is
// applied.
float TransQuick::LPosDistZero(const Transform& ctlTrans) { return ctlTrans.localPosition().magnitude(); }

// The three numbers are a point to face, whereas those of SetRotation are angles.
void TransQuick::LookAt(Transform& trans, float x, float y, float z) { trans.LookAt({x, y, z}, Vector3::up()); }
void TransQuick::SetRotation(Transform& trans, float x, float y, float z) { trans.SetEulerAngles({x, y, z}); }
// The first argument is the one written, although it is called srcTrans; disTrans is only read.
void TransQuick::SetRotation(Transform& srcTrans, const Transform& disTrans) { srcTrans.SetRotation(disTrans.rotation()); }
float TransQuick::GetRotationX(const Transform& trans) { return trans.eulerAngles().x; }
float TransQuick::GetRotationY(const Transform& trans) { return trans.eulerAngles().y; }
float TransQuick::GetRotationZ(const Transform& trans) { return trans.eulerAngles().z; }
void TransQuick::SetLRotation(Transform& trans, float x, float y, float z) { trans.SetLocalEulerAngles({x, y, z}); }
void TransQuick::SetLRotation(Transform& trans, const Vector3& euler) { trans.SetLocalEulerAngles(euler); }
void TransQuick::SetLRotation(Transform& trans, const Quaternion& rotation) { trans.SetLocalRotation(rotation); }
// Turns about the transform's own axes on top of its present rotation, so repeated calls add up,
// unlike SetRotation.
void TransQuick::Rotate(Transform& trans, float x, float y, float z) { trans.Rotate({x, y, z}, engine::Space::Self); }
void TransQuick::Scale(Transform& trans, float x, float y, float z) { trans.SetLocalScale({x, y, z}); }
void TransQuick::Scale0(Transform& trans, float val) { trans.SetLocalScale({val, val, val}); }
void TransQuick::ScaleX(Transform& trans, float value) {
    LocalScale(trans, [&](Vector3& s) { s.x = value; });
}
void TransQuick::ScaleY(Transform& trans, float value) {
    LocalScale(trans, [&](Vector3& s) { s.y = value; });
}
void TransQuick::ScaleZ(Transform& trans, float value) {
    LocalScale(trans, [&](Vector3& s) { s.z = value; });
}

void TransQuick::Pivot(RectTransform& trans, float x, float y) { trans.SetPivot({x, y}); }
void TransQuick::Anchor(RectTransform& trans, float anchorMinX, float anchorMinY, float anchorMaxX, float anchorMaxY) {
    trans.SetAnchorMin({anchorMinX, anchorMinY});
    trans.SetAnchorMax({anchorMaxX, anchorMaxY});
}
void TransQuick::Offset(RectTransform& trans, float offsetMinX, float offsetMinY, float offsetMaxX, float offsetMaxY) {
    trans.SetOffsetMin({offsetMinX, offsetMinY});
    trans.SetOffsetMax({offsetMaxX, offsetMaxY});
}
void TransQuick::SizeDelta(RectTransform& trans, float w, float h) { trans.SetSizeDelta({w, h}); }
// Changes the width part alone; SizeDelta02 does the same for the height.
void TransQuick::SizeDelta01(RectTransform& trans, float w) {
    SizeOf(trans, [&](Vector2& s) { s.x = w; });
}
void TransQuick::SizeDelta02(RectTransform& trans, float h) {
    SizeOf(trans, [&](Vector2& s) { s.y = h; });
}
void TransQuick::UIPos(RectTransform& trans, float x, float y) { trans.SetAnchoredPosition({x, y}); }
void TransQuick::UIPosX(RectTransform& trans, float value) {
    AnchoredOf(trans, [&](Vector2& p) { p.x = value; });
}
void TransQuick::UIPosY(RectTransform& trans, float value) {
    AnchoredOf(trans, [&](Vector2& p) { p.y = value; });
}

// Finds the rectangle's middle in the parent's space by undoing the pivot, then converts it to
// world space. With local x 100, width 40 and pivot x 0, the centre is 100 + 0.5 * 40 = 120; with
// pivot x 1 it is 80.
Vector3 TransQuick::RTransCenterV3(const RectTransform& rectTrans) {
    const Transform* parent = rectTrans.parent();
    // The last step converts through the parent, so a rectangle without one is refused with an
    // exception.
    if (parent == nullptr) throw std::invalid_argument("RTransCenterV3: the rectangle has no parent");
    const engine::Rect r = rectTrans.rect();
    Vector3 centre = rectTrans.localPosition();
    const Vector2 pivot = rectTrans.pivot();
    if (pivot.x != 0.5f) centre.x -= (pivot.x - 0.5f) * r.width;
    if (pivot.y != 0.5f) centre.y -= (pivot.y - 0.5f) * r.height;
    return parent->TransformPoint(centre);
}

void TransQuick::SetParentOrg(Transform& trans, Transform& parent) { ResetUnder(trans, parent); }
void TransQuick::SetParentOrg01(engine::GameObject& go, Transform& parent) { ResetUnder(go.transform(), parent); }

Vector3 TransQuick::CenterPos01(const Transform& trans1, const Transform& trans2) {
    return (trans1.position() + trans2.position()) * 0.5f;
}

// Takes one step of length speed and returns true once the target is reached. From 0 towards 1
// with speed 0.3 the calls give 0.3 and 0.6, and the third, which would reach 0.9, snaps to 1 and
// returns true. Speed is a distance per call, so the caller has to scale it by frame time if the
// pace should not follow the frame rate.
bool TransQuick::DisplacementOffset(Transform& moveTrans, const Vector3& targetPos, float speed) {
    const Vector3 p = moveTrans.position();
    if (p == targetPos) return true;
    const Vector3 toTarget = targetPos - p;
    // A distance this small is not normalised; the zero direction leaves next at p, and the
    // closeness test below then finishes the move.
    const Vector3 dir = toTarget.magnitude() > 0.00001f ? toTarget.normalized() : Vector3{};
    const Vector3 next = p + dir * speed;
    const float rNew = Vector3::Distance(targetPos, next);
    const float rOld = Vector3::Distance(p, targetPos);
    // Ending within 0.2 of the target counts as arrival. So does ending farther away than before,
    // which happens when the step is more than twice the remaining distance.
    if (rNew < 0.2f || rNew > rOld) {
        moveTrans.SetPosition(targetPos);
        return true;
    }
    moveTrans.SetPosition(next);
    return false;
}

// In the position helpers deltaTime is used directly as the distance to move, so a caller that
// wants a speed passes speed times frame time. They stop exactly on the target and do not
// overshoot.
void TransQuick::MoveTowardsPosZero(Transform& trans, float deltaTime) {
    trans.SetPosition(MoveTowards(trans.position(), {}, deltaTime));
}
void TransQuick::MoveTowardsPos01(Transform& trans, const Vector3& pos, float deltaTime) {
    trans.SetPosition(MoveTowards(trans.position(), pos, deltaTime));
}
void TransQuick::MoveTowardsPos02(Transform& trans, const Transform& targetTrans, float deltaTime) {
    trans.SetPosition(MoveTowards(trans.position(), targetTrans.position(), deltaTime));
}
void TransQuick::MoveTowardsLPosZero(Transform& trans, float deltaTime) {
    trans.SetLocalPosition(MoveTowards(trans.localPosition(), {}, deltaTime));
}
void TransQuick::MoveTowardsLPos01(Transform& trans, const Vector3& pos, float deltaTime) {
    trans.SetLocalPosition(MoveTowards(trans.localPosition(), pos, deltaTime));
}
// Both positions are local, so trans ends on the target itself only if the two share a parent;
// otherwise it just takes on the same local coordinates.
void TransQuick::MoveTowardsLPos02(Transform& trans, const Transform& targetTrans, float deltaTime) {
    trans.SetLocalPosition(MoveTowards(trans.localPosition(), targetTrans.localPosition(), deltaTime));
}

// Sets the angles at once, with no easing, unlike the helpers that follow.
void TransQuick::MoveRotation(Transform& trans, float euler_x, float euler_y, float euler_z) {
    trans.SetEulerAngles({euler_x, euler_y, euler_z});
}
// Here deltaTime is the blend fraction of a Lerp rather than a distance: 0.1 covers about a tenth
// of the remaining turn, so steps shrink as the rotation nears its goal.
void TransQuick::MoveTowardsrotationZero(Transform& trans, float deltaTime) {
    trans.SetRotation(Quaternion::Lerp(trans.rotation(), Quaternion::identity(), deltaTime));
}
void TransQuick::MoveTowardsrotation(Transform& trans, float euler_x, float euler_y, float euler_z, float deltaTime) {
    trans.SetRotation(Quaternion::Lerp(trans.rotation(), Quaternion::Euler({euler_x, euler_y, euler_z}), deltaTime));
}
void TransQuick::MoveTowardsrotation02(Transform& trans, const Transform& targetTrans, float deltaTime) {
    trans.SetRotation(Quaternion::Lerp(trans.rotation(), targetTrans.rotation(), deltaTime));
}
void TransQuick::MoveTowardsLrotationZero(Transform& trans, float deltaTime) {
    trans.SetLocalRotation(Quaternion::Lerp(trans.localRotation(), Quaternion::identity(), deltaTime));
}
void TransQuick::MoveTowardsLrotation01(Transform& trans, const Vector3& euler, float deltaTime) {
    trans.SetLocalRotation(Quaternion::Lerp(trans.localRotation(), Quaternion::Euler(euler), deltaTime));
}
void TransQuick::MoveTowardsLrotation02(Transform& trans, const Transform& targetTrans, float deltaTime) {
    trans.SetLocalRotation(Quaternion::Lerp(trans.localRotation(), targetTrans.localRotation(), deltaTime));
}

void TransQuick::Translate(Transform& trans, const Vector3& translation) { trans.Translate(translation, engine::Space::Self); }

bool TransQuick::IsPosAndRotationEqual(const Transform& trans, const Transform& targetTrans) {
    return Vector3::Distance(trans.position(), targetTrans.position()) < 0.1f &&
           (trans.eulerAngles() - targetTrans.eulerAngles()).magnitude() < 0.1f;
}

// Places a point on a sphere around the centre: an arm of the given length along negative z is
// turned, then shifted. angle_x turns about the y axis and angle_y about the x axis, hence the
// swapped order in Euler. The third angle is ignored. With zero angles, distance 5 and centre (0,
// 1, 0) the result is (0, 1, -5).
Vector3 TransQuick::GetCenterRadiusPos(float angle_x, float angle_y, float, float distance, float centerPos_x,
                                       float centerPos_y, float centerPos_z) {
    return Quaternion::Euler({angle_y, angle_x, 0}) * Vector3{0, 0, -distance} +
           Vector3{centerPos_x, centerPos_y, centerPos_z};
}
void TransQuick::LerpCenterRadiusPos(Transform& transform, float angle_x, float angle_y, float angle_z, float distance,
                                     float centerPos_x, float centerPos_y, float centerPos_z) {
    const Vector3 orbit =
        GetCenterRadiusPos(angle_x, angle_y, angle_z, distance, centerPos_x, centerPos_y, centerPos_z);
    // Each call closes a tenth of the gap, so 10 units become 9, then 8.1. The pace therefore
    // follows how often it is called, and only the position changes, not the rotation.
    transform.SetPosition(Vector3::Lerp(transform.position(), orbit, 0.1f));
}
void TransQuick::SetCenterRadiusPos(Transform& transform, float angle_x, float angle_y, float angle_z, float distance,
                                    float centerPos_x, float centerPos_y, float centerPos_z) {
    transform.SetPosition(GetCenterRadiusPos(angle_x, angle_y, angle_z, distance, centerPos_x, centerPos_y, centerPos_z));
}

// The weights add up to 1, so t = 0 gives the start and t = 1 the end. At t = 0.5 they are 0.25,
// 0.5 and 0.25: with 0, 4 and 0 on an axis the result is 2, so the curve is pulled towards the
// control point without touching it. t is not clamped.
Vector3 TransQuick::Bezier2(const Vector3& startPos, const Vector3& controlPos, const Vector3& endPos, float t) {
    const float u = 1 - t;
    return startPos * (u * u) + controlPos * (2 * t * u) + endPos * (t * t);
}

// The velocity outlives the call, so each call carries on from the speed the last one left. The
// step is the current frame's delta time, which fits one call per frame for a value being eased.
float TransQuick::Float_SmoothDamp(float current, float target, float smoothTime) {
    return engine::SmoothDamp(current, target, currentVelocity, smoothTime, engine::Time::deltaTime());
}
// Keeps its velocity apart from that of the float version, so easing a vector does not disturb a
// float being eased.
Vector3 TransQuick::Vector3_SmoothDamp(const Vector3& current, const Vector3& target, float smoothTime) {
    return engine::SmoothDamp(current, target, Ve3Velocity, smoothTime, engine::Time::deltaTime());
}

}  // namespace Qolibs
