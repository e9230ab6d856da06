/*
 * Steers one copy to its target along a wobbling path and destroys it on arrival or when its time
 * runs out. InitSet supplies the target before activation, OnEnable resets the motion and draws
 * random wobble values, and Update moves the copy each frame. The wobble is a running offset, of
 * which only the change since the last frame is applied.
 */
#include "render/EffectRandomSet.h"

#include <algorithm>

#include "engine/assets/FieldTable.h"
#include "engine/runtime/Random.h"
#include "engine/runtime/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"

namespace QoEffect {
namespace {
// How close to its aim a copy counts as arrived.
constexpr float kArrived = 0.01f;

// The upper bound is excluded, so the draw is 0 or 1 and both signs are equally likely.
int RandomSign() { return engine::Random::Range(0, 2) == 0 ? -1 : 1; }
}  // namespace

const engine::FieldTable<EffectRandomSet>& EffectRandomSet::Fields() {
    using S = EffectRandomSet;
    static const auto table = engine::FieldTable<S>()
                                  .Value("MoveMix", &S::MoveMix)
                                  .Value("MoveMax", &S::MoveMax)
                                  .Value("HeightRate", &S::HeightRate)
                                  .Value("RandomMoveSpeed", &S::RandomMoveSpeed)
                                  .Value("RandomRange", &S::RandomRange)
                                  .Value("ReduceDistance", &S::ReduceDistance)
                                  .Value("RandomMoveCoordinates", &S::RandomMoveCoordinates)
                                  .Value("Acceleration", &S::Acceleration)
                                  .Value("AcceleraionTime", &S::AcceleraionTime)
                                  .Value("BeginFixTime", &S::BeginFixTime)
                                  .Value("IsLookAt", &S::IsLookAt)
                                  .Value("MoveSpeed", &S::MoveSpeed)
                                  .Value("FixSpeed", &S::FixSpeed)
                                  .Reference("tTarget", &S::tTarget)
                                  .Value("allTime", &S::allTime);
    return table;
}

void EffectRandomSet::InitSet(engine::Transform* target, bool isArea) {
    tTarget = target;
    mIsAreaEffect = isArea;
    // Area mode flies to this stored point, because the controller moves the shared target again
    // for the next copy.
    if (target != nullptr) mTargetPos = target->position();
}

void EffectRandomSet::OnEnable() {
    mSmootRandomPos = {};
    mOldSmootRandomPos = {};
    mWobble = {};
    mStartTime = -1;
    if (IsLookAt && tTarget) transform().LookAt(tTarget->position());
    Draw();
}

void EffectRandomSet::Draw() {
    using engine::Random;
    // With RandomRange 1 the factor on RandomMoveSpeed runs from about 0.001 to 1.002.
    mWobble.deltaSpeed = RandomMoveSpeed * Random::Range(1.0f, RandomRange * 1000 + 1) / 999;
    mStartTime = engine::Time::time();
    mWobble.radiusX = Random::Range(MoveMix, MoveMax);
    mWobble.radiusY = Random::Range(MoveMix, MoveMax);
    // For RandomMoveSpeed 2 this draws from 0.1 to 200 and divides by 100, giving 0.001 to 2.
    mWobble.randomSpeed = Random::Range(RandomMoveSpeed / 20, RandomMoveSpeed * 100) / 100;
    mWobble.direction1 = RandomSign();
    mWobble.direction2 = RandomSign();
    mWobble.direction3 = RandomSign();
}

// Outside area mode this follows the moving target and needs it alive, which Update checks first.
engine::Vector3 EffectRandomSet::AimPoint() const { return mIsAreaEffect ? mTargetPos : tTarget->position(); }

void EffectRandomSet::Update() {
    // A lost target stops the copy where it is, in area mode too; neither the arrival nor the time
    // check runs then.
    if (mStartTime < 0 || !tTarget) return;
    const engine::Vector3 aim = AimPoint();
    const engine::Vector3 position = transform().position();
    const float distance = engine::Vector3::Distance(position, aim);
    const auto flight = static_cast<float>(engine::Time::time() - mStartTime);
    if (distance < kArrived || flight > allTime) {
        mStartTime = -1;
        engine::Object::DestroyImmediate(gameObject());
        // The component went with its object, so no member may be touched after the destroy call.
        return;
    }

    engine::Vector3 wobbleStep;
    if (RandomMoveCoordinates != QoEffect::RandomMoveCoordinates::None) {
        // Past BeginFixTime the wobble mode is switched off for good. This block still runs to its
        // end once, then later frames skip it and MoveSpeed stays constant.
        if (flight > BeginFixTime) {
            RandomMoveCoordinates = QoEffect::RandomMoveCoordinates::None;
            MoveSpeed = FixSpeed;
        }
        MoveSpeed = RescaledSpeed(MoveSpeed, distance, allTime);
        mSmootRandomPos = WobbleOffset(RandomMoveCoordinates, mWobble, HeightRate, flight, mSmootRandomPos);
        // If the offset goes from 0.2 to 0.3, the copy shifts by 0.1; adding the full offset every
        // frame would pile up.
        wobbleStep = mSmootRandomPos - mOldSmootRandomPos;
    }

    // Without curve keys the speed is unscaled; otherwise 1 second into an AcceleraionTime of 4
    // samples the curve at 0.25.
    const float factor = Acceleration.keys().empty() ? 1.0f : Acceleration.Evaluate(flight / AcceleraionTime);
    // The wobble fades near the aim so the copy can settle on it: 1 unit away with ReduceDistance
    // 4, a quarter of the step remains.
    const engine::Vector3 next = MoveTowards(position, aim, factor * MoveSpeed * engine::Time::deltaTime()) +
                                 wobbleStep * std::min(distance / ReduceDistance, 1.0f);
    // Has to precede SetPosition: once the copy stands at next, there is no direction left to
    // face.
    transform().LookAt(next);
    transform().SetPosition(next);
    mOldSmootRandomPos = mSmootRandomPos;
}

}  // namespace QoEffect
