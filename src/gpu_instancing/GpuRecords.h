#pragma once
// The records the compute program and the instanced shaders read, byte for byte: every field is
// 32 bits, little-endian, packed in the order given without padding (the static_asserts hold the
// offsets). Positions and directions are three floats, rotations quaternions x, y, z, w. Ids are
// signed 32-bit, 0 (NULL_ID) meaning none. Plain values; any thread.
//
// Packed words: `data1` bits 0-15 culling radius x 20, bit 24 Invisible, bit 25 IsBone, bit 28
// DisabledBoneAnimation; `data2` bits 0-7 bone index, 8-23 bone type, 24-31 bone LOD; `extra` bit 1
// play once, bit 2 texture animation, bit 4 animation culling, bits 8-23 path speed x 10, bits
// 24-31 animation speed x 10; `color` red in bits 24-31 down to alpha in bits 0-7.
#include <array>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>

#include <glm/gtc/type_ptr.hpp>

#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/Mesh.h"

namespace GPUInstance {

// One change of one instance (element of "deltaBuffer"). Two deltas are the same delta when they
// change the same instance.
struct instance_delta {
    static constexpr int kByteStride = 72;

    engine::Vector3 position;
    engine::Quaternion rotation;
    engine::Vector3 scale;
    std::int32_t id = 0;
    std::int32_t groupID = 0;
    std::int32_t data1 = 0;
    std::int32_t parentID = 0;
    std::int32_t propertyID = 0;
    std::int32_t skeletonID = 0;
    std::int32_t DirtyFlags = 0;
    std::int32_t data2 = 0;

    std::int32_t GetID() const { return id; }
    std::uint16_t GetGroupID() const { return static_cast<std::uint16_t>(groupID & 0xFFFF); }
    bool operator==(const instance_delta& other) const { return id == other.id; }
};

// The element of "transformBuffer", indexed by instance id: the delta without id and flags.
struct instance_data {
    static constexpr int kByteStride = 64;

    engine::Vector3 position;
    engine::Quaternion rotation;
    engine::Vector3 scale;
    std::int32_t groupID = 0;
    std::int32_t data1 = 0;
    std::int32_t parentID = 0;
    std::int32_t propertyID = 0;
    std::int32_t skeletonID = 0;
    std::int32_t data2 = 0;
};

// One change of one property record (element of "propertyDeltaBuffer"), known by its property id.
struct instance_properties_delta {
    static constexpr int kByteStride = 56;

    engine::Vector2 offset;
    engine::Vector2 tiling;
    std::int32_t instance_id = 0;
    std::int32_t color = 0;
    std::uint32_t instanceTicks = 0;
    std::int32_t animationID = 0;
    std::int32_t pathID = 0;
    std::int32_t extra = 0;
    std::int32_t propertyID = 0;
    std::int32_t DirtyFlags = 0;
    std::uint32_t pathInstanceTicks = 0;
    std::int32_t pad2 = 0;

    std::int32_t GetID() const { return propertyID; }
    // Property records are not counted per group.
    std::uint16_t GetGroupID() const { return 1; }
};

// The element of "propertyBuffer", indexed by property id.
struct instance_properties {
    static constexpr int kByteStride = 48;

    engine::Vector2 offset;
    engine::Vector2 tiling;
    std::int32_t instance_id = 0;
    std::int32_t color = 0;
    std::uint32_t instanceTicks = 0;
    std::int32_t animationID = 0;
    std::int32_t pathID = 0;
    std::int32_t extra = 0;
    std::uint32_t pathInstanceTicks = 0;
    std::int32_t pad2 = 0;
};

// One slot of one depth list (element of "hierarchyDeltaBuffer"); `dirty` is 1 in every upload.
struct hierarchy_delta {
    static constexpr int kHierarchyDeltaStride = 16;

    std::int32_t index = 0;
    std::int32_t depth = 0;
    std::int32_t instance_id = 0;
    std::int32_t dirty = 0;
};

// Slot `indirect_index` of a compacted id list now holds `instance_id` (0 = empty).
struct IndirectIDDelta {
    static constexpr int kByteStride = 8;

