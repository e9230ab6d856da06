// The upload pass in GLSL, rule for rule the CPU executor's: every kernel applies the deltas of its
// queue below the pass's count parameter, and only the flagged fields of a delta.
#include "gpu_instancing/gl/GlKernelSources.h"

namespace GPUInstance::gl {
namespace {

// The first maxMeshTypes threads also clear the counts, and they do so before the delta test
// returns, so a pass without deltas still resets them; the dispatch must cover the larger of
// maxMeshTypes and DELTA_COUNT. Uncleared rows would still hold the start positions CSum1 left,
// and SelectRenderedInstances would count on from those. With 100 mesh types, group 7's word in
// row 2 is 207. Each delta reads, patches and rewrites a whole record, so two deltas for one id in
// the same dispatch could lose each other's fields.
constexpr const char* kUpdateBuffers = R"(
layout(std430) buffer transformBuffer { instance_data transforms[]; };
layout(std430) buffer argsBuffer { uint args[]; };
layout(std430) readonly buffer deltaBuffer { instance_delta deltas[]; };
layout(std430) writeonly buffer groupCountStripesBuffer { uint stripes[]; };
uniform int DELTA_COUNT;
void main() {
    if (qo_IdleGroup()) return;
    uint i = Thread();
    // The draw pass counts each group's visible instances afresh, here in the count rows (VisibilityKernels.cpp).
    if (i < uint(maxMeshTypes)) {
        uint word = i * uint(kIndirectArgCountPerGroup) + 1u;
        if (word < uint(args.length())) args[word] = 0u;
        for (uint row = 0u; row < uint(kGroupCountStripes); ++row) {
            uint at = row * uint(maxMeshTypes) + i;
            if (at < uint(stripes.length())) stripes[at] = 0u;
        }
    }
    if (i >= uint(max(0, DELTA_COUNT)) || i >= uint(deltas.length())) return;
    instance_delta d = deltas[i];
    if (d.id <= 0 || d.id >= transforms.length()) return;
    instance_data r = transforms[d.id];
    int flags = d.DirtyFlags;
    if (Flagged(flags, Dirty_Position)) {
        r.position_x = d.position_x; r.position_y = d.position_y; r.position_z = d.position_z;
    }
    if (Flagged(flags, Dirty_Rotation)) {
        r.rotation_x = d.rotation_x; r.rotation_y = d.rotation_y; r.rotation_z = d.rotation_z; r.rotation_w = d.rotation_w;
    }
    if (Flagged(flags, Dirty_Scale)) {
        r.scale_x = d.scale_x; r.scale_y = d.scale_y; r.scale_z = d.scale_z;
    }
    if (Flagged(flags, Dirty_GroupID)) r.groupID = d.groupID;
    if (Flagged(flags, Dirty_Data1)) r.data1 = d.data1;
    if (Flagged(flags, Dirty_ParentID)) r.parentID = d.parentID;
    if (Flagged(flags, Dirty_propertyID)) r.propertyID = d.propertyID;
    if (Flagged(flags, Dirty_SkeletonID)) r.skeletonID = d.skeletonID;
    if (Flagged(flags, Dirty_data2)) r.data2 = d.data2;
    transforms[d.id] = r;
}
)";

// The pass has no count of its own: a record is applied once and marked spent, so the spare
// threads of the last group skip what earlier passes left in the buffer.
constexpr const char* kUpdateHierarchy = R"(
layout(std430) buffer hierarchyDeltaBuffer { hierarchy_delta deltas[]; };
layout(std430) buffer hierarchyDepthBuffer { int lists[]; };
uniform int HIERARCHY_BUFFER_LEN;
void main() {
    if (qo_IdleGroup()) return;
    uint i = Thread();
    if (i >= uint(deltas.length())) return;
    hierarchy_delta d = deltas[i];
    if (d.dirty != 1) return;
    int perDepth = max(0, HIERARCHY_BUFFER_LEN);
    // depth x perDepth + index stays below 2^32 whenever the depth is inside the table.
    if (d.index >= 0 && d.index < perDepth && d.depth >= 0 && uint(d.depth) <= uint(lists.length()) / uint(perDepth)) {
        uint slot = uint(d.depth) * uint(perDepth) + uint(d.index);
        if (slot < uint(lists.length())) lists[slot] = d.instance_id;
    }
    deltas[i].dirty = 0;
}
)";

