#pragma once
// Float-to-integer scaling for the packed GPU words: truncation toward zero through a 64-bit
// integer, so a caller keeps exactly the low bits its field names. NaN, infinities and values
// beyond the 64-bit range give 0 rather than undefined behaviour. Pure.
#include <cmath>
#include <cstdint>

namespace GPUInstance {

constexpr std::int64_t TruncateToInt64(double value) {
    // 2^63: the first double that no longer fits.
    constexpr double kLimit = 9223372036854775808.0;
    if (!(value > -kLimit && value < kLimit)) return 0;
    return static_cast<std::int64_t>(value);
}

// The low 32 bits of the truncated value, as the GPU's unsigned word.
constexpr std::uint32_t TruncateToUint32Bits(double value) { return static_cast<std::uint32_t>(TruncateToInt64(value)); }

}  // namespace GPUInstance
