#pragma once
// The shader "Instanced/instancemeshdefault" as a GL program of the offscreen render: an
// instanced vertex and fragment program over the instanced material contract. The n-th instance
// of a draw of group g is instanceIDBuffer[groupDataBuffer[g - 1] + n] (where the kernels leave
// each group's first drawn id); its object-to-world matrix is element 2 x id of
// object2WorldBuffer and its property record element propertyID of propertyBuffer. With
// "Blend1", "Blend2" or "Blend4" the vertex is skinned by 1, 2 or 4 of its bones instead, from
// skeleton s's bone matrices at boneMatricesBuffer[s - SKELETON_BONE_COUNT + bone], which already
// carry the bone's world placement. The colour is the main texture at uv x tiling + offset,
// times the record's colour word (red in its top byte); an instance without a property record
// shows the texture as it is. Main thread only, like the render's registry.
namespace GPUInstance {

void RegisterInstanceMeshDefaultShader();

}  // namespace GPUInstance
