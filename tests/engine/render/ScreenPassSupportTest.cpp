// The engine pieces screen passes lean on: hide flags on objects and assets, the render-target
// format table, the quad and sphere primitives, and copies that keep their source's filter mode at
// the call.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <map>
#include <utility>

#include "engine/physics/SphereCollider.h"
#include "engine/render/Graphics.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/SystemInfo.h"
#include "engine/scene/GameObject.h"
#include "engine/support/SceneFixture.h"

namespace engine {
namespace {

// Checks the engine features that full-screen passes build on, from flags and format support to
// primitive meshes and recorded blits. The format table and the frame's records are static, so the
// fixture resets them on both sides of every test. The primitive tests first check that components
// and meshes exist, then measure the geometry itself. Both hand their mesh to one shared helper
// that checks winding, and the sphere test goes on to show that the surface has no holes.
class ScreenPassSupportTest : public testing::SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        Graphics::ClearFrame();
        SystemInfo::ResetRenderTextureFormats();
    }
    void TearDown() override {
        SystemInfo::ResetRenderTextureFormats();
        Graphics::ClearFrame();
        // Removes the objects the tests made, the primitives among them, before the base fixture
        // tears down.
        Scene::DestroyAll();
        SceneFixture::TearDown();
    }
};

TEST_F(ScreenPassSupportTest, HideFlagsAreKeptOnObjectsAndAssets) {
    GameObject* object = GameObject::Create("hidden");
    EXPECT_EQ(object->hideFlags(), HideFlags::None);
    object->SetHideFlags(HideFlags::HideAndDontSave);
    EXPECT_EQ(object->hideFlags(), HideFlags::HideAndDontSave);
    // The combined flag contains the bits of both narrower ones, so it is tested with a mask and
    // not by equality.
    EXPECT_TRUE(HasHideFlags(object->hideFlags(), HideFlags::HideInHierarchy | HideFlags::DontSave));

    RenderTexture texture(4, 4, 0);
    texture.SetHideFlags(HideFlags::DontSave);
    // DontSave covers the narrower DontSaveInBuild, but says nothing about the hierarchy.
    EXPECT_TRUE(HasHideFlags(texture.hideFlags(), HideFlags::DontSaveInBuild));
    EXPECT_FALSE(HasHideFlags(texture.hideFlags(), HideFlags::HideInHierarchy));
}

TEST_F(ScreenPassSupportTest, RenderTextureFormatsAreSupportedUntilMarkedOtherwise) {
    for (auto format : {RenderTextureFormat::ARGB32, RenderTextureFormat::ARGBHalf, RenderTextureFormat::RHalf}) {
        EXPECT_TRUE(SystemInfo::SupportsRenderTextureFormat(format));
    }
    // Marking one format leaves the others as they were, and marking it supported again undoes the
    // change.
    SystemInfo::SetRenderTextureFormatSupported(RenderTextureFormat::ARGBHalf, false);
    EXPECT_FALSE(SystemInfo::SupportsRenderTextureFormat(RenderTextureFormat::ARGBHalf));
    EXPECT_TRUE(SystemInfo::SupportsRenderTextureFormat(RenderTextureFormat::ARGB32));
    SystemInfo::SetRenderTextureFormatSupported(RenderTextureFormat::ARGBHalf, true);
    EXPECT_TRUE(SystemInfo::SupportsRenderTextureFormat(RenderTextureFormat::ARGBHalf));
}

// Every triangle of the mesh has an area and winds towards its vertices' normals, the way a
// renderer that culls back faces needs it.
void ExpectTrianglesFaceAlongTheirNormals(const Mesh& mesh) {
    const auto& v = mesh.vertices();
    const auto& n = mesh.normals();
    // Normals are looked up with the same indices as vertices, so the two lists must be equally
    // long. A failed ASSERT leaves only this helper; the calling test goes on.
    ASSERT_EQ(n.size(), v.size());
    const auto& t = mesh.triangles();
    ASSERT_EQ(t.size() % 3, 0U);
    for (size_t i = 0; i < t.size(); i += 3) {
        // Checked before the indices are used below. A negative index turns into a huge value in
        // the cast and fails here as well.
        for (size_t k = 0; k < 3; ++k) ASSERT_LT(static_cast<size_t>(t[i + k]), v.size());
        // The cross product of two edges is perpendicular to the triangle, its direction set by
        // the winding and its length twice the area.
        const Vector3 face = Vector3::Cross(v[t[i + 1]] - v[t[i]], v[t[i + 2]] - v[t[i]]);
        // The dot product is the squared length, so the limit of 1e-12 stands for a length of
        // 1e-6.
        EXPECT_GT(Vector3::Dot(face, face), 1e-12f) << "triangle " << i / 3 << " has no area";
        // Only the sign matters, so the three normals are summed without being averaged: a
        // positive result means that the winding agrees with them.
        EXPECT_GT(Vector3::Dot(face, n[t[i]] + n[t[i + 1]] + n[t[i + 2]]), 0) << "triangle " << i / 3 << " faces inwards";
    }
}

