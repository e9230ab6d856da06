#pragma once
// The GLSL the compute port of the instance mesh kernels shares, placed after the device's prelude
// and before a kernel's own buffers and main: the contract's constants (written from the C++
// tables, never restated), the 64- and 48-byte records as std430 structs of scalars, the packed
// words, 64-bit tick arithmetic on (low, high) words, truncation as the executor truncates, and
// the vector, quaternion and matrix functions in the same operation order as the engine's C++
// math, so that both devices round alike. Immutable once built; any thread.
#include <string>

namespace GPUInstance::gl {

const std::string& KernelLibrary();

}  // namespace GPUInstance::gl
