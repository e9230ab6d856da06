#pragma once
// Anything that reads the instance mesh engine's clock: ticks of 1/10,000 s since the engine
// started (the front end is one). Records that stamp a time take one by reference.
#include <concepts>
#include <cstdint>

namespace GPUInstance {

template <typename T>
concept TickSource = requires(const T& source) {
    { source.Ticks() } -> std::convertible_to<std::uint64_t>;
};

inline constexpr double kSecondsPerTick = 0.0001;

}  // namespace GPUInstance
