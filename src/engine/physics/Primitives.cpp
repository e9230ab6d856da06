// The built-in primitive objects: a mesh filter with the kind's shared mesh, a mesh renderer and,
// where the shape has one, its collider.
#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include "engine/physics/SphereCollider.h"
#include "engine/render/BuildMesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"

namespace engine {
namespace {
// A unit square in the XY plane facing -Z, centred on the origin; one mesh every quad shares.
const std::shared_ptr<Mesh>& QuadMesh() {
    static const std::shared_ptr<Mesh> quad =
        BuildMesh("Quad", {{-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}}, {0, 3, 1, 3, 0, 2},
                  std::vector<Vector3>(4, {0, 0, -1}), {{0, 0}, {1, 0}, {0, 1}, {1, 1}});
    return quad;
}

// A UV sphere of radius 0.5 around the origin: rings from the top pole (v = 1) to the bottom one
// (v = 0), each a circle of segments with its first vertex repeated at u = 1 so the texture
// wraps without a seam of stretched triangles. Triangles wind like the quad's, facing outwards;
// the rings at the poles have one triangle per segment, as two would collapse there.
const std::shared_ptr<Mesh>& SphereMesh() {
    static const std::shared_ptr<Mesh> sphere = [] {
        constexpr int kRings = 16;
        constexpr int kSegments = 24;
        constexpr float kRadius = 0.5f;
        constexpr float kPi = std::numbers::pi_v<float>;
        std::vector<Vector3> vertices;
        std::vector<Vector3> normals;
        std::vector<Vector2> uv;
        for (int ring = 0; ring <= kRings; ++ring) {
            const float polar = kPi * static_cast<float>(ring) / kRings;
            for (int segment = 0; segment <= kSegments; ++segment) {
                const float azimuth = 2 * kPi * static_cast<float>(segment) / kSegments;
                const Vector3 normal{std::sin(polar) * std::cos(azimuth), std::cos(polar),
                                     std::sin(polar) * std::sin(azimuth)};
                normals.push_back(normal);
                vertices.push_back(normal * kRadius);
                uv.push_back({static_cast<float>(segment) / kSegments, 1 - static_cast<float>(ring) / kRings});
            }
        }
        std::vector<int> triangles;
        for (int ring = 0; ring < kRings; ++ring) {
            for (int segment = 0; segment < kSegments; ++segment) {
                const int upper = ring * (kSegments + 1) + segment;
                const int lower = upper + kSegments + 1;
                if (ring > 0) triangles.insert(triangles.end(), {upper, upper + 1, lower});
                if (ring < kRings - 1) triangles.insert(triangles.end(), {upper + 1, lower + 1, lower});
            }
        }
        return BuildMesh("Sphere", std::move(vertices), std::move(triangles), std::move(normals), std::move(uv));
    }();
    return sphere;
}

GameObject* Shaped(std::string name, const std::shared_ptr<Mesh>& mesh) {
    GameObject* object = GameObject::Create(std::move(name));
    object->AddComponent<MeshFilter>()->SetSharedMesh(mesh);
    object->AddComponent<MeshRenderer>();
    return object;
}
}  // namespace

GameObject* GameObject::CreatePrimitive(PrimitiveType type) {
    switch (type) {
        case PrimitiveType::Sphere: {
            GameObject* object = Shaped("Sphere", SphereMesh());
            object->AddComponent<SphereCollider>();
            return object;
        }
        case PrimitiveType::Quad:
            return Shaped("Quad", QuadMesh());
    }
    return nullptr;
}

}  // namespace engine
