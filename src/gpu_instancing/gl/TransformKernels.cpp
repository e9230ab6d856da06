// The draw pass's matrices in GLSL: object-to-world depth by depth, and the skinned groups' bone
// matrices.
#include "gpu_instancing/gl/DrawKernelSources.h"

#include "gpu_instancing/gl/DrawPassGlsl.h"

namespace GPUInstance::gl {

// CalcObjectToWorld handles one depth per dispatch, and the depths must run in ascending order,
// because a child multiplies by the parent matrix an earlier dispatch stored. With 1000 entries
// per depth, thread 5 at depth 2 reads list entry 2005. Instance 7 owns matrix 14, its world
// matrix, and matrix 15, the inverse. CalculateBoneMatrices reads those world matrices, so it has
// to follow the last depth.
KernelSources TransformKernels() {
    // Indexing a GLSL matrix gives a column, so both kernels transpose before storing rows. In
    // CalculateBoneMatrices the bind pose is applied first and the world matrix second. With 40
    // bones per skeleton, a bone of index 5 with skeletonID 80 writes matrix 80 - 40 + 5 = 45, and
    // group 3 reads bind pose 2 x 40 + 5 = 85. A skeletonID below the bone count would give a
    // start below zero and is skipped.
    return {
        {"CalcObjectToWorld", DrawPassGlsl() + R"glsl(
uniform usamplerBuffer transformBufferTexels;
uniform isamplerBuffer hierarchyDepthBufferTexels;
// The parents' matrices come as texels: their depth ran in an earlier dispatch.
uniform usamplerBuffer object2WorldBufferTexels;
layout(std430) writeonly buffer object2WorldBuffer { vec4 rows[]; };  // row r of matrix m at 4m + r
uniform int object2WorldDepth;
uniform int HIERARCHY_BUFFER_LEN;

void Store(int m, mat4 value) {
    if (m >= rows.length() / 4) return;
    mat4 byRows = transpose(value);
    for (int r = 0; r < 4; ++r) rows[4 * m + r] = byRows[r];
}

void main() {
    int depth = Count(object2WorldDepth), perDepth = Count(HIERARCHY_BUFFER_LEN);
    int i = ThreadIndex();
    if (i >= perDepth) return;
    int id = IntAt(hierarchyDepthBufferTexels, depth * perDepth + i);
    if (id <= 0 || id >= RecordCount(transformBufferTexels)) return;
    instance_data r = InstanceAt(transformBufferTexels, id);
    mat4 world = TRS(PositionOf(r), RotationOf(r), ScaleOf(r));
    // The parent's matrix is final: its depth ran before this one.
    if (depth > 0 && r.parentID > 0 && r.parentID < RecordCount(transformBufferTexels))
        world = Multiply(MatrixAt(object2WorldBufferTexels, 2 * r.parentID), world);
    Store(2 * id, world);
    Store(2 * id + 1, Inverse(world));
}
)glsl"},
        {"CalculateBoneMatrices", DrawPassGlsl() + R"glsl(
uniform usamplerBuffer transformBufferTexels;
uniform usamplerBuffer object2WorldBufferTexels;
uniform isamplerBuffer indirectInstanceIDBufferTexels;
uniform usamplerBuffer groupBindPosesBufferTexels;
layout(std430) writeonly buffer boneMatricesBuffer { vec4 boneRows[]; };  // row r of matrix m at 4m + r
uniform int SKELETON_BONE_COUNT;
uniform int instanceCount;

void main() {
    int perSkeleton = Count(SKELETON_BONE_COUNT);
    int i = ThreadIndex();
    if (i >= Count(instanceCount)) return;
    int id = IntAt(indirectInstanceIDBufferTexels, i);
    if (id <= 0 || id >= RecordCount(transformBufferTexels)) return;
    instance_data r = InstanceAt(transformBufferTexels, id);
    int bone = BoneIndex(r.data2), group = BoneType(r.data2);
    if (!Bit(r.data1, kIsBoneBit) || r.skeletonID < perSkeleton || perSkeleton == 0 || bone >= perSkeleton || group < 1) return;
    // Skeleton s's bones from s - B, group g's bind pose from (g - 1) x B.
    mat4 pose = MatrixAt(groupBindPosesBufferTexels, (group - 1) * perSkeleton + bone);
    mat4 world = MatrixAt(object2WorldBufferTexels, 2 * id);
    int boneAt = r.skeletonID - perSkeleton + bone;
    if (boneAt >= boneRows.length() / 4) return;
    mat4 byRows = transpose(Multiply(world, pose));
    for (int row = 0; row < 4; ++row) boneRows[4 * boneAt + row] = byRows[row];
}
)glsl"},
    };
}

}  // namespace GPUInstance::gl
