#pragma once

namespace engine {

enum class Ease { Linear, OutCubic };

// The eased progress for a linear progress t from 0 to 1; 0 and 1 map to themselves.
float EaseValue(Ease ease, float t);

}  // namespace engine
