// The draw pass's visibility in GLSL: culling and LOD choice, the prefix sum of the per-group
// counts (all of it in "CSum1"; the other four steps have nothing left to do) and the compaction
// of the visible ids per group. Counts move by atomics, so the ids of one group land in the order
// the threads reach them.
//
// The counts are taken in "groupCountStripesBuffer", not in the draw arguments: every drawn
// instance adding one to a handful of words shared by all of the driver's threads made those
// words travel between cores at each addition, more than the rest of the selection cost. A
// thread group counts in row (group index modulo kGroupCountStripes), group g's word of it; the
// row's word 0 (group 0 is never drawn) holds the highest group the row counted, so that
// "CSum1" reads the rows only that far.
//
// Compaction takes no cursor of its own: the count atomic already hands each drawn instance its
// rank within its row's count, and every drawn instance of a group racing for one cursor word
// cost more than the rest of the pass. "SelectRenderedInstances" leaves in the chosen group's
// float, in place of the choice, the word group << kRankBits | rank for a drawn instance (groups
// start at 1) and otherwise the choice as an integer, 0 when culled and always below
// 1 << kRankBits; "CSum1" turns each row's count into where that row's ids start, writes each
// group's count into the draw arguments and leaves where each group's ids end, as the executor's
// cursors stand once its compaction has placed every counted instance; "PrepareRenderedInstances"
// puts each drawn id at its row's start plus its rank and writes the choice back as a float. A
// rank has 20 bits: the matrix table fits a storage block (2^27 bytes, 128 to an id), so ids stay
// below 2^20, and the live list names each id once.
#include "gpu_instancing/gl/DrawKernelSources.h"

#include "gpu_instancing/gl/DrawPassGlsl.h"

namespace GPUInstance::gl {

namespace {

constexpr const char* kCarriedChoice = R"glsl(
const int kRankBits = 20;
const uint kFirstDrawnWord = 1u << uint(kRankBits);
// Where the row of the thread's group starts in "groupCountStripesBuffer".
int StripeRow(int thread) { return thread / kThreadGroupX % kGroupCountStripes * maxMeshTypes; }
)glsl";

}  // namespace

KernelSources VisibilityKernels() {
    return {
        {"SelectRenderedInstances", DrawPassGlsl() + kCarriedChoice + R"glsl(
uniform usamplerBuffer transformBufferTexels;
layout(std430) buffer groupCountStripesBuffer { uint stripes[]; };
// Every thread reads the whole frustum: a uniform block serves it far cheaper than storage.
layout(std140) uniform cameraFrustumBuffer { vec4 frustumWords[kFrustumPlanes * 2 * 3 / 4]; };
uniform usamplerBuffer object2WorldBufferTexels;
// Only the chosen group's word is written, into the inverse; the world matrix is read as texels.
layout(std430) buffer object2WorldBuffer { uint matrixWords[]; };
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
    uint carried = uint(chosen);
    int row = StripeRow(i);
    if (chosen > 0 && chosen < maxMeshTypes && row + chosen < stripes.length()) {
        uint rank = atomicAdd(stripes[row + chosen], 1u);
        // Read first: the highest group seldom moves, and a word only read stays in every core's cache.
        if (stripes[row] < uint(chosen)) atomicMax(stripes[row], uint(chosen));
        carried = uint(chosen) << uint(kRankBits) | (rank & (kFirstDrawnWord - 1u));
    }
    int inverse = 2 * id + 1;
    if (inverse < matrixWords.length() / 16) matrixWords[16 * inverse + 4 * kChosenGroupRow + kChosenGroupColumn] = carried;
}
)glsl"},
        // One pass of one thread: the additions take less than waking the driver's threads for
        // each of the five steps the executor takes. Group 0 is never drawn, so nothing ends in it;
        // every group past the highest counted ends where the last counted one does.
        {"CSum1", DrawPassGlsl() + R"glsl(
layout(std430) writeonly buffer groupDataBuffer { int ends[]; };
layout(std430) buffer argsBuffer { uint args[]; };
layout(std430) buffer groupCountStripesBuffer { uint stripes[]; };
void main() {
    if (ThreadIndex() != 0 || stripes.length() < kGroupCountStripes * maxMeshTypes) return;
    uint highest = 0u;
    for (int row = 0; row < kGroupCountStripes; ++row) highest = max(highest, stripes[row * maxMeshTypes]);
    uint running = 0u;
    for (int g = 1; g <= int(highest) && g < maxMeshTypes; ++g) {
        uint start = running;
        for (int row = 0; row < kGroupCountStripes; ++row) {
            int at = row * maxMeshTypes + g;
            uint count = stripes[at];
            stripes[at] = running;
            running += count;
        }
        int word = kIndirectArgCountPerGroup * g + 1;
        if (word < args.length()) args[word] = running - start;
        if (g < ends.length()) ends[g] = int(running);
    }
    if (ends.length() > 0) ends[0] = 0;
    for (int g = int(highest) + 1; g < maxMeshTypes && g < ends.length(); ++g) ends[g] = int(running);
}
)glsl"},
        {"CSum2", ""},
        {"CSum3", ""},
        {"CSum4", ""},
        {"CSum5", ""},
        {"PrepareRenderedInstances", DrawPassGlsl() + kCarriedChoice + R"glsl(
uniform usamplerBuffer transformBufferTexels;
uniform usamplerBuffer object2WorldBufferTexels;
// Only the chosen group's word is written back, into the inverse.
layout(std430) buffer object2WorldBuffer { uint matrixWords[]; };
layout(std430) buffer instanceIDBuffer { int drawn[]; };
uniform isamplerBuffer indirectInstanceIDBufferTexels;
uniform isamplerBuffer groupCountStripesBufferTexels;
uniform int instanceCount;

void main() {
    int i = ThreadIndex();
    if (i >= Count(instanceCount)) return;
    int id = IntAt(indirectInstanceIDBufferTexels, i);
    if (id <= 0 || id >= RecordCount(transformBufferTexels)) return;
    int inverse = 2 * id + 1;
    if (inverse >= matrixWords.length() / 16) return;
    int at = 4 * inverse + kChosenGroupRow;
    uint carried = texelFetch(object2WorldBufferTexels, at)[kChosenGroupColumn];
    if (carried == 0u) return;
    int group = int(carried >= kFirstDrawnWord ? carried >> uint(kRankBits) : carried);
    matrixWords[4 * at + kChosenGroupColumn] = floatBitsToUint(float(group));
    if (carried < kFirstDrawnWord) return;
    int slot = IntAt(groupCountStripesBufferTexels, StripeRow(i) + group) + int(carried & (kFirstDrawnWord - 1u));
    if (slot >= 0 && slot < drawn.length()) drawn[slot] = id;
}
)glsl"},
    };
}

}  // namespace GPUInstance::gl
