/*
 * Reads and replaces bit fields inside 32-bit words that the caller holds. Getters shift and mask
 * through one helper, and setters scale, truncate and splice through another. Where a setter has a
 * range, it tests it before building the word, so a refused value throws and leaves the caller's
 * word as it was. Nothing is stored here: a change takes effect once the caller keeps the returned
 * word.
 */
#include "gpu_instancing/InstancePacking.h"

#include "gpu_instancing/Errors.h"
#include "gpu_instancing/Truncate.h"

namespace GPUInstance::InstancePacking {
namespace {

// `value`'s low bits in the field of `width` bits at `shift`, the rest of `word` kept.
std::int32_t WithField(std::int32_t word, int shift, int width, std::uint32_t value) {
    // Width has to stay below 32, since shifting a 32-bit one by 32 is undefined. Width 8 at shift
    // 24 gives the mask 0xFF000000.
    const std::uint32_t mask = ((std::uint32_t{1} << width) - 1) << shift;
    // Masking the shifted value drops its excess high bits instead of letting them spill into the
    // neighbouring field.
    return static_cast<std::int32_t>((static_cast<std::uint32_t>(word) & ~mask) | ((value << shift) & mask));
}
std::uint32_t Field(std::int32_t word, int shift, int width) {
    // The unsigned cast makes the shift fill with zeros, so a field in the top byte reads
    // correctly from a negative word.
    return (static_cast<std::uint32_t>(word) >> shift) & ((std::uint32_t{1} << width) - 1);
}

}  // namespace

float Radius(std::int32_t data1) { return static_cast<float>(Field(data1, 0, 16)) * 0.05f; }

std::int32_t WithRadius(std::int32_t data1, float radius) {
    // The cap keeps the scaled value within its 16 bits: 3275 x 20 = 65500.
    if (radius > 3275) throw Error("Error, input radius is too large");
    if (radius < 0) throw Error("Error, negative radius not allowed");
    // Steps are 0.05 wide: 1.23 scales to 24.6, is stored as 24 and reads back as 1.2.
    return WithField(data1, 0, 16, TruncateToUint32Bits(radius * 20.0f));
}

std::int32_t BoneIndex(std::int32_t data2) { return static_cast<std::int32_t>(Field(data2, 0, 8)); }
std::int32_t WithBoneIndex(std::int32_t data2, std::int32_t index) {
    if (index >= 256) throw Error("Error, input bone index is too big");
    return WithField(data2, 0, 8, static_cast<std::uint32_t>(index));
}
std::int32_t BoneType(std::int32_t data2) { return static_cast<std::int32_t>(Field(data2, 8, 16)); }
std::int32_t WithBoneType(std::int32_t data2, std::int32_t type) {
    // As unsigned, a negative type becomes huge (-1 is 4294967295), so one comparison refuses both
    // ends.
    if (static_cast<std::uint32_t>(type) > 65535) throw Error("Error, bad value");
    return WithField(data2, 8, 16, static_cast<std::uint32_t>(type));
}
std::int32_t BoneLOD(std::int32_t data2) { return static_cast<std::int32_t>(Field(data2, 24, 8)); }
std::int32_t WithBoneLOD(std::int32_t data2, std::int32_t lod) {
    if (static_cast<std::uint32_t>(lod) > 4) throw Error("Error, invalid lod level specified");
    return WithField(data2, 24, 8, static_cast<std::uint32_t>(lod));
}

std::uint32_t AnimationSpeedRaw(std::int32_t extra) { return Field(extra, 24, 8); }
float AnimationSpeed(std::int32_t extra) { return static_cast<float>(AnimationSpeedRaw(extra)) * 0.1f; }
std::int32_t WithAnimationSpeed(std::int32_t extra, float speed) {
    // A speed of 1.55 is stored as 15 and reads back as 1.5.
    return WithField(extra, 24, 8, TruncateToUint32Bits(speed * 10.0f));
}

void RequirePathSpeed(float speed) {
    if (speed < 0 || speed > 1000) throw Error("Error, speed must be betweem 0 and 1000!");
}
std::uint32_t PathSpeedRaw(std::int32_t extra) { return Field(extra, 8, 16); }
float PathSpeed(std::int32_t extra) { return static_cast<float>(PathSpeedRaw(extra)) * 0.1f; }
std::int32_t WithPathSpeed(std::int32_t extra, float speed) {
    RequirePathSpeed(speed);
    return WithField(extra, 8, 16, TruncateToUint32Bits(speed * 10.0f));
}

float AnimationSeconds(std::uint32_t ticks) { return static_cast<float>(ticks) * 0.0001f; }
std::uint32_t AnimationTicks(float seconds) { return TruncateToUint32Bits(seconds * 10000.0f); }

engine::Color32 Color32Of(std::int32_t color) {
    return {static_cast<std::uint8_t>(Field(color, 24, 8)), static_cast<std::uint8_t>(Field(color, 16, 8)),
            static_cast<std::uint8_t>(Field(color, 8, 8)), static_cast<std::uint8_t>(Field(color, 0, 8))};
}
std::int32_t ColorWord(const engine::Color32& c) {
    return static_cast<std::int32_t>(std::uint32_t{c.r} << 24 | std::uint32_t{c.g} << 16 | std::uint32_t{c.b} << 8 | c.a);
}

}  // namespace GPUInstance::InstancePacking
