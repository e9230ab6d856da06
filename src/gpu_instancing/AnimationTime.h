#pragma once
// The clip time rule of skinned instances, shared by the CPU queries of bone transforms and the
// compute program's animation kernels, so that what is drawn and what is asked agree. Times are
// ticks of 1/10,000 s in unsigned 64-bit integers; a clip shorter than a hundredth of a second
// (length 0 ticks) stands at time 0. Pure; any thread.
#include <cstdint>

namespace GPUAnimation {

// Elapsed clip ticks e reduced to a clip of L ticks: held at L - 1 once past the end when the
// clip plays once, else e modulo L; e itself when L is 0.
std::uint64_t ReduceAnimationTicks(std::uint64_t e, std::uint32_t L, bool playOnce);
// e / L in single precision, each converted through double precision first; 0 when L is 0.
float NormalisedAnimationTime(std::uint64_t e, std::uint32_t L);
// The normalised time at engine tick T of a clip of L ticks started at tickStart from
// instanceTicks, at raw speed S (speed x 10): e = (T - tickStart) x S / 10 + instanceTicks.
float calculateAnimationTime(std::uint32_t L, std::uint32_t S, std::uint64_t T, std::uint64_t tickStart,
                             std::uint32_t instanceTicks, bool playOnce);

}  // namespace GPUAnimation
