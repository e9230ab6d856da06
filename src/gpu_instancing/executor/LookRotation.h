#pragma once
// The rotation that turns +z onto `forward` with +y toward `up`, as the path kernel orients an
// instance. A zero forward, or one parallel to up, leaves no basis: the identity then. Pure.
#include <glm/gtc/quaternion.hpp>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace GPUInstance::executor {

inline engine::Quaternion LookRotation(const engine::Vector3& forward, const engine::Vector3& up) {
    const engine::Vector3 f = forward.normalized();
    if (f == engine::Vector3{} || engine::Vector3::Cross(up, f).normalized() == engine::Vector3{}) return engine::Quaternion::identity();
    return engine::Quaternion(glm::normalize(glm::quatLookAtLH(f.glm(), up.glm())));
}

}  // namespace GPUInstance::executor
