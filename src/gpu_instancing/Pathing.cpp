#include "gpu_instancing/Pathing.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "gpu_instancing/Truncate.h"

namespace GPUInstance::Pathing {
namespace {

std::uint32_t Byte(float component) {
    return static_cast<std::uint32_t>(std::clamp<std::int64_t>(TruncateToInt64(std::fabs(component) * 255.0f), 0, 255));
}
float Component(std::uint32_t bits, int shift, int signBit) {
    const float magnitude = static_cast<float>((bits >> shift) & 0xFFu) * (1.0f / 255.0f);
    return (bits >> signBit) & 1u ? -magnitude : magnitude;
}

}  // namespace

std::uint32_t PackDirectionBits(const engine::Vector3& v) {
    std::uint32_t bits = Byte(v.x) << 16 | Byte(v.y) << 8 | Byte(v.z);
    if (v.x < 0) bits |= 1u << 24;
    if (v.y < 0) bits |= 1u << 25;
    if (v.z < 0) bits |= 1u << 26;
    return bits;
}

float PackDirection(const engine::Vector3& v) { return std::bit_cast<float>(PackDirectionBits(v)); }

engine::Vector3 UnpackDirection(float f) {
    const auto bits = std::bit_cast<std::uint32_t>(f);
    return {Component(bits, 16, 24), Component(bits, 8, 25), Component(bits, 0, 26)};
}

}  // namespace GPUInstance::Pathing
