/*
 * Three floats, zero by default, compared exactly, component by component.
 */
#pragma once

namespace engine {

struct Vector3 {
    float x = 0;
    float y = 0;
    float z = 0;
    bool operator==(const Vector3&) const = default;
};

}  // namespace engine
