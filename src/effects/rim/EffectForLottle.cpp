/*
 * Merges a skinned model into a single static mesh on a newly created object. OnCombine first
 * gathers one entry per sub-mesh, then builds the object, its renderer and its mesh, and finally
 * records it in CreateObject. The source model is only read.
 */
#include "effects/rim/EffectForLottle.h"

#include <vector>

#include "engine/assets/FieldTable.h"
#include "engine/assets/TemplateAssets.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Renderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/runtime/Debug.h"

namespace Qolibs {

void EffectForLottle::OnCombine(engine::GameObject* model, const engine::Vector3& position) {
    if (model == nullptr) {
        engine::Debug::LogError(std::string("EffectForLottle ").append(gameObject()->name()).append(": no model to bake"));
        return;
    }
    std::vector<engine::CombineInstance> entries;
    for (auto* renderer : model->GetComponentsInChildren<engine::SkinnedMeshRenderer>(true)) {
        // This is the mesh asset, not the posed result, so the current bone pose is not baked in.
        // Renderers without a mesh add nothing.
        const auto& mesh = renderer->sharedMesh();
        if (!mesh) continue;
        // One entry for each sub-mesh, because an entry names a single one: meshes with 2 and 1
        // sub-meshes give 3 entries.
        for (int sub = 0; sub < mesh->subMeshCount(); ++sub) {
            entries.push_back({mesh, sub, renderer->transform().localToWorldMatrix()});
        }
    }
    auto* baked = engine::GameObject::Create(kBakedName);
    // One material is enough because the combined mesh has a single sub-mesh.
    baked->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(material);
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->CombineMeshes(entries);
    baked->AddComponent<engine::MeshFilter>()->SetSharedMesh(std::move(mesh));
    // The vertices already carry their renderers' world placement, so the position is added to it:
    // a vertex baked at (2, 0, 0) with position (1, 1, 1) shows at (3, 1, 1).
    baked->transform().SetPosition(position);
    baked->SetActive(true);
    CreateObject = baked;
}

const engine::FieldTable<EffectForLottle>& EffectForLottle::Fields() {
    using T = EffectForLottle;
    static const auto table = engine::FieldTable<T>()
                                  .Reference("TestObject", &T::TestObject)
                                  .Value("TestPos", &T::TestPos)
                                  .Value("material", &T::material)
                                  .Reference("CreateObject", &T::CreateObject);
    return table;
}

}  // namespace Qolibs
