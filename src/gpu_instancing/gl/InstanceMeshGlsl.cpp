/*
 * Builds once, and then hands out, the GLSL text that MakeKernels() puts before each kernel source
 * that is not empty: the work group size, the thread index, constants, dirty flags and the record
 * structs. DrawPassGlsl() relies on its Thread() and instance_data.
 */
#include "gpu_instancing/gl/InstanceMeshGlsl.h"

#include "gpu_instancing/ComputeContract.h"
#include "gpu_instancing/DirtyFlags.h"

namespace GPUInstance {
namespace {

std::string Constant(const char* type, const char* name, long long value) {
    return std::string("const ").append(type).append(" ").append(name).append(" = ").append(std::to_string(value)).append(";\n");
}

std::string Build() {
    std::string glsl = "layout(local_size_x = " + std::to_string(kThreadGroupX) + ") in;\n";
    // Numbers threads across groups: with a group width of 64, thread 5 of group 2 gets 2 * 64 + 5
    // = 133. qo_GroupIndex() is not declared here, so the device's prelude must come before this
    // text.
    glsl += "// The thread's index in the one-dimensional dispatch.\n"
            "uint Thread() { return qo_GroupIndex() * gl_WorkGroupSize.x + gl_LocalInvocationID.x; }\n";
    glsl += Constant("int", "kThreadGroupX", kThreadGroupX) + Constant("int", "maxMeshTypes", maxMeshTypes) +
            Constant("int", "kGroupCountStripes", kGroupCountStripes) +
            Constant("int", "kIndirectArgCountPerGroup", kIndirectArgCountPerGroup) +
            Constant("int", "NumLODLevels", NumLODLevels);
    // Each value is a mask, not a bit position, because Flagged() ANDs it with the record's flags.
    // A flag left out of this table has no Dirty_ constant in GLSL.
    const struct {
        const char* name;
        std::int32_t bit;
    } flags[] = {{"Position", DirtyFlag::Position},
                 {"Rotation", DirtyFlag::Rotation},
                 {"Scale", DirtyFlag::Scale},
                 {"props_InstanceId", DirtyFlag::props_InstanceId},
                 {"GroupID", DirtyFlag::GroupID},
                 {"Data1", DirtyFlag::Data1},
                 {"ParentID", DirtyFlag::ParentID},
                 {"props_Color", DirtyFlag::props_Color},
                 {"props_Offset", DirtyFlag::props_Offset},
                 {"props_Tiling", DirtyFlag::props_Tiling},
                 {"propertyID", DirtyFlag::propertyID},
                 {"props_Extra", DirtyFlag::props_Extra},
                 {"props_PathID", DirtyFlag::props_PathID},
                 {"data2", DirtyFlag::data2},
                 {"props_AnimationID", DirtyFlag::props_AnimationID},
                 {"props_pathInstanceTicks", DirtyFlag::props_pathInstanceTicks},
                 {"SkeletonID", DirtyFlag::SkeletonID},
                 {"props_InstanceTicks", DirtyFlag::props_InstanceTicks},
                 {"props_pad2", DirtyFlag::props_pad2}};
    for (const auto& flag : flags) glsl += Constant("int", (std::string("Dirty_") + flag.name).c_str(), flag.bit);
    glsl += "bool Flagged(int flags, int flag) { return (flags & flag) != 0; }\n";
    // Member order and types are the byte layout of the buffers, so they must stay in step with
    // the C++ records. With scalars alone std430 adds no padding: instance_data is 16 words, 64
    // bytes, and instance_properties 12 words, 48 bytes; a vec3 would be aligned to 16 bytes and
    // shift what follows. InstanceAt() in the draw library also fills instance_data by position,
    // so a reordering must be repeated there.
    glsl += R"(
struct instance_delta {
    float position_x, position_y, position_z;
    float rotation_x, rotation_y, rotation_z, rotation_w;
    float scale_x, scale_y, scale_z;
    int id, groupID, data1, parentID, propertyID, skeletonID, DirtyFlags, data2;
};
struct instance_data {
    float position_x, position_y, position_z;
    float rotation_x, rotation_y, rotation_z, rotation_w;
    float scale_x, scale_y, scale_z;
    int groupID, data1, parentID, propertyID, skeletonID, data2;
};
struct instance_properties_delta {
    float offset_x, offset_y, tiling_x, tiling_y;
    int instance_id, color;
    uint instanceTicks;
    int animationID, pathID, extra, propertyID, DirtyFlags;
    uint pathInstanceTicks;
    int pad2;
};
struct instance_properties {
    float offset_x, offset_y, tiling_x, tiling_y;
    int instance_id, color;
    uint instanceTicks;
    int animationID, pathID, extra;
    uint pathInstanceTicks;
    int pad2;
};
struct hierarchy_delta {
    int index, depth, instance_id, dirty;
};
struct IndirectIDDelta {
    int instance_id, indirect_index;
};
)";
    return glsl;
}

}  // namespace

const std::string& InstanceMeshGlslPrelude() {
    // Built at the first call, once even if threads race to it; the reference stays valid until
    // program exit.
    static const std::string prelude = Build();
    return prelude;
}

}  // namespace GPUInstance
