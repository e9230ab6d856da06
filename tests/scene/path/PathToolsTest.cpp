// The registry of paths by name, Bézier sampling with its way-point map, the curve sampling of the
// editor lines and the polyline length.
#include <cmath>
#include <stdexcept>
#include <vector>

#include <gtest/gtest.h>

#include "engine/assets/ObjectTemplate.h"
#include "engine/scene/GameObject.h"
#include "core/LogCapture.h"
#include "engine/support/SceneFixture.h"
#include "scene/path/BezierPathManager.h"
#include "scene/path/DrawPathManager.h"
#include "scene/path/GizmosTools.h"
#include "scene/path/LengthTools.h"
#include "scene/path/PathManager.h"

namespace PathLibTools {
namespace {

using engine::GameObject;
using engine::Vector3;

// Checks path names, Bézier samples, editor curves and lengths against values worked out by hand.
// Path() attaches a PathManager, which registers the object and may rename it, so the registry and
// name tests look at the object after the call. BezierTest reuses Child() to lay out way points
// with handles, then checks the samples and the map from sample index back to way point. The gizmo
// and length tests work on plain vectors and need no scene, but the gizmo segment list is static
// and has to be cleared around its use.
class PathToolsTest : public engine::testing::SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        // The registry is static and outlives a test; an "N" left in it would shift the suffixes
        // expected below.
        DrawPathManager::Paths().clear();
    }

    static GameObject* Path(const std::string& name) {
        GameObject* go = GameObject::Create(name);
        go->AddComponent<PathManager>();
        return go;
    }

    // The parent is set before the position, and the position is in world space: a handle under
    // the way point at x = 3 is given x = 2 or 4, not an offset of -1 or 1.
    static engine::Transform* Child(GameObject* parent, const std::string& name, const Vector3& at) {
        GameObject* child = GameObject::Create(name);
        child->transform().SetParent(&parent->transform());
        child->transform().SetPosition(at);
        return &child->transform();
    }
};

TEST_F(PathToolsTest, NamesTakeTheFirstFreeSuffixAndReuseFreedOnes) {
    GameObject* first = Path("N");
    GameObject* second = Path("N");
    GameObject* third = Path("N");
    EXPECT_EQ(first->name(), "N");
    EXPECT_EQ(second->name(), "N#1");
    EXPECT_EQ(third->name(), "N#2");
    EXPECT_EQ(DrawPathManager::GetPath("N#1"), second->GetComponent<PathManager>());
    // The name is free again only once the destroyed object is gone, hence the frame before the
    // next Path("N").
    engine::Object::Destroy(first);
    RunFrames(1);
    EXPECT_EQ(Path("N")->name(), "N");
    // "(Clone)" is cut off before the search for a name. N, N#1 and N#2 are all taken by now, so
    // the clone gets N#3.
    EXPECT_EQ(Path("N(Clone)")->name(), "N#3");
    EXPECT_EQ(DrawPathManager::GetPath("missing"), nullptr);
}

TEST_F(PathToolsTest, AnObjectWithoutAManagerCannotBeAdded) {
    GameObject* plain = GameObject::Create("Plain(Clone)");
    try {
        DrawPathManager::AddPath(*plain);
        FAIL() << "no error";
    } catch (const std::runtime_error& error) {
        // The message carries the name without "(Clone)", so the name is trimmed even when the add
        // fails.
        EXPECT_STREQ(error.what(), "无法获取到对象身上的路径管理器:Plain");
    }
    EXPECT_TRUE(DrawPathManager::Paths().empty());
}

TEST_F(PathToolsTest, CreateTakesTheChildrenInOrderAndNeedsTwo) {
    GameObject* go = Path("route");
    auto* manager = go->GetComponent<PathManager>();
    Child(go, "a", {1, 0, 0});
    // The capture starts before Create so that the single refusal message can be counted.
    qotest::LogCapture log;
    manager->Create();
    EXPECT_EQ(log.Count(engine::LogType::Log, "节点少于2个 无法创建"), 1);
    // A refused Create leaves the manager with no points, not with the one child it found.
    EXPECT_EQ(manager->GetPointCount(), 0);
    Child(go, "b", {2, 0, 3});
    manager->Create();
    ASSERT_EQ(manager->GetPointCount(), 2);
    EXPECT_EQ(manager->GetPathPoints(), (std::vector<Vector3>{{1, 0, 0}, {2, 0, 3}}));
    EXPECT_EQ(manager->GetPoint(1)->gameObject()->name(), "b");
    EXPECT_EQ(manager->GetPoint(2), nullptr);
    // A plain path has one sample per point, so the index comes back unchanged, even 7 with two
    // points. The Bézier manager overrides this with a real lookup.
    EXPECT_EQ(manager->GetPointIndex(7), 7);
    // Canvas points are scaled by 100: 0.5 becomes 50 and 1 becomes 100.
    EXPECT_EQ(manager->RepCanvasPoints({{0.5f, 1, 0}}), (std::vector<Vector3>{{50, 100, 0}}));
}

class BezierTest : public PathToolsTest {
protected:
    // Way points along x every 3 units, handles 1 unit before and after each.
    BezierPathManager* Bezier(int points, float detail) {
        GameObject* go = GameObject::Create("bezier");
        auto* manager = go->AddComponent<BezierPathManager>();
        // Set before CreateChild, which samples the path at once; a later change needs a call to
        // BuildPathPoints.
        manager->PathDetail = detail;
        std::vector<engine::Transform*> wayPoints;
        for (int i = 0; i < points; ++i) {
            engine::Transform* wp = Child(go, "wp" + std::to_string(i), {3.0f * i, 0, 0});
            Child(wp->gameObject(), "in", {3.0f * i - 1, 1, 0});
            Child(wp->gameObject(), "out", {3.0f * i + 1, 1, 0});
            wayPoints.push_back(wp);
        }
        manager->CreateChild(wayPoints);
        return manager;
    }
};

