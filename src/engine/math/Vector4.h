/*
 * Holds four floats and widens the smaller vectors implicitly, filling the missing components with
 * 0.
 */
#pragma once
// A 4-component value (homogeneous points, texture coordinates with four channels).
#include <glm/vec4.hpp>

#include "engine/math/Vector3.h"

namespace engine {

struct Vector4 {
    float x = 0;
    float y = 0;
    float z = 0;
    float w = 0;

    constexpr Vector4() = default;
    constexpr Vector4(float x, float y, float z = 0, float w = 0) : x(x), y(y), z(z), w(w) {}
    constexpr Vector4(const Vector2& v) : x(v.x), y(v.y) {}
    // w stays 0, so a matrix applies no translation to the converted value; a point needs its w
    // set to 1.
    constexpr Vector4(const Vector3& v) : x(v.x), y(v.y), z(v.z) {}
    constexpr explicit Vector4(const glm::vec4& v) : x(v.x), y(v.y), z(v.z), w(v.w) {}
    constexpr glm::vec4 glm() const { return {x, y, z, w}; }
    constexpr Vector2 xy() const { return {x, y}; }

    bool operator==(const Vector4&) const = default;
};

}  // namespace engine