// Changes single slots of the live instance list. The draw pass's kernels skip an id of 0, so
// writing 0 empties a slot without moving the others. Threads run in no set order: two changes to
// one slot in the same dispatch leave either value, so each slot should appear once per pass.
constexpr const char* kIndirectIDUpdate = R"(
layout(std430) buffer indirectInstanceIDBuffer { int ids[]; };
layout(std430) readonly buffer indirectInstanceIDDeltaBuffer { IndirectIDDelta changes[]; };
uniform int INDIRECT_ID_DELTA_COUNT;
void main() {
    if (qo_IdleGroup()) return;
    uint i = Thread();
    if (i >= uint(max(0, INDIRECT_ID_DELTA_COUNT))) return;
    // Past the delta buffer a change reads as zero: id 0 into slot 0.
    IndirectIDDelta change = IndirectIDDelta(0, 0);
    if (i < uint(changes.length())) change = changes[i];
    if (change.indirect_index >= 0 && change.indirect_index < ids.length()) ids[change.indirect_index] = change.instance_id;
}
)";

// The same slot update for the list PropertySimulation walks; here the change's instance_id field
// carries a property id. Putting 0 into a slot stops that record's clocks and its motion along a
// path, while the record itself keeps its last state. An id should stand in one slot only, or two
// threads would simulate the same record.
constexpr const char* kIndirectPropertyIDUpdate = R"(
layout(std430) buffer indirectPropertyIDBuffer { int ids[]; };
layout(std430) readonly buffer indirectPropertyIDDeltaBuffer { IndirectIDDelta changes[]; };
uniform int INDIRECT_PROPERTY_ID_DELTA_COUNT;
void main() {
    if (qo_IdleGroup()) return;
    uint i = Thread();
    if (i >= uint(max(0, INDIRECT_PROPERTY_ID_DELTA_COUNT))) return;
    // Past the delta buffer a change reads as zero: id 0 into slot 0.
    IndirectIDDelta change = IndirectIDDelta(0, 0);
    if (i < uint(changes.length())) change = changes[i];
    if (change.indirect_index >= 0 && change.indirect_index < ids.length()) ids[change.indirect_index] = change.instance_id;
}
)";

// An entry is the group id + 0.1 as a float, then the group's bone poses; a cancelled entry names
// group 0. The float is truncated as the CPU truncates it (NaN and infinities give 0).
constexpr const char* kUpdateGroupBindPosesBuffer = R"(
layout(std430, row_major) buffer groupBindPosesBuffer { mat4 poses[]; };
layout(std430) readonly buffer groupBindPosesDeltaBuffer { float entries[]; };
uniform int SKELETON_BONE_COUNT;
uniform int BIND_POSE_DELTA_COUNT;
void main() {
    if (qo_IdleGroup()) return;
    uint i = Thread();
    if (i >= uint(max(0, BIND_POSE_DELTA_COUNT))) return;
    uint bones = uint(max(0, SKELETON_BONE_COUNT));
    uint stride = 16u * bones + 1u;
    // The whole entry lies inside the buffer.
    if (i >= uint(entries.length()) / stride) return;
    uint entry = i * stride;
    float named = entries[entry];
    if (!(named >= 1.0) || isinf(named)) return;
    // A group whose block starts past the table writes nothing.
    if (bones == 0u || named >= float((uint(poses.length()) + bones - 1u) / bones + 1u)) return;
    uint first = (uint(named) - 1u) * bones;
    for (uint b = 0u; b < bones; ++b) {
        if (first + b >= uint(poses.length())) return;
        mat4 pose;
        for (uint row = 0u; row < 4u; ++row)
            for (uint column = 0u; column < 4u; ++column) pose[column][row] = entries[entry + 1u + b * 16u + row * 4u + column];
        poses[first + b] = pose;
    }
}
)";

