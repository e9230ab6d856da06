#pragma once
// Path directions as the path records store them: a 32-bit pattern in a float slot. Bits 16-23
// hold |x| x 255, bits 8-15 |y| x 255, bits 0-7 |z| x 255 (truncated, at most 255), bits 24, 25
// and 26 the signs of x, y and z; bits 27-31 are 0. (0, 1, 0) packs to 0xFF00. Unpacking gives
// each component as its byte / 255 with its sign. Pure.
#include <cstdint>

#include "engine/math/Vector3.h"

namespace GPUInstance::Pathing {

// The bit pattern; PackDirection is the same pattern as a float.
std::uint32_t PackDirectionBits(const engine::Vector3& v);
float PackDirection(const engine::Vector3& v);
engine::Vector3 UnpackDirection(float f);

}  // namespace GPUInstance::Pathing
