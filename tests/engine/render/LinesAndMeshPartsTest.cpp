// Line renderers' points (count changes keep the first points, reads and writes outside the
// count change nothing) and their template fields; meshes' sub-meshes (the joined triangle
// list follows every change) and the combine of sub-meshes placed by matrices into one.
#include <gtest/gtest.h>

#include "engine/assets/ComponentFactory.h"
#include "engine/assets/ObjectTemplate.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Mesh.h"
#include "engine/scene/GameObject.h"
#include "engine/support/LogRecorder.h"
#include "engine/support/SceneFixture.h"

namespace engine {
namespace {

// These tests drive LineRenderer and Mesh directly and compare whole point and index lists after
// each change, so an entry lost, moved or left over shows up. The line tests go from direct writes
// to a template and then to a copy of the built object. The mesh tests go from editing the
// sub-meshes of one mesh to baking several meshes into another. Refused mesh writes and combine
// entries are checked through the errors they log as well as through the data left behind.
class LinesAndMeshPartsTest : public testing::SceneFixture {};

TEST_F(LinesAndMeshPartsTest, LinePointsFollowTheCountAndIgnoreIndicesOutsideIt) {
    auto* line = GameObject::Create("line")->AddComponent<LineRenderer>();
    EXPECT_EQ(line->positionCount(), 0);
    line->SetPositionCount(2);
    line->SetPosition(0, {1, 2, 3});
    line->SetPosition(1, {4, 5, 6});
    // With a count of 2 the valid indices are 0 and 1, so 2 is the first one past the end.
    line->SetPosition(2, {9, 9, 9});
    line->SetPosition(-1, {9, 9, 9});
    EXPECT_EQ(line->positions(), (std::vector<Vector3>{{1, 2, 3}, {4, 5, 6}}));
    // A read outside the count gives the zero vector.
    EXPECT_EQ(line->GetPosition(5), Vector3{});
    // Growing keeps the two points already set and fills the new slot with zeros.
    line->SetPositionCount(3);
    EXPECT_EQ(line->positions(), (std::vector<Vector3>{{1, 2, 3}, {4, 5, 6}, {0, 0, 0}}));
    line->SetPositionCount(1);
    EXPECT_EQ(line->positions(), (std::vector<Vector3>{{1, 2, 3}}));
    // A negative count is taken as zero.
    line->SetPositionCount(-4);
    EXPECT_EQ(line->positionCount(), 0);
}

TEST_F(LinesAndMeshPartsTest, LineFieldsAreReadFromTemplatesAndSurviveACopy) {
    // The template names its component by text, so that text has to be tied to the type before
    // Instantiate runs.
    ComponentFactory::Instance().Register<LineRenderer>("LineRenderer");
    const ObjectTemplate made("line.prefab", R"({"name": "Line", "components": [{"type": "LineRenderer", "fields": {
        "positions": [[0, 1, 2], [3, 4, 5]], "useWorldSpace": false, "widthMultiplier": 0.25}}]})");
    GameObject* root = made.Instantiate();
    auto* line = root->GetComponent<LineRenderer>();
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->positions(), (std::vector<Vector3>{{0, 1, 2}, {3, 4, 5}}));
    EXPECT_FALSE(line->useWorldSpace);
    EXPECT_FLOAT_EQ(line->widthMultiplier, 0.25f);
    GameObject* copy = Object::Instantiate(root);
    // Comparing the captures covers each field that a capture writes, not only the three read
    // above.
    EXPECT_EQ(ObjectTemplate::Capture(*copy), ObjectTemplate::Capture(*root));
}

