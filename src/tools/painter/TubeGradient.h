#pragma once
// Per-point gradient colours of a tube: both end colours in bytes (clamped, rounded half to
// even), point k of n at t = k / (n - 1) clamped to 0..1, each channel start + (end - start) * t
// truncated toward zero. A one-point tube takes the start colour. Any thread.
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Color32.h"

std::vector<engine::Color32> TubeGradient(const engine::Color& start, const engine::Color& end, int pointCount);
