#pragma once
// An authoring helper that scatters copies of targetGO over the surface of MR's mesh, one per
// merged vertex, each turned so that its up axis follows the vertex's normal and pushed Distance
// out along it. Vertices merge (Filter) when they lie within deviation of a merged point's first
// vertex; a vertex may join several points, and one that joins none starts a new point. A point
// sits at the mean of its vertices with the normalised sum of their normals (zero when that sum is
// not longer than 1e-5). Each copy is a child of this object scaled by Scale and named by its
// point's index. Create adds copies on every call until Clean destroys them at once; nothing
// happens by itself. Without a mesh or a target it logs an error and creates nothing. Template
// fields: "MR", "Distance", "Scale", "deviation", "targetGO", "AllCreatedGOS". Main thread only.
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/MonoBehaviour.h"
#include "engine/scene/Weak.h"

namespace engine {
template <class>
class FieldTable;
class Mesh;
}  // namespace engine

namespace Qolibs {

// The vertices of one merged point.
struct VertexInfo {
    std::vector<int> Indices;
};

class CreateGOWithNormalDirCtr final : public engine::MonoBehaviour {
public:
    static constexpr float kShortestNormalSum = 1e-5f;

    engine::Weak<engine::MeshRenderer> MR;
    float Distance = 30;
    float Scale = 1;
    float deviation = 0.01f;
    engine::Weak<engine::GameObject> targetGO;
    std::vector<engine::Weak<engine::GameObject>> AllCreatedGOS;

    // The merged points of MR's mesh, in the order their first vertices come; none without a mesh.
    std::vector<VertexInfo> Filter() const;
    void Create();
    void Clean();

    static const engine::FieldTable<CreateGOWithNormalDirCtr>& Fields();

private:
    const engine::Mesh* MeshOfRenderer() const;
};

}  // namespace Qolibs
