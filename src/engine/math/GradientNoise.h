#pragma once
// Two-dimensional gradient noise: a smooth pseudo-random field over the plane with values in
// [0, 1]. Each whole-numbered lattice point carries one of eight fixed gradients, picked by a
// fixed permutation, so the field is the same in every run and repeats every 256 units; it is 0.5
// on every lattice point and its derivatives are continuous across the cells (quintic blend). A point
// that is not finite reads 0.5. A plain function of its arguments; any thread.
namespace engine {

float GradientNoise(float x, float y);

}  // namespace engine
