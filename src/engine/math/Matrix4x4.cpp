/*
 * Composes affine transforms and takes them apart again over glm's column-major storage, where
 * m[c] is a whole column. The scale is read back as column lengths, and rotation() relies on that
 * to strip it before converting to a quaternion.
 */
#include "engine/math/Matrix4x4.h"

#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

Matrix4x4 Matrix4x4::TRS(const Vector3& position, const Quaternion& rotation, const Vector3& scale) {
    const glm::mat4 translate = glm::translate(glm::mat4(1.0f), position.glm());
    return Matrix4x4(translate * glm::mat4_cast(rotation.glm()) * glm::scale(glm::mat4(1.0f), scale.glm()));
}

Matrix4x4 Matrix4x4::inverse() const { return Matrix4x4(glm::inverse(m)); }

Quaternion Matrix4x4::rotation() const {
    const glm::vec3 scale = lossyScale().glm();
    glm::mat3 rotation(1.0f);
    for (int c = 0; c < 3; ++c) {
        // A column of scale 0 has no direction left, so it keeps its identity axis instead of
        // dividing by zero and spreading NaN through the quaternion.
        if (scale[c] != 0) rotation[c] = glm::vec3(m[c]) / scale[c];
    }
    return Quaternion(glm::normalize(glm::quat_cast(rotation)));
}

Vector3 Matrix4x4::lossyScale() const {
    return Vector3(glm::length(glm::vec3(m[0])), glm::length(glm::vec3(m[1])), glm::length(glm::vec3(m[2])));
}

Vector3 Matrix4x4::MultiplyPoint(const Vector3& point) const {
    const glm::vec4 p = m * glm::vec4(point.glm(), 1.0f);
    // With w 0 the point lies at infinity and comes back undivided.
    return p.w != 0 ? Vector3(glm::vec3(p) / p.w) : Vector3(glm::vec3(p));
}

Vector3 Matrix4x4::MultiplyPoint3x4(const Vector3& point) const {
    return Vector3(glm::vec3(m * glm::vec4(point.glm(), 1.0f)));
}

Vector3 Matrix4x4::MultiplyVector(const Vector3& vector) const {
    return Vector3(glm::vec3(m * glm::vec4(vector.glm(), 0.0f)));
}

}  // namespace engine
