#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "core/TempDir.h"
#include "engine/net/TlsSettings.h"
#include "engine/lua/LuaEnv.h"
#include "engine/support/LogRecorder.h"
#include "net/web/WebInterfaceUtil.h"
#include "support/CaptureServer.h"
#include "support/TestCertificate.h"

namespace {

using Qolibs::WebInterfaceUtil;
using qotest::CaptureServer;

class WebInterfaceUtilTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directory(captureDir);
        env.DoString(R"(
calls = {}
function ok(ctx, text) calls[#calls + 1] = "ok " .. ctx.id .. " " .. text end
function fail(ctx, text) calls[#calls + 1] = "fail " .. ctx.id .. " " .. text end
function broken(ctx, text) error("callback broke") end
context = {id = "c1"}
params = {a = 1}
)", "setup");
    }
    void TearDown() override {
        WebInterfaceUtil::SetSecurityProtocol(engine::TlsSettings::Tls12);
        engine::TlsSettings::SetCaFile("");
    }

    engine::LuaFunction Fn(const char* name) { return env.Global().Get<engine::LuaFunction>(name); }
    engine::LuaTable Table(const char* name) { return env.Global().Get<engine::LuaTable>(name); }
    std::string Calls() {
        std::string joined;
        const auto calls = Table("calls");
        for (std::int64_t i = 1; !calls.Get<std::string>(i).empty(); ++i) joined += calls.Get<std::string>(i) + ";";
        env.DoString("calls = {}", "clear");
        return joined;
    }

    qotest::TempDir dir;
    std::string captureDir = dir.File("captured");
    engine::LuaEnv env;
};

TEST_F(WebInterfaceUtilTest, GetReturnsTheReplyAndCallsBackOnlyWithAContext) {
    CaptureServer server(captureDir, {"--body", "答复 ok"});
    EXPECT_EQ(WebInterfaceUtil::GetDataXHR(server.Url("/g?x=1"), Fn("ok"), Fn("fail"), {}, 5000), "答复 ok");
    EXPECT_EQ(Calls(), "") << "no context table, no callback";
    EXPECT_EQ(WebInterfaceUtil::GetDataXHR(server.Url("/g"), Fn("ok"), Fn("fail"), Table("context"), 5000), "答复 ok");
    EXPECT_EQ(Calls(), "ok c1 答复 ok;");
    const auto request = server.Request(1);
    ASSERT_TRUE(request);
    EXPECT_EQ(request->method, "GET");
    EXPECT_EQ(request->path, "/g?x=1");
    EXPECT_EQ(request->Header("Content-Type"), "application/json");
    EXPECT_EQ(request->Header("Expect"), std::nullopt);
    EXPECT_EQ(request->Header("Connection"), "close") << "keep-alive is off";
}

TEST_F(WebInterfaceUtilTest, PostSendsTheFormBodyWithNonAsciiAsPercentEncodedUtf8) {
    CaptureServer server(captureDir, {"--body", "回答"});
    env.DoString("params = {name = '玩家', n = 3}", "params");
    const std::string reply =
        WebInterfaceUtil::GetDataXHRByPost(server.Url("/p"), Table("params"), Fn("ok"), Fn("fail"), Table("context"), 5000);
    EXPECT_EQ(reply, "回答") << "the reply is read as UTF-8";
    EXPECT_EQ(Calls(), "ok c1 回答;");
    const auto request = server.Request(1);
    ASSERT_TRUE(request);
    EXPECT_EQ(request->method, "POST");
    const bool eitherOrder = request->body == "&name=%E7%8E%A9%E5%AE%B6&n=3" || request->body == "&n=3&name=%E7%8E%A9%E5%AE%B6";
    EXPECT_TRUE(eitherOrder) << request->body;
    EXPECT_EQ(request->Header("Content-Type"), "application/x-www-form-urlencoded");

    WebInterfaceUtil::GetDataXHRByPost(server.Url("/p"), Table("nothing"), {}, {}, {}, 5000);
    const auto bare = server.Request(2);
    ASSERT_TRUE(bare);
    EXPECT_EQ(bare->body, "") << "without parameters no body is written";
}

TEST_F(WebInterfaceUtilTest, FailuresReturnEmptyTextCallTheErrorFunctionAndLog) {
    CaptureServer server(captureDir, {"--status", "503", "--body", "busy"});
    engine::testing::LogRecorder log;
    EXPECT_EQ(WebInterfaceUtil::GetDataXHR(server.Url("/down"), Fn("ok"), Fn("fail"), Table("context"), 5000), "");
    EXPECT_EQ(Calls(), "fail c1 HTTP/1.1 503 Service Unavailable;");
    EXPECT_EQ(WebInterfaceUtil::GetDataXHRByPost(server.Url("/down"), Table("params"), Fn("ok"), Fn("fail"), {}, 5000), "");
    EXPECT_EQ(Calls(), "") << "no context table, no error callback either";
    const auto warnings = log.Texts(engine::LogType::Warning);
    ASSERT_EQ(warnings.size(), 2u);
    EXPECT_EQ(warnings[0], "App Warn ==> getDataXHR失败：HTTP/1.1 503 Service Unavailable");
    EXPECT_EQ(warnings[1], "App Warn ==> getDataXHRByPost失败：HTTP/1.1 503 Service Unavailable");
}

TEST_F(WebInterfaceUtilTest, TimeOutsAndBrokenCallbacksAreReportedNotThrown) {
    CaptureServer server(captureDir, {"--delay", "1.5"});
    EXPECT_EQ(WebInterfaceUtil::GetDataXHR(server.Url("/slow"), Fn("ok"), Fn("fail"), Table("context"), 200), "");
    EXPECT_NE(Calls().find("fail c1 Operation timed out"), std::string::npos);

    CaptureServer quick(dir.File("captured"), {"--body", "fine"});
    engine::testing::LogRecorder log;
    EXPECT_EQ(WebInterfaceUtil::GetDataXHR(quick.Url("/"), Fn("broken"), Fn("fail"), Table("context"), 5000), "fine")
        << "a failing success callback does not change the result";
    ASSERT_EQ(log.Count(engine::LogType::Warning), 1u);
    EXPECT_NE(log.Texts(engine::LogType::Warning)[0].find("callback broke"), std::string::npos);
}

TEST_F(WebInterfaceUtilTest, BadArgumentsRaiseBeforeAnythingIsSent) {
    EXPECT_THROW(WebInterfaceUtil::GetDataXHR("", Fn("ok"), Fn("fail"), Table("context"), 5000), std::invalid_argument);
    EXPECT_THROW(WebInterfaceUtil::GetDataXHR("ftp://127.0.0.1/x", {}, {}, {}, 5000), std::invalid_argument);
    EXPECT_THROW(WebInterfaceUtil::GetDataXHRByPost("http://127.0.0.1:1/", {}, {}, {}, {}, -2), std::invalid_argument);
    EXPECT_EQ(Calls(), "");
    EXPECT_FALSE(WebInterfaceUtil::MakeWebRequest("file:///etc/passwd").has_value());
    EXPECT_TRUE(WebInterfaceUtil::MakeWebRequest("HTTPS://host/").has_value());
    EXPECT_THROW(WebInterfaceUtil::SetProtocolVersion("3.7"), std::invalid_argument);
}

// A self-signed loopback server: refused until its certificate is trusted, and only spoken to
// in the TLS versions the protocol flags permit.
TEST_F(WebInterfaceUtilTest, HttpsNeedsATrustedCertificateAndAPermittedVersion) {
    const qotest::TestCertificate made = qotest::MakeTestCertificate(dir.File(""));
    ASSERT_TRUE(made.made) << "openssl makes the test certificate";
    const std::string& cert = made.cert;
    CaptureServer server(captureDir, {"--cert", cert, "--key", made.key, "--body", "secure"});
    const std::string url = "https://127.0.0.1:" + std::to_string(server.Port()) + "/";

    EXPECT_EQ(WebInterfaceUtil::GetDataXHR(url, {}, Fn("fail"), Table("context"), 5000), "");
    EXPECT_NE(Calls().find("certificate"), std::string::npos) << "an untrusted chain is refused";

    engine::TlsSettings::SetCaFile(cert);
    EXPECT_EQ(WebInterfaceUtil::GetDataXHR(url, {}, Fn("fail"), Table("context"), 5000), "secure");
    WebInterfaceUtil::SetSecurityProtocol(engine::TlsSettings::Tls12 + engine::TlsSettings::Tls11);
    EXPECT_EQ(WebInterfaceUtil::GetDataXHR(url, {}, Fn("fail"), Table("context"), 5000), "secure");
    WebInterfaceUtil::SetSecurityProtocol(engine::TlsSettings::Tls11);
    EXPECT_EQ(WebInterfaceUtil::GetDataXHR(url, {}, Fn("fail"), Table("context"), 5000), "")
        << "TLS 1.1 alone does not negotiate at the default security level";
    EXPECT_NE(Calls().find("fail c1"), std::string::npos);
}

}  // namespace
