#pragma once
// The character light's direction, as every writer of "_ROLE_LightDir" writes it: the forward
// axis (0, 0, 1) turned by Euler angles in degrees, with w = 0. Several writers in one frame
// overwrite each other; the last one stands. Beside it, the yaw bookkeeping the two turning
// writers share. Main thread only.
#include "engine/math/Vector3.h"

namespace Qolibs {

void WriteCharLightDirection(const engine::Vector3& eulerAngles);

// Euler angles brought into 0 .. 360, each one.
engine::Vector3 Wrap360(const engine::Vector3& eulerAngles);

// Adds the yaw change since lastYaw to yawOffset (a turn across 0 counts the short way, once:
// 350 to 10 is +20) and makes `yaw` the last one seen.
void AccumulateYaw(float yaw, float& lastYaw, float& yawOffset);

}  // namespace Qolibs
