#pragma once
// The arithmetic a tweener needs on each value type: the change from one value to another, a
// value moved on by a change, and the value a fraction of a change away. Whole numbers round to
// the nearest step.
#include <cmath>

#include "engine/math/Vector3.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

namespace engine::tween_values {

inline float Difference(float from, float to) { return to - from; }
inline int Difference(int from, int to) { return to - from; }
inline Vector2 Difference(const Vector2& from, const Vector2& to) { return {to.x - from.x, to.y - from.y}; }
inline Vector3 Difference(const Vector3& from, const Vector3& to) {
    return {to.x - from.x, to.y - from.y, to.z - from.z};
}
inline Color Difference(const Color& from, const Color& to) {
    return {to.r - from.r, to.g - from.g, to.b - from.b, to.a - from.a};
}

// `start` plus `fraction` times `change`.
inline float Along(float start, float change, float fraction) { return start + change * fraction; }
inline int Along(int start, int change, float fraction) {
    return start + static_cast<int>(std::lround(static_cast<double>(change) * fraction));
}
inline Vector2 Along(const Vector2& start, const Vector2& change, float fraction) {
    return {start.x + change.x * fraction, start.y + change.y * fraction};
}
inline Vector3 Along(const Vector3& start, const Vector3& change, float fraction) {
    return {start.x + change.x * fraction, start.y + change.y * fraction, start.z + change.z * fraction};
}
inline Color Along(const Color& start, const Color& change, float fraction) {
    return {start.r + change.r * fraction, start.g + change.g * fraction, start.b + change.b * fraction,
            start.a + change.a * fraction};
}

}  // namespace engine::tween_values
