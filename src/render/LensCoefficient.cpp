/*
 * Raises the focus gap and the f-number to small positive floors, then evaluates the coefficient
 * in a single expression without state.
 */
#include "render/LensCoefficient.h"

#include <algorithm>

namespace Qolibs {

float LensCoefficient(float focalLength, float focusDistance, float fNumber, float heightScale) {
    const float gap = std::max(focusDistance - focalLength, 0.0001f);
    const float aperture = std::max(fNumber, 0.01f);
    return focalLength * focalLength / (2 * heightScale * kFilmHeight * aperture * gap);
}

}  // namespace Qolibs
