// The tube's mesh: vertex and triangle counts of each normal and cap mode, corners at the radius,
// faces that look outward (inward when inverted), colours and tangents per point, and the
// renderer's rebuilds on change.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/render/TubeMesh.h"
#include "engine/render/TubeRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/support/SceneFixture.h"

namespace engine::testing {
namespace {

// Three points along +x.
const std::vector<Vector3> kLine{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}};

TEST(TubeMeshTest, CountsOfEachNormalAndCapMode) {
    struct Case {
        int normalMode, capMode;
        std::size_t vertices, triangles;
    } cases[] = {
        // Four edges over two segments: 16 side triangles; a cap is a centre and a ring of four.
        {0, 0, 12, 16}, {1, 0, 32, 16}, {2, 0, 24, 16},
        {0, 1, 17, 20}, {0, 2, 17, 20}, {0, 3, 22, 24},
        {1, 3, 42, 24}, {2, 3, 34, 24},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "normal " << c.normalMode << " cap " << c.capMode);
        TubeMesh mesh;
        mesh.Build(kLine, {}, {.radius = 0.5f, .edgeCount = 4, .normalMode = c.normalMode, .capMode = c.capMode});
        EXPECT_EQ(mesh.vertices.size(), c.vertices);
        EXPECT_EQ(mesh.normals.size(), c.vertices);
        EXPECT_EQ(mesh.triangles.size(), c.triangles * 3);
        EXPECT_TRUE(mesh.colors.empty());
        EXPECT_TRUE(mesh.tangents.empty());
    }
}

TEST(TubeMeshTest, TooFewPointsOrEdgesGiveNoMesh) {
    TubeMesh mesh;
    mesh.Build(kLine, {}, {});
    ASSERT_FALSE(mesh.vertices.empty());
    mesh.Build({{0, 0, 0}}, {}, {});
    EXPECT_TRUE(mesh.vertices.empty());
    EXPECT_TRUE(mesh.triangles.empty());
    mesh.Build(kLine, {}, {.edgeCount = 2});
    EXPECT_TRUE(mesh.vertices.empty());
}

// Every triangle's face, (b - a) x (c - a), against the outside of a straight tube along x: away
// from the axis on the sides, along -x and +x on the caps. Vertex normals agree with the face.
void ExpectFacing(const TubeMesh& mesh, float sign) {
    ASSERT_FALSE(mesh.triangles.empty());
    for (std::size_t t = 0; t < mesh.triangles.size(); t += 3) {
        const Vector3& a = mesh.vertices[mesh.triangles[t]];
        const Vector3& b = mesh.vertices[mesh.triangles[t + 1]];
        const Vector3& c = mesh.vertices[mesh.triangles[t + 2]];
        const Vector3 face = Vector3::Cross(b - a, c - a);
        const Vector3 centre = (a + b + c) / 3;
        const bool cap = a.x == b.x && b.x == c.x;
        const Vector3 outside = cap ? Vector3{centre.x < 1 ? -1.0f : 1.0f, 0, 0} : Vector3{0, centre.y, centre.z};
        EXPECT_GT(Vector3::Dot(face, outside) * sign, 0) << "triangle " << t / 3;
        for (int corner = 0; corner < 3; ++corner) {
            EXPECT_GT(Vector3::Dot(mesh.normals[mesh.triangles[t + corner]], face), 0) << "triangle " << t / 3;
        }
    }
}

TEST(TubeMeshTest, FacesLookOutwardAndInwardWhenInverted) {
    for (int normalMode : {0, 1, 2}) {
        for (bool invert : {false, true}) {
            SCOPED_TRACE(::testing::Message() << "normal " << normalMode << " inverted " << invert);
            TubeMesh mesh;
            mesh.Build(kLine, {}, {.radius = 0.5f, .edgeCount = 6, .normalMode = normalMode, .capMode = 3, .invert = invert});
            ExpectFacing(mesh, invert ? -1.0f : 1.0f);
        }
    }
}

TEST(TubeMeshTest, RingsSitAtTheRadiusAroundABentLine) {
    const std::vector<Vector3> bent{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {1, 1, 1}};
    TubeMesh mesh;
    mesh.Build(bent, {}, {.radius = 0.25f, .edgeCount = 8, .capMode = 0});
    for (std::size_t v = 0; v < mesh.vertices.size(); ++v) {
        const Vector3& point = bent[v / 8];
        EXPECT_NEAR((mesh.vertices[v] - point).magnitude(), 0.25f, 1e-5f) << "vertex " << v;
        EXPECT_NEAR(mesh.normals[v].magnitude(), 1, 1e-5f);
    }
}

TEST(TubeMeshTest, ColoursAndTangentsFollowTheirPoints) {
    const std::vector<Color32> colors{{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 128}};
    TubeMesh mesh;
    mesh.Build(kLine, colors, {.edgeCount = 5, .normalMode = 1, .capMode = 3, .calculateTangents = true});
    ASSERT_EQ(mesh.colors.size(), mesh.vertices.size());
    ASSERT_EQ(mesh.tangents.size(), mesh.vertices.size());
    for (std::size_t v = 0; v < mesh.vertices.size(); ++v) {
        const auto point = static_cast<std::size_t>(std::lround(mesh.vertices[v].x));
        EXPECT_EQ(mesh.colors[v], colors[point]) << "vertex " << v;
        EXPECT_EQ(mesh.tangents[v], (Vector4{1, 0, 0, 1})) << "vertex " << v;
    }
    // Colours for another number of points are not used.
    mesh.Build(kLine, {colors[0], colors[1]}, {});
    EXPECT_TRUE(mesh.colors.empty());
}

using TubeRendererTest = SceneFixture;

TEST_F(TubeRendererTest, AChangeRebuildsTheMeshOnceAtTheEndOfTheFrame) {
    auto* tube = GameObject::Create("tube")->AddComponent<TubeRenderer>();
    tube->SetPoints(kLine);
    tube->SetEdgeCount(4);
    tube->SetCapMode(0);
    RunFrames(1);
    EXPECT_EQ(tube->builds(), 1);
    const std::vector<int> outward = tube->mesh().triangles;
    ASSERT_EQ(outward.size(), 16u * 3);

    // The same values again change nothing.
    tube->SetEdgeCount(4);
    tube->SetPoints(kLine);
    RunFrames(1);
    EXPECT_EQ(tube->builds(), 1);

    tube->SetInvertMesh(true);
    EXPECT_TRUE(tube->isDirty());
    RunFrames(2);
    EXPECT_EQ(tube->builds(), 2);
    const std::vector<int>& inward = tube->mesh().triangles;
    ASSERT_EQ(inward.size(), outward.size());
    for (std::size_t t = 0; t < outward.size(); t += 3) {
        EXPECT_EQ(inward[t], outward[t]);
        EXPECT_EQ(inward[t + 1], outward[t + 2]);
        EXPECT_EQ(inward[t + 2], outward[t + 1]);
    }

    tube->SetRadius(2);
    tube->RebuildNow();
    EXPECT_FALSE(tube->isDirty());
    EXPECT_EQ(tube->builds(), 3);
    EXPECT_NEAR(tube->mesh().vertices[0].magnitude(), 2, 1e-5f);
}

}  // namespace
}  // namespace engine::testing
