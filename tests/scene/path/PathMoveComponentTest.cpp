// Movement along a square path of four way points 10 apart (one second per side at speed 10), in
// fixed-step frames of 1/60 s: starts, jumps, the switch onto the path, each loop type, pause,
// reversal, scale and speed changes.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/LogCapture.h"
#include "engine/scene/GameObject.h"
#include "engine/support/SceneFixture.h"
#include "scene/path/DrawPathManager.h"
#include "scene/path/PathManager.h"
#include "scene/path/PathMoveComponent.h"

namespace PathLibTools {
namespace {

using engine::GameObject;
using engine::Vector3;

// The square is open: nothing leads from the last point back to the first. The path is three sides
// or 30 units long, so a full run takes 3 seconds at speed 10.
const std::vector<Vector3> kSquare{{0, 0, 0}, {10, 0, 0}, {10, 0, 10}, {0, 0, 10}};

// Sets up a mover on the square path and a listener for each way point that notes its index in
// events. Tests start the mover, let time pass with Seconds and compare the position and the order
// of the events with values worked out from the speed.
class PathMoveComponentTest : public engine::testing::SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        // The registry of paths is static and would otherwise carry entries from one test into the
        // next.
        DrawPathManager::Paths().clear();
        GameObject* path = GameObject::Create("square");
        manager = path->AddComponent<PathManager>();
        std::vector<engine::Transform*> points;
        for (std::size_t i = 0; i < kSquare.size(); ++i) {
            GameObject* point = GameObject::Create(std::string("p").append(std::to_string(i)));
            point->transform().SetPosition(kSquare[i]);
            points.push_back(&point->transform());
        }
        manager->CreateChild(points, true);
        mover = GameObject::Create("mover")->AddComponent<PathMoveComponent>();
        mover->PathManager = manager;
        // Straight lines between the points keep the positions easy to work out. A curve would
        // leave the sides of the square.
        mover->PathType = engine::PathType::Linear;
        mover->Speed = 10;
        // Each way point's event notes its index.
        mover->Events.resize(kSquare.size());
        for (std::size_t i = 0; i < kSquare.size(); ++i)
            mover->Events[i].AddListener([this, i] { events.push_back(static_cast<int>(i)); });
    }

    // Rounds to the nearest frame, because a product just under a whole number would lose a frame
    // if it were cut off.
    static void Seconds(float seconds) { RunFrames(static_cast<int>(std::lround(seconds * 60))); }
    Vector3 At() const { return mover->transform().position(); }
    // One frame at speed 10 covers about 0.17 units, so the default tolerance of 0.05 notices a
    // mover that is a single frame early or late.
    void ExpectAt(const Vector3& expected, float tolerance = 0.05f) const {
        const Vector3 at = At();
        EXPECT_NEAR(at.x, expected.x, tolerance);
        EXPECT_NEAR(at.y, expected.y, tolerance);
        EXPECT_NEAR(at.z, expected.z, tolerance);
    }

    PathManager* manager = nullptr;
    PathMoveComponent* mover = nullptr;
    std::vector<int> events;
};

TEST_F(PathMoveComponentTest, WithoutWayPointsNothingMoves) {
    qotest::LogCapture log;
    mover->PathManager = nullptr;
    mover->StartMove();
    GameObject* empty = GameObject::Create("empty");
    mover->PathManager = empty->AddComponent<PathManager>();
    // A start point is set although there are no way points, so the empty list must be noticed
    // before the index is used.
    mover->StartPoint = 2;
    mover->StartMove();
    // One message for the missing manager and one for the manager without points.
    EXPECT_EQ(log.Count(engine::LogType::Log, "没有配置路径"), 2);
    EXPECT_EQ(mover->Tween, nullptr);
    EXPECT_EQ(At(), Vector3{});
}

