// The quality settings as the scripts see them: whole numbers truncated toward zero, and the
// shadow resolution levels outside 0 to 3 ignored.
#include <gtest/gtest.h>

#include "engine/runtime/Switches.h"
#include "render/QualitySettingsUtil.h"

namespace Qolibs {
namespace {

using engine::QualitySettings;
using Q = QualitySettingsUtil;

class QualitySettingsUtilTest : public ::testing::Test {
protected:
    // These settings are global to the process, so each test puts back the same four values;
    // otherwise a later test would start from whatever was set last.
    void TearDown() override {
        QualitySettings::SetShadowDistance(40);
        QualitySettings::SetShadowNearPlaneOffset(3);
        QualitySettings::SetShadowCascade2Split(1.0f / 3.0f);
        QualitySettings::SetShadowResolution(engine::ShadowResolution::Medium);
    }
};

TEST_F(QualitySettingsUtilTest, FractionsAreTruncatedTowardZero) {
    // The row of -3.7 tells truncation from rounding down: truncation gives -3, where a floor
    // would give -4. A fraction below one, such as the cascade split of 0.333, reads as 0.
    const struct {
        float value;
        int distance;
        int split;
    } cases[] = {{25.9f, 25, 25}, {0.333f, 0, 0}, {-3.7f, -3, -3}, {1.0f, 1, 1}};
    for (const auto& c : cases) {
        QualitySettings::SetShadowDistance(c.value);
        QualitySettings::SetShadowNearPlaneOffset(c.value);
        QualitySettings::SetShadowCascade2Split(c.value);
        EXPECT_EQ(Q::GetShadowDistance(), c.distance) << c.value;
        EXPECT_EQ(Q::GetShadowNearPlaneOffset(), c.distance) << c.value;
        EXPECT_EQ(Q::GetShadowCascade2Split(), c.split) << c.value;
    }
    Q::SetShadowDistance(70);
    EXPECT_FLOAT_EQ(QualitySettings::shadowDistance(), 70);
}

TEST_F(QualitySettingsUtilTest, OnlyTheFourShadowResolutionLevelsAreTaken) {
    const struct {
        int set;
        int after;
    } steps[] = {{3, 3}, {4, 3}, {-1, 3}, {0, 0}, {7, 0}, {2, 2}};
    // The steps build on one another: 4 and -1 leave the 3 set before them, and 7 leaves the 0. A
    // clamp would turn 7 into 3 and fail here.
    for (const auto& s : steps) {
        Q::SetShadowResolution(s.set);
        EXPECT_EQ(Q::GetShadowResolution(), s.after) << s.set;
    }
}

}  // namespace
}  // namespace Qolibs
