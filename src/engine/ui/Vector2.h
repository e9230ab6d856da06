/*
 * Two floats, zero by default, compared exactly and without tolerance.
 */
#pragma once

namespace engine {

struct Vector2 {
    float x = 0;
    float y = 0;
    bool operator==(const Vector2&) const = default;
};

}  // namespace engine
