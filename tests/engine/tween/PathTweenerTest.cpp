// The path tween's timing by speed, curves, way-point callbacks, loops, locks, jumps and time scale,
// in fixed-step frames of 1/60 s.
#include <array>
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "engine/math/CatmullRom.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenFixture.h"

namespace engine::testing {
namespace {

class PathTweenerTest : public TweenFixture {
protected:
    // Records each way-point index the tween reports.
    void Listen(PathTweener& path) {
        path.OnWaypointChange([this](int index) { waypoints.push_back(index); });
    }
    void ExpectAt(const Vector3& expected, float tolerance = 0.01f) const {
        const Vector3 at = target->position();
        EXPECT_NEAR(at.x, expected.x, tolerance);
        EXPECT_NEAR(at.y, expected.y, tolerance);
        EXPECT_NEAR(at.z, expected.z, tolerance);
    }
    std::vector<int> waypoints;
};

TEST_F(PathTweenerTest, BySpeedTheDurationIsTheLengthOverTheSpeed) {
    // 30 units at 10 per second: 3 s, whatever the segments' lengths.
    auto path = TransformTweens::Path(target, {{10, 0, 0}, {10, 20, 0}}, 10);
    path->SetSpeedBased().SetEase(Ease::Linear);
    path->ForceInit();
    EXPECT_NEAR(path->duration(), 3.0f, 1e-4f);
    RunFrames(60);
    ExpectAt({10, 0, 0});
    RunFrames(60);
    ExpectAt({10, 10, 0});
}

TEST_F(PathTweenerTest, WaypointIndicesCountFromTheStartWithoutRepeatingIt) {
    // The first point equals the start and is not repeated: index 1 is (4, 0, 0).
    auto path = TransformTweens::Path(target, {{0, 0, 0}, {4, 0, 0}, {4, 4, 0}, {0, 4, 0}}, 12);
    path->SetEase(Ease::Linear);
    Listen(*path);
    RunFrames(1);
    EXPECT_EQ(waypoints, (std::vector<int>{0}));
    RunFrames(60 * 4);
    EXPECT_EQ(waypoints, (std::vector<int>{0, 1}));
    RunFrames(60 * 9);
    EXPECT_EQ(waypoints, (std::vector<int>{0, 1, 2, 3}));
    EXPECT_FALSE(path->IsActive());
}

TEST_F(PathTweenerTest, YoyoReportsTheWayPointsBackwardsOnTheWayBack) {
    auto path = TransformTweens::Path(target, {{2, 0, 0}, {4, 0, 0}}, 1);
    path->SetEase(Ease::Linear).SetLoops(3, LoopType::Yoyo);
    Listen(*path);
    RunFrames(60 * 3 + 1);
    EXPECT_EQ(waypoints, (std::vector<int>{0, 1, 2, 1, 0, 1, 2}));
    ExpectAt({4, 0, 0});
}

TEST_F(PathTweenerTest, CatmullRomFollowsTheCurveThroughEveryPoint) {
    const std::vector<Vector3> points{{0, 0, 0}, {4, 4, 0}, {8, 0, 0}};
    auto path = TransformTweens::Path(target, {points[1], points[2]}, 2);
    path->SetPathType(PathType::CatmullRom).SetResolution(1).SetEase(Ease::Linear);
    // With one piece per segment each segment takes its chord's share of the time; both chords are
    // equal, so at 0.5 s the tween is halfway along the first curve.
    RunFrames(30);
    ExpectAt(CatmullRom(points[0], points[0], points[1], points[2], 0.5f));
    RunFrames(30);
    ExpectAt(points[1]);
    RunFrames(60);
    ExpectAt(points[2]);
}

TEST_F(PathTweenerTest, AClosedPathEndsBackAtItsStart) {
    target->SetPosition({1, 0, 0});
    auto path = TransformTweens::Path(target, {{3, 0, 0}, {3, 2, 0}}, 1);
    path->SetClosed().SetEase(Ease::Linear);
    Listen(*path);
    path->ForceInit();
    ASSERT_EQ(path->points().size(), 4u);
    RunFrames(61);
    ExpectAt({1, 0, 0});
    EXPECT_EQ(waypoints.back(), 3);
}

TEST_F(PathTweenerTest, LockedAxesKeepTheirStartValue) {
    target->SetPosition({0, 5, 0});
    auto path = TransformTweens::Path(target, {{2, 9, 2}}, 1);
    path->SetLockPosition(AxisY | AxisZ).SetEase(Ease::Linear);
    RunFrames(30);
    ExpectAt({1, 5, 0});
}

TEST_F(PathTweenerTest, JumpsShowTheStateWithoutReportingTheWayPointsSkipped) {
    auto path = TransformTweens::Path(target, {{2, 0, 0}, {4, 0, 0}, {6, 0, 0}}, 3);
    path->SetEase(Ease::Linear);
    Listen(*path);
    path->GotoWaypoint(2, true);
    ExpectAt({4, 0, 0});
    EXPECT_TRUE(waypoints.empty());
    EXPECT_NEAR(path->ElapsedPercentage(), 2.0f / 3.0f, 1e-4f);
    RunFrames(60);
    EXPECT_EQ(waypoints, (std::vector<int>{3}));
    ExpectAt({6, 0, 0});
    // A paused tween stays paused through a jump unless asked to play.
    auto other = TransformTweens::Path(target, {{2, 0, 0}}, 1);
    other->Pause();
    other->GotoTime(0.5f);
    EXPECT_FALSE(other->IsPlaying());
    other->GotoTime(0.25f, true);
    EXPECT_TRUE(other->IsPlaying());
}

TEST_F(PathTweenerTest, AJumpAnywhereShowsWhatAFreshTweenShowsThere) {
    // A tween remembers the piece of its path it stands in; jumps back and forth across pieces,
    // segments and both ends must show what a tween that never moved shows at the same time.
    const std::vector<Vector3> route{{4, 0, 0}, {4, 4, 0}, {0, 4, 2}, {-2, 1, 0}};
    const auto curve = [&](Transform* on) {
        auto path = TransformTweens::Path(on, route, 4);
        path->SetPathType(PathType::CatmullRom).SetResolution(3).SetEase(Ease::Linear);
        path->ForceInit();
        return path;
    };
    Transform* fresh = &GameObject::Create("fresh")->transform();
    auto moving = curve(target);
    for (const float seconds : {3.9f, 0.1f, 2.0f, 1.35f, 4.0f, 0.0f, 2.6f, 2.55f, 0.5f}) {
        moving->GotoTime(seconds);
        fresh->SetPosition({});
        curve(fresh)->GotoTime(seconds);
        EXPECT_EQ(target->position(), fresh->position()) << seconds;
    }
}

// The curve a path follows, measured from its points alone: each segment cut into `resolution`
// pieces of equal parameter, the distance along the path found in the piece holding it and spread
// evenly over the piece's parameter.
struct MeasuredCurve {
    MeasuredCurve(const std::vector<Vector3>& points, bool closed, int resolution) : resolution(resolution) {
        const std::size_t last = points.size() - 1;
        for (std::size_t s = 0; s < last; ++s) {
            const bool wraps = closed && last >= 2;
            const Vector3 before = s > 0 ? points[s - 1] : wraps ? points[last - 1] : points[s];
            const Vector3 after = s + 2 <= last ? points[s + 2] : wraps ? points[1] : points[s + 1];
            segments.push_back({before, points[s], points[s + 1], after});
        }
        for (const auto& p : segments) {
            for (int k = 1; k <= resolution; ++k) {
                const auto t = [&](int i) { return static_cast<float>(i) / static_cast<float>(resolution); };
                lengths.push_back(length + (CatmullRom(p[0], p[1], p[2], p[3], t(k)) -
                                            CatmullRom(p[0], p[1], p[2], p[3], t(k - 1))).magnitude());
                length = lengths.back();
            }
        }
    }
    Vector3 At(float distance) const {
        std::size_t piece = 0;
        while (piece + 1 < lengths.size() && lengths[piece] < distance) ++piece;
        const float from = piece > 0 ? lengths[piece - 1] : 0;
        const float fraction = (distance - from) / (lengths[piece] - from);
        const auto& p = segments[piece / static_cast<std::size_t>(resolution)];
        const float t = (static_cast<float>(piece % static_cast<std::size_t>(resolution)) + fraction) /
                        static_cast<float>(resolution);
        return CatmullRom(p[0], p[1], p[2], p[3], t);
    }
    int resolution;
    std::vector<std::array<Vector3, 4>> segments;
    std::vector<float> lengths;
    float length = 0;
};

TEST_F(PathTweenerTest, CatmullRomFollowsTheMeasuredCurveInsideEveryPiece) {
    // Points at times that fall inside pieces, on their ends and across segments, open and closed
    // and at several resolutions, must lie where the curve itself puts them, to float rounding.
    const std::vector<Vector3> route{{6, 0, 1}, {6, 5, 0}, {0, 4, 3}, {-3, 1, 0}};
    struct Case {
        int resolution;
        bool closed;
    };
    for (const Case c : {Case{1, false}, Case{3, false}, Case{10, false}, Case{4, true}}) {
        constexpr float kSeconds = 4;
        target->SetPosition({});
        auto path = TransformTweens::Path(target, route, kSeconds);
        path->SetPathType(PathType::CatmullRom).SetResolution(c.resolution).SetClosed(c.closed).SetEase(Ease::Linear);
        path->ForceInit();
        const MeasuredCurve curve(path->points(), c.closed, c.resolution);
        ASSERT_NEAR(path->PathLength(), curve.length, 1e-4f);
        constexpr int kSteps = 173;
        for (int step = 0; step <= kSteps; ++step) {
            const float seconds = kSeconds * static_cast<float>(step) / kSteps;
            path->GotoTime(seconds);
            SCOPED_TRACE(::testing::Message() << c.resolution << (c.closed ? " closed " : " open ") << seconds);
            ExpectAt(curve.At(seconds / kSeconds * curve.length), 1e-4f);
        }
        path->Kill();
    }
}

TEST_F(PathTweenerTest, TimeScaleSpeedsTheTweenUpWhilePlaying) {
    auto path = TransformTweens::Path(target, {{10, 0, 0}}, 1);
    path->SetEase(Ease::Linear);
    RunFrames(15);
    ExpectAt({2.5f, 0, 0});
    path->SetTimeScale(2);
    RunFrames(15);
    ExpectAt({7.5f, 0, 0});
}

}  // namespace
}  // namespace engine::testing
