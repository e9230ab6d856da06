#pragma once
// Integer PCM samples of 8, 16, 24 or 32 bits (little-endian; 8-bit unsigned around 128, the rest
// signed) as floats: 8-bit over 128, 16-bit over 32767, 24- and 32-bit over 2^31, and floats back
// as 16-bit samples. Stateless; a clip is filled by its one user thread.
#include <cstddef>
#include <string>

#include "engine/audio/AudioClip.h"

namespace Qolibs::PcmSamples {

// True for a depth DecodeIntoClip reads.
bool Supported(int bits);
// `count` samples from `bytes`, which holds at least count × bits / 8 of them (bits is Supported),
// into the clip's first `count` values, through a small buffer rather than a copy of all of them;
// the clip holds at least `count` values.
void DecodeIntoClip(engine::AudioClip& clip, const unsigned char* bytes, std::size_t count, int bits);
// The clip's values as 16-bit little-endian samples: each × 32767, clamped to ±32767, truncated
// toward zero.
std::string EncodeClip16(const engine::AudioClip& clip);

}  // namespace Qolibs::PcmSamples
