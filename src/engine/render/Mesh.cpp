#include "engine/render/Mesh.h"

namespace engine {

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

}  // namespace engine