TEST_F(PathMoveComponentTest, FollowsThePathFiringEachWayPointOnce) {
    int ends = 0;
    mover->SetEndCall([&ends] { ++ends; });
    mover->StartMove();
    Seconds(1.5f);
    // 1.5 s at speed 10 is 15 units: the first side and half of the second.
    ExpectAt({10, 0, 5});
    EXPECT_EQ(mover->CurrentPoint, 1);
    // Half a second more than the run needs, so a second end call or a repeated event would show.
    Seconds(2);
    ExpectAt(kSquare[3]);
    EXPECT_EQ(events, (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(ends, 1);
}

TEST_F(PathMoveComponentTest, AStartPointBeyondTheEndStartsAtTheLastWayPoint) {
    mover->StartPoint = 9;
    mover->StartMove();
    // The index 9 is brought down to 3, the last way point, and StartPoint is back at 0 once the
    // move has started.
    EXPECT_EQ(mover->StartPoint, 0);
    ExpectAt(kSquare[3]);
}

TEST_F(PathMoveComponentTest, ReversingJumpsToTheMirroredWayPointAndReportsTrueIndices) {
    mover->Reversing = true;
    mover->StartPoint = 1;
    mover->StartMove();
    // In reverse the route is 3, 2, 1, 0, so way point 1 is the third stop, index 4 - 1 - 1 = 2 of
    // the route. The position, CurrentPoint and the events must still use the path's own
    // numbering.
    ExpectAt(kSquare[1]);
    Seconds(1.1f);
    ExpectAt(kSquare[0]);
    EXPECT_EQ(mover->CurrentPoint, 0);
    // The way point the mover jumps to does not fire. The one it arrives at does.
    EXPECT_EQ(events, (std::vector<int>{0}));
}

TEST_F(PathMoveComponentTest, MoveToPathTravelsToTheStartThenFollowsThePath) {
    mover->transform().SetPosition({-10, 0, 0});
    mover->MoveToPath = true;
    mover->StartMove();
    // The start of the path is 10 units away, which takes 1 second. Halfway there no way point has
    // been reached, so no event may have fired.
    Seconds(0.5f);
    ExpectAt({-5, 0, 0});
    EXPECT_TRUE(events.empty());
    Seconds(0.55f);
    // At 1.05 s the approach is over, and clearing the flag marks the switch onto the path itself.
    EXPECT_FALSE(mover->MoveToPath);
    Seconds(3.1f);
    ExpectAt(kSquare[3]);
    EXPECT_EQ(events, (std::vector<int>{0, 1, 2, 3}));
}

TEST_F(PathMoveComponentTest, UsePathInSelfMovesThePathToTheObject) {
    mover->transform().SetPosition({5, 0, 5});
    mover->UsePathInSelf = true;
    mover->StartMove();
    // The whole path is shifted by the object's position, so its first point falls on the object,
    // which does not jump.
    ExpectAt({5, 0, 5});
    Seconds(1);
    ExpectAt({15, 0, 5});
}

TEST_F(PathMoveComponentTest, LoopRestartsFromTheFirstWayPoint) {
    mover->LoopType = LoopType::Loop;
    mover->StartMove();
    // The run ends after 3 s and the mover jumps back to the first point. The remaining 0.5 s
    // takes it 5 units along the first side, and way point 0 fires a second time.
    Seconds(3.5f);
    ExpectAt({5, 0, 0});
    EXPECT_EQ(events, (std::vector<int>{0, 1, 2, 3, 0}));
}

TEST_F(PathMoveComponentTest, PingPongReversesAtEachEndWithEvents) {
    mover->LoopType = LoopType::PingPong;
    mover->StartMove();
    // The way back starts on the last way point, which fires again, then counts down.
    Seconds(4.5f);
    EXPECT_TRUE(mover->Reversing);
    // 3 s out and 1.5 s back: one full side from the last point and half of the next one.
    ExpectAt({10, 0, 5});
    EXPECT_EQ(events, (std::vector<int>{0, 1, 2, 3, 3, 2}));
    // 6.5 s in all. The way back ended at 6 s, so the mover is heading forward again, and way
    // point 0 has fired once for arriving and once for the new start.
    Seconds(2);
    EXPECT_FALSE(mover->Reversing);
    EXPECT_EQ(events, (std::vector<int>{0, 1, 2, 3, 3, 2, 1, 0, 0}));
}

TEST_F(PathMoveComponentTest, YoyoTurnsByItselfAndCallsTheEndAtEachTurn) {
    int ends = 0;
    mover->SetEndCall([&ends] { ++ends; });
    mover->LoopType = LoopType::Yoyo;
    mover->StartMove();
    Seconds(4.5f);
    EXPECT_EQ(ends, 1);
    EXPECT_TRUE(mover->Reversing);
    ExpectAt({10, 0, 5});
    // The turning point fires once here, while PingPong fires it twice because it starts a new run
    // there.
    EXPECT_EQ(events, (std::vector<int>{0, 1, 2, 3, 2}));
}

TEST_F(PathMoveComponentTest, RandomBeginsAtTheCurrentPointAndSkipsTheLastOfTheOrder) {
    mover->LoopType = LoopType::Random;
    mover->CurrentPoint = 2;
    // A fixed seed makes the shuffle repeatable on a given build.
    mover->rand.seed(5);
    mover->StartMove();
    ASSERT_EQ(mover->randArray.size(), 4u);
    EXPECT_EQ(mover->randArray[0], 2);
    ExpectAt(kSquare[2]);
    // Sorting a copy shows that the order is a permutation: each way point appears exactly once.
    std::vector<int> order = mover->randArray;
    std::sort(order.begin(), order.end());
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3}));
    // Copied before any time passes, so the comparison holds even if a later round changes
    // randArray.
    const std::vector<int> route = mover->randArray;
    std::vector<int> firstRoute;
    mover->SetEndCall([&] {
        // Kept at the first end call alone, because events goes on growing in the rounds that
        // follow.
        if (firstRoute.empty()) firstRoute = events;
    });
    // Any two points are at least 10 units or 1 second apart, so after 0.1 s no second way point
    // can have been reached.
    Seconds(0.1f);
    EXPECT_EQ(events, (std::vector<int>{2}));
    // The whole first route fired in its order, all but the way point that ends it.
    Seconds(20);
    EXPECT_EQ(firstRoute, (std::vector<int>(route.begin(), route.end() - 1)));
    EXPECT_GT(events.size(), firstRoute.size());
}

