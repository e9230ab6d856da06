/*
 * Does its arithmetic component by component and returns new values; the compound assignments
 * reuse the binary operators, so a change to those reaches both.
 */
#pragma once
// A 2D point or direction in floats; a plain value that converts to and from glm.
#include <glm/vec2.hpp>

namespace engine {

struct Vector2 {
    float x = 0;
    float y = 0;

    constexpr Vector2() = default;
    constexpr Vector2(float x, float y) : x(x), y(y) {}
    // Explicit, so a glm vector becomes an engine one only where the code says so.
    constexpr explicit Vector2(const glm::vec2& v) : x(v.x), y(v.y) {}
    constexpr glm::vec2 glm() const { return {x, y}; }

    // Compares exactly, with no tolerance for rounding.
    bool operator==(const Vector2&) const = default;
    constexpr Vector2 operator+(const Vector2& o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(const Vector2& o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    Vector2& operator+=(const Vector2& o) { return *this = *this + o; }
    Vector2& operator-=(const Vector2& o) { return *this = *this - o; }

    // Component by component.
    static constexpr Vector2 Scale(const Vector2& a, const Vector2& b) { return {a.x * b.x, a.y * b.y}; }
    // t is not clamped: from 0 to 10, a t of 1.5 gives 15.
    static constexpr Vector2 Lerp(const Vector2& a, const Vector2& b, float t) { return a + (b - a) * t; }
};

}  // namespace engine
