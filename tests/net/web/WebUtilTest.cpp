#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <thread>

#include "core/runtime/CoroutineMgr.h"
#include "core/launch/Game.h"
#include "core/TempDir.h"
#include "core/WaitFor.h"
#include "engine/player/Player.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "net/web/DircetionryExtension.h"
#include "net/web/WebUtil.h"
#include "support/CaptureServer.h"

namespace {

using Qolibs::DircetionryExtension;
using Qolibs::WebUtil;
using qotest::CaptureServer;

struct Reply {
    bool correct = false;
    std::string text;
};

class WebUtilTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Player::SetFixedStep(true);
        Qolibs::CoroutineMgr::Instance().Init(engine::GameObject::Create("[LAUNCH]"));
        Qolibs::Game::SetIsRunning(true);
        std::filesystem::create_directory(captureDir);
    }
    void TearDown() override {
        Qolibs::Game::SetIsRunning(false);
        engine::Scene::DestroyAll();
    }

    WebUtil::Callback Correct() {
        return [this](const std::string& text) { reply = Reply{true, text}; };
    }
    WebUtil::Callback Error() {
        return [this](const std::string& text) { reply = Reply{false, text}; };
    }
    bool RunUntilReplied() {
        return qotest::WaitFor([&] {
            engine::Player::RunFrame();
            return reply.has_value();
        }, std::chrono::seconds(20));
    }

    qotest::TempDir dir;
    std::string captureDir = dir.File("captured");
    std::optional<Reply> reply;
};

TEST(CombineUrls, JoinsWithExactlyOneSlash) {
    struct Case {
        const char* base;
        const char* relative;
        const char* joined;
    } cases[] = {
        {"a/", "/b", "a/b"},
        {"a", "b", "a/b"},
        {"http://h//", "///p/q", "http://h/p/q"},
        {"", "/b", "/b"},
        {"a/", "", "a/"},
        {"http://h/res", "v1/x.zip", "http://h/res/v1/x.zip"},
    };
    for (const Case& c : cases) EXPECT_EQ(WebUtil::CombineUrls(c.base, c.relative), c.joined) << c.base << " + " << c.relative;
}