// Only flagged fields are copied because the GPU owns part of the record: PropertySimulation
// advances instanceTicks and pad2 in place, and copying them unasked would turn the clocks back.
// The order of the last two tests matters. A delta that flags both pad2 = 500 and
// pathInstanceTicks ends with pad2 at 0, while pad2 flagged alone sets the path clock to 500. Two
// deltas for one property id in the same dispatch could overwrite each other's fields.
constexpr const char* kUpdatePropertyBuffers = R"(
layout(std430) buffer propertyBuffer { instance_properties records[]; };
layout(std430) readonly buffer propertyDeltaBuffer { instance_properties_delta deltas[]; };
uniform int PROPERTY_DELTA_COUNT;
void main() {
    if (qo_IdleGroup()) return;
    uint i = Thread();
    if (i >= uint(max(0, PROPERTY_DELTA_COUNT)) || i >= uint(deltas.length())) return;
    instance_properties_delta d = deltas[i];
    if (d.propertyID <= 0 || d.propertyID >= records.length()) return;
    instance_properties r = records[d.propertyID];
    int flags = d.DirtyFlags;
    if (Flagged(flags, Dirty_props_Offset)) { r.offset_x = d.offset_x; r.offset_y = d.offset_y; }
    if (Flagged(flags, Dirty_props_Tiling)) { r.tiling_x = d.tiling_x; r.tiling_y = d.tiling_y; }
    if (Flagged(flags, Dirty_props_InstanceId)) r.instance_id = d.instance_id;
    if (Flagged(flags, Dirty_props_Color)) r.color = d.color;
    if (Flagged(flags, Dirty_props_InstanceTicks)) r.instanceTicks = d.instanceTicks;
    if (Flagged(flags, Dirty_props_AnimationID)) r.animationID = d.animationID;
    if (Flagged(flags, Dirty_props_PathID)) r.pathID = d.pathID;
    if (Flagged(flags, Dirty_props_Extra)) r.extra = d.extra;
    if (Flagged(flags, Dirty_props_pad2)) r.pad2 = d.pad2;
    // A new start on the path restarts the path clock kept in pad2.
    if (Flagged(flags, Dirty_props_pathInstanceTicks)) {
        r.pathInstanceTicks = d.pathInstanceTicks;
        r.pad2 = 0;
    }
    records[d.propertyID] = r;
}
)";

// Path p's record is record p - 1; a record is PATH_COUNT points of 5 floats after 4 header
// floats, copied as words.
constexpr const char* kUpdatePathsBuffer = R"(
layout(std430) buffer pathsBuffer { uint paths[]; };
layout(std430) readonly buffer pathsDeltaBuffer { uint records[]; };
layout(std430) readonly buffer pathsDeltaIDBuffer { int ids[]; };
uniform int PATH_COUNT;
uniform int PATH_DELTA_COUNT;
void main() {
    if (qo_IdleGroup()) return;
    uint i = Thread();
    if (i >= uint(max(0, PATH_DELTA_COUNT)) || i >= uint(ids.length())) return;
    int id = ids[i];
    uint stride = uint(max(0, PATH_COUNT)) * 5u + 4u;
    // Both records lie wholly inside their buffers.
    if (id < 1 || uint(id) > uint(paths.length()) / stride || i + 1u > uint(records.length()) / stride) return;
    uint to = (uint(id) - 1u) * stride, from = i * stride;
    for (uint f = 0u; f < stride; ++f) paths[to + f] = records[from + f];
}
)";

}  // namespace

// Each kernel writes tables that none of the other six reads or writes, so their order among
// themselves does not matter. They do have to finish before the draw pass reads those tables, and
// the counts UpdateBuffers clears must be zero before SelectRenderedInstances starts adding to
// them.
KernelSources UploadKernels() {
    // The texts stand here without a prelude, unlike the draw pass's sources: Thread(), Flagged(),
    // qo_IdleGroup() and the delta structs have to be declared ahead of them at compile time. Two
    // layouts must match their readers. With 40 bones a bind pose entry takes 641 floats, and an
    // entry named 3.1 fills poses from 80, where CalculateBoneMatrices looks for group 3. With
    // PATH_COUNT 8 a path record takes 44 floats and path 3 starts at 88, as ReadPath computes it.
    return {{"UpdateBuffers", kUpdateBuffers},
            {"UpdateHierarchy", kUpdateHierarchy},
            {"IndirectIDUpdate", kIndirectIDUpdate},
            {"IndirectPropertyIDUpdate", kIndirectPropertyIDUpdate},
            {"UpdateGroupBindPosesBuffer", kUpdateGroupBindPosesBuffer},
            {"UpdatePropertyBuffers", kUpdatePropertyBuffers},
            {"UpdatePathsBuffer", kUpdatePathsBuffer}};
}

}  // namespace GPUInstance::gl
