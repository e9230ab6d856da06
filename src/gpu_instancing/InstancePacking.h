#pragma once
// The range checks and bit packing behind the instance record's packed properties: each function
// returns the word with its own bits replaced and every other bit kept, or raises the record's
// error and returns nothing. Scalings truncate toward zero and keep the low bits of their field
// (NaN gives 0). Pure.
#include <cstdint>

#include "engine/math/Color32.h"

namespace GPUInstance::InstancePacking {

// data1 bits 0-15: radius x 20, radius 0 to 3275.
float Radius(std::int32_t data1);
std::int32_t WithRadius(std::int32_t data1, float radius);

// data2 bits 0-7 bone index (up to 255; negative values keep their low 8 bits), 8-23 bone type
// (0-65535), 24-31 bone LOD (0-4).
std::int32_t BoneIndex(std::int32_t data2);
std::int32_t WithBoneIndex(std::int32_t data2, std::int32_t index);
std::int32_t BoneType(std::int32_t data2);
std::int32_t WithBoneType(std::int32_t data2, std::int32_t type);
std::int32_t BoneLOD(std::int32_t data2);
std::int32_t WithBoneLOD(std::int32_t data2, std::int32_t lod);

// extra bits 24-31: animation speed x 10, low 8 bits, unchecked (0 to 25.5 exact).
std::uint32_t AnimationSpeedRaw(std::int32_t extra);
float AnimationSpeed(std::int32_t extra);
std::int32_t WithAnimationSpeed(std::int32_t extra, float speed);

// extra bits 8-23: path speed x 10, speed 0 to 1000.
void RequirePathSpeed(float speed);
std::uint32_t PathSpeedRaw(std::int32_t extra);
float PathSpeed(std::int32_t extra);
std::int32_t WithPathSpeed(std::int32_t extra, float speed);

// Animation time in seconds, as ticks of 1/10,000 s kept to 32 bits.
float AnimationSeconds(std::uint32_t ticks);
std::uint32_t AnimationTicks(float seconds);

// The color word: red in bits 24-31 down to alpha in bits 0-7.
engine::Color32 Color32Of(std::int32_t color);
std::int32_t ColorWord(const engine::Color32& color);

}  // namespace GPUInstance::InstancePacking
