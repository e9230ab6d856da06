#pragma once
// Runs `call` and expects the library's error with exactly `message` (the messages are fixed).
#include <gtest/gtest.h>

#include <string>

#include "gpu_instancing/Errors.h"

namespace GPUInstance::checks {

template <typename F>
void ExpectError(F&& call, const std::string& message) {
    try {
        call();
        ADD_FAILURE() << "no error, expected \"" << message << "\"";
    } catch (const Error& error) {
        EXPECT_EQ(error.what(), message);
    }
}

}  // namespace GPUInstance::checks
