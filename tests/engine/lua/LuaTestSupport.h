#pragma once
// Shared by the Lua binding tests: silences the console and counts the warnings logged while a
// test runs.
#include <gtest/gtest.h>

#include <atomic>
#include <string>

#include "engine/lua/LuaEnv.h"
#include "engine/lua/LuaException.h"
#include "engine/runtime/Debug.h"

namespace luatest {

class WarningCounter {
public:
    WarningCounter() {
        mToken = engine::Debug::logMessageReceivedThreaded().Subscribe(
            [this](const std::string&, const std::string&, engine::LogType type) {
                if (type == engine::LogType::Warning) ++mCount;
            });
    }
    ~WarningCounter() { engine::Debug::logMessageReceivedThreaded().Unsubscribe(mToken); }
    int count() const { return mCount; }

private:
    engine::Debug::LogEvent::Token mToken;
    std::atomic<int> mCount{0};
};

class LuaTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Debug::SetConsoleEnabled(false); }
    void TearDown() override { engine::Debug::SetConsoleEnabled(true); }

    // The message of the LuaException that running `chunk` throws ("" when it does not throw).
    std::string ErrorOf(engine::LuaEnv& env, const std::string& chunk) {
        try {
            env.DoString(chunk, "test");
        } catch (const engine::LuaException& e) {
            return e.message();
        }
        return "";
    }
};

}  // namespace luatest