TEST_F(BezierTest, DetailOneSamplesElevenThenTenPerSegment) {
    BezierPathManager* manager = Bezier(3, 1);
    // At detail 1 a segment has 10 steps. The first gives 11 samples and the second adds 10, as
    // the joint is stored once, so way point k sits at sample 10k.
    ASSERT_EQ(manager->PathPoints.size(), 21u);
    EXPECT_EQ(manager->PathPoints[0], (Vector3{0, 0, 0}));
    EXPECT_EQ(manager->PathPoints[10], (Vector3{3, 0, 0}));
    EXPECT_EQ(manager->PathPoints[20], (Vector3{6, 0, 0}));
    // Halfway along the first segment: (p0 + 3 p1 + 3 p2 + p3) / 8.
    EXPECT_NEAR(manager->PathPoints[5].x, 1.5f, 1e-5f);
    EXPECT_NEAR(manager->PathPoints[5].y, 0.75f, 1e-5f);
    struct Case {
        int sample;
        int wayPoint;
    };
    // -1 stands for a sample between way points as well as for one past the end, such as 21 here.
    const Case cases[] = {{0, 0}, {5, -1}, {10, 1}, {15, -1}, {20, 2}, {21, -1}};
    for (const Case& c : cases) EXPECT_EQ(manager->GetPointIndex(c.sample), c.wayPoint) << c.sample;
    EXPECT_EQ(manager->GetPointCount(), 3);
    EXPECT_EQ(manager->GetPoint(2)->gameObject()->name(), "wp2");
    EXPECT_EQ(manager->GetTransforms().size(), 3u);
}

TEST_F(BezierTest, CustomDetailPerSegmentFallsBackToPathDetailBeyondTheList) {
    BezierPathManager* manager = Bezier(4, 0.5f);
    manager->CustomDetail = true;
    // Four way points make three segments but the list has two entries, so the third segment uses
    // PathDetail, 0.5.
    manager->SegmentDetail = {0.2f, 0};
    manager->BuildPathPoints();
    // 2 steps (3 samples, the last shared), then 0 (the first point only), then 5 steps from PathDetail.
    ASSERT_EQ(manager->PathPoints.size(), 2u + 1u + 6u);
    // Sample 2 is the whole second segment: its first point, which is also the end of the first.
    // The third segment then fills samples 3 to 8.
    EXPECT_EQ(manager->PathPoints[2], (Vector3{3, 0, 0}));
    EXPECT_EQ(manager->PathPoints[3], (Vector3{6, 0, 0}));
    EXPECT_EQ(manager->GetPointIndex(0), 0);
    EXPECT_EQ(manager->GetPointIndex(2), 1);
    EXPECT_EQ(manager->GetPointIndex(3), 2);
    EXPECT_EQ(manager->GetPointIndex(8), 3);
    EXPECT_EQ(manager->GetPointIndex(4), -1);
}

TEST_F(BezierTest, LocalPathPointsAreInTheManagersSpace) {
    BezierPathManager* manager = Bezier(2, 1);
    // The way points are children and move along with the manager, but the stored samples do not
    // until they are rebuilt.
    manager->transform().SetPosition({10, 0, 0});
    manager->BuildPathPoints();
    EXPECT_EQ(manager->GetPathPoints(false).front(), (Vector3{10, 0, 0}));
    EXPECT_EQ(manager->GetPathPoints(true).front(), (Vector3{0, 0, 0}));
}

TEST(GizmosToolsTest, CurvedSamplingPadsTheEndsAndPassesThroughEveryPoint) {
    const std::vector<Vector3> points{{0, 0, 0}, {2, 0, 0}, {2, 2, 0}};
    const std::vector<Vector3> curve = GizmosTools::SubdivisionCurved(points);
    // 5 padded points: 50 steps, 51 samples; u = 2 t, so the points sit at j = 0, 25 and 50.
    ASSERT_EQ(curve.size(), 51u);
    EXPECT_EQ(curve[0], points[0]);
    EXPECT_EQ(curve[25], points[1]);
    EXPECT_EQ(curve[50], points[2]);
    // j = 35: u = 1.4, so 0.4 into the segment from (2, 0, 0) to (2, 2, 0), between (0, 0, 0) and
    // the padded copy of (2, 2, 0).
    EXPECT_NEAR(curve[35].x, 2.144f, 1e-4f);
    EXPECT_NEAR(curve[35].y, 0.752f, 1e-4f);
    GizmosTools::ClearSegments();
    GizmosTools::DrawStraight(points);
    EXPECT_EQ(GizmosTools::Segments().size(), 2u);
    GizmosTools::DrawCurved(points);
    // Drawing appends to the same list: 2 straight segments, then 50 that join the 51 samples.
    EXPECT_EQ(GizmosTools::Segments().size(), 2u + 50u);
    GizmosTools::ClearSegments();
    EXPECT_TRUE(GizmosTools::SubdivisionCurved({}).empty());
}

TEST(LengthToolsTest, SumsTheDistancesBetweenNeighbours) {
    EXPECT_EQ(LengthTools::GetPathLength({}), 0);
    EXPECT_EQ(LengthTools::GetPathLength({{1, 2, 3}}), 0);
    // 3-4-5 triangle first, then 2 along z: 5 + 2 = 7. With fewer than two points there is no
    // distance to add.
    EXPECT_FLOAT_EQ(LengthTools::GetPathLength({{0, 0, 0}, {3, 4, 0}, {3, 4, 2}}), 7);
}

}  // namespace
}  // namespace PathLibTools
