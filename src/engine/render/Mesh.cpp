#include "engine/render/Mesh.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/assets/JsonNumbers.h"

namespace engine {
namespace {

std::vector<Vector3> Points(const nlohmann::json& tree, const char* key) {
    std::vector<Vector3> points;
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
    if (!tree.is_object()) throw nlohmann::json::type_error::create(302, "a mesh is a JSON object", &tree);
    auto mesh = std::make_shared<Mesh>(std::move(name));
    mesh->SetVertices(Points(tree, "vertices"));
    mesh->SetTriangles(JsonNumbers::Indices(tree.value("triangles", nlohmann::json::array()), "triangles"));
    mesh->SetNormals(Points(tree, "normals"));
    return mesh;
}

void Mesh::RecalculateNormals() {
    std::vector<Vector3> normals(mVertices.size(), Vector3{});
    const auto count = static_cast<int>(mVertices.size());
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
    Vector3 low = mVertices.front(), high = mVertices.front();
    for (const auto& v : mVertices) {
        low = {std::min(low.x, v.x), std::min(low.y, v.y), std::min(low.z, v.z)};
        high = {std::max(high.x, v.x), std::max(high.y, v.y), std::max(high.z, v.z)};
    }
    mBounds = {(low + high) * 0.5f, high - low};
}

}  // namespace engine
