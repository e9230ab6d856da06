/*
 * Registers a vertex and fragment program that draws instances straight from the compute kernels'
 * buffers. The vertex stage goes from the group's start and gl_InstanceID to a drawn id, then to
 * that instance's record, matrix or bones, and properties. It sets a position outside the clip
 * volume first and tests each buffer index before use, so a bad placement index returns early and
 * hides the vertex, while a propertyID of 0 or out of range only leaves plain uv and white. Blend2
 * rescales its two weights to sum to 1 (0.6 and 0.2 become 0.75 and 0.25) and uses the first bone
 * alone when their sum is 0; Blend4 takes its weights as they are.
 */
#include "gpu_instancing/gl/InstanceMeshDefaultShader.h"

#include "engine/render/gl/RenderProgramRegistry.h"
#include "gpu_instancing/BaseMaterialLibrary.h"

namespace GPUInstance {
namespace {

// The 64- and 48-byte records as std430 structs of scalars, so no member pads.
constexpr const char* kVertex = R"glsl(
layout(location = 0) in vec3 inPosition;
layout(location = 1) in vec2 inUV;
layout(location = 2) in ivec4 inBones;
layout(location = 3) in vec4 inWeights;

struct InstanceRecord {
    float px, py, pz, rx, ry, rz, rw, sx, sy, sz;
    int groupID, data1, parentID, propertyID, skeletonID, data2;
};
struct PropertyRecord {
    float offsetU, offsetV, tilingU, tilingV;
    int instanceID, color;
    uint instanceTicks;
    int animationID, pathID, extra;
    uint pathInstanceTicks;
    int pad2;
};

layout(std430) readonly buffer instanceIDBuffer { int drawnIDs[]; };
layout(std430) readonly buffer groupDataBuffer { int groupStarts[]; };
layout(std430) readonly buffer transformBuffer { InstanceRecord records[]; };
layout(std430) readonly buffer object2WorldBuffer { layout(row_major) mat4 objectMatrices[]; };
layout(std430) readonly buffer propertyBuffer { PropertyRecord properties[]; };
#if defined(Blend1) || defined(Blend2) || defined(Blend4)
#define SKINNED 1
layout(std430) readonly buffer boneMatricesBuffer { layout(row_major) mat4 boneMatrices[]; };
uniform int SKELETON_BONE_COUNT;
#endif

uniform int groupID;
uniform mat4 qo_MatrixVP;

out vec2 vUV;
flat out vec4 vColor;

bool Inside(int i, int length) { return i >= 0 && i < length; }

void main() {
    // Tables that do not hold the instance draw nothing (a point outside the clip volume).
    gl_Position = vec4(2.0, 2.0, 2.0, 1.0);
    vUV = inUV;
    vColor = vec4(1.0);
    if (!Inside(groupID - 1, groupStarts.length())) return;
    int slot = groupStarts[groupID - 1] + gl_InstanceID;
    if (!Inside(slot, drawnIDs.length())) return;
    int id = drawnIDs[slot];
    if (!Inside(id, records.length()) || !Inside(2 * id, objectMatrices.length())) return;
    InstanceRecord r = records[id];
    vec4 local = vec4(inPosition, 1.0);
#ifdef SKINNED
    int base = r.skeletonID - SKELETON_BONE_COUNT;
    ivec4 bones = base + inBones;
#if defined(Blend4)
    ivec4 used = bones;
#elif defined(Blend2)
    ivec4 used = bones.xyxy;
#else
    ivec4 used = bones.xxxx;
#endif
    if (any(lessThan(used, ivec4(0))) || any(greaterThanEqual(used, ivec4(boneMatrices.length())))) return;
#if defined(Blend4)
    vec4 world = inWeights.x * (boneMatrices[bones.x] * local) + inWeights.y * (boneMatrices[bones.y] * local) +
                 inWeights.z * (boneMatrices[bones.z] * local) + inWeights.w * (boneMatrices[bones.w] * local);
#elif defined(Blend2)
    float total = inWeights.x + inWeights.y;
    vec2 share = total > 0.0 ? inWeights.xy / total : vec2(1.0, 0.0);
    vec4 world = share.x * (boneMatrices[bones.x] * local) + share.y * (boneMatrices[bones.y] * local);
#else
    vec4 world = boneMatrices[bones.x] * local;
#endif
#else
    vec4 world = objectMatrices[2 * id] * local;
#endif
    gl_Position = qo_MatrixVP * world;
    if (r.propertyID > 0 && r.propertyID < properties.length()) {
        PropertyRecord p = properties[r.propertyID];
        vUV = inUV * vec2(p.tilingU, p.tilingV) + vec2(p.offsetU, p.offsetV);
        // The colour word's bytes in memory read a, b, g, r.
        vColor = unpackUnorm4x8(uint(p.color)).wzyx;
    }
}
)glsl";

// The colour arrives flat, so a fragment gets one vertex's value with no interpolation. The vertex
// stage has already put the word's top byte in red: 0xFF8000FF arrives as (1, 0.502, 0, 1) and
// turns a white texel orange. The names vUV and vColor must match the vertex stage's outputs, as
// the two stages link by name.
constexpr const char* kFragment = R"glsl(
in vec2 vUV;
flat in vec4 vColor;
uniform sampler2D _MainTex;
layout(location = 0) out vec4 outColor;

void main() { outColor = texture(_MainTex, vUV) * vColor; }
)glsl";

}  // namespace

// Uses the material library's own constant as the key, so both sides name the shader by one
// spelling.
void RegisterInstanceMeshDefaultShader() {
    // The vertex source goes first; both are plain character pointers, so the compiler would not
    // notice a swap. They are string literals and stay valid for the whole run.
    engine::gl::RegisterRenderProgram(BaseMaterialLibrary::kDefaultShader, {kVertex, kFragment});
}

}  // namespace GPUInstance
