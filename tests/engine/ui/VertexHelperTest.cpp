/*
 * Builds small meshes through VertexHelper and checks their counts, their expanded vertex stream,
 * and that an index with no vertex behind it leaves the mesh alone and logs an error.
 */
#include "engine/ui/VertexHelper.h"

#include <gtest/gtest.h>

#include "engine/support/LogRecorder.h"

namespace engine::testing {
namespace {

UIVertex At(float x, float y) {
    UIVertex vertex;
    vertex.position = {x, y};
    return vertex;
}

TEST(VertexHelperTest, QuadsAreTwoTrianglesAndStreamOutAsSixVertices) {
    VertexHelper vertices;
    vertices.AddUIVertexQuad({At(0, 0), At(0, 1), At(1, 1), At(1, 0)});
    EXPECT_EQ(vertices.currentVertCount(), 4);
    EXPECT_EQ(vertices.mesh().indices, (std::vector<int>{0, 1, 2, 2, 3, 0}));
    std::vector<UIVertex> stream;
    vertices.GetUIVertexStream(stream);
    ASSERT_EQ(stream.size(), 6u);
    // The stream follows indices 0, 1, 2, 2, 3, 0, so entry 3 is corner 2 and entry 5 is corner 0
    // again.
    EXPECT_EQ(stream[3].position, (Vector3{1, 1}));
    EXPECT_EQ(stream[5].position, (Vector3{0, 0}));

    // A stream back in is three vertices per triangle; a trailing partial triangle is not drawn.
    stream.push_back(At(5, 5));
    vertices.AddUIVertexTriangleStream(stream);
    // The stream replaces the quad instead of joining it: 7 vertices, not 11, and two whole
    // triangles.
    EXPECT_EQ(vertices.currentVertCount(), 7);
    EXPECT_EQ(vertices.currentIndexCount(), 6);
}

TEST(VertexHelperTest, IndicesOutsideTheVerticesAreRefusedAndLogged) {
    Debug::SetConsoleEnabled(false);
    LogRecorder log;
    VertexHelper vertices;
    vertices.AddVert(At(0, 0));
    vertices.AddVert(At(1, 0));
    vertices.AddTriangle(0, 1, 2);
    vertices.SetUIVertex(At(9, 9), -1);
    EXPECT_EQ(vertices.PopulateUIVertex(5), UIVertex{});
    EXPECT_EQ(vertices.currentIndexCount(), 0);
    EXPECT_EQ(vertices.PopulateUIVertex(0).position, (Vector3{0, 0}));
    // One error each from AddTriangle, SetUIVertex and PopulateUIVertex(5); the valid read of
    // vertex 0 adds none.
    EXPECT_EQ(log.Count(LogType::Error), 3u);
    Debug::SetConsoleEnabled(true);
}

}  // namespace
}  // namespace engine::testing