    std::int32_t instance_id = 0;
    std::int32_t indirect_index = 0;

    bool operator==(const IndirectIDDelta&) const = default;
};

// A bone matrix as the GPU reads it: 16 floats, row-major (m00 m01 m02 m03 m10 ... m33). The
// engine's matrix stores columns, so its mRC is the GPU's float 4R + C.
struct GPUInstanceBoneMatrix4x4 {
    static constexpr int kFloatStride = 16;
    static constexpr int kByteStride = 64;

    std::array<float, kFloatStride> m{};

    GPUInstanceBoneMatrix4x4() = default;
    explicit GPUInstanceBoneMatrix4x4(const std::array<float, kFloatStride>& rowMajor) : m(rowMajor) {}
    explicit GPUInstanceBoneMatrix4x4(const engine::Matrix4x4& matrix) { Transpose(glm::value_ptr(matrix.m), m.data()); }
    explicit operator engine::Matrix4x4() const {
        engine::Matrix4x4 matrix;
        Transpose(m.data(), glm::value_ptr(matrix.m));
        return matrix;
    }
    bool operator==(const GPUInstanceBoneMatrix4x4&) const = default;

private:
    // Either form's 16 floats into the other's: rows become columns. In whole 4-float registers,
    // as the object-to-world pass converts three matrices an instance.
    static void Transpose(const float* from, float* to) {
        using Float4 = float __attribute__((vector_size(16)));
        Float4 r[4];
        std::memcpy(r, from, sizeof r);
        const Float4 low01 = __builtin_shufflevector(r[0], r[1], 0, 4, 1, 5), low23 = __builtin_shufflevector(r[2], r[3], 0, 4, 1, 5);
        const Float4 high01 = __builtin_shufflevector(r[0], r[1], 2, 6, 3, 7), high23 = __builtin_shufflevector(r[2], r[3], 2, 6, 3, 7);
        const Float4 c[4] = {__builtin_shufflevector(low01, low23, 0, 1, 4, 5), __builtin_shufflevector(low01, low23, 2, 3, 6, 7),
                             __builtin_shufflevector(high01, high23, 0, 1, 4, 5), __builtin_shufflevector(high01, high23, 2, 3, 6, 7)};
        std::memcpy(to, c, sizeof c);
    }
};

// The four bones and weights of one skinned vertex.
struct BoneWeight {
    std::int32_t b0 = 0, b1 = 0, b2 = 0, b3 = 0;
    float w0 = 0, w1 = 0, w2 = 0, w3 = 0;

