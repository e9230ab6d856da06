// The shortest turn between two directions: it carries the first onto the second whatever their
// lengths, takes the short way, finds an axis for directions that point apart, and is no turn
// when either has no direction.
#include <gtest/gtest.h>

#include "engine/math/Quaternion.h"
#include "engine/support/ExpectNear.h"

namespace engine {
namespace {

using testing::ExpectNear;

TEST(FromToRotationTest, CarriesTheFirstDirectionOntoTheSecondTheShortWay) {
    const struct {
        const char* what;
        Vector3 from;
        Vector3 to;
        float degrees;
    } cases[] = {
        {"up onto right", {0, 1, 0}, {1, 0, 0}, 90},
        {"lengths do not count", {0, 3, 0}, {0, 0, 0.5f}, 90},
        {"a corner direction", {0, 1, 0}, {1, 1, 1}, 54.7356f},
        {"apart: half a turn", {0, 1, 0}, {0, -2, 0}, 180},
        {"apart on another axis", {1, 0, 0}, {-1, 0, 0}, 180},
        {"the same direction", {0, 1, 0}, {0, 5, 0}, 0},
    };
    for (const auto& c : cases) {
        const Quaternion turn = Quaternion::FromToRotation(c.from, c.to);
        ExpectNear(turn * c.from.normalized(), c.to.normalized(), 1e-4f);
        EXPECT_NEAR(Quaternion::Angle(Quaternion::identity(), turn), c.degrees, 1e-2f) << c.what;
        EXPECT_NEAR(turn.x * turn.x + turn.y * turn.y + turn.z * turn.z + turn.w * turn.w, 1, 1e-5f) << c.what;
    }
    // The short way turns about the axis across both, so what lies along that axis stays.
    ExpectNear(Quaternion::FromToRotation({0, 1, 0}, {1, 0, 0}) * Vector3(0, 0, 1), {0, 0, 1}, 1e-5f);
}

TEST(FromToRotationTest, ADirectionlessVectorGivesNoTurn) {
    const Vector3 cases[][2] = {{{0, 0, 0}, {1, 0, 0}}, {{0, 1, 0}, {0, 0, 0}}, {{0, 1e-7f, 0}, {1, 0, 0}}};
    for (const auto& c : cases) EXPECT_EQ(Quaternion::FromToRotation(c[0], c[1]), Quaternion::identity());
}

}  // namespace
}  // namespace engine