TEST_F(PathMoveComponentTest, CustomStartsAgainFromWhereItEndedAtSpeed500) {
    mover->LoopType = LoopType::Custom;
    std::vector<Vector3> ends;
    mover->SetEndCall([&] { ends.push_back(At()); });
    mover->StartMove();
    // The first run still goes at speed 10 and takes 3 s. The 0.1 s left over is enough for at
    // least one more run, as 30 units at 500 per second take 0.06 s.
    Seconds(3.1f);
    // Each run takes the path from where the last one ended: 30 units at 500 per second.
    ASSERT_GE(ends.size(), 2u);
    EXPECT_NEAR(ends[0].z, 10, 0.05f);
    // The second run lays the path at (0, 0, 10), so its last point lies another 10 units along z,
    // at 20.
    EXPECT_NEAR(ends[1].z, 20, 0.05f);
    EXPECT_NEAR(ends[1].x, 0, 0.05f);
    EXPECT_EQ(mover->Speed, 500);
    EXPECT_TRUE(mover->UsePathInSelf);
    EXPECT_EQ(mover->PathMode, engine::PathMode::Ignore);
    EXPECT_EQ(mover->PathType, engine::PathType::CatmullRom);
    ASSERT_NE(mover->Tween, nullptr);
}

TEST_F(PathMoveComponentTest, TimedPauseResumesUnlessPausedAgain) {
    mover->StartMove();
    Seconds(0.5f);
    mover->Pause(3);
    Seconds(2);
    ExpectAt({5, 0, 0});
    // A pause without a time replaces the timed one: its resume was due after 3 s, but 6 s after
    // the first pause the mover is still at the same spot.
    mover->Pause();
    Seconds(4);
    ExpectAt({5, 0, 0});
    mover->Resume();
    Seconds(0.5f);
    ExpectAt({10, 0, 0});
    mover->Pause(3);
    // 3 s of rest and 0.5 s of movement, which is 5 units into the second side.
    Seconds(3.5f);
    // The resume comes after the frame's tween pass: one frame later.
    ExpectAt({10, 0, 5}, 0.2f);
}

TEST_F(PathMoveComponentTest, ReverseHalfwayGoesBackFromTheSameSpot) {
    mover->StartMove();
    Seconds(1.5f);
    mover->Reverse();
    ExpectAt({10, 0, 5});
    // Reversing 15 units in leaves 5 back to way point 1 and 10 more to way point 0.
    Seconds(0.5f);
    ExpectAt({10, 0, 0});
    Seconds(1.1f);
    ExpectAt({0, 0, 0});
    EXPECT_EQ(mover->CurrentPoint, 0);
}

TEST_F(PathMoveComponentTest, SetScaleReachesItOverOneSecond) {
    mover->SetScale(3);
    Seconds(0.5f);
    // The halfway value is only bounded, so the test does not fix how the scale gets from 1 to 3.
    const float halfway = mover->transform().localScale().x;
    EXPECT_GT(halfway, 1.0f);
    EXPECT_LT(halfway, 3.0f);
    Seconds(0.6f);
    EXPECT_EQ(mover->transform().localScale(), (Vector3{3, 3, 3}));
}

