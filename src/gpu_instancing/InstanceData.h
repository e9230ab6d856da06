#pragma once
// An instance record: the CPU description of one drawn instance (local transform, ids, two packed
// words of flags and bone data, the mesh type, dirty flags, and optionally a property block with
// texture, color, animation and path state). A plain value owned by whoever creates the instance:
// every copy is independent, so the copy handed to the front end must be the one its owner keeps
// changing. Fields are public; the packed properties check their ranges and keep every bit they
// do not own. Only SetPath raises dirty flags: code that changes a field raises the DirtyFlag
// named for it. A failed write leaves the record unchanged.
// Thread: the owner's; the front end reads it under its own lock.
#include <cstdint>
#include <string>
#include <type_traits>

#include "engine/math/Color32.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "gpu_instancing/Bits.h"
#include "gpu_instancing/DirtyFlags.h"
#include "gpu_instancing/Errors.h"
#include "gpu_instancing/InstancePacking.h"
#include "gpu_instancing/InstanceProperties.h"
#include "gpu_instancing/MeshType.h"
#include "gpu_instancing/Path.h"
#include "gpu_instancing/TickSource.h"
#include "gpu_instancing/Truncate.h"

namespace GPUInstance {

template <InstanceDataProps Props>
class InstanceData {
public:
    static constexpr int kInvisibleBit = 24;
    static constexpr int kIsBoneBit = 25;
    static constexpr int kDisabledBoneAnimationBit = 28;
    static constexpr int kPlayOnceBit = 1;
    static constexpr int kTextureAnimationBit = 2;
    static constexpr int kAnimationCullingBit = 4;
    static constexpr std::int32_t kDefaultData1 = 20;  // radius 1.0, no flags

    // Every field flagged, so the first upload carries them all. A record with properties starts
    // opaque white, tiling (1, 1), animation speed 1. A bone record refuses properties.
    InstanceData(const MeshType& type, bool has_props) : groupID(type.groupID()), _type(&type), mHasProperties(has_props) {
        if (!has_props) return;
        Block().color = -1;
        Block().tiling = {1, 1};
        set_props_AnimationSpeed(1);
    }

    engine::Vector3 position;
    engine::Quaternion rotation;
    engine::Vector3 scale{1, 1, 1};
    std::int32_t id = 0;  // 0 until the front end gives one
    std::uint16_t groupID = 0;
    std::int32_t data1 = kDefaultData1;
    std::int32_t parentID = -1;  // none; 0 once initialized
    std::int32_t propertyID = 0;
    std::int32_t skeletonID = 0;
    std::int32_t data2 = 0;
    std::int32_t DirtyFlags = DirtyFlag::All;
    bool gpu_initialized = false;
    Props props{};

    bool HasProperties() const { return mHasProperties; }
    const MeshType* mesh_type() const { return _type; }
    // Also takes the type's group id (0 without a type).
    void set_mesh_type(const MeshType* type) {
        _type = type;
        groupID = type ? type->groupID() : 0;
    }

    float radius() const { return InstancePacking::Radius(data1); }
    void set_radius(float value) { data1 = InstancePacking::WithRadius(data1, value); }
    bool Invisible() const { return Bits::GetBit(data1, kInvisibleBit); }
    void set_Invisible(bool on) { data1 = Bits::SetBit(data1, kInvisibleBit, on); }
    bool IsBone() const { return Bits::GetBit(data1, kIsBoneBit); }
    void set_IsBone(bool on) { data1 = Bits::SetBit(data1, kIsBoneBit, on); }
    bool DisabledBoneAnimation() const { return Bits::GetBit(data1, kDisabledBoneAnimationBit); }
    void set_DisabledBoneAnimation(bool on) { data1 = Bits::SetBit(data1, kDisabledBoneAnimationBit, on); }
    std::int32_t BoneIndex() const { return InstancePacking::BoneIndex(data2); }
    void set_BoneIndex(std::int32_t value) { data2 = InstancePacking::WithBoneIndex(data2, value); }
    std::int32_t BoneType() const { return InstancePacking::BoneType(data2); }
    void set_BoneType(std::int32_t value) { data2 = InstancePacking::WithBoneType(data2, value); }
    std::int32_t BoneLOD() const { return InstancePacking::BoneLOD(data2); }
    void set_BoneLOD(std::int32_t value) { data2 = InstancePacking::WithBoneLOD(data2, value); }

    engine::Vector2 props_offset() const { return Block().offset; }
    void set_props_offset(const engine::Vector2& value) { Block().offset = value; }
    engine::Vector2 props_tiling() const { return Block().tiling; }
    void set_props_tiling(const engine::Vector2& value) { Block().tiling = value; }
    std::int32_t props_color() const { return Block().color; }
    void set_props_color(std::int32_t value) { Block().color = value; }
    std::uint32_t props_instanceTicks() const { return Block().instanceTicks; }
    void set_props_instanceTicks(std::uint32_t value) { Block().instanceTicks = value; }
    std::int32_t props_animationID() const { return Block().animationID; }
    void set_props_animationID(std::int32_t value) { Block().animationID = value; }
    std::int32_t props_extra() const { return Block().extra; }
    void set_props_extra(std::int32_t value) { Block().extra = value; }
    std::int32_t props_pad2() const { return Block().pad2; }
    void set_props_pad2(std::int32_t value) { Block().pad2 = value; }
    // A path is assigned only through SetPath.
    std::int32_t props_pathID() const { return Block().pathID; }
    [[noreturn]] void set_props_pathID(std::int32_t) { RefusePathWrite("props_pathID"); }
    std::uint32_t props_pathInstanceTicks() const { return Block().pathInstanceTicks; }
    [[noreturn]] void set_props_pathInstanceTicks(std::uint32_t) { RefusePathWrite("props_pathInstanceTicks"); }
    std::uint64_t props_pathStartTick() const { return Block().pathStartTick; }
    [[noreturn]] void set_props_pathStartTick(std::uint64_t) { RefusePathWrite("props_pathStartTick"); }

