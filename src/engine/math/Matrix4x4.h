#pragma once
// A 4x4 matrix over glm's column-major mat4; points are columns (M * p).
#include <glm/mat4x4.hpp>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace engine {

struct Matrix4x4 {
    glm::mat4 m{1.0f};

    constexpr Matrix4x4() = default;
    constexpr explicit Matrix4x4(const glm::mat4& matrix) : m(matrix) {}

    static Matrix4x4 identity() { return {}; }
    // Translation * rotation * scale.
    static Matrix4x4 TRS(const Vector3& position, const Quaternion& rotation, const Vector3& scale);

    // row and column from 0.
    float operator()(int row, int column) const { return m[column][row]; }
    Matrix4x4 operator*(const Matrix4x4& o) const { return Matrix4x4(m * o.m); }
    Vector4 operator*(const Vector4& v) const { return Vector4(m * v.glm()); }
    bool operator==(const Matrix4x4& o) const { return m == o.m; }

    Matrix4x4 inverse() const;
    // Column i from 0 (3 is the translation of an affine matrix).
    Vector4 GetColumn(int i) const { return Vector4(m[i]); }
    // The rotation of a translation-rotation-scale matrix (its scale divided out of the columns).
    Quaternion rotation() const;
    // The lengths of the first three columns: the scale of a TRS matrix, and the closest such scale
    // of a skewed one.
    Vector3 lossyScale() const;
    // A point through the full matrix, divided by w (projections).
    Vector3 MultiplyPoint(const Vector3& point) const;
    // A point through an affine matrix (no projective row).
    Vector3 MultiplyPoint3x4(const Vector3& point) const;
    // A direction: rotation and scale, no translation.
    Vector3 MultiplyVector(const Vector3& vector) const;
};

}  // namespace engine
