#pragma once
// Single bits of a 32-bit word, for the packed flags of the instance and path records. Only the
// low five bits of the index count: index 32 is bit 0, index -1 is bit 31 (the sign bit). Pure.
#include <cstdint>

namespace GPUInstance::Bits {

constexpr std::uint32_t Mask(std::int32_t index) { return std::uint32_t{1} << (static_cast<std::uint32_t>(index) & 31u); }

constexpr std::int32_t SetBit(std::int32_t val, std::int32_t index, bool value) {
    const auto word = static_cast<std::uint32_t>(val);
    return static_cast<std::int32_t>(value ? word | Mask(index) : word & ~Mask(index));
}

constexpr bool GetBit(std::int32_t val, std::int32_t index) { return (static_cast<std::uint32_t>(val) & Mask(index)) != 0; }

}  // namespace GPUInstance::Bits
