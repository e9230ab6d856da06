#pragma once
// The thin-lens circle-of-confusion coefficient both depth-of-field passes send as "_LensCoeff":
// f² / (2 · heightScale · 0.024 · N · (s − f)), with f the focal length and s the focus distance
// in metres, N the f-number and 0.024 m the film height. The gap s − f counts as at least
// 0.0001 m and N as at least 0.01, so a focus at or inside the focal length still gives a finite
// coefficient. Plain arithmetic, any thread.
namespace Qolibs {

inline constexpr float kFilmHeight = 0.024f;

float LensCoefficient(float focalLength, float focusDistance, float fNumber, float heightScale = 1);

}  // namespace Qolibs