TEST_F(LinesAndMeshPartsTest, SubMeshesKeepTheirTrianglesAndTheJoinedListFollows) {
    Mesh mesh("parts");
    EXPECT_EQ(mesh.subMeshCount(), 1);
    mesh.SetSubMeshCount(2);
    mesh.SetTriangles({0, 1, 2}, 0);
    mesh.SetTriangles({2, 1, 3}, 1);
    EXPECT_EQ(mesh.GetTriangles(1), (std::vector<int>{2, 1, 3}));
    EXPECT_EQ(mesh.triangles(), (std::vector<int>{0, 1, 2, 2, 1, 3}));
    {
        // The recorder lives only in this block, so the count below belongs to the one refused
        // write.
        testing::LogRecorder log;
        mesh.SetTriangles({7, 7, 7}, 2);
        // ASSERT ends the test here if nothing was logged, because the next line reads element 0.
        ASSERT_EQ(log.Count(LogType::Error), 1U);
        EXPECT_NE(log.Texts(LogType::Error)[0].find("no sub-mesh 2"), std::string::npos);
    }
    // The refused write did not create sub-mesh 2, and reading a missing sub-mesh gives an empty
    // list.
    EXPECT_TRUE(mesh.GetTriangles(2).empty());
    mesh.SetSubMeshCount(1);
    EXPECT_EQ(mesh.triangles(), (std::vector<int>{0, 1, 2}));
    // A mesh keeps at least one sub-mesh, so a count of 0 gives 1.
    mesh.SetSubMeshCount(0);
    EXPECT_EQ(mesh.subMeshCount(), 1);
    mesh.SetSubMeshCount(2);
    // Without an index, SetTriangles replaces the whole list and drops back to a single sub-mesh.
    mesh.SetTriangles({0, 2, 1});
    EXPECT_EQ(mesh.subMeshCount(), 1);
    EXPECT_EQ(mesh.triangles(), (std::vector<int>{0, 2, 1}));
}

TEST_F(LinesAndMeshPartsTest, CombinePlacesEachSubMeshByItsMatrixIntoOneSubMesh) {
    auto quad = std::make_shared<Mesh>("quad");
    quad->SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}});
    quad->SetNormals({{0, 0, 1}, {0, 0, 1}, {0, 0, 1}, {0, 0, 1}});
    quad->SetSubMeshCount(2);
    quad->SetTriangles({0, 2, 1}, 0);
    quad->SetTriangles({1, 2, 3}, 1);
    auto tri = std::make_shared<Mesh>("tri");
    tri->SetVertices({{0, 0, 0}, {0, 0, 1}, {1, 0, 0}});
    tri->SetTriangles({0, 1, 2});

    const Matrix4x4 moved = Matrix4x4::TRS({10, 0, 0}, Quaternion::identity(), {2, 2, 2});
    const Matrix4x4 turned = Matrix4x4::TRS({0, 5, 0}, Quaternion::Euler({0, 90, 0}), {1, 1, 1});
    Mesh combined("baked");
    testing::LogRecorder log;
    // The null mesh and sub-mesh 3 of a mesh that has one are skipped with an error each, and the
    // entries after them are still combined. The skipped entries add no vertices, so the kept ones
    // start at vertices 0, 4 and 7.
    combined.CombineMeshes({{quad, 1, moved}, {nullptr, 0, moved}, {tri, 0, Matrix4x4::identity()}, {tri, 3, moved}, {quad, 0, turned}});
    EXPECT_EQ(log.Count(LogType::Error), 2U);

    EXPECT_EQ(combined.subMeshCount(), 1);
    // Each entry brings all of its mesh's vertices; its sub-mesh's triangles point at them.
    ASSERT_EQ(combined.vertices().size(), 11U);
    // Quad corner (1, 1, 0) doubled is (2, 2, 0), then moved by 10 along x.
    EXPECT_EQ(combined.vertices()[3], (Vector3{12, 2, 0}));
    EXPECT_EQ(combined.vertices()[5], (Vector3{0, 0, 1}));
    // The last entry's triangle 0, 2, 1 becomes 7, 9, 8 because 4 + 3 vertices come before it.
    EXPECT_EQ(combined.triangles(), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 9, 8}));
    // Vertex 8 is the turned quad's corner (1, 0, 0): 90 degrees about y takes it to (0, 0, -1),
    // and the move lifts it to y = 5. The rotation goes through floats, hence the tolerance.
    const Vector3 turnedX = combined.vertices()[8];
    EXPECT_NEAR(turnedX.x, 0, 1e-5f);
    EXPECT_NEAR(turnedX.y, 5, 1e-5f);
    EXPECT_NEAR(turnedX.z, -1, 1e-5f);
    // The triangle mesh has no normals, so the combine keeps none.
    EXPECT_TRUE(combined.normals().empty());
    // x runs from 0 to 12, y from 0 to 6 and z from -1 to 1 over all the placed vertices.
    EXPECT_EQ(combined.bounds().size, (Vector3{12, 6, 2}));
}

}  // namespace
}  // namespace engine
