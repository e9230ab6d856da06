/*
 * Builds meshes from JSON, joins several into one, and derives normals and bounds from the
 * vertices and triangles. Triangles are held twice: the list of each sub-mesh is what callers set,
 * and the joined list is rebuilt from them by JoinSubMeshes after every change. Normals and bounds
 * do not follow the vertices on their own, so after SetVertices the caller runs the Recalculate
 * methods when it needs fresh ones.
 */
#include "engine/render/Mesh.h"

#include <algorithm>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/assets/JsonNumbers.h"
#include "engine/runtime/Debug.h"

namespace engine {
namespace {

std::vector<Vector3> Points(const nlohmann::json& tree, const char* key) {
    std::vector<Vector3> points;
    // A missing key reads as an empty array, so it gives no points instead of an error.
    for (const auto& point : tree.value(key, nlohmann::json::array())) {
        if (!point.is_array() || point.size() != 3)
            throw nlohmann::json::type_error::create(302, std::string(key) + " holds [x, y, z] points", &point);
        points.push_back({JsonNumbers::Finite(point[0], key), JsonNumbers::Finite(point[1], key),
                          JsonNumbers::Finite(point[2], key)});
    }
    return points;
}

}  // namespace

std::shared_ptr<Mesh> Mesh::FromJson(std::string name, const std::string& json) {
    const auto tree = nlohmann::json::parse(json);
    // Valid JSON such as [1, 2] parses but has no keys to look up, so it is turned away before the
    // lookups below.
    if (!tree.is_object()) throw nlohmann::json::type_error::create(302, "a mesh is a JSON object", &tree);
    auto mesh = std::make_shared<Mesh>(std::move(name));
    mesh->SetVertices(Points(tree, "vertices"));
    mesh->SetTriangles(JsonNumbers::Indices(tree.value("triangles", nlohmann::json::array()), "triangles"));
    mesh->SetNormals(Points(tree, "normals"));
    return mesh;
}

void Mesh::SetTriangles(std::vector<int> triangles) {
    mSubMeshes.assign(1, std::move(triangles));
    JoinSubMeshes();
}

void Mesh::SetSubMeshCount(int count) {
    // The clamp comes before the cast: -1 cast to size_t would ask for an enormous list.
    mSubMeshes.resize(static_cast<size_t>(std::max(count, 1)));
    JoinSubMeshes();
}

const std::vector<int>& Mesh::GetTriangles(int subMesh) const {
    // Static, so the returned reference stays valid after the call.
    static const std::vector<int> none;
    if (subMesh < 0 || subMesh >= subMeshCount()) return none;
    return mSubMeshes[static_cast<size_t>(subMesh)];
}

void Mesh::SetTriangles(std::vector<int> triangles, int subMesh) {
    if (subMesh < 0 || subMesh >= subMeshCount()) {
        Debug::LogError(std::string("Mesh ").append(name()).append(": no sub-mesh ").append(std::to_string(subMesh)));
        return;
    }
    mSubMeshes[static_cast<size_t>(subMesh)] = std::move(triangles);
    JoinSubMeshes();
}

void Mesh::JoinSubMeshes() {
    mTriangles.clear();
    // Sub-meshes {0, 1, 2} and {2, 1, 3} join to {0, 1, 2, 2, 1, 3}; the indices need no shift
    // because all sub-meshes use the same vertices.
    for (const auto& sub : mSubMeshes) mTriangles.insert(mTriangles.end(), sub.begin(), sub.end());
}

void Mesh::CombineMeshes(const std::vector<CombineInstance>& entries) {
    std::vector<const CombineInstance*> used;
    for (const CombineInstance& entry : entries) {
        if (!entry.mesh || entry.subMeshIndex < 0 || entry.subMeshIndex >= entry.mesh->subMeshCount()) {
            Debug::LogError(std::string("Mesh ").append(name()).append(": a combine entry without its mesh or sub-mesh is skipped"));
            continue;
        }
        used.push_back(&entry);
    }
    // True when the given per-vertex list is as long as the vertex list in each used mesh. One
    // mesh with 4 vertices and no normals therefore drops the normals of the whole result, which
    // keeps the list from falling out of step with the vertices.
    const auto everyOne = [&](auto perVertex) {
        return std::all_of(used.begin(), used.end(), [&](const CombineInstance* e) {
            return (e->mesh.get()->*perVertex)().size() == e->mesh->vertices().size();
        });
    };
    const bool keepNormals = everyOne(&Mesh::normals);
    const bool keepUV = everyOne(&Mesh::uv);
    // The result is gathered in locals because an entry may name this very mesh, whose old data
    // must stay readable until the loop ends.
    std::vector<Vector3> vertices, normals;
    std::vector<Vector2> uv;
    std::vector<int> triangles;
    for (const CombineInstance* entry : used) {
        const Mesh& mesh = *entry->mesh;
        // Shifts the entry's indices past the vertices already gathered: after a first mesh of 4
        // vertices, index 2 of the second becomes 6. All of a mesh's vertices are copied, even
        // those its chosen sub-mesh does not use.
        const int base = static_cast<int>(vertices.size());
        for (const Vector3& v : mesh.vertices()) vertices.push_back(entry->transform.MultiplyPoint3x4(v));
        if (keepNormals) {
            // Scale in the matrix changes a normal's length, so it is brought back to unit length.
            for (const Vector3& n : mesh.normals()) normals.push_back(entry->transform.MultiplyVector(n).normalized());
        }
        if (keepUV) uv.insert(uv.end(), mesh.uv().begin(), mesh.uv().end());
        for (const int index : mesh.GetTriangles(entry->subMeshIndex)) triangles.push_back(base + index);
    }
    mVertices = std::move(vertices);
    mNormals = std::move(normals);
    mUV = std::move(uv);
    // Bone weights go by vertex number and would no longer match the new vertices.
    mBoneWeights.clear();
    mBindposes.clear();
    SetTriangles(std::move(triangles));
    RecalculateBounds();
}

void Mesh::RecalculateNormals() {
    std::vector<Vector3> normals(mVertices.size(), Vector3{});
    const auto count = static_cast<int>(mVertices.size());
    // Adding 2 to t, not subtracting it from the size, avoids unsigned wrap-around on an empty
    // list. One or two leftover indices are ignored: 7 indices make two triangles.
    for (size_t t = 0; t + 2 < mTriangles.size(); t += 3) {
        const int a = mTriangles[t], b = mTriangles[t + 1], c = mTriangles[t + 2];
        if (a < 0 || b < 0 || c < 0 || a >= count || b >= count || c >= count) continue;
        // The cross product's length is twice the area, which weights larger faces more.
        const Vector3 face = Vector3::Cross(mVertices[b] - mVertices[a], mVertices[c] - mVertices[a]);
        for (const int v : {a, b, c}) normals[v] = normals[v] + face;
    }
    for (auto& normal : normals) normal = normal.normalized();
    mNormals = std::move(normals);
}

void Mesh::RecalculateBounds() {
    if (mVertices.empty()) {
        mBounds = {};
        return;
    }
    // Starts from a real vertex; starting from zero would stretch the box to the origin. Vertices
    // with x from 2 to 6 give a centre of 4 and a size of 4.
    Vector3 low = mVertices.front(), high = mVertices.front();
    for (const auto& v : mVertices) {
        low = {std::min(low.x, v.x), std::min(low.y, v.y), std::min(low.z, v.z)};
        high = {std::max(high.x, v.x), std::max(high.y, v.y), std::max(high.z, v.z)};
    }
    mBounds = {(low + high) * 0.5f, high - low};
}

}  // namespace engine
