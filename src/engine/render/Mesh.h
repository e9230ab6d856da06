#pragma once
// Mesh geometry as plain data: a name, vertices, triangle indices in one or more sub-meshes (one
// material each), normals, texture coordinates, bounds, and for skinning the bone weights of each
// vertex and the bind pose of each bone. A mesh has at least one sub-mesh. No GPU upload.
// A mesh asset is JSON (normals optional):
//   {"vertices": [[0, 0, 0], [1, 0, 0], [0, 1, 0]], "triangles": [0, 1, 2], "normals": [[0, 0, 1], ...]}
// Main thread only.
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/math/Bounds.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

// Up to four bones that move one vertex, with their weights.
class Mesh;

// One part of a combine: a sub-mesh of a mesh, placed by a matrix.
struct CombineInstance {
    std::shared_ptr<Mesh> mesh;
    int subMeshIndex = 0;
    Matrix4x4 transform = Matrix4x4::identity();
};

struct BoneWeight {
    int boneIndex0 = 0, boneIndex1 = 0, boneIndex2 = 0, boneIndex3 = 0;
    float weight0 = 0, weight1 = 0, weight2 = 0, weight3 = 0;
    bool operator==(const BoneWeight&) const = default;
};

class Mesh final : public Asset {
public:
    static constexpr AssetKind Kind = AssetKind::Mesh;

    explicit Mesh(std::string name = {}) : Asset(std::move(name), Kind) {}
    // Throws nlohmann::json::exception when the text is no mesh, or a coordinate is not finite or
    // an index not a whole number within int's range.
    static std::shared_ptr<Mesh> FromJson(std::string name, const std::string& json);

    const std::vector<Vector3>& vertices() const { return mVertices; }
    void SetVertices(std::vector<Vector3> vertices) { mVertices = std::move(vertices); }
    // Three indices a triangle, into the vertices: every sub-mesh's, in sub-mesh order.
    const std::vector<int>& triangles() const { return mTriangles; }
    // The mesh becomes one sub-mesh with these triangles.
    void SetTriangles(std::vector<int> triangles);
    int subMeshCount() const { return static_cast<int>(mSubMeshes.size()); }
    // Keeps the first sub-meshes and adds empty ones; at least one stays.
    void SetSubMeshCount(int count);
    // The triangles of one sub-mesh; none for an index outside the sub-meshes.
    const std::vector<int>& GetTriangles(int subMesh) const;
    // Logs an error and changes nothing for an index outside the sub-meshes.
    void SetTriangles(std::vector<int> triangles, int subMesh);
    // Replaces this mesh's geometry with the entries' sub-meshes in one sub-mesh: each entry's
    // vertices (and normals) moved by its matrix, its sub-mesh's triangles pointing at them.
    // Normals and texture coordinates are kept only when every entry's mesh has one a vertex.
    // An entry without a mesh, or naming a sub-mesh its mesh lacks, is logged and skipped.
    void CombineMeshes(const std::vector<CombineInstance>& entries);
    const std::vector<Vector3>& normals() const { return mNormals; }
    void SetNormals(std::vector<Vector3> normals) { mNormals = std::move(normals); }
    // Each vertex's normal becomes the normalised sum of the area-weighted normals of the
    // triangles that use it; indices outside the vertices are skipped.
    void RecalculateNormals();
    // One texture coordinate a vertex.
    const std::vector<Vector2>& uv() const { return mUV; }
    void SetUV(std::vector<Vector2> uv) { mUV = std::move(uv); }
    const Bounds& bounds() const { return mBounds; }
    // The smallest box around the vertices; an empty box at the origin without vertices.
    void RecalculateBounds();
    const std::vector<BoneWeight>& boneWeights() const { return mBoneWeights; }
    void SetBoneWeights(std::vector<BoneWeight> weights) { mBoneWeights = std::move(weights); }
    const std::vector<Matrix4x4>& bindposes() const { return mBindposes; }
    void SetBindposes(std::vector<Matrix4x4> poses) { mBindposes = std::move(poses); }

private:
    std::vector<Vector3> mVertices;
    void JoinSubMeshes();

    std::vector<std::vector<int>> mSubMeshes{1};
    std::vector<int> mTriangles;  // every sub-mesh's, joined
    std::vector<Vector3> mNormals;
    std::vector<Vector2> mUV;
    Bounds mBounds;
    std::vector<BoneWeight> mBoneWeights;
    std::vector<Matrix4x4> mBindposes;
};

}  // namespace engine