TEST(DircetionryExtension, WritesQueriesAndFlatJsonInOrder) {
    DircetionryExtension::TextDictionary pairs;
    pairs.Add("a", "1");
    pairs.Add("b", "2");
    EXPECT_EQ(DircetionryExtension::DicToString(pairs, WebUtil::HttpMethod::GET), "?a=1&b=2");
    EXPECT_EQ(DircetionryExtension::DicToString(pairs, WebUtil::HttpMethod::POST), "a=1&b=2");

    DircetionryExtension::TextDictionary json;
    json.Add("token", "");
    json.Add("obj", "{\"x\":1}");
    json.Add("brace", "{only");
    json.Add("", "v");
    EXPECT_EQ(DircetionryExtension::DicToJson(json), R"({"token":"","obj":{"x":1},"brace":"{only","":"v"})");
    EXPECT_EQ(DircetionryExtension::DicToJson({}), "");
    EXPECT_EQ(DircetionryExtension::DicToString({}, WebUtil::HttpMethod::GET), "?");
}

TEST_F(WebUtilTest, ClientPostSendsTheFormBodyInTheObjectsOrder) {
    CaptureServer server(captureDir, {"--body", "{\"r\":\"回答\"}"});
    nlohmann::ordered_json parameters;
    parameters["x"] = "1";
    parameters["y"] = "z";
    WebUtil::PostAsyncHttpClient(Correct(), Error(), server.Url("/report?"), parameters, 0, true);
    ASSERT_TRUE(RunUntilReplied());
    EXPECT_TRUE(reply->correct) << reply->text;
    EXPECT_EQ(reply->text, "{\"r\":\"回答\"}");
    const auto request = server.Request(1);
    ASSERT_TRUE(request);
    EXPECT_EQ(request->method, "POST");
    EXPECT_EQ(request->path, "/report?");
    EXPECT_EQ(request->body, "&x=1&y=z");
    EXPECT_EQ(request->Header("User-Agent"), WebUtil::DefaultUserAgent);
    EXPECT_EQ(request->Header("Content-Type"), "application/x-www-form-urlencoded; charset=utf-8");
    EXPECT_EQ(request->Header("Expect"), std::nullopt);
    EXPECT_EQ(request->Header("Transfer-Encoding"), std::nullopt);
}

TEST_F(WebUtilTest, ClientHandsAnErrorStatusBodyToTheSuccessCallback) {
    CaptureServer server(captureDir, {"--status", "500", "--body", "broken"});
    WebUtil::GetAsyncHttpClient(Correct(), Error(), server.Url("/q?a=1"), 5000, false);
    ASSERT_TRUE(RunUntilReplied());
    EXPECT_TRUE(reply->correct);
    EXPECT_EQ(reply->text, "broken");
    const auto request = server.Request(1);
    ASSERT_TRUE(request);
    EXPECT_EQ(request->method, "GET");
    EXPECT_EQ(request->path, "/q?a=1");
    EXPECT_EQ(request->Header("Connection"), "close") << "a client of its own closes its connection";
}

TEST_F(WebUtilTest, WebRequestPostIsChunkedWithTheFormHeaders) {
    CaptureServer server(captureDir);
    nlohmann::ordered_json parameters;
    parameters["data"] = "a%3Db";
    parameters["time"] = "17";
    WebUtil::PostAsyncWebRequest(Correct(), Error(), server.Url("/p"), parameters);
    ASSERT_TRUE(RunUntilReplied());
    EXPECT_TRUE(reply->correct) << reply->text;
    EXPECT_EQ(reply->text, "ok");
    const auto request = server.Request(1);
    ASSERT_TRUE(request);
    EXPECT_EQ(request->body, "&data=a%3Db&time=17");
    EXPECT_EQ(request->Header("User-Agent"), WebUtil::DefaultUserAgent);
    EXPECT_EQ(request->Header("Accept"), "application/json");
    EXPECT_EQ(request->Header("Content-Type"), "application/x-www-form-urlencoded");
    EXPECT_EQ(request->Header("Transfer-Encoding"), "chunked");
    EXPECT_EQ(request->Header("Expect"), "100-continue");
}

TEST_F(WebUtilTest, WebRequestReportsAnErrorStatusToTheErrorCallback) {
    CaptureServer server(captureDir, {"--status", "404", "--body", "missing"});
    WebUtil::GetAsyncWebRequest(Correct(), Error(), server.Url("/gone"));
    ASSERT_TRUE(RunUntilReplied());
    EXPECT_FALSE(reply->correct);
    EXPECT_EQ(reply->text, "HTTP/1.1 404 Not Found");
}

TEST_F(WebUtilTest, TimeOutsEndRequestsAndZeroMeansTheDefault) {
    CaptureServer server(captureDir, {"--delay", "1.5"});
    WebUtil::GetAsyncWebRequest(Correct(), Error(), server.Url("/slow"), 300);
    ASSERT_TRUE(RunUntilReplied());
    EXPECT_FALSE(reply->correct);
    EXPECT_NE(reply->text.find("timed out"), std::string::npos) << reply->text;

    reply.reset();
    WebUtil::GetAsyncHttpClient(Correct(), Error(), server.Url("/slow"), 300, true);
    ASSERT_TRUE(RunUntilReplied());
    EXPECT_FALSE(reply->correct) << "a time-out is a failure of the client too";

    reply.reset();
    WebUtil::GetAsyncHttpClient(Correct(), Error(), server.Url("/slow"), 0, true);
    ASSERT_TRUE(RunUntilReplied());
    EXPECT_TRUE(reply->correct) << "0 asks for the default of 5000 ms: " << reply->text;
}

TEST_F(WebUtilTest, FailuresBeforeSendingReachTheErrorCallback) {
    struct Case {
        const char* name;
        std::function<void()> start;
        const char* error;
    };
    nlohmann::ordered_json notText;
    notText["n"] = 3;
    const Case cases[] = {
        {"client, empty address", [&] { WebUtil::GetAsyncHttpClient(Correct(), Error(), "", 0, true); }, "url地址不能为空"},
        {"web request, empty address", [&] { WebUtil::GetAsyncWebRequest(Correct(), Error(), ""); }, "Url地址不能为空"},
        {"client, value not text",
         [&] { WebUtil::PostAsyncHttpClient(Correct(), Error(), "http://127.0.0.1:1/", notText, 0, true); },
         "the value of \"n\" is not text"},
    };
    for (const Case& c : cases) {
        reply.reset();
        c.start();
        ASSERT_TRUE(reply.has_value()) << c.name << ": reported at once";
        EXPECT_FALSE(reply->correct) << c.name;
        EXPECT_EQ(reply->text, c.error) << c.name;
    }
}

TEST_F(WebUtilTest, NoCallbackOnceTheGameStoppedRunning) {
    CaptureServer server(captureDir);
    WebUtil::GetAsyncWebRequest(Correct(), Error(), server.Url("/late"));
    Qolibs::Game::SetIsRunning(false);
    for (int frame = 0; frame < 400; ++frame) {
        engine::Player::RunFrame();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_TRUE(server.Request(1, std::chrono::milliseconds(0))) << "the request went out";
    EXPECT_FALSE(reply.has_value());
}

}  // namespace
