#pragma once
// How a draw takes part in shadows; recorded only.
namespace engine {

enum class ShadowCastingMode { Off = 0, On = 1, TwoSided = 2, ShadowsOnly = 3 };

}  // namespace engine
