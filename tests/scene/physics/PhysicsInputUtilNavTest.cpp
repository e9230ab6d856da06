// The navigation members on the L-shaped floor: queries with whole-number coordinates, area masks
// by name, the corner text and the random point search.
#include <gtest/gtest.h>

#include "engine/nav/NavMesh.h"
#include "engine/runtime/Random.h"
#include "engine/support/NavFloor.h"
#include "engine/support/SceneFixture.h"
#include "scene/physics/PhysicsInputUtil.h"

namespace {

using engine::NavMesh;
using engine::NavMeshPath;
using engine::NavMeshPathStatus;
using engine::Vector3;
using Qolibs::PhysicsInputUtil;

// Queries a navigation mesh built from the shared L-shaped floor for each test and cleared after
// it. Coordinates go in as separate numbers, start x, y, z and then end x, y, z, followed by an
// area mask that GetAreaMask can make from a name. The path text needs no query and is checked on
// corners written by hand.
class PhysicsInputUtilNavTest : public engine::testing::SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        // A fatal failure in SetUp skips the test body, so no query runs on a mesh that was not
        // built.
        ASSERT_TRUE(NavMesh::Build(engine::testing::LFloor()));
    }
    void TearDown() override {
        NavMesh::Clear();
        SceneFixture::TearDown();
    }
};

TEST_F(PhysicsInputUtilNavTest, AreaMasksByName) {
    struct Case {
        const char* name;
        int mask;
    };
    // The empty name means all areas (-1). A known name gives one bit, such as 1 << 2 = 4 for
    // Jump, and an unknown one gives bit 31 alone, which is INT32_MIN.
    const Case cases[] = {{"", -1}, {"Walkable", 1}, {"Not Walkable", 2}, {"Jump", 4}, {"Swim", INT32_MIN}};
    for (const Case& c : cases) EXPECT_EQ(PhysicsInputUtil::GetAreaMask(c.name), c.mask) << c.name;
}

TEST_F(PhysicsInputUtilNavTest, PathAndHitGoThroughTheMesh) {
    const NavMeshPath full = PhysicsInputUtil::GetNavMeshPath(8, 0, 2, 2, 0, 8, -1);
    EXPECT_EQ(full.status, NavMeshPathStatus::PathComplete);
    // The ends lie in different arms of the L, so the route needs at least one bend: start,
    // corner, end.
    EXPECT_GE(full.corners.size(), 3u);
    // Limited to walkable ground the end is out of reach, and the result is a partial path, not an
    // empty one.
    const NavMeshPath partial = PhysicsInputUtil::GetNavMeshPath(8, 0, 2, 2, 0, 8, PhysicsInputUtil::GetAreaMask("Walkable"));
    EXPECT_EQ(partial.status, NavMeshPathStatus::PathPartial);
    EXPECT_TRUE(PhysicsInputUtil::GetNavMeshHit(8, 0, 2, 2, 0, 8, -1).hit);
    // This line runs straight along one arm and meets no edge; the one above cuts across the inner
    // corner and does.
    EXPECT_FALSE(PhysicsInputUtil::GetNavMeshHit(8, 0, 2, 1, 0, 2, -1).hit);
}

TEST_F(PhysicsInputUtilNavTest, PathTextWritesEachCornerInFixedPoint) {
    NavMeshPath path;
    path.corners = {{1.5f, 0, 2.25f}, {2.675f, -1, 10}};
    struct Case {
        int decimals;
        const char* text;
    };
    // 0 or less means two digits; 2.675f rounds up as a float does.
    const Case cases[] = {{0, "(1.50, 0.00, 2.25)(2.68, -1.00, 10.00)"},
                          {-3, "(1.50, 0.00, 2.25)(2.68, -1.00, 10.00)"},
                          {3, "(1.500, 0.000, 2.250)(2.675, -1.000, 10.000)"},
                          {1, "(1.5, 0.0, 2.3)(2.7, -1.0, 10.0)"}};
    for (const Case& c : cases) EXPECT_EQ(PhysicsInputUtil::NavMeshPathToString(path, c.decimals), c.text) << c.decimals;
    EXPECT_EQ(PhysicsInputUtil::NavMeshPathToString(NavMeshPath{}, 2), "");
}

TEST_F(PhysicsInputUtilNavTest, RandomPointLiesOnTheMeshBetweenBothRanges) {
    // A fixed seed makes the 20 draws the same on every run.
    engine::Random::InitState(7);
    const Vector3 center{8, 0, 2};
    for (int i = 0; i < 20; ++i) {
        const Vector3 point = PhysicsInputUtil::GetNavMeshRandomPoint(center, 1.5f, 0.5f);
        // The zero vector means that no point was found, so it is ruled out before the distances
        // are checked.
        ASSERT_NE(point, Vector3{}) << i;
        const float distance = (point - center).magnitude();
        EXPECT_GE(distance, 0.5f);
        // A candidate is drawn within the range and then snapped to the mesh, which can carry it
        // up to 1 unit further.
        EXPECT_LE(distance, 1.5f + 1.0f);
        engine::NavMeshHit hit;
        EXPECT_TRUE(NavMesh::SamplePosition(point, hit, 0.01f, -1));
    }
    // Beyond range + 1 no snapped candidate can be far enough: 30 tries, then the origin.
    EXPECT_EQ(PhysicsInputUtil::GetNavMeshRandomPoint(center, 1.0f, 2.5f), Vector3{});
}

}  // namespace
