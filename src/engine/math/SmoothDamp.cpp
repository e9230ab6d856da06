/*
 * Advances a damped spring by one step, once for a number and once for a vector. Both overloads
 * follow the same steps: limit the distance, integrate with a decay factor, then stop at the
 * target. The caller keeps velocity between calls, as nothing is stored here.
 */
#include "engine/math/SmoothDamp.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
// Keeps omega finite: a smoothTime of 0 gives 2 / 0.0001 = 20000.
constexpr float kMinSmoothTime = 0.0001f;

// e^(-x) for the spring's decay over one step.
float Decay(float x) { return 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x); }
}  // namespace

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime, float maxSpeed) {
    smoothTime = std::max(kMinSmoothTime, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float e = Decay(omega * deltaTime);
    // At maxSpeed 10 and smoothTime 0.5 the spring sees at most 5 units of distance; the default
    // infinity leaves it unlimited.
    const float maxChange = maxSpeed * smoothTime;
    const float change = std::clamp(current - target, -maxChange, maxChange);
    const float goal = current - change;
    const float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * e;
    float result = goal + (change + temp) * e;
    // Past the target (on the far side from where we started): stop on it.
    if ((target - current > 0.0f) == (result > target)) {
        result = target;
        velocity = 0.0f;
    }
    return result;
}

Vector3 SmoothDamp(const Vector3& current, const Vector3& target, Vector3& velocity, float smoothTime, float deltaTime,
                   float maxSpeed) {
    smoothTime = std::max(kMinSmoothTime, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float e = Decay(omega * deltaTime);
    const float maxChange = maxSpeed * smoothTime;
    Vector3 change = current - target;
    const float length = change.magnitude();
    // Scales the whole vector, so limiting the speed does not bend the path.
    if (length > maxChange) change = change / length * maxChange;
    const Vector3 goal = current - change;
    const Vector3 temp = (velocity + change * omega) * deltaTime;
    velocity = (velocity - temp * omega) * e;
    Vector3 result = goal + (change + temp) * e;
    // Positive once result lies beyond the target along the line of travel: from 0 to 1 on x, a
    // result of 1.1 gives 1 * 0.1.
    if (Vector3::Dot(target - current, result - target) > 0.0f) {
        result = target;
        velocity = {};
    }
    return result;
}

}  // namespace engine
