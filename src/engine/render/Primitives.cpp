// The built-in primitive objects: a mesh filter with the kind's shared mesh and a mesh renderer.
#include <memory>

#include "engine/render/MeshFilter.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"

namespace engine {
namespace {
// A unit square in the XY plane facing -Z, centred on the origin; one mesh every quad shares.
const std::shared_ptr<Mesh>& QuadMesh() {
    static const std::shared_ptr<Mesh> quad = [] {
        auto mesh = std::make_shared<Mesh>("Quad");
        mesh->SetVertices({{-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}});
        mesh->SetTriangles({0, 3, 1, 3, 0, 2});
        mesh->SetNormals({{0, 0, -1}, {0, 0, -1}, {0, 0, -1}, {0, 0, -1}});
        mesh->SetUV({{0, 0}, {1, 0}, {0, 1}, {1, 1}});
        mesh->RecalculateBounds();
        return mesh;
    }();
    return quad;
}
}  // namespace

GameObject* GameObject::CreatePrimitive(PrimitiveType type) {
    switch (type) {
        case PrimitiveType::Quad: {
            GameObject* object = Create("Quad");
            object->AddComponent<MeshFilter>()->SetSharedMesh(QuadMesh());
            object->AddComponent<MeshRenderer>();
            return object;
        }
    }
    return nullptr;
}

}  // namespace engine