TEST_F(PathMoveComponentTest, SpeedChangesRetimeTheRunningTween) {
    struct Case {
        MovingType moving;
        float startSpeed;
        float newSpeed;
        float timeScale;
    };
    // By time the speed is the whole path's seconds; a divisor of 0 keeps the scale at 1.
    const Case cases[] = {{MovingType::Speed, 10, 20, 2},
                          {MovingType::Time, 3, 1.5f, 2},
                          {MovingType::Time, 3, 0, 1},
                          {MovingType::Speed, 0, 10, 1}};
    for (const Case& c : cases) {
        mover->MovingType = c.moving;
        mover->Speed = c.startSpeed;
        mover->LoopType = LoopType::Yoyo;
        // The speed at this moment is the one later changes are measured against, so the new speed
        // has to be set after the start. The frame that follows lets the mover notice it.
        mover->StartMove();
        mover->Speed = c.newSpeed;
        RunFrames(1);
        ASSERT_NE(mover->Tween, nullptr);
        // By speed the scale is new over old, 20 / 10 = 2. By time it is old over new, 3 / 1.5 =
        // 2, since fewer seconds mean a faster run.
        EXPECT_EQ(mover->Tween->timeScale(), c.timeScale) << static_cast<int>(c.moving) << " " << c.newSpeed;
        // A start speed of 0 must not put a division by zero into the position.
        EXPECT_FALSE(std::isnan(At().x));
        // The next case uses the same mover and needs to start without this tween.
        mover->Stop();
    }
}

TEST_F(PathMoveComponentTest, StopAndResetToStartForgetTheTween) {
    mover->StartMove();
    Seconds(1.5f);
    mover->ResetToStart();
    EXPECT_EQ(mover->Tween, nullptr);
    EXPECT_EQ(mover->CurrentPoint, 0);
    ExpectAt(kSquare[0]);
    // A tween that was merely forgotten and still running would carry the object off the start
    // within this second.
    Seconds(1);
    ExpectAt(kSquare[0]);
}

// A callback that removes the mover at once ends its walk: the rest of the way point's work and
// the loop's restart must not reach the freed component, and the object stays where it was.
TEST_F(PathMoveComponentTest, ACallbackThatRemovesTheMoverEndsItsWalk) {
    struct Case {
        const char* name;
        LoopType loop;
        bool fromEnd;
    };
    const Case cases[] = {
        {"way point, once", LoopType::Once, false},
        {"way point, looping", LoopType::Loop, false},
        {"end, looping", LoopType::Loop, true},
        {"end, ping-pong", LoopType::PingPong, true},
    };
    for (const Case& c : cases) {
        // Each case needs a mover of its own, because the callback destroys the component while
        // its object stays.
        mover = GameObject::Create(std::string("mover ") + c.name)->AddComponent<PathMoveComponent>();
        mover->PathManager = manager;
        mover->PathType = engine::PathType::Linear;
        mover->Speed = 10;
        mover->LoopType = c.loop;
        mover->Events.resize(kSquare.size());
        mover->Events[1].AddListener([this] { events.push_back(1); });
        // Taken before the start: once the callback has run, mover points to a freed component and
        // the object is the way to look at the result.
        GameObject* object = mover->gameObject();
        int calls = 0;
        auto removeSelf = [&calls, object] {
            ++calls;
            engine::Object::DestroyImmediate(object->GetComponent<PathMoveComponent>());
        };
        // For a way point the mover is gone at the first ToPointCall, before the event of way
        // point 1 can fire. For the end the whole path is walked first, so that event has fired
        // once.
        if (c.fromEnd) mover->SetEndCall(removeSelf);
        else mover->ToPointCall = removeSelf;
        events.clear();
        mover->StartMove();
        // The end comes at 3 s, so half a second more would show a restart by the looping types.
        Seconds(c.fromEnd ? 3.5f : 1.5f);
        EXPECT_EQ(calls, 1) << c.name;
        EXPECT_EQ(object->GetComponent<PathMoveComponent>(), nullptr) << c.name;
        EXPECT_EQ(events.size(), c.fromEnd ? 1u : 0u) << c.name << ": no way-point event after the removal";
        const Vector3 stopped = object->transform().position();
        Seconds(1);
        // The object still exists and must not be moved by a tween left over from the removed
        // component.
        EXPECT_EQ(object->transform().position(), stopped) << c.name;
    }
}

}  // namespace
}  // namespace PathLibTools
