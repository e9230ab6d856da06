// The draw pass's visibility in GLSL: culling and LOD choice, the prefix sum of the per-group
// counts (all of it in "CSum1"; the other four steps have nothing left to do) and the compaction
// of the visible ids per group. Counts and cursors move by atomics, so the ids of one group land
// in the order the threads reach them.
#include "gpu_instancing/gl/DrawKernelSources.h"

#include "gpu_instancing/gl/DrawPassGlsl.h"

namespace GPUInstance::gl {

KernelSources VisibilityKernels() {
    return {
        {"SelectRenderedInstances", DrawPassGlsl() + R"glsl(
uniform usamplerBuffer transformBufferTexels;
layout(std430) buffer argsBuffer { uint args[]; };
// Every thread reads the whole frustum: a uniform block serves it far cheaper than storage.
layout(std140) uniform cameraFrustumBuffer { vec4 frustumWords[kFrustumPlanes * 2 * 3 / 4]; };
uniform usamplerBuffer object2WorldBufferTexels;
// Only the chosen group's float is written, into the inverse; the world matrix is read as texels.
layout(std430) buffer object2WorldBuffer { float matrixFloats[]; };
uniform isamplerBuffer indirectInstanceIDBufferTexels;
uniform isamplerBuffer groupLODBufferTexels;
uniform int instanceCount;
uniform int CULLING_TYPE;
uniform float RADIUS_CULL_RATIO;
uniform float LOD_QUALITY;
uniform float UNIFORM_CAMERA_DISTANCE;
uniform vec4 globalCameraPosition;

const int kNoCulling = 0, kUniformDistance = 2;

uint LodWord(int at) { return uint(IntAt(groupLODBufferTexels, at)); }
// Float k of the frustum record (each plane's point, then its inward normal) as it lies in memory.
float FrustumFloat(int k) { return frustumWords[k / 4][k % 4]; }
vec3 FrustumVector(int e) { return vec3(FrustumFloat(3 * e), FrustumFloat(3 * e + 1), FrustumFloat(3 * e + 2)); }
float LargestScale(mat4 m) { return max(max(Length3(m[0].xyz), Length3(m[1].xyz)), Length3(m[2].xyz)); }

// The group that draws the instance, 0 when it is culled or its level is empty.
int ChooseGroup(int groupID, int data1, mat4 world) {
    int group = GroupOf(groupID);
    if (Bit(data1, kInvisibleBit) || group <= 0 || group >= maxMeshTypes) return 0;
    int block = kGroupLODStride * group;
    if (CULLING_TYPE == kNoCulling) return GroupOf(int(LodWord(block)));
    vec3 centre = world[3].xyz;
    float radius = Radius(data1) * LargestScale(world);
    for (int plane = 0; plane < kFrustumPlanes; ++plane)
        if (Dot3(centre - FrustumVector(2 * plane), FrustumVector(2 * plane + 1)) < -radius) return 0;
    float cameraDistance = CULLING_TYPE == kUniformDistance ? UNIFORM_CAMERA_DISTANCE : Length3(centre - globalCameraPosition.xyz);
    float size = cameraDistance > 0.0 ? radius / cameraDistance : uintBitsToFloat(0x7F800000u);
    if (size < RADIUS_CULL_RATIO) return 0;
    int level = NumLODLevels - 1;
    for (int i = 0; i < NumLODLevels; ++i) {
        if (size / LOD_QUALITY >= float(LodWord(block + NumLODLevels + i)) / kLodRatioScale) {
            level = i;
            break;
        }
    }
    return GroupOf(int(LodWord(block + level)));
}

void main() {
    int i = ThreadIndex();
    if (i >= Count(instanceCount)) return;
    int id = IntAt(indirectInstanceIDBufferTexels, i);
    if (id <= 0 || id >= RecordCount(transformBufferTexels)) return;
    // groupID and data1 are the third texel's last two words.
    uvec4 words = texelFetch(transformBufferTexels, 4 * id + 2);
    int chosen = ChooseGroup(int(words.z), int(words.w), MatrixAt(object2WorldBufferTexels, 2 * id));
    int word = kIndirectArgCountPerGroup * chosen + 1;
    if (chosen > 0 && word < args.length()) atomicAdd(args[word], 1u);
    int inverse = 2 * id + 1;
    if (inverse < matrixFloats.length() / 16)
        matrixFloats[16 * inverse + 4 * kChosenGroupRow + kChosenGroupColumn] = float(chosen);
}
)glsl"},
        // The exclusive prefix sum in one pass of one thread: the 4096 additions take less than
        // waking the driver's threads for each of the five steps the executor takes.
        {"CSum1", DrawPassGlsl() + R"glsl(
layout(std430) buffer groupDataBuffer { int sums[]; };
layout(std430) buffer argsBuffer { uint args[]; };
void main() {
    if (ThreadIndex() != 0) return;
    int running = 0;
    for (int g = 0; g < maxMeshTypes && g < sums.length(); ++g) {
        int word = kIndirectArgCountPerGroup * (g - 1) + 1;
        running += g > 0 && word < args.length() ? int(args[word]) : 0;
        sums[g] = running;
    }
}
)glsl"},
        {"CSum2", ""},
        {"CSum3", ""},
        {"CSum4", ""},
        {"CSum5", ""},
        {"PrepareRenderedInstances", DrawPassGlsl() + R"glsl(
uniform usamplerBuffer transformBufferTexels;
layout(std430) buffer groupDataBuffer { int cursors[]; };
uniform usamplerBuffer object2WorldBufferTexels;
layout(std430) buffer instanceIDBuffer { int drawn[]; };
uniform isamplerBuffer indirectInstanceIDBufferTexels;
uniform int instanceCount;

void main() {
    int i = ThreadIndex();
    if (i >= Count(instanceCount)) return;
    int id = IntAt(indirectInstanceIDBufferTexels, i);
    if (id <= 0 || id >= RecordCount(transformBufferTexels)) return;
    int inverse = 2 * id + 1;
    float carried = inverse < RecordCount(object2WorldBufferTexels)
                        ? FloatTexel(object2WorldBufferTexels, 4 * inverse + kChosenGroupRow)[kChosenGroupColumn]
                        : 0.0;
    int group = TruncateCapped(carried);
    if (group <= 0 || group >= maxMeshTypes) return;
    // Each group's cursor starts at its first slot and ends at the next group's.
    int slot = group < cursors.length() ? atomicAdd(cursors[group], 1) : 0;
    if (slot >= 0 && slot < drawn.length()) drawn[slot] = id;
}
)glsl"},
    };
}

}  // namespace GPUInstance::gl
