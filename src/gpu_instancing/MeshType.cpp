/*
 * Validates and holds one registered mesh and material pair with its draw data. The constructor
 * tests its arguments before it takes them over, blend weights act on the drawn material copy
 * rather than the registered material, and disposal drops the references and zeroes the group id
 * that marks the object as live.
 */
#include "gpu_instancing/MeshType.h"

#include <limits>

#include "gpu_instancing/Errors.h"

namespace GPUInstance {
namespace {

const char* BlendKeyword(engine::SkinWeights weights) {
    switch (weights) {
        case engine::SkinWeights::OneBone: return "Blend1";
        case engine::SkinWeights::TwoBones: return "Blend2";
        case engine::SkinWeights::FourBones:
        case engine::SkinWeights::Unlimited: return "Blend4";
    }
    // Reached for a value outside the cases; SetBlendWeights then stores the weight without
    // touching a keyword.
    return nullptr;
}

}  // namespace

std::int32_t MeshTypeData::argsByteOffset() const {
    // Widening before the multiplication lets the check see the true product. The largest offset
    // that passes is 536870911, giving 2147483644 bytes.
    const std::int64_t bytes = std::int64_t{argsIntOffset} * 4;
    if (bytes > std::numeric_limits<std::int32_t>::max() || bytes < std::numeric_limits<std::int32_t>::min())
        throw OverflowError("Arithmetic operation resulted in an overflow.");
    return static_cast<std::int32_t>(bytes);
}

MeshType::MeshType(std::shared_ptr<engine::Mesh> mes, std::shared_ptr<engine::Material> mat, std::uint16_t groupID,
                   MeshTypeData mData, engine::ShadowCastingMode castShadows, bool receiveShadows) {
    if (!mes || !mat) throw Error("Error, null args");
    if (!mat->enableInstancing()) throw Error("Error, input material must enable instancing");
    mMesh = std::move(mes);
    mMaterial = std::move(mat);
    mGroupID = groupID;
    mGpuData = std::move(mData);
    mCastShadows = castShadows;
    mReceiveShadows = receiveShadows;
}

bool MeshType::IsSkinnedMesh() const { return mMesh && !mMesh->boneWeights().empty() && !mMesh->bindposes().empty(); }

void MeshType::SetBlendWeights(engine::SkinWeights bw) {
    // A disposed type has no mesh, so it is refused here too.
    if (!IsSkinnedMesh()) throw Error("Error, this MeshType does not support blend weights!");
    if (const char* keyword = BlendKeyword(bw); keyword && mGpuData.InstancedMaterial)
        mGpuData.InstancedMaterial->EnableKeyword(keyword);
    mSkinWeight = bw;
}

void MeshType::Dispose() {
    // Shadow settings, bounds and skin weight keep their values.
    mGroupID = 0;
    mMesh.reset();
    mMaterial.reset();
    mGpuData = {};
}

}  // namespace GPUInstance
