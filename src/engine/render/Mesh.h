#pragma once
// Mesh geometry as plain data: a name, vertices, triangle indices and normals. No GPU upload.
// A mesh asset is JSON (normals optional):
//   {"vertices": [[0, 0, 0], [1, 0, 0], [0, 1, 0]], "triangles": [0, 1, 2], "normals": [[0, 0, 1], ...]}
// Main thread only.
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/math/Vector3.h"

namespace engine {

class Mesh final : public Asset {
public:
    static constexpr AssetKind Kind = AssetKind::Mesh;

    explicit Mesh(std::string name = {}) : Asset(std::move(name), Kind) {}
    // Throws nlohmann::json::exception when the text is no mesh, or a coordinate is not finite or
    // an index not a whole number within int's range.
    static std::shared_ptr<Mesh> FromJson(std::string name, const std::string& json);

    const std::vector<Vector3>& vertices() const { return mVertices; }
    void SetVertices(std::vector<Vector3> vertices) { mVertices = std::move(vertices); }
    // Three indices a triangle, into the vertices.
    const std::vector<int>& triangles() const { return mTriangles; }
    void SetTriangles(std::vector<int> triangles) { mTriangles = std::move(triangles); }
    const std::vector<Vector3>& normals() const { return mNormals; }
    void SetNormals(std::vector<Vector3> normals) { mNormals = std::move(normals); }
    // Each vertex's normal becomes the normalised sum of the area-weighted normals of the
    // triangles that use it; indices outside the vertices are skipped.
    void RecalculateNormals();

private:
    std::vector<Vector3> mVertices;
    std::vector<int> mTriangles;
    std::vector<Vector3> mNormals;
};

}  // namespace engine
