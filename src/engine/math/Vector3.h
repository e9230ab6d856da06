/*
 * Carries the arithmetic that the rotations, matrices and damping build on. Lengths and cross
 * products go through glm, the rest is written out so that it can be constexpr. A vector too short
 * to have a direction normalises to exact zero, and callers test for that value.
 */
#pragma once
// A 3D point or direction in floats; a plain value that converts to and from glm.
#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

#include "engine/math/Vector2.h"

namespace engine {

struct Vector3 {
    float x = 0;
    float y = 0;
    float z = 0;

    constexpr Vector3() = default;
    constexpr Vector3(float x, float y, float z = 0) : x(x), y(y), z(z) {}
    // Implicit, so a Vector2 can be passed wherever a Vector3 is taken; z becomes 0.
    constexpr Vector3(const Vector2& v) : x(v.x), y(v.y) {}
    constexpr explicit Vector3(const glm::vec3& v) : x(v.x), y(v.y), z(v.z) {}
    constexpr glm::vec3 glm() const { return {x, y, z}; }
    constexpr Vector2 xy() const { return {x, y}; }

    // Exact comparison, which suits the test against Vector3{} after normalized() but not computed
    // positions that may differ by rounding.
    bool operator==(const Vector3&) const = default;
    constexpr Vector3 operator+(const Vector3& o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(const Vector3& o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vector3& operator+=(const Vector3& o) { return *this = *this + o; }
    Vector3& operator-=(const Vector3& o) { return *this = *this - o; }

    float magnitude() const { return glm::length(glm()); }
    // The zero vector stays zero.
    Vector3 normalized() const {
        const float length = magnitude();
        // Lengths up to 1e-5 count as no direction. Quaternion::AngleAxis and FromToRotation
        // compare the result with Vector3{} to answer identity, so the fallback must stay exactly
        // zero.
        return length > 1e-5f ? *this / length : Vector3{};
    }

    static constexpr Vector3 Scale(const Vector3& a, const Vector3& b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static constexpr float Dot(const Vector3& a, const Vector3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // Order matters: Cross(right(), up()) is forward(), and swapping the two negates it.
    static Vector3 Cross(const Vector3& a, const Vector3& b) { return Vector3(glm::cross(a.glm(), b.glm())); }
    static float Distance(const Vector3& a, const Vector3& b) { return (a - b).magnitude(); }
    // Unlike Quaternion::Lerp, t is not clamped, so values outside 0 to 1 extrapolate.
    static constexpr Vector3 Lerp(const Vector3& a, const Vector3& b, float t) { return a + (b - a) * t; }

    static constexpr Vector3 forward() { return {0, 0, 1}; }
    static constexpr Vector3 right() { return {1, 0, 0}; }
    static constexpr Vector3 up() { return {0, 1, 0}; }
    static constexpr Vector3 one() { return {1, 1, 1}; }
};

}  // namespace engine
