#pragma once
// Builds an interface mesh: vertices and the triangles over them (three indices each). A quad
// is four vertices and two triangles; a triangle stream is three vertices per triangle, so a
// quad comes out as six.
#include <array>
#include <span>
#include <utility>
#include <vector>

#include "engine/ui/UIVertex.h"

namespace engine {

struct UIMesh {
    std::vector<UIVertex> vertices;
    std::vector<int> indices;
    bool operator==(const UIMesh&) const = default;
};

class VertexHelper {
public:
    VertexHelper() = default;
    // Starts from a mesh's vertices and triangles.
    explicit VertexHelper(const UIMesh& mesh) : mMesh(mesh) {}

    int currentVertCount() const { return static_cast<int>(mMesh.vertices.size()); }
    int currentIndexCount() const { return static_cast<int>(mMesh.indices.size()); }

    // Keeps the storage, for the next mesh.
    void Clear() {
        mMesh.vertices.clear();
        mMesh.indices.clear();
    }
    void AddVert(const UIVertex& vertex) { mMesh.vertices.push_back(vertex); }
    void AddVert(const Vector3& position, const Color32& color, const Vector4& uv0);
    // Indices of vertices added before; out-of-range ones are refused, logged.
    void AddTriangle(int a, int b, int c);
    // Corners in order around the quad; triangles 0-1-2 and 2-3-0.
    void AddUIVertexQuad(const std::array<UIVertex, 4>& quad);
    // The same with four default vertices, handed back to be written in place (until the next
    // vertex is added): a mesh of many quads then never copies one.
    std::span<UIVertex, 4> AddQuad();
    // Replaces the mesh with these vertices, three per triangle.
    void AddUIVertexTriangleStream(const std::vector<UIVertex>& stream);
    // The triangles as a stream: three vertices each, in index order.
    void GetUIVertexStream(std::vector<UIVertex>& stream) const;

    // Out-of-range indices are logged and read as a default vertex or ignored.
    UIVertex PopulateUIVertex(int index) const;
    void SetUIVertex(const UIVertex& vertex, int index);

    const UIMesh& mesh() const { return mMesh; }
    // Trades meshes with the holder of one, storage and all.
    void Swap(UIMesh& mesh) { std::swap(mMesh, mesh); }

private:
    bool InRange(int index) const;

    UIMesh mMesh;
};

}  // namespace engine
