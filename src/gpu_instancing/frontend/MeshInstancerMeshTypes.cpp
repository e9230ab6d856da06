// The mesh-type operations of the front end: single registrations and whole mesh components as
// LOD sets.
#include <string>

#include "engine/render/MeshFilter.h"
#include "engine/scene/GameObject.h"
#include "gpu_instancing/frontend/MeshInstancer.h"

namespace GPUInstance {
namespace {

// Text of the limit for the error messages only; the checks compare against what the engine
// reports as remaining.
const std::string kMaxTypes = std::to_string(MeshInstancer::MaxMeshTypes);

[[noreturn]] void RefuseNotInitialized() {
    throw Error("Error, the MeshInstancer has not been initialized. Please Initialize it before adding mesh types.");
}

// Throws unless the engine has at least this many free mesh types: with 4 remaining, 4 entries
// pass and 5 are refused. Callers run it before they write to the component, so a refusal here
// leaves the component as it was.
void RequireRoomFor(const instancemesh& engine, std::size_t entries) {
    if (static_cast<std::size_t>(engine.MeshTypeCountRemaining()) < entries)
        throw Error(std::string("Error, the MeshInstancer has reached a maximum support mesh type count of [")
                        .append(kMaxTypes)
                        .append("] mesh types!"));
}

// Levels 1 to 4 without a mesh type of their own repeat the next lower level.
template <typename Level>
void RepeatLowerLevels(Level level) {
    // Going upwards matters, because each level copies a neighbour that has already been filled.
    // Levels A, null, null, B, null become A, A, A, B, B. Level 0 is never filled here, so the
    // caller must have set it, and the callable must return a reference for the assignment to
    // reach the list.
    for (int k = 1; k < MeshInstancer::NumLODLevels; ++k)
        if (level(k) == nullptr) level(k) = level(k - 1);
}

// Bones per vertex the renderer asks for; automatic asks for the most.
int BonesOf(engine::SkinQuality quality) {
    // A value of zero or less becomes FourBones, while a request for 2 stays 2. The result can
    // then be compared directly with a mesh type's SkinWeight.
    const int bones = static_cast<int>(quality);
    return bones <= 0 ? static_cast<int>(engine::SkinWeights::FourBones) : bones;
}

}  // namespace

std::shared_ptr<MeshType> MeshInstancer::AddNewMeshType(std::shared_ptr<engine::Mesh> mesh,
                                                        std::shared_ptr<engine::Material> material,
                                                        engine::ShadowCastingMode mode, bool receive_shadows) {
    const Lock lock(_instance_lock);
    return Engine().AddInstancedMesh(std::move(mesh), std::move(material), mode, receive_shadows);
}

std::shared_ptr<MeshType> MeshInstancer::GetMeshType(const std::shared_ptr<engine::Mesh>& mesh,
                                                     const std::shared_ptr<engine::Material>& material) const {
    const Lock lock(_instance_lock);
    return Engine().GetMeshType(mesh, material);
}

// Only the engine is told. Lists of mesh types that components or callers hold are not edited
// here, and their shared pointers keep the object itself alive.
void MeshInstancer::DeleteMeshType(const std::shared_ptr<MeshType>& type) {
    const Lock lock(_instance_lock);
    Engine().DeleteMeshType(type);
}

// Finds or registers the mesh type for one renderer. It takes no lock itself and relies on the
// caller holding it, so that the lookup and the registration cannot be split by another thread.
std::shared_ptr<MeshType> MeshInstancer::MeshTypeFor(const std::shared_ptr<engine::Mesh>& mesh,
                                                     const std::shared_ptr<engine::Material>& material,
                                                     const engine::Renderer& renderer, bool ignore_already_added_mesh_types,
                                                     bool override_shadows, engine::ShadowCastingMode shadow_mode,
                                                     bool receive_shadows) {
    instancemesh& engine = Engine();
    if (auto known = engine.GetMeshType(mesh, material)) {
        if (!ignore_already_added_mesh_types) throw Error("Error, input mesh already exists! Cannot add it again!");
        // A reused type is returned as it is: neither the renderer's shadow settings nor the
        // overriding ones are applied to it.
        return known;
    }
    // Without an override the two shadow arguments are replaced by the renderer's own settings, so
    // whatever the caller passed for them has no effect.
    if (!override_shadows) {
        shadow_mode = renderer.shadowCastingMode();
        receive_shadows = renderer.receiveShadows();
    }
    return engine.AddInstancedMesh(mesh, material, shadow_mode, receive_shadows);
}

// The array type of the component makes five radius ratios certain, and an entry at level 0
// makes one present entry certain, so those checks have nothing to refuse here.
MeshInstancer::MeshTypeList MeshInstancer::AddGPUMeshType(GPUMeshComponent& c, bool ignore_already_added_mesh_types,
                                                          bool override_shadows, engine::ShadowCastingMode shadow_mode,
                                                          bool receive_shadows) {
    // Held until the LOD set is joined, so no other locked call can use up mesh types between the
    // room check and the registrations.
    const Lock lock(_instance_lock);
    if (_mesh == nullptr) RefuseNotInitialized();
    instancemesh& engine = *_mesh;
    if (c.lods.empty()) throw Error("Error, there should always be atleast one skin at LOD0 in GPUMeshComponent");
    // A filled list marks the component as added. A list that is present but empty counts as not
    // added and is replaced below.
    if (c.MeshTypes && !c.MeshTypes->empty())
        throw Error("Error, the input GPUMeshComponent has already been added to the MeshInstancer");
    if (c.lods.size() > static_cast<std::size_t>(NumLODLevels)) throw Error("Error, maximum of 5 lod levels are support!");
    // Counts levels, including null ones and those whose mesh type may already exist, so it can
    // ask for more room than the registrations use.
    RequireRoomFor(engine, c.lods.size());
    if (!c.lods.front()) throw Error("Error, LOD0 cannot be null");

    // Always five slots, however few levels the component has. They start out null, and a null
    // slot is what RepeatLowerLevels later recognises as a level to fill.
    c.MeshTypes.emplace(static_cast<std::size_t>(NumLODLevels));
    MeshTypeList& types = *c.MeshTypes;
    for (std::size_t i = 0; i < c.lods.size(); ++i) {
        const engine::MeshRenderer* renderer = c.lods[i].get();
        // An absent level above 0 is left null here. With renderers at levels 0 and 2 only, the
        // slots read A, null, B, null, null after this loop and A, A, B, B, B after the fill.
        if (renderer == nullptr) continue;
        // A MeshRenderer supplies the material but not the mesh, which comes from the MeshFilter
        // on the same game object.
        const auto* filter = renderer->gameObject()->GetComponent<engine::MeshFilter>();
        if (filter == nullptr)
            throw Error(std::string("Please Add MeshFilter Component to same game object as MeshRenderer for [")
                            .append(renderer->gameObject()->name())
                            .append("]"));
        types[i] = MeshTypeFor(filter->sharedMesh(), renderer->sharedMaterial(), *renderer, ignore_already_added_mesh_types,
                               override_shadows, shadow_mode, receive_shadows);
    }
    RepeatLowerLevels([&](int k) -> std::shared_ptr<MeshType>& { return types[static_cast<std::size_t>(k)]; });
    // Must follow the fill, since it passes all five slots. None is null by now, because level 0
    // was required above and the others repeat a lower level.
    engine.AddInstanceLOD(types[0], types[1], types[2], types[3], types[4], c.LOD_Radius_Ratios);
    // Returns a copy of the list; the component keeps its own, and both share the same mesh types.
    return types;
}

// As above, the radius ratios and a positive skin count at level 0 are certain by the time they
// would be checked. A level whose skin list is empty counts as a level without skins.
std::vector<MeshInstancer::MeshTypeList> MeshInstancer::AddGPUSkinnedMeshType(GPUSkinnedMeshComponent& c,
                                                                              bool ignore_already_added_mesh_types,
                                                                              bool override_shadows,
                                                                              engine::ShadowCastingMode shadow_mode,
                                                                              bool receive_shadows) {
    const Lock lock(_instance_lock);
    if (_mesh == nullptr) RefuseNotInitialized();
    instancemesh& engine = *_mesh;
    if (c.anim == nullptr || c.lods.empty()) throw Error("Error, the input GPUSkinnedMeshComponent is not properly formatted.");
    if (c.MeshTypes && !c.MeshTypes->empty())
        throw Error("Error, the input GPUSkinnedMeshComponent has already been added to the MeshInstancer");
    if (!c.anim->IsIntialized()) throw Error("Error, input animator has not been initialized");
    if (c.lods.size() > static_cast<std::size_t>(NumLODLevels)) throw Error("Error, maximum of 5 lod levels are support!");
    // A first check by level count only. The exact need, counted per skin, is checked further down
    // once the skin lists are known to be well formed.
    RequireRoomFor(engine, c.lods.size());
    // The controllers must already be with the engine, so SetAllAnimations has to run before a
    // skinned component is added.
    if (!engine.ContrainsController(*c.anim))
        throw Error("Error, the input GPUSkinnedMesh has animation controllers that have not been added to the MeshInstancer!");
    // Level 0 sets the number of skins, and each later level must have either this many entries or
    // none.
    const std::size_t n = c.lods.front().skins.size();
    if (n == 0) throw Error("Error, there should always be atleast one skin at LOD0 in GPUSkinnedMeshComponent");
    // Counts the renderers that are really there. With two skins at level 0, one skin and one null
    // at level 1 and an empty level 2, present is 3.
    std::size_t present = 0;
    for (std::size_t i = 0; i < c.lods.size(); ++i) {
        const auto& skins = c.lods[i].skins;
        if (i > 0 && skins.empty()) continue;
        if (skins.size() != n)
            throw Error("Error, there should be the same number of skins for every existing LOD level on GPUSKinnedMeshComponent");
        for (const auto& skin : skins) {
            // Null skins are allowed above level 0 because they can repeat a lower level; a skin
            // missing at level 0 would leave its LOD set with nothing to repeat.
            if (i == 0 && !skin) throw Error("Error, LOD0 skins cannot be null");
            if (skin) ++present;
        }
    }
    if (static_cast<std::size_t>(engine.MeshTypeCountRemaining()) < present)
        throw Error(std::string("Error, max mesh type count: [")
                        .append(kMaxTypes)
                        .append("] will be exceeded if the input GPUSkinnedMeshComponent is added."));

    // Indexed by level first and skin second: five levels of n null slots. Nothing was written to
    // the component before this point, so the refusals above leave it unchanged.
    c.MeshTypes.emplace(static_cast<std::size_t>(NumLODLevels), MeshTypeList(n));
    auto& types = *c.MeshTypes;
    // Gives null for a level past the end of the component, for a level with an empty skin list
    // and for a null skin, so the loops below treat all three as absent.
    const auto skinAt = [&](std::size_t i, std::size_t s) -> engine::SkinnedMeshRenderer* {
        return i < c.lods.size() && s < c.lods[i].skins.size() ? c.lods[i].skins[s].get() : nullptr;
    };
    // Registers skin by skin, each through all its levels, so skin 0 at levels 0 and 1 comes
    // before skin 1 at level 0.
    for (std::size_t s = 0; s < n; ++s)
        for (std::size_t i = 0; i < c.lods.size(); ++i)
            if (const engine::SkinnedMeshRenderer* renderer = skinAt(i, s))
                types[i][s] = MeshTypeFor(renderer->sharedMesh(), renderer->sharedMaterial(), *renderer,
                                          ignore_already_added_mesh_types, override_shadows, shadow_mode, receive_shadows);
    for (std::size_t s = 0; s < n; ++s) {
        // Fixes the skin and walks the levels, so a gap is filled from the same skin one level
        // down and never from a neighbouring skin.
        RepeatLowerLevels([&](int k) -> std::shared_ptr<MeshType>& { return types[static_cast<std::size_t>(k)][s]; });
        engine.AddInstanceLOD(types[0][s], types[1][s], types[2][s], types[3][s], types[4][s], c.LOD_Radius_Ratios);
    }
    // A renderer asking for fewer bones than its mesh type draws with lowers the type's blending.
    for (std::size_t i = 0; i < c.lods.size(); ++i)
        for (std::size_t s = 0; s < n; ++s)
            if (const engine::SkinnedMeshRenderer* renderer = skinAt(i, s)) {
                // Only ever lowers: a type drawing with 4 bones drops to 2 when the renderer asks
                // for 2, while one drawing with 2 stays there when the renderer asks for 4. The
                // slot cannot be null here, since each renderer that skinAt finds was given a mesh
                // type above.
                const int bones = BonesOf(renderer->quality());
                if (bones < static_cast<int>(types[i][s]->SkinWeight()))
                    types[i][s]->SetBlendWeights(static_cast<engine::SkinWeights>(bones));
            }
    return types;
}

}  // namespace GPUInstance