TEST_F(ScreenPassSupportTest, QuadPrimitiveHasASharedQuadMeshAndARenderer) {
    GameObject* first = GameObject::CreatePrimitive(PrimitiveType::Quad);
    GameObject* second = GameObject::CreatePrimitive(PrimitiveType::Quad);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->name(), "Quad");
    ASSERT_NE(first->GetComponent<MeshRenderer>(), nullptr);
    auto* filter = first->GetComponent<MeshFilter>();
    ASSERT_NE(filter, nullptr);
    ASSERT_NE(filter->sharedMesh(), nullptr);
    EXPECT_EQ(filter->sharedMesh()->vertices().size(), 4U);
    EXPECT_EQ(filter->sharedMesh()->triangles().size(), 6U);
    // The quad is one unit wide and high, and flat in z.
    EXPECT_EQ(filter->sharedMesh()->bounds().size, Vector3(1, 1, 0));
    ExpectTrianglesFaceAlongTheirNormals(*filter->sharedMesh());
    // Compares pointers: all quads use one mesh, so a change to it would show on every quad.
    EXPECT_EQ(second->GetComponent<MeshFilter>()->sharedMesh(), filter->sharedMesh());
}

TEST_F(ScreenPassSupportTest, SpherePrimitiveIsAClosedSphereOfRadiusHalfWithACollider) {
    GameObject* first = GameObject::CreatePrimitive(PrimitiveType::Sphere);
    GameObject* second = GameObject::CreatePrimitive(PrimitiveType::Sphere);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->name(), "Sphere");
    EXPECT_NE(first->GetComponent<MeshRenderer>(), nullptr);
    auto* collider = first->GetComponent<SphereCollider>();
    ASSERT_NE(collider, nullptr);
    EXPECT_FLOAT_EQ(collider->radius(), 0.5f);
    EXPECT_EQ(collider->center(), Vector3(0, 0, 0));
    auto* filter = first->GetComponent<MeshFilter>();
    ASSERT_NE(filter, nullptr);
    ASSERT_NE(filter->sharedMesh(), nullptr);
    EXPECT_EQ(second->GetComponent<MeshFilter>()->sharedMesh(), filter->sharedMesh());

    const Mesh& mesh = *filter->sharedMesh();
    ASSERT_EQ(mesh.uv().size(), mesh.vertices().size());
    for (size_t i = 0; i < mesh.vertices().size(); ++i) {
        const Vector3& vertex = mesh.vertices()[i];
        EXPECT_NEAR(vertex.magnitude(), 0.5f, 1e-5f) << "vertex " << i;
        // A unit normal pointing straight out, scaled by the radius, lands on its vertex: (0,1,0)
        // times 0.5 gives (0,0.5,0). One check thus covers both the length and the direction of
        // the normal.
        const Vector3 offset = mesh.normals()[i] * 0.5f - vertex;
        EXPECT_NEAR(offset.magnitude(), 0, 1e-5f) << "normal " << i << " points away from the centre";
        EXPECT_TRUE(mesh.uv()[i].x >= 0 && mesh.uv()[i].x <= 1 && mesh.uv()[i].y >= 0 && mesh.uv()[i].y <= 1);
    }
    EXPECT_NEAR(mesh.bounds().size.x, 1, 1e-5f);
    EXPECT_NEAR(mesh.bounds().size.y, 1, 1e-5f);
    EXPECT_NEAR(mesh.bounds().size.z, 1, 1e-5f);
    ExpectTrianglesFaceAlongTheirNormals(mesh);

    // Closed: joined by position (the texture seam and the poles repeat vertices), every edge
    // borders exactly two triangles.
    const auto point = [&](int index) {
        const Vector3& p = mesh.vertices()[index];
        // Positions are rounded to steps of 0.0001, so 0.5 becomes 5000. Copies of a vertex that
        // differ by a tiny rounding error then normally share a key, and the seam doesn't look
        // like a gap.
        return std::array<long, 3>{std::lround(p.x * 1e4f), std::lround(p.y * 1e4f), std::lround(p.z * 1e4f)};
    };
    std::map<std::pair<std::array<long, 3>, std::array<long, 3>>, int> edges;
    const auto& t = mesh.triangles();
    for (size_t i = 0; i < t.size(); i += 3) {
        for (size_t k = 0; k < 3; ++k) {
            auto a = point(t[i + k]);
            // The modulo closes the triangle: corner 2 is joined back to corner 0.
            auto b = point(t[i + (k + 1) % 3]);
            // Neighbouring triangles run along a shared edge in opposite directions; putting the
            // smaller point first gives both the same key.
            if (b < a) std::swap(a, b);
            ++edges[{a, b}];
        }
    }
    // A count of 1 would be the rim of a hole, and 3 or more would mean surfaces overlapping at
    // that edge.
    for (const auto& [edge, count] : edges) EXPECT_EQ(count, 2) << "an edge borders " << count << " triangles";
}

TEST_F(ScreenPassSupportTest, CopiesKeepTheSourceFilterModeAtTheCall) {
    auto source = std::make_shared<RenderTexture>(8, 8, 0);
    auto destination = std::make_shared<RenderTexture>(8, 8, 0);
    source->SetFilterMode(FilterMode::Point);
    Graphics::Blit(source, destination);
    // Changed between two otherwise equal blits, so a record that looked the mode up from the live
    // source would show Bilinear for both.
    source->SetFilterMode(FilterMode::Bilinear);
    Graphics::Blit(source, destination);
    ASSERT_EQ(Graphics::blits().size(), 2U);
    EXPECT_EQ(Graphics::blits()[0].sourceFilter, FilterMode::Point);
    EXPECT_EQ(Graphics::blits()[1].sourceFilter, FilterMode::Bilinear);
}

}  // namespace
}  // namespace engine
