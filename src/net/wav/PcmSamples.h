#pragma once
// Integer PCM samples of 8, 16, 24 or 32 bits (little-endian; 8-bit unsigned around 128, the rest
// signed) as floats: 8-bit over 128, 16-bit over 32767, 24- and 32-bit over 2^31. Stateless.
#include <cstddef>
#include <vector>

namespace Qolibs::PcmSamples {

// True for a depth Decode reads.
bool Supported(int bits);
// `count` samples from `bytes`, which holds at least count × bits / 8 of them; bits is Supported.
std::vector<float> Decode(const unsigned char* bytes, std::size_t count, int bits);

}  // namespace Qolibs::PcmSamples
