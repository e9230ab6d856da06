#pragma once
// Expects each component of `got` within `tolerance` of `want`, saying why on a miss.
#include <gtest/gtest.h>

#include <string>

#include "engine/math/Vector3.h"

namespace GPUInstance::checks {

inline void ExpectNear(const engine::Vector3& got, const engine::Vector3& want, float tolerance, const std::string& why) {
    EXPECT_NEAR(got.x, want.x, tolerance) << why;
    EXPECT_NEAR(got.y, want.y, tolerance) << why;
    EXPECT_NEAR(got.z, want.z, tolerance) << why;
}

}  // namespace GPUInstance::checks
