// The critically damped step: it closes on the target, never passes it, and carries its velocity
// from one call to the next.
#include <gtest/gtest.h>

#include "engine/math/Quaternion.h"
#include "engine/math/SmoothDamp.h"
#include "engine/support/ExpectNear.h"

namespace engine {
namespace {

using testing::ExpectNear;

TEST(SmoothDampTest, ApproachesWithoutPassingForEverySmoothingTime) {
    for (const float smoothTime : {0.0f, 0.05f, 0.3f, 2.0f}) {
        for (const float target : {10.0f, -10.0f}) {
            float value = 0;
            float velocity = 0;
            float last = 0;
            for (int frame = 0; frame < 600; ++frame) {
                value = SmoothDamp(value, target, velocity, smoothTime, 1.0f / 60);
                ASSERT_LE(std::abs(value), 10.0f) << smoothTime;
                ASSERT_GE(std::abs(value), std::abs(last)) << "moved backwards at " << smoothTime;
                last = value;
            }
            EXPECT_NEAR(value, target, 0.01f) << smoothTime;
        }
    }
}

TEST(SmoothDampTest, VelocityCarriesAcrossCalls) {
    float velocity = 0;
    const float first = SmoothDamp(0, 10, velocity, 0.5f, 0.1f);
    EXPECT_GT(velocity, 0);
    // The same step again goes further from a running start than from rest.
    float rest = 0;
    const float fromRest = SmoothDamp(first, 10, rest, 0.5f, 0.1f) - first;
    const float running = SmoothDamp(first, 10, velocity, 0.5f, 0.1f) - first;
    EXPECT_GT(running, fromRest);
    // Known value of one step from rest: omega 4, x 0.4, e = 1 / (1 + 0.4 + 0.0768 + 0.01504).
    const float e = 1.0f / 1.49184f;
    float v = 0;
    EXPECT_NEAR(SmoothDamp(0, 10, v, 0.5f, 0.1f), 10 - (10 + 4) * e, 1e-4f);
}

TEST(SmoothDampTest, VectorsStopOnTheTargetWhenAStepWouldPassIt) {
    Vector3 velocity{0, 0, 0};
    Vector3 value{0, 0, 0};
    const Vector3 target{3, -4, 0};
    for (int frame = 0; frame < 300; ++frame) {
        value = SmoothDamp(value, target, velocity, 0.2f, 1.0f / 30);
        ASSERT_LE(Vector3::Distance(value, {0, 0, 0}), 5.0f + 1e-4f);
    }
    ExpectNear(value, target);
    // Rushing towards the target, a long step would carry past it: it stops on it instead.
    Vector3 fast{60, -80, 0};
    EXPECT_EQ(SmoothDamp({0, 0, 0}, target, fast, 1.0f, 0.1f), target);
    EXPECT_EQ(fast, (Vector3{0, 0, 0}));
}

TEST(QuaternionLerpTest, ClampsItsFactorAndTakesTheShortArc) {
    const Quaternion a = Quaternion::Euler({0, 10, 0});
    const Quaternion b = Quaternion::Euler({0, 350, 0});
    EXPECT_NEAR(Quaternion::Angle(Quaternion::Lerp(a, b, 0), a), 0, 1e-2f);
    EXPECT_NEAR(Quaternion::Angle(Quaternion::Lerp(a, b, 2), b), 0, 1e-2f);
    EXPECT_NEAR(Quaternion::Angle(Quaternion::Lerp(a, b, -1), a), 0, 1e-2f);
    // Halfway through zero, not through 180.
    ExpectNear(Quaternion::Lerp(a, b, 0.5f) * Vector3::forward(), {0, 0, 1});
}

}  // namespace
}  // namespace engine
