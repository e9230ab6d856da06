#include "engine/math/Quaternion.h"

#include <algorithm>
#include <cmath>
#include <glm/gtx/euler_angles.hpp>
#include <glm/gtx/quaternion.hpp>

namespace engine {
namespace {
// A pitch's cosine below this is ±90° as far as float rotations tell (within about 0.0006°; a
// rotation composed of a few float products rounds to about 1e-7 here).
constexpr double kStraightUpOrDown = 1e-5;

float Wrap360(float degrees) {
    float wrapped = std::fmod(degrees, 360.0f);
    if (wrapped < 0) wrapped += 360.0f;
    // fmod of a tiny negative angle plus 360 rounds to 360 itself.
    return wrapped >= 360.0f ? 0.0f : wrapped;
}
}  // namespace

Quaternion Quaternion::Euler(const Vector3& degrees) {
    // eulerAngleYXZ builds Y * X * Z: applied to a vector, Z turns first, then X, then Y.
    const glm::mat4 rotation =
        glm::eulerAngleYXZ(glm::radians(degrees.y), glm::radians(degrees.x), glm::radians(degrees.z));
    return Quaternion(glm::normalize(glm::quat_cast(rotation)));
}

Quaternion Quaternion::AngleAxis(float degrees, const Vector3& axis) {
    const Vector3 unit = axis.normalized();
    if (unit == Vector3{}) return identity();
    return Quaternion(glm::angleAxis(glm::radians(degrees), unit.glm()));
}

Quaternion Quaternion::FromToRotation(const Vector3& from, const Vector3& to) {
    const Vector3 a = from.normalized();
    const Vector3 b = to.normalized();
    if (a == Vector3{} || b == Vector3{}) return identity();
    return Quaternion(glm::normalize(glm::rotation(a.glm(), b.glm())));
}

Quaternion Quaternion::LookRotation(const Vector3& forward, const Vector3& up) {
    const glm::vec3 direction = forward.glm();
    const float length = glm::length(direction);
    if (length <= 1e-6f) return identity();
    const glm::vec3 unit = direction / length;
    glm::vec3 hint = up.glm();
    // Parallel to the hint, the look-at basis has no right axis (glm answers a non-unit
    // quaternion): take the axis of the world least aligned with the direction instead.
    if (glm::length(glm::cross(unit, hint)) <= 1e-6f) hint = std::abs(unit.z) < 0.9f ? glm::vec3(0, 0, 1) : glm::vec3(1, 0, 0);
    return Quaternion(glm::normalize(glm::quatLookAtLH(unit, hint)));
}

Quaternion Quaternion::Lerp(const Quaternion& a, const Quaternion& b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    const glm::quat from = a.glm();
    glm::quat to = b.glm();
    if (glm::dot(from, to) < 0.0f) to = -to;
    return Quaternion(glm::normalize(from * (1.0f - t) + to * t));
}

Quaternion Quaternion::Slerp(const Quaternion& a, const Quaternion& b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    const glm::quat from = a.glm();
    glm::quat to = b.glm();
    if (glm::dot(from, to) < 0.0f) to = -to;
    return Quaternion(glm::normalize(glm::slerp(from, to, t)));
}

float Quaternion::Angle(const Quaternion& a, const Quaternion& b) {
    const float dot = std::min(std::abs(glm::dot(a.glm(), b.glm())), 1.0f);
    return glm::degrees(2.0f * std::acos(dot));
}

Vector3 Quaternion::eulerAngles() const {
    // The matrix of Y(yaw) X(pitch) Z(roll), m[column][row]; its middle row is
    // (cos pitch sin roll, cos pitch cos roll, -sin pitch). Double precision keeps a float
    // quaternion's rounding out of the angles.
    const glm::dmat3 m = glm::mat3_cast(glm::normalize(glm::dquat(w, x, y, z)));
    const double sinPitch = -m[2][1];
    const double cosPitch = std::hypot(m[0][1], m[1][1]);
    double yaw = 0;
    double pitch = 0;
    double roll = 0;
    if (cosPitch < kStraightUpOrDown) {
        // Pitched straight up or down, yaw and roll turn about the same axis and only their sum
        // (down) or difference (up) is known: yaw carries it and roll reads 0, so that equal
        // rotations read back equal. The top row is then (cos yaw, sin pitch sin yaw, ...).
        pitch = sinPitch > 0 ? 90 : -90;
        yaw = glm::degrees(std::atan2(sinPitch > 0 ? m[1][0] : -m[1][0], m[0][0]));
    } else {
        pitch = glm::degrees(std::atan2(sinPitch, cosPitch));
        yaw = glm::degrees(std::atan2(m[2][0], m[2][2]));
        roll = glm::degrees(std::atan2(m[0][1], m[1][1]));
    }
    return {Wrap360(static_cast<float>(pitch)), Wrap360(static_cast<float>(yaw)), Wrap360(static_cast<float>(roll))};
}

}  // namespace engine
