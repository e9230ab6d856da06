#pragma once
// A rotation as a unit quaternion (x, y, z, w). Euler angles follow the engine's order: a vector
// turns about Z first, then X, then Y, in degrees; angles read back lie in [0, 360), and at a
// pitch of ±90° (where yaw and roll share an axis) roll reads 0 and yaw carries the whole turn.
#include <glm/gtc/quaternion.hpp>

#include "engine/math/Vector3.h"

namespace engine {

struct Quaternion {
    float x = 0;
    float y = 0;
    float z = 0;
    float w = 1;

    constexpr Quaternion() = default;
    constexpr Quaternion(float x, float y, float z, float w) : x(x), y(y), z(z), w(w) {}
    constexpr explicit Quaternion(const glm::quat& q) : x(q.x), y(q.y), z(q.z), w(q.w) {}
    constexpr glm::quat glm() const { return glm::quat(w, x, y, z); }

    static constexpr Quaternion identity() { return {}; }
    static Quaternion Euler(const Vector3& degrees);
    static Quaternion AngleAxis(float degrees, const Vector3& axis);
    // The shortest turn that carries the direction of `from` onto that of `to` (about some axis
    // across both when they point apart); no turn when either has no direction.
    static Quaternion FromToRotation(const Vector3& from, const Vector3& to);
    // The rotation that turns +z onto `forward` with +y as near `up` as the turn allows. No
    // direction (forward shorter than 1e-6) gives no turn; an up parallel to forward (or none)
    // is replaced by the world axis least aligned with forward: z, or x when forward is near z.
    static Quaternion LookRotation(const Vector3& forward, const Vector3& up = Vector3::up());
    static Quaternion Inverse(const Quaternion& q) { return Quaternion(glm::inverse(q.glm())); }
    // Normalised linear interpolation along the shorter arc, t clamped to [0, 1].
    static Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t);
    // Spherical interpolation along the shorter arc, t clamped to [0, 1].
    static Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
    // The angle between two rotations in degrees.
    static float Angle(const Quaternion& a, const Quaternion& b);

    Vector3 eulerAngles() const;

    bool operator==(const Quaternion&) const = default;
    Quaternion operator*(const Quaternion& o) const { return Quaternion(glm() * o.glm()); }
    Vector3 operator*(const Vector3& v) const { return Vector3(glm() * v.glm()); }
};

}  // namespace engine
