// The draw pass's matrices in GLSL: object-to-world depth by depth, and the skinned groups' bone
// matrices.
#include "gpu_instancing/gl/DrawKernelSources.h"

#include "gpu_instancing/gl/DrawPassGlsl.h"

namespace GPUInstance::gl {

KernelSources TransformKernels() {
    return {
        {"CalcObjectToWorld", DrawPassGlsl() + R"glsl(
layout(std430) buffer transformBuffer { instance_data transforms[]; };
layout(std430) buffer hierarchyDepthBuffer { int depthLists[]; };
layout(std430, row_major) buffer object2WorldBuffer { mat4 matrices[]; };
uniform int object2WorldDepth;
uniform int HIERARCHY_BUFFER_LEN;

void main() {
    int depth = Count(object2WorldDepth), perDepth = Count(HIERARCHY_BUFFER_LEN);
    int i = ThreadIndex();
    if (i >= perDepth) return;
    int at = depth * perDepth + i;
    int id = at < depthLists.length() ? depthLists[at] : 0;
    if (id <= 0 || id >= transforms.length()) return;
    instance_data r = transforms[id];
    mat4 world = TRS(PositionOf(r), RotationOf(r), ScaleOf(r));
    // The parent's matrix is final: its depth ran before this one.
    if (depth > 0 && r.parentID > 0 && r.parentID < transforms.length()) {
        mat4 parent = 2 * r.parentID < matrices.length() ? matrices[2 * r.parentID] : mat4(0.0);
        world = Multiply(parent, world);
    }
    if (2 * id < matrices.length()) matrices[2 * id] = world;
    if (2 * id + 1 < matrices.length()) matrices[2 * id + 1] = Inverse(world);
}
)glsl"},
        {"CalculateBoneMatrices", DrawPassGlsl() + R"glsl(
layout(std430) buffer transformBuffer { instance_data transforms[]; };
layout(std430, row_major) buffer object2WorldBuffer { mat4 matrices[]; };
layout(std430) buffer indirectInstanceIDBuffer { int live[]; };
layout(std430, row_major) buffer groupBindPosesBuffer { mat4 poses[]; };
layout(std430, row_major) buffer boneMatricesBuffer { mat4 bones[]; };
uniform int SKELETON_BONE_COUNT;
uniform int instanceCount;

void main() {
    int perSkeleton = Count(SKELETON_BONE_COUNT);
    int i = ThreadIndex();
    if (i >= Count(instanceCount)) return;
    int id = i < live.length() ? live[i] : 0;
    if (id <= 0 || id >= transforms.length()) return;
    instance_data r = transforms[id];
    int bone = BoneIndex(r.data2), group = BoneType(r.data2);
    if (!Bit(r.data1, kIsBoneBit) || r.skeletonID < perSkeleton || perSkeleton == 0 || bone >= perSkeleton || group < 1) return;
    // Skeleton s's bones from s - B, group g's bind pose from (g - 1) x B.
    int poseAt = (group - 1) * perSkeleton + bone;
    mat4 pose = poseAt < poses.length() ? poses[poseAt] : mat4(0.0);
    mat4 world = 2 * id < matrices.length() ? matrices[2 * id] : mat4(0.0);
    int boneAt = r.skeletonID - perSkeleton + bone;
    if (boneAt < bones.length()) bones[boneAt] = Multiply(world, pose);
}
)glsl"},
    };
}

}  // namespace GPUInstance::gl
