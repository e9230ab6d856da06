/*
 * Places copies of an object over a mesh, one for each group of nearby vertices, pushed out along
 * the group's average normal. Create resolves the mesh through MR, has Filter group the vertices
 * and records each copy in AllCreatedGOS, which Clean empties again. Create does not call Clean,
 * so repeated runs add further sets.
 */
#include "render/CreateGOWithNormalDirCtr.h"

#include <string>

#include "engine/assets/FieldTable.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/runtime/Debug.h"
#include "engine/scene/Transform.h"

namespace Qolibs {

using engine::Vector3;

const engine::Mesh* CreateGOWithNormalDirCtr::MeshOfRenderer() const {
    const engine::MeshRenderer* renderer = MR.get();
    const engine::MeshFilter* filter =
        renderer != nullptr ? renderer->gameObject()->GetComponent<engine::MeshFilter>() : nullptr;
    return filter != nullptr ? filter->sharedMesh().get() : nullptr;
}

// Groups vertices by their distance to a group's first vertex, not to its average, so groups do
// not spread by chaining. With deviation 0.1, vertices at 0, 0.08 and 0.16 on a line give two
// groups: the third is 0.16 from the first. Every group holds at least one index, which front()
// here and the division in Create rely on.
std::vector<VertexInfo> CreateGOWithNormalDirCtr::Filter() const {
    std::vector<VertexInfo> merged;
    const engine::Mesh* mesh = MeshOfRenderer();
    if (mesh == nullptr) return merged;
    const auto& vertices = mesh->vertices();
    for (std::size_t v = 0; v < vertices.size(); ++v) {
        bool joined = false;
        for (VertexInfo& point : merged) {
            const Vector3& first = vertices[static_cast<std::size_t>(point.Indices.front())];
            if (Vector3::Distance(vertices[v], first) <= deviation) {
                // The search goes on after a match, so a vertex within reach of several groups
                // joins each of them.
                point.Indices.push_back(static_cast<int>(v));
                joined = true;
            }
        }
        if (!joined) merged.push_back({{static_cast<int>(v)}});
    }
    return merged;
}

void CreateGOWithNormalDirCtr::Create() {
    const engine::Mesh* mesh = MeshOfRenderer();
    engine::GameObject* target = targetGO.get();
    if (mesh == nullptr || target == nullptr) {
        engine::Debug::LogError(gameObject()->name() + (mesh == nullptr
                                                            ? " : CreateGOWithNormalDirCtr finds no mesh on MR"
                                                            : " : CreateGOWithNormalDirCtr has no targetGO"));
        return;
    }
    const auto& vertices = mesh->vertices();
    const auto& normals = mesh->normals();
    const std::vector<VertexInfo> points = Filter();
    for (std::size_t i = 0; i < points.size(); ++i) {
        Vector3 position;
        Vector3 normalSum;
        for (const int index : points[i].Indices) {
            const auto v = static_cast<std::size_t>(index);
            position += vertices[v];
            // A mesh may carry fewer normals than vertices; the rest count towards the position
            // only.
            if (v < normals.size()) normalSum += normals[v];
        }
        position = position / static_cast<float>(points[i].Indices.size());
        // Opposed normals can cancel out, and dividing by a sum near zero would give a meaningless
        // direction. Such a group gets a zero normal, so Distance does not move its copy.
        const Vector3 normal =
            normalSum.magnitude() > kShortestNormalSum ? normalSum / normalSum.magnitude() : Vector3{};
        engine::GameObject* copy = engine::Object::Instantiate(target, &transform());
        // Copies made before a failed one stay in the list, where Clean still finds them.
        if (copy == nullptr) return;
        engine::Transform& placed = copy->transform();
        placed.SetLocalPosition({});
        placed.SetLocalScale({Scale, Scale, Scale});
        placed.SetRotation(engine::Quaternion::FromToRotation(Vector3::up(), normal));
        // Mesh coordinates serve directly as positions local to this object. With Distance 0.5, a
        // group at (1, 0, 0) facing up is placed at (1, 0.5, 0).
        placed.SetLocalPosition(position + normal * Distance);
        copy->SetName(std::to_string(i));
        AllCreatedGOS.emplace_back(copy);
    }
}

void CreateGOWithNormalDirCtr::Clean() {
    while (!AllCreatedGOS.empty()) {
        engine::GameObject* created = AllCreatedGOS.front().get();
        // The entry leaves the list before its object is destroyed; one whose object is already
        // gone is just dropped.
        AllCreatedGOS.erase(AllCreatedGOS.begin());
        if (created != nullptr) engine::Object::DestroyImmediate(created);
    }
}

const engine::FieldTable<CreateGOWithNormalDirCtr>& CreateGOWithNormalDirCtr::Fields() {
    using C = CreateGOWithNormalDirCtr;
    // The created list is a field too, so Clean also destroys objects a template put there.
    static const auto table = engine::FieldTable<C>()
                                  .Reference("MR", &C::MR)
                                  .Value("Distance", &C::Distance)
                                  .Value("Scale", &C::Scale)
                                  .Value("deviation", &C::deviation)
                                  .Reference("targetGO", &C::targetGO)
                                  .ReferenceList("AllCreatedGOS", &C::AllCreatedGOS);
    return table;
}

}  // namespace Qolibs
