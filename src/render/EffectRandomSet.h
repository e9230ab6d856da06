#pragma once
// The steering of one homing copy. InitSet hands it its target (and fixes the aim point for area
// mode); from its OnEnable it flies, each frame after Update, towards the aim (the live target,
// or in area mode the point fixed at InitSet) at MoveSpeed times the Acceleration curve, with a
// random wobble in the plane RandomMoveCoordinates names riding on the path and fading out within
// ReduceDistance of the aim. While it wobbles, the speed is rescaled every frame from the distance
// left and allTime; after BeginFixTime the wobble stops and the speed rescaled from FixSpeed stays.
// A copy within 0.01 of its aim, or one whose flight lasted longer than allTime, destroys its
// object at once; one whose target is gone stops where it is. Draws from the engine's random
// source, counts scaled game time. Main thread only.
#include "engine/math/Vector3.h"
#include "engine/runtime/AnimationCurve.h"
#include "engine/scene/MonoBehaviour.h"
#include "engine/scene/Transform.h"
#include "engine/scene/Weak.h"
#include "render/HomingMotion.h"

namespace engine {
template <class>
class FieldTable;
}

namespace QoEffect {

class EffectRandomSet : public engine::MonoBehaviour {
public:
    static const engine::FieldTable<EffectRandomSet>& Fields();

    float MoveMix = 0.1f;  // the two wobble radii are drawn from MoveMix to MoveMax
    float MoveMax = 100;
    float HeightRate = 0.2f;
    float RandomMoveSpeed = 0;
    float RandomRange = 0;
    float ReduceDistance = 1;
    // The member bears its type's name, so the type is named with its namespace in this class.
    QoEffect::RandomMoveCoordinates RandomMoveCoordinates = QoEffect::RandomMoveCoordinates::None;
    engine::AnimationCurve Acceleration;  // over flight time / AcceleraionTime; no keys: factor 1
    float AcceleraionTime = 1;
    float BeginFixTime = 2;
    bool IsLookAt = false;
    float MoveSpeed = 0;
    float FixSpeed = 0;
    engine::Weak<engine::Transform> tTarget;
    float allTime = 5;

    // Holds the target and the area flag and fixes the aim point at the target's position now.
    void InitSet(engine::Transform* target, bool isArea);

    // Whether it flies (from its OnEnable until it arrives or its time runs out).
    bool flying() const { return mStartTime >= 0; }
    const engine::Vector3& targetPos() const { return mTargetPos; }

protected:
    void OnEnable() override;
    void Update() override;

private:
    void Draw();
    engine::Vector3 AimPoint() const;

    engine::Vector3 mTargetPos;
    bool mIsAreaEffect = false;
    engine::Vector3 mSmootRandomPos;
    engine::Vector3 mOldSmootRandomPos;
    WobbleDraw mWobble;
    double mStartTime = -1;
};

}  // namespace QoEffect
