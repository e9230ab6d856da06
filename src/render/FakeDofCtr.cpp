/*
 * Finds, makes or removes the blur quad below a target transform. No pointer to the quad is kept:
 * opening and closing both search the target's hierarchy afresh through GetDofTrans, so a mesh
 * renderer that content placed there is taken over as the quad. Opening twice therefore leaves one
 * renderer.
 */
#include "render/FakeDofCtr.h"

#include "engine/assets/FieldTable.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/runtime/Debug.h"
#include "engine/scene/GameObject.h"

namespace Qolibs {

engine::Transform& FakeDofCtr::GetTargetTrans() const {
    engine::Transform* target = TargetCameraTrans.get();
    return target != nullptr ? *target : transform();
}

engine::Transform* FakeDofCtr::GetDofTrans() {
    engine::Transform& target = GetTargetTrans();
    const auto renderers = target.gameObject()->GetComponentsInChildren<engine::MeshRenderer>(true);
    if (!renderers.empty()) {
        // Only the surplus renderer components go, their objects stay. Destroying them at once
        // means that another search in the same frame finds just the first.
        for (std::size_t i = 1; i < renderers.size(); ++i) engine::Object::DestroyImmediate(renderers[i]);
        return &renderers.front()->transform();
    }
    engine::GameObject* quad = engine::GameObject::CreatePrimitive(engine::PrimitiveType::Quad);
    auto shader = engine::Shader::Find(kShader);
    // The error does not end the call: the quad is still made, parented and returned.
    if (shader == nullptr) engine::Debug::LogError(std::string("FakeDofCtr: shader not found: ") + kShader);
    quad->GetComponent<engine::MeshRenderer>()->SetSharedMaterial(std::make_shared<engine::Material>(shader));
    quad->transform().SetParent(&target, true);
    return &quad->transform();
}

void FakeDofCtr::CloseDof() { engine::Object::DestroyImmediate(GetDofTrans()->gameObject()); }

const engine::FieldTable<FakeDofCtr>& FakeDofCtr::Fields() {
    static const auto table =
        engine::FieldTable<FakeDofCtr>().Reference("TargetCameraTrans", &FakeDofCtr::TargetCameraTrans);
    return table;
}

}  // namespace Qolibs
