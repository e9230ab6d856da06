/*
 * Builds the cube and the quads from constant corner tables and hands BuildMesh vertex, normal and
 * uv arrays that run in parallel, one entry per vertex. Triangles are wound so that the cross
 * product of their first two edges points along the face normal, so corner order and index lists
 * must change together.
 */
#include "gpu_instancing/BaseMeshLibrary.h"

#include <array>
#include <utility>
#include <vector>

#include "engine/render/BuildMesh.h"

namespace GPUInstance::BaseMeshLibrary {
namespace {

using engine::Vector2;
using engine::Vector3;

// Corners go round the edge of the face, so 0-1-2 and 0-2-3 split it without overlap.
struct Face {
    Vector3 normal;
    std::array<Vector3, 4> corners;
};

constexpr float h = 0.5f;
const std::array<Face, 6> kCubeFaces = {{
    {{0, 0, 1}, {{{h, -h, h}, {h, h, h}, {-h, h, h}, {-h, -h, h}}}},
    {{0, 0, -1}, {{{-h, -h, -h}, {-h, h, -h}, {h, h, -h}, {h, -h, -h}}}},
    {{1, 0, 0}, {{{h, -h, -h}, {h, h, -h}, {h, h, h}, {h, -h, h}}}},
    {{-1, 0, 0}, {{{-h, -h, h}, {-h, h, h}, {-h, h, -h}, {-h, -h, -h}}}},
    {{0, 1, 0}, {{{-h, h, -h}, {-h, h, h}, {h, h, h}, {h, h, -h}}}},
    {{0, -1, 0}, {{{-h, -h, h}, {-h, -h, -h}, {h, -h, -h}, {h, -h, h}}}},
}};
// Matched to corners by position: v grows from corner 0 to 1, u from corner 1 to 2.
const std::array<Vector2, 4> kFaceUV = {{{0, 0}, {0, 1}, {1, 1}, {1, 0}}};

// Ordered column by column, not round the edge like the cube's corners, hence the different index
// lists.
const std::vector<Vector3> kPlaneVertices = {{-h, -h, 0}, {-h, h, 0}, {h, -h, 0}, {h, h, 0}};
const std::vector<Vector2> kPlaneUV = {{0, 0}, {0, 1}, {1, 0}, {1, 1}};

}  // namespace

std::shared_ptr<engine::Mesh> CreateDefault() {
    std::vector<Vector3> vertices, normals;
    std::vector<Vector2> uv;
    std::vector<int> triangles;
    for (int f = 0; f < static_cast<int>(kCubeFaces.size()); ++f) {
        for (int k = 0; k < 4; ++k) {
            vertices.push_back(kCubeFaces[f].corners[k]);
            normals.push_back(kCubeFaces[f].normal);
            uv.push_back(kFaceUV[k]);
        }
        // Face 1 owns vertices 4 to 7 and adds 4, 5, 6, 4, 6, 7.
        triangles.insert(triangles.end(), {4 * f, 4 * f + 1, 4 * f + 2, 4 * f, 4 * f + 2, 4 * f + 3});
    }
    return engine::BuildMesh("DefaultMesh", std::move(vertices), std::move(triangles), std::move(normals), std::move(uv));
}

std::shared_ptr<engine::Mesh> CreatePlane() {
    return engine::BuildMesh("Plane", kPlaneVertices, {0, 2, 1, 2, 3, 1}, std::vector<Vector3>(4, {0, 0, 1}), kPlaneUV);
}

// The back has its own four vertices because a vertex carries one normal; triangles 4-5-6 and
// 6-5-7 run opposite to the front's winding over the same positions.
std::shared_ptr<engine::Mesh> CreatePlane2Sides() {
    std::vector<Vector3> vertices = kPlaneVertices;
    vertices.insert(vertices.end(), kPlaneVertices.begin(), kPlaneVertices.end());
    std::vector<Vector2> uv = kPlaneUV;
    uv.insert(uv.end(), kPlaneUV.begin(), kPlaneUV.end());
    std::vector<Vector3> normals(4, {0, 0, 1});
    normals.insert(normals.end(), 4, {0, 0, -1});
    return engine::BuildMesh("Plane", std::move(vertices), {0, 2, 1, 2, 3, 1, 4, 5, 6, 6, 5, 7}, std::move(normals), std::move(uv));
}

}  // namespace GPUInstance::BaseMeshLibrary
