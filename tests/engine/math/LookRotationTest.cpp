// The rotation that faces a direction: +z goes onto the direction whatever its length, +y leans
// toward the up hint, and the rotation stays a unit quaternion when the hint is parallel to the
// direction or missing; no direction at all is no turn.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/Quaternion.h"
#include "engine/support/ExpectNear.h"

namespace engine {
namespace {

using testing::ExpectNear;

float Norm(const Quaternion& q) { return std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w); }

TEST(LookRotationTest, FacesTheDirectionWithUpTowardTheHint) {
    const struct {
        const char* what;
        Vector3 forward, up;
        Vector3 right, upAfter;
    } cases[] = {
        {"no turn", {0, 0, 1}, {0, 1, 0}, {1, 0, 0}, {0, 1, 0}},
        {"lengths do not count", {0, 0, 5}, {0, 0.2f, 0}, {1, 0, 0}, {0, 1, 0}},
        {"to the right", {1, 0, 0}, {0, 1, 0}, {0, 0, -1}, {0, 1, 0}},
        {"behind", {0, 0, -1}, {0, 1, 0}, {-1, 0, 0}, {0, 1, 0}},
        {"a leaning hint is straightened", {0, 0, 1}, {1, 1, 0}, {0.7071068f, -0.7071068f, 0}, {0.7071068f, 0.7071068f, 0}},
        {"rolled onto its side", {0, 0, 1}, {-1, 0, 0}, {0, 1, 0}, {-1, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Quaternion q = Quaternion::LookRotation(c.forward, c.up);
        ExpectNear(q * Vector3(0, 0, 1), c.forward.normalized(), 1e-5f);
        ExpectNear(q * Vector3(1, 0, 0), c.right, 1e-5f);
        ExpectNear(q * Vector3(0, 1, 0), c.upAfter, 1e-5f);
        EXPECT_NEAR(Norm(q), 1, 1e-6f);
    }
    EXPECT_EQ(Quaternion::LookRotation({0, 0, 1}), Quaternion::identity()) << "the hint defaults to world up";
}

TEST(LookRotationTest, AHintWithoutARightAxisTakesTheWorldAxisLeastAlignedWithTheDirection) {
    const struct {
        const char* what;
        Vector3 forward, up;
        Vector3 upAfter;  // in the plane of the direction and the axis taken instead
    } cases[] = {
        {"straight up along the hint", {0, 3, 0}, {0, 1, 0}, {0, 0, 1}},
        {"straight down along the hint", {0, -1, 0}, {0, 1, 0}, {0, 0, 1}},
        {"no hint", {1, 0, 0}, {0, 0, 0}, {0, 0, 1}},
        {"forward along z, x is taken", {0, 0, 1}, {0, 0, 2}, {1, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Quaternion q = Quaternion::LookRotation(c.forward, c.up);
        EXPECT_NEAR(Norm(q), 1, 1e-6f);
        ExpectNear(q * Vector3(0, 0, 1), c.forward.normalized(), 1e-5f);
        ExpectNear(q * Vector3(0, 1, 0), c.upAfter, 1e-5f);
    }
}

TEST(LookRotationTest, NoDirectionIsNoTurn) {
    const Vector3 cases[] = {{0, 0, 0}, {0, 1e-7f, 0}, {-1e-7f, 0, 1e-7f}};
    for (const Vector3& forward : cases) EXPECT_EQ(Quaternion::LookRotation(forward, {0, 1, 0}), Quaternion::identity());
}

}  // namespace
}  // namespace engine
