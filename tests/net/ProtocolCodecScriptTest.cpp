/*
 * Runs Lua chunks against the codec bound as Qolibs.Protocol.Ins and compares the single string
 * that a chunk returns.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/lua/LuaEnv.h"
#include "net/lua/wrap_net_codec.h"

namespace Qolibs {
namespace {

// The scripts reach the process-wide codec; ids here are kept apart from any other test's.
class ProtocolCodecScriptTest : public ::testing::Test {
protected:
    // Runs once, before the first test's env is constructed.
    static void SetUpTestSuite() { RegisterNetCodecLua(); }

    std::string Run(const std::string& chunk) {
        // Throws unless the chunk's first result is a string, which is why the scripts pass their
        // results through tostring.
        return std::get<std::string>(env.DoString(chunk, "script").at(0));
    }

    engine::LuaEnv env;
};

TEST_F(ProtocolCodecScriptTest, ScriptsRegisterAndEncode) {
    // 258 is 0x0102 and becomes bytes 1 and 2; the string follows as a 16-bit length, 0 and 2, and
    // its text. The id 91002 was not registered, so encoding gives nil.
    EXPECT_EQ(Run(R"(
        local p = Qolibs.Protocol.Ins
        local before = p:TryGetProtocolTemplate(91001)
        p:RegisterProtocol(91001, {91001, {"v","int16"}, {"t","string"}})
        local body = p:EncodeSendMessage(91001, {v=258, t="ab"})
        return tostring(before) .. " " .. tostring(p:TryGetProtocolTemplate(91001)) .. " "
            .. string.format("%q", body) .. " " .. tostring(p:EncodeSendMessage(91002, {}))
    )"),
              "false true \"\\1\\2\\0\\2ab\" nil");
}

TEST_F(ProtocolCodecScriptTest, EncodingErrorsReachTheScript) {
    EXPECT_EQ(Run(R"(
        local p = Qolibs.Protocol.Ins
        p:RegisterProtocol(91003, {91003, {"v","int8"}})
        local ok, err = pcall(function() return p:EncodeSendMessage(91003, {v=256}) end)
        return tostring(ok) .. " " .. tostring(string.find(tostring(err), "out of range", 1, true) ~= nil)
    )"),
              "false true");
}

TEST_F(ProtocolCodecScriptTest, RegistrationErrorsReachTheScript) {
    // The field list s contains itself, so its nesting never ends. Registration must raise an
    // error that pcall catches, and leave no template behind.
    EXPECT_EQ(Run(R"(
        local p = Qolibs.Protocol.Ins
        local s = {{"a","int8"}}
        s[2] = {"again", s}
        local ok = pcall(function() p:RegisterProtocol(91004, {91004, {"s", s}}) end)
        return tostring(ok) .. " " .. tostring(p:TryGetProtocolTemplate(91004))
    )"),
              "false false");
}

}  // namespace
}  // namespace Qolibs