    engine::Color32 props_color32() const { return InstancePacking::Color32Of(Block().color); }
    void set_props_color32(const engine::Color32& value) { Block().color = InstancePacking::ColorWord(value); }
    float props_AnimationSpeed() const { return InstancePacking::AnimationSpeed(Block().extra); }
    void set_props_AnimationSpeed(float value) { Block().extra = InstancePacking::WithAnimationSpeed(Block().extra, value); }
    std::uint32_t props_AnimationSpeedRaw() const { return InstancePacking::AnimationSpeedRaw(Block().extra); }
    float props_AnimationSeconds() const { return InstancePacking::AnimationSeconds(Block().instanceTicks); }
    void set_props_AnimationSeconds(float value) { Block().instanceTicks = InstancePacking::AnimationTicks(value); }
    bool props_IsTextureAnimation() const { return Bits::GetBit(Block().extra, kTextureAnimationBit); }
    void set_props_IsTextureAnimation(bool on) { SetExtraBit(kTextureAnimationBit, on); }
    bool props_AnimationPlayOnce() const { return Bits::GetBit(Block().extra, kPlayOnceBit); }
    void set_props_AnimationPlayOnce(bool on) { SetExtraBit(kPlayOnceBit, on); }
    bool props_AnimationCulling() const { return Bits::GetBit(Block().extra, kAnimationCullingBit); }
    void set_props_AnimationCulling(bool on) { SetExtraBit(kAnimationCullingBit, on); }
    float props_pathSpeed() const { return InstancePacking::PathSpeed(Block().extra); }
    void set_props_pathSpeed(float value) { Block().extra = InstancePacking::WithPathSpeed(Block().extra, value); }
    std::uint32_t props_pathSpeedRaw() const { return InstancePacking::PathSpeedRaw(Block().extra); }

    // Puts the instance on path `p` from `start_time` seconds in, moving at `speed`, stamped with
    // m's clock; raises the extra, path id and path start flags. Every check runs before anything
    // is written: a path that is not constant-motion needs a completion time of at least 0.01 s
    // (the path time is taken modulo its ticks) and a start time inside it.
    template <TickSource M>
    void SetPath(const Path& p, const M& m, float speed, const float& start_time) {
        auto& block = Block();
        const float completion = p.PathCompletionTime();
        if (!p.use_constants()) {
            if (completion < 0.0001f || p.PathCompletionTicks() == 0)
                throw Error("Error, path completion time must be positive, non-zero number");
            if (start_time < 0 || start_time >= completion) throw Error("Error, invalid start time");
        }
        InstancePacking::RequirePathSpeed(speed);
        block.pathID = p.path_id;
        block.pathStartTick = static_cast<std::uint64_t>(m.Ticks());
        block.extra = InstancePacking::WithPathSpeed(block.extra, speed);
        block.pathInstanceTicks = p.use_constants() ? 0u : TruncateToUint32Bits(start_time / completion * 10000.0f);
        DirtyFlags |= DirtyFlag::props_Extra | DirtyFlag::props_PathID | DirtyFlag::props_pathInstanceTicks;
    }

private:
    // A block without fields is never reached: every access is refused first.
    using BlockFields = std::conditional_t<Props::kCarriesProperties, Props, InstanceProperties>;
    BlockFields& Block() {
        if constexpr (Props::kCarriesProperties) return props;
        else RefuseBlock();
    }
    const BlockFields& Block() const {
        if constexpr (Props::kCarriesProperties) return props;
        else RefuseBlock();
    }
    [[noreturn]] static void RefuseBlock() { throw NotImplementedError("Error, bone records carry no properties"); }
    void SetExtraBit(int bit, bool on) { Block().extra = Bits::SetBit(Block().extra, bit, on); }
    [[noreturn]] static void RefusePathWrite(const char* property) {
        throw NotImplementedError(std::string("Error, ").append(property).append(" is set only by SetPath"));
    }

    const MeshType* _type;  // not owned
    bool mHasProperties;
};

// How the engine reads and writes any record generically.
template <typename R>
concept IInstanceMeshData = requires(R r, const R c) {
    r.position; r.rotation; r.scale; r.id; r.groupID; r.data1; r.parentID; r.propertyID; r.skeletonID;
    r.DirtyFlags; r.data2;
    { c.HasProperties() } -> std::same_as<bool>;
    c.props_color(); r.set_props_color(0);
    c.props_offset(); r.set_props_offset(engine::Vector2{});
    c.props_tiling(); r.set_props_tiling(engine::Vector2{});
    c.props_extra(); r.set_props_extra(0);
    c.props_animationID(); r.set_props_animationID(0);
    c.props_instanceTicks(); r.set_props_instanceTicks(0u);
    c.props_pathID(); c.props_pad2(); r.set_props_pad2(0); c.props_pathInstanceTicks();
};

static_assert(IInstanceMeshData<InstanceData<InstanceProperties>>);
static_assert(IInstanceMeshData<InstanceData<BoneProperties>>);

}  // namespace GPUInstance