    BoneWeight() = default;
    explicit BoneWeight(const engine::BoneWeight& weight)
        : b0(weight.boneIndex0), b1(weight.boneIndex1), b2(weight.boneIndex2), b3(weight.boneIndex3),
          w0(weight.weight0), w1(weight.weight1), w2(weight.weight2), w3(weight.weight3) {}
    bool operator==(const BoneWeight&) const = default;
};

// The delta buffers handle both delta kinds through this.
template <typename T>
concept InstanceMeshDelta = requires(T delta, const T constDelta) {
    { delta.DirtyFlags } -> std::convertible_to<std::int32_t>;
    { constDelta.GetID() } -> std::same_as<std::int32_t>;
    { constDelta.GetGroupID() } -> std::same_as<std::uint16_t>;
};

#define QO_GPU_FIELD_AT(Record, field, at) static_assert(offsetof(Record, field) == (at), #Record "." #field)
QO_GPU_FIELD_AT(instance_delta, position, 0);
QO_GPU_FIELD_AT(instance_delta, rotation, 12);
QO_GPU_FIELD_AT(instance_delta, scale, 28);
QO_GPU_FIELD_AT(instance_delta, id, 40);
QO_GPU_FIELD_AT(instance_delta, groupID, 44);
QO_GPU_FIELD_AT(instance_delta, data1, 48);
QO_GPU_FIELD_AT(instance_delta, parentID, 52);
QO_GPU_FIELD_AT(instance_delta, propertyID, 56);
QO_GPU_FIELD_AT(instance_delta, skeletonID, 60);
QO_GPU_FIELD_AT(instance_delta, DirtyFlags, 64);
QO_GPU_FIELD_AT(instance_delta, data2, 68);
QO_GPU_FIELD_AT(instance_data, position, 0);
QO_GPU_FIELD_AT(instance_data, rotation, 12);
QO_GPU_FIELD_AT(instance_data, scale, 28);
QO_GPU_FIELD_AT(instance_data, groupID, 40);
QO_GPU_FIELD_AT(instance_data, data1, 44);
QO_GPU_FIELD_AT(instance_data, parentID, 48);
QO_GPU_FIELD_AT(instance_data, propertyID, 52);
QO_GPU_FIELD_AT(instance_data, skeletonID, 56);
QO_GPU_FIELD_AT(instance_data, data2, 60);
QO_GPU_FIELD_AT(instance_properties_delta, offset, 0);
QO_GPU_FIELD_AT(instance_properties_delta, tiling, 8);
QO_GPU_FIELD_AT(instance_properties_delta, instance_id, 16);
QO_GPU_FIELD_AT(instance_properties_delta, color, 20);
QO_GPU_FIELD_AT(instance_properties_delta, instanceTicks, 24);
QO_GPU_FIELD_AT(instance_properties_delta, animationID, 28);
QO_GPU_FIELD_AT(instance_properties_delta, pathID, 32);
QO_GPU_FIELD_AT(instance_properties_delta, extra, 36);
QO_GPU_FIELD_AT(instance_properties_delta, propertyID, 40);
QO_GPU_FIELD_AT(instance_properties_delta, DirtyFlags, 44);
QO_GPU_FIELD_AT(instance_properties_delta, pathInstanceTicks, 48);
QO_GPU_FIELD_AT(instance_properties_delta, pad2, 52);
QO_GPU_FIELD_AT(instance_properties, offset, 0);
QO_GPU_FIELD_AT(instance_properties, tiling, 8);
QO_GPU_FIELD_AT(instance_properties, instance_id, 16);
QO_GPU_FIELD_AT(instance_properties, color, 20);
QO_GPU_FIELD_AT(instance_properties, instanceTicks, 24);
QO_GPU_FIELD_AT(instance_properties, animationID, 28);
QO_GPU_FIELD_AT(instance_properties, pathID, 32);
QO_GPU_FIELD_AT(instance_properties, extra, 36);
QO_GPU_FIELD_AT(instance_properties, pathInstanceTicks, 40);
QO_GPU_FIELD_AT(instance_properties, pad2, 44);
QO_GPU_FIELD_AT(hierarchy_delta, index, 0);
QO_GPU_FIELD_AT(hierarchy_delta, depth, 4);
QO_GPU_FIELD_AT(hierarchy_delta, instance_id, 8);
QO_GPU_FIELD_AT(hierarchy_delta, dirty, 12);
QO_GPU_FIELD_AT(IndirectIDDelta, instance_id, 0);
QO_GPU_FIELD_AT(IndirectIDDelta, indirect_index, 4);
#undef QO_GPU_FIELD_AT
static_assert(sizeof(instance_delta) == instance_delta::kByteStride);
static_assert(sizeof(instance_data) == instance_data::kByteStride);
static_assert(sizeof(instance_properties_delta) == instance_properties_delta::kByteStride);
static_assert(sizeof(instance_properties) == instance_properties::kByteStride);
static_assert(sizeof(hierarchy_delta) == hierarchy_delta::kHierarchyDeltaStride);
static_assert(sizeof(IndirectIDDelta) == IndirectIDDelta::kByteStride);
static_assert(sizeof(GPUInstanceBoneMatrix4x4) == GPUInstanceBoneMatrix4x4::kByteStride);

}  // namespace GPUInstance

template <>
struct std::hash<GPUInstance::instance_delta> {
    std::size_t operator()(const GPUInstance::instance_delta& delta) const noexcept { return std::hash<std::int32_t>{}(delta.id); }
};
