#include "engine/math/Quaternion.h"

#include <algorithm>
#include <cmath>
#include <glm/gtx/euler_angles.hpp>

namespace engine {
namespace {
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
    float yaw = 0, pitch = 0, roll = 0;
    glm::extractEulerAngleYXZ(glm::mat4_cast(glm::normalize(glm())), yaw, pitch, roll);
    return {Wrap360(glm::degrees(pitch)), Wrap360(glm::degrees(yaw)), Wrap360(glm::degrees(roll))};
}

}  // namespace engine
