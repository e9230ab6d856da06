#pragma once
// What every GLSL kernel of "GPUInstance/instancemesh" starts with, after the device prelude: 64
// threads per group, the thread index of a one-dimensional (possibly folded) dispatch, the
// contract's constants and dirty bits, and the records as std430 structs of scalar members only,
// which lay them out byte for byte (a vec3 would pad to 16 bytes): positions, rotations, scales,
// offsets and tilings as consecutive floats named field_x, field_y, ... . Bone matrices are
// row_major mat4 in their blocks, the frustum a float[36]. A kernel declares each storage block
// under the contract's buffer name with one run-time array as its last member, keeps every index
// inside that array's length (outside, a read gives zero and a write is dropped, as on the CPU
// executor), and leaves threads past its count parameter idle. Immutable; any thread.
#include <string>

namespace GPUInstance {

const std::string& InstanceMeshGlslPrelude();

}  // namespace GPUInstance
