#pragma once
// The GLSL the draw pass's kernels share, after the device and instance mesh preludes and before
// a kernel's own buffers and main: the constants of the records' owners (written from the C++
// tables, never restated), the packed words, 64-bit tick arithmetic on (low, high) words,
// truncation as the executor truncates, and the vector, quaternion and matrix functions in the
// operation order of the engine's C++ math, precise where the driver would otherwise reorder
// them, so that both devices round alike. Immutable once built; any thread.
#include <string>

namespace GPUInstance::gl {

const std::string& DrawPassGlsl();

}  // namespace GPUInstance::gl
