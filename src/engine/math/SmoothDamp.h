#pragma once
// Critically damped smoothing towards a target: the spring that settles fastest without
// oscillating, advanced one time step by a rational approximation of its exponential decay. The
// velocity is both input and output, so successive calls continue one motion; the result never
// passes the target. Plain functions of their arguments.
#include <limits>

#include "engine/math/Vector3.h"

namespace engine {

// smoothTime is the time to reach the target roughly (at least 0.0001); maxSpeed bounds the
// distance covered per second of deltaTime.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed = std::numeric_limits<float>::infinity());
Vector3 SmoothDamp(const Vector3& current, const Vector3& target, Vector3& velocity, float smoothTime, float deltaTime,
                   float maxSpeed = std::numeric_limits<float>::infinity());

}  // namespace engine
