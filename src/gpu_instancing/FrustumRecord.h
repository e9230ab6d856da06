#pragma once
// The camera frustum as "cameraFrustumBuffer" holds it: six planes, each a point on the plane and
// its unit normal pointing into the frustum, in the order near, far, left, right, top, bottom.
// The camera's axes must satisfy right = up x forward. Pure.
#include <array>

#include "engine/math/Vector3.h"
#include "gpu_instancing/ComputeContract.h"

namespace GPUInstance {

struct FrustumCamera {
    engine::Vector3 position;
    engine::Vector3 forward{0, 0, 1};
    engine::Vector3 up{0, 1, 0};
    engine::Vector3 right{1, 0, 0};
    float nearClip = 0.3f;
    float farClip = 1000;
    float fieldOfView = 60;  // vertical, degrees
    float aspect = 1;
};

using FrustumRecord = std::array<engine::Vector3, frustum_count>;

FrustumRecord MakeFrustumRecord(const FrustumCamera& camera);

}  // namespace GPUInstance
