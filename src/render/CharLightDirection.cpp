/*
 * Turns Euler angles into the global light direction and keeps yaw differences continuous across
 * the 0/360 seam.
 */
#include "render/CharLightDirection.h"

#include <cmath>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector4.h"
#include "engine/render/Graphics.h"
#include "render/GlobalUniforms.h"

namespace Qolibs {

void WriteCharLightDirection(const engine::Vector3& eulerAngles) {
    const engine::Vector3 forward = engine::Quaternion::Euler(eulerAngles) * engine::Vector3(0, 0, 1);
    engine::Graphics::SetGlobalVector(GlobalUniforms::Ids().CharLightDir,
                                      engine::Vector4(forward.x, forward.y, forward.z, 0));
}

namespace {
float Wrap360(float degrees) {
    // fmod keeps the sign of its input, so -30 stays -30 and needs the added turn to become 330.
    const float wrapped = std::fmod(degrees, 360.0f);
    return wrapped < 0 ? wrapped + 360.0f : wrapped;
}
}  // namespace

engine::Vector3 Wrap360(const engine::Vector3& eulerAngles) {
    return {Wrap360(eulerAngles.x), Wrap360(eulerAngles.y), Wrap360(eulerAngles.z)};
}

void AccumulateYaw(float yaw, float& lastYaw, float& yawOffset) {
    yawOffset += yaw - lastYaw;
    lastYaw = yaw;
    // One correction is enough while yaws lie in 0 .. 360 and the offset starts within -180 ..
    // 180. From 350 to 10 the sum is -340, which becomes 20.
    if (yawOffset > 180) {
        yawOffset -= 360;
    } else if (yawOffset < -180) {
        yawOffset += 360;
    }
}

}  // namespace Qolibs
