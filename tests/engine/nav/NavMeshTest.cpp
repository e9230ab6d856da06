// Builds the L-shaped floor and checks each query against where the walkable surface must end.
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "engine/nav/NavMesh.h"
#include "engine/runtime/Debug.h"
#include "engine/support/LogRecorder.h"
#include "engine/support/NavFloor.h"
#include "engine/support/SceneFixture.h"

namespace engine::testing {
namespace {

// The width of a mesh cell in metres, as the build errors below show: a 1000 m floor spans 10000
// cells. It serves as the tolerance where a result depends on the grid.
constexpr float kCell = 0.1f;
// An area mask has one bit per area index; bit 0 is "Walkable".
const int kWalkableOnly = 1 << 0;

void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Builds the L-shaped floor afresh for each test. The mesh is reached through static calls and so
// is shared by the whole process, which is why TearDown clears it.
class NavMeshTest : public SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        // A fatal failure in SetUp keeps the test body from running, so no query is tried without
        // a mesh.
        ASSERT_TRUE(NavMesh::Build(LFloor()));
    }
    void TearDown() override {
        NavMesh::Clear();
        SceneFixture::TearDown();
    }
};

TEST_F(NavMeshTest, PathBendsRoundTheInnerCornerAtTheAgentRadius) {
    NavMeshPath path;
    // The ends are given at y = 0 but come back at the floor's height, since they are moved onto
    // the surface.
    ASSERT_TRUE(NavMesh::CalculatePath({8, 0, 2}, {2, 0, 8}, NavMesh::kAllAreas, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);
    // Start, at least one bend, and end. The straight line between the two ends would cut across
    // the part that the L leaves out.
    ASSERT_GE(path.corners.size(), 3u);
    ExpectNear(path.corners.front(), {8, kFloorHeight, 2}, kCell);
    ExpectNear(path.corners.back(), {2, kFloorHeight, 8}, kCell);
    // The bend keeps the agent radius from the inner corner, rounded out by at most two cells.
    for (std::size_t i = 1; i + 1 < path.corners.size(); ++i) {
        const Vector3& corner = path.corners[i];
        // Distance in the ground plane from the inner corner at (4, 4), which must fall between
        // 0.4 and 0.7.
        const float fromCorner = Vector3(corner.x - 4, 0, corner.z - 4).magnitude();
        EXPECT_GE(fromCorner, 0.5f - kCell) << i;
        EXPECT_LE(fromCorner, 0.5f + 2 * kCell) << i;
        EXPECT_LE(corner.x, 4.0f);
        EXPECT_LE(corner.z, 4.0f);
    }
}

TEST_F(NavMeshTest, MaskLeavingOutTheJumpLegGivesAPartialPath) {
    NavMeshPath path;
    // A partial path still returns true, so a caller has to read the status to learn whether the
    // goal was reached.
    ASSERT_TRUE(NavMesh::CalculatePath({8, 0, 2}, {2, 0, 8}, kWalkableOnly, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathPartial);
    ASSERT_FALSE(path.corners.empty());
    // It ends on the walkable square, as close to the goal as that gets.
    ExpectNear(path.corners.back(), {2, kFloorHeight, 4}, 2 * kCell);
    // The flags follow the mask back: the full mask completes the same path again.
    ASSERT_TRUE(NavMesh::CalculatePath({8, 0, 2}, {2, 0, 8}, NavMesh::kAllAreas, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);
}

TEST_F(NavMeshTest, PathWithAnEndOffTheMeshIsInvalid) {
    NavMeshPath path;
    // (8, 8) lies between the legs of the L, with no surface near it. Unlike a partial path, this
    // returns false and leaves no corners.
    EXPECT_FALSE(NavMesh::CalculatePath({8, 0, 2}, {8, 0, 8}, NavMesh::kAllAreas, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathInvalid);
    EXPECT_TRUE(path.corners.empty());
}

TEST_F(NavMeshTest, RaycastStopsAtTheInnerEdgeWithItsNormal) {
    NavMeshHit hit;
    // x + z = 10 leaves the +X leg through its far edge z = 4 - inset.
    const float edge = 4 - kFloorInset;
    // With the edge at z = 3.4 the ray meets it at x = 6.6, having gone 1.4 along each axis, a
    // length of about 1.98. True means that the ray was stopped.
    EXPECT_TRUE(NavMesh::Raycast({8, 0, 2}, {2, 0, 8}, hit, NavMesh::kAllAreas));
    EXPECT_TRUE(hit.hit);
    ExpectNear(hit.position, {10 - edge, kFloorHeight, edge}, kCell);
    // The normal points from the edge back into the floor, against the ray's z direction.
    ExpectNear(hit.normal, {0, 0, -1}, 0.01f);
    EXPECT_NEAR(hit.distance, (edge - 2) * std::sqrt(2.0f), 2 * kCell);
    EXPECT_EQ(hit.mask, kWalkableOnly);
}

TEST_F(NavMeshTest, ClearRaycastReachesItsEnd) {
    NavMeshHit hit;
    // False means nothing was in the way; the hit then holds the ray's end and the full length, 8
    // - 1 = 7.
    EXPECT_FALSE(NavMesh::Raycast({8, 0, 2}, {1, 0, 2}, hit, NavMesh::kAllAreas));
    EXPECT_FALSE(hit.hit);
    EXPECT_NEAR(hit.position.x, 1, 1e-4f);
    EXPECT_NEAR(hit.position.z, 2, 1e-4f);
    EXPECT_NEAR(hit.distance, 7.0f, kCell);
}

TEST_F(NavMeshTest, RaycastFromOffTheMeshHitsAtItsStart) {
    NavMeshHit hit;
    EXPECT_TRUE(NavMesh::Raycast({8, 0, 8}, {8, 0, 2}, hit, NavMesh::kAllAreas));
    // The position is the start as it was given, y = 0 included, and not a point moved onto the
    // surface.
    ExpectNear(hit.position, {8, 0, 8}, 1e-4f);
    EXPECT_EQ(hit.distance, 0.0f);
}

// The distance is the radius of a sphere around the source, with height counted in. The return
// value and hit.hit must agree in both outcomes.
TEST_F(NavMeshTest, SamplePositionFindsTheSurfaceOnlyWithinTheDistance) {
    struct Case {
        Vector3 source;
        float distance;
        bool found;
    };
    // The nearest surface point to (8, 0, 5) is (8, 0.1, 3.4), 1.603 away. From (8, 1.5, 5) it is
    // 2.126 away: inside the search box of 1.7 but outside its sphere.
    const Case cases[] = {{{8, 0, 2}, 0.5f, true},   {{8, 0, 5}, 1.7f, true},   {{8, 0, 5}, 1.5f, false},
                          {{8, 1.5f, 5}, 1.7f, false}, {{8, 1.5f, 5}, 2.2f, true}};
    for (const Case& c : cases) {
        NavMeshHit hit;
        EXPECT_EQ(NavMesh::SamplePosition(c.source, hit, c.distance, NavMesh::kAllAreas), c.found)
            << c.source.x << "," << c.source.y << "," << c.source.z << " within " << c.distance;
        EXPECT_EQ(hit.hit, c.found);
        if (c.found) {
            EXPECT_LE(hit.distance, c.distance);
        }
    }
    NavMeshHit hit;
    // The source is off the floor, so the point found is straight across on the nearest edge,
    // raised to the floor's height.
    ASSERT_TRUE(NavMesh::SamplePosition({8, 0, 5}, hit, 1.7f, NavMesh::kAllAreas));
    ExpectNear(hit.position, {8, kFloorHeight, 4 - kFloorInset}, 1e-3f);
    // The mask applies: the Jump leg alone has no surface near the +X leg.
    EXPECT_FALSE(NavMesh::SamplePosition({8, 0, 2}, hit, 0.5f, 1 << 2));
}

TEST_F(NavMeshTest, AreaNamesHaveTheirDefaultsAndMayBeRenamed) {
    EXPECT_EQ(NavMesh::GetAreaFromName("Walkable"), 0);
    EXPECT_EQ(NavMesh::GetAreaFromName("Not Walkable"), 1);
    EXPECT_EQ(NavMesh::GetAreaFromName("Jump"), 2);
    // Unknown and empty names both give -1, which is no valid area index.
    EXPECT_EQ(NavMesh::GetAreaFromName("Swim"), -1);
    EXPECT_EQ(NavMesh::GetAreaFromName(""), -1);
    NavMesh::SetAreaName(7, "Swim");
    EXPECT_EQ(NavMesh::GetAreaFromName("Swim"), 7);
    // Empties the name again so that the renaming ends with this test.
    NavMesh::SetAreaName(7, "");
}

// Uses no fixture, because these tests make their own meshes and clear them at the end.
TEST(NavMeshBuildTest, NotWalkableTrianglesAndBrokenSourcesBuildNoSurface) {
    Debug::SetConsoleEnabled(false);
    NavMeshSource floor = LFloor();
    // The triangles themselves stay good; with each of them marked not walkable there is nothing
    // left to build a surface from.
    for (int& area : floor.areas) area = NavMesh::kNotWalkable;
    EXPECT_FALSE(NavMesh::Build(floor));
    EXPECT_FALSE(NavMesh::HasMesh());
    floor = LFloor();
    // An index that names no vertex of the floor.
    floor.triangles.back() = 99;
    EXPECT_FALSE(NavMesh::Build(floor));
    // Vertices are flat runs of three numbers, so two numbers do not make one.
    EXPECT_FALSE(NavMesh::BuildFromJson(R"({"vertices": [0, 0], "triangles": []})"));
    // A 4 m square in two triangles, whose corners run so that the cross product of their edges
    // points up to +y.
    EXPECT_TRUE(NavMesh::BuildFromJson(
        R"({"vertices": [0,0,0, 0,0,4, 4,0,4, 4,0,0], "triangles": [0,1,2, 0,2,3], "areas": [0, 0]})"));
    NavMeshHit hit;
    EXPECT_TRUE(NavMesh::SamplePosition({2, 0, 2}, hit, 0.5f, NavMesh::kAllAreas));
    NavMesh::Clear();
    // The same query that succeeded above must fail once the mesh is cleared.
    EXPECT_FALSE(NavMesh::SamplePosition({2, 0, 2}, hit, 0.5f, NavMesh::kAllAreas));
}

// A square floor of two triangles, `side` metres wide, with its near corner at (x, 0, 0).
std::string SquareFloor(double x, double side) {
    // to_string writes plain decimals, so 1e9 goes into the JSON as 1000000000.000000. The "areas"
    // list is left out, and the floor still builds without it.
    const std::string a = std::to_string(x), b = std::to_string(x + side), s = std::to_string(side);
    return R"({"vertices": [)" + a + ",0,0, " + a + ",0," + s + ", " + b + ",0," + s + ", " + b +
           R"(,0,0], "triangles": [0,1,2, 0,2,3]})";
}

// Sources from outside that Recast must never see: each is refused with the build's error, leaves
// no mesh, and the next good source builds as before.
TEST(NavMeshBuildTest, SourcesPastTheBoundsOrWithBrokenNumbersAreRefused) {
    Debug::SetConsoleEnabled(false);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // Spoils one vertex of an otherwise good floor, so the refusal can have no other cause. NaN
    // and infinity take this route because JSON has no way to write them.
    const auto withVertex = [](Vector3 v) {
        NavMeshSource floor = LFloor();
        floor.vertices.front() = v;
        return floor;
    };
    // The error is a piece of the message and need not be all of it. The 210 m floor sits just
    // past the limit: 2100 x 2100 is 4410000 cells, while 2048 x 2048 would be exactly 4194304.
    // The floor with no width has x = 0 throughout and z from 4 to 11, hence 0 x 70.
    const struct {
        const char* name;
        std::string json;           // built from JSON when set
        NavMeshSource source;       // else from this
        const char* error;
    } cases[] = {
        {"1e9 m from the origin", SquareFloor(1e9, 4), {}, "a vertex lies farther than 100000 m from the origin"},
        {"a 1000 m floor", SquareFloor(0, 1000), {}, "the bounds span 10000 x 10000 cells, more than 4194304"},
        {"a 210 m floor", SquareFloor(0, 210), {}, "the bounds span 2100 x 2100 cells"},
        {"a floor with no width",
         R"({"vertices": [0,0,4, 0,0,4, 0,0,4, 0,4,10, 0,4,11, 0,0,4], "triangles": [0,1,2, 0,2,2]})",
         {},
         "the bounds span 0 x 70 cells, less than one across"},
        {"an index past int",
         R"({"vertices": [0,0,0, 0,0,4, 4,0,4], "triangles": [7.7e73,1,2]})",
         {},
         "triangles needs a whole number within int's range, not 7.7e+73"},
        {"a fractional index",
         R"({"vertices": [0,0,0, 0,0,4, 4,0,4], "triangles": [0.5,1,2]})",
         {},
         "triangles needs a whole number"},
        {"an area past int",
         R"({"vertices": [0,0,0, 0,0,4, 4,0,4], "triangles": [0,1,2], "areas": [1e20]})",
         {},
         "areas needs a whole number"},
        {"a coordinate past float",
         R"({"vertices": [1e39,0,0, 0,0,4, 4,0,4], "triangles": [0,1,2]})",
         {},
         "vertices needs a finite number within float's range"},
        {"a NaN vertex", "", withVertex({nan, 0, 0}), "a vertex is not finite"},
        {"an infinite vertex", "", withVertex({0, inf, 0}), "a vertex is not finite"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A good mesh is in place before each bad source, so the HasMesh check below proves that
        // the failed build removed it rather than that none was there.
        ASSERT_TRUE(NavMesh::Build(LFloor()));
        // Starts recording after the good build, so the single text expected below comes from the
        // refused one.
        LogRecorder log;
        EXPECT_FALSE(c.json.empty() ? NavMesh::Build(c.source) : NavMesh::BuildFromJson(c.json));
        EXPECT_FALSE(NavMesh::HasMesh());
        const auto texts = log.AllTexts();
        // Fatal, because the checks below read texts[0].
        ASSERT_EQ(texts.size(), 1u);
        // rfind from position 0 can match only at the start, so this tests for a prefix.
        EXPECT_EQ(texts[0].rfind("NavMesh build failed: ", 0), 0u) << texts[0];
        EXPECT_NE(texts[0].find(c.error), std::string::npos) << texts[0];
    }
    // The refusals leave nothing behind that blocks a later build, and a floor from x = -50 to -30
    // shows that negative coordinates are fine.
    EXPECT_TRUE(NavMesh::BuildFromJson(SquareFloor(-50, 20)));
    NavMesh::Clear();
}

}  // namespace
}  // namespace engine::testing
