#pragma once
// The dirty bits of an instance record: each names the field (or packed word) the next upload must
// carry; the kernels take only flagged fields from a delta. A deletion is uploaded with All.
// DirtyFlag repeats every member as a plain int32 for the code that changes a field, with aliases
// for the properties packed into one word. Bits 7, 8 and 21-31 name nothing (All sets them too).
#include <cstdint>

namespace GPUInstance {

enum class DirtyFlags : std::int32_t {
    None = 0,
    Position = 1,
    Rotation = 2,
    Scale = 4,
    props_InstanceId = 8,
    GroupID = 16,
    Data1 = 32,
    ParentID = 64,
    props_Color = 512,
    props_Offset = 1024,
    props_Tiling = 2048,
    propertyID = 4096,
    props_Extra = 8192,
    props_PathID = 16384,
    data2 = 32768,
    props_AnimationID = 65536,
    props_pathInstanceTicks = 131072,
    SkeletonID = 262144,
    props_InstanceTicks = 524288,
    props_pad2 = 1048576,
    All = -1,
};

namespace DirtyFlag {
constexpr std::int32_t Of(DirtyFlags flag) { return static_cast<std::int32_t>(flag); }

inline constexpr std::int32_t None = Of(DirtyFlags::None);
inline constexpr std::int32_t Position = Of(DirtyFlags::Position);
inline constexpr std::int32_t Rotation = Of(DirtyFlags::Rotation);
inline constexpr std::int32_t Scale = Of(DirtyFlags::Scale);
inline constexpr std::int32_t GroupID = Of(DirtyFlags::GroupID);
inline constexpr std::int32_t Data1 = Of(DirtyFlags::Data1);
inline constexpr std::int32_t ParentID = Of(DirtyFlags::ParentID);
inline constexpr std::int32_t propertyID = Of(DirtyFlags::propertyID);
inline constexpr std::int32_t data2 = Of(DirtyFlags::data2);
inline constexpr std::int32_t SkeletonID = Of(DirtyFlags::SkeletonID);
inline constexpr std::int32_t props_InstanceId = Of(DirtyFlags::props_InstanceId);
inline constexpr std::int32_t props_Color = Of(DirtyFlags::props_Color);
inline constexpr std::int32_t props_Offset = Of(DirtyFlags::props_Offset);
inline constexpr std::int32_t props_Tiling = Of(DirtyFlags::props_Tiling);
inline constexpr std::int32_t props_Extra = Of(DirtyFlags::props_Extra);
inline constexpr std::int32_t props_PathID = Of(DirtyFlags::props_PathID);
inline constexpr std::int32_t props_AnimationID = Of(DirtyFlags::props_AnimationID);
inline constexpr std::int32_t props_pathInstanceTicks = Of(DirtyFlags::props_pathInstanceTicks);
inline constexpr std::int32_t props_InstanceTicks = Of(DirtyFlags::props_InstanceTicks);
inline constexpr std::int32_t props_pad2 = Of(DirtyFlags::props_pad2);
inline constexpr std::int32_t All = Of(DirtyFlags::All);

// Packed properties flag the word that holds them.
inline constexpr std::int32_t radius = Data1;
inline constexpr std::int32_t invisible = Data1;
inline constexpr std::int32_t props_AnimationSpeed = props_Extra;
inline constexpr std::int32_t props_IsTextureAnimation = props_Extra;
inline constexpr std::int32_t props_AnimationPlayOnce = props_Extra;
inline constexpr std::int32_t props_AnimationCulling = props_Extra;
inline constexpr std::int32_t props_pathSpeed = props_Extra;
}  // namespace DirtyFlag

}  // namespace GPUInstance
