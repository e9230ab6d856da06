#pragma once
// A mesh type: one drawable mesh and material pair registered with the instance mesh engine, and
// its GPU-side data (draw-argument offset, group id, the material copy actually drawn). The engine
// creates a mesh type when it registers the pair and disposes of it when it deletes it; a disposed
// mesh type has group id 0. Nothing here touches the GPU.
// Ownership: shares the mesh and both materials. Thread: the front end's lock or the engine's thread.
#include <cstdint>
#include <memory>

#include "engine/math/Bounds.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/ShadowCastingMode.h"
#include "engine/runtime/Switches.h"

namespace GPUInstance {

class MeshTypeData {
public:
    MeshTypeData() = default;
    MeshTypeData(std::int32_t argsIntOffset, std::uint16_t groupID, std::shared_ptr<engine::Material> instancedMaterial)
        : argsIntOffset(argsIntOffset), groupID(groupID), InstancedMaterial(std::move(instancedMaterial)) {}

    // The byte form of argsIntOffset; OverflowError when it does not fit in 32 bits.
    std::int32_t argsByteOffset() const;

    std::int32_t argsIntOffset = 0;  // first word of the type's draw arguments: 5 x group id
    std::uint16_t groupID = 0;
    std::shared_ptr<engine::Material> InstancedMaterial;  // the copy bound to the engine's buffers
};

class MeshType {
public:
    // Bounds every indirect draw of a mesh type is given.
    static constexpr engine::Bounds kDrawBounds{{0, 0, 0}, {100000, 100000, 100000}};

    // Refuses a missing mesh or material, and a material that does not enable instancing.
    MeshType(std::shared_ptr<engine::Mesh> mes, std::shared_ptr<engine::Material> mat, std::uint16_t groupID,
             MeshTypeData mData, engine::ShadowCastingMode castShadows, bool receiveShadows);

    const std::shared_ptr<engine::Mesh>& shared_mesh() const { return mMesh; }
    void set_shared_mesh(std::shared_ptr<engine::Mesh> mesh) { mMesh = std::move(mesh); }
    // The material given at registration, not the copy drawn.
    const std::shared_ptr<engine::Material>& shared_material() const { return mMaterial; }
    void set_shared_material(std::shared_ptr<engine::Material> material) { mMaterial = std::move(material); }
    MeshTypeData& mData() { return mGpuData; }
    const MeshTypeData& mData() const { return mGpuData; }
    std::uint16_t groupID() const { return mGroupID; }
    void set_groupID(std::uint16_t groupID) { mGroupID = groupID; }
    const engine::Bounds& bounds() const { return mBounds; }
    engine::ShadowCastingMode castShadows() const { return mCastShadows; }
    void set_castShadows(engine::ShadowCastingMode mode) { mCastShadows = mode; }
    bool receiveShadows() const { return mReceiveShadows; }
    void set_receiveShadows(bool receive) { mReceiveShadows = receive; }
    // Bones per vertex the drawn material is set up for.
    engine::SkinWeights SkinWeight() const { return mSkinWeight; }
    void set_SkinWeight(engine::SkinWeights weights) { mSkinWeight = weights; }

    bool Initialized() const { return mGroupID != 0; }
    // A mesh with at least one bone weight and one bind pose.
    bool IsSkinnedMesh() const;
    // Enables the drawn copy's keyword for `bw` ("Blend1", "Blend2", "Blend4"; none for other
    // values) and stores it; keywords enabled before stay on. Refused for a mesh without skinning.
    void SetBlendWeights(engine::SkinWeights bw);
    // Group id 0; mesh, material and data dropped.
    void Dispose();

private:
    std::shared_ptr<engine::Mesh> mMesh;
    std::shared_ptr<engine::Material> mMaterial;
    MeshTypeData mGpuData;
    std::uint16_t mGroupID = 0;
    engine::Bounds mBounds = kDrawBounds;
    engine::ShadowCastingMode mCastShadows = engine::ShadowCastingMode::On;
    bool mReceiveShadows = true;
    engine::SkinWeights mSkinWeight = engine::SkinWeights::FourBones;
};

}  // namespace GPUInstance
