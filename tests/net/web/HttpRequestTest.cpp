#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "core/TempDir.h"
#include "core/WaitFor.h"
#include "engine/lua/LuaEnv.h"
#include "engine/player/Player.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/support/LogRecorder.h"
#include "net/web/HttpRequest.h"
#include "support/CaptureServer.h"

namespace {

using Qolibs::HttpRequest;
using qotest::CaptureServer;

struct Outcome {
    std::string url;
    std::string error;
    std::string reply;
    std::string userData;
};

class HttpRequestTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Player::SetFixedStep(true);
        request = engine::GameObject::Create("[LAUNCH]")->AddComponent<HttpRequest>();
        HttpRequest::SetupInstance(request);
        std::filesystem::create_directory(captureDir);
    }
    void TearDown() override { engine::Scene::DestroyAll(); }

    HttpRequest::GETCB RecordGet() {
        return [this](const std::string& url, const std::string& error, const std::string& reply,
                      const engine::LuaValue& userData) {
            const auto* text = std::get_if<std::string>(&userData);
            outcome = Outcome{url, error, reply, text != nullptr ? *text : ""};
        };
    }
    HttpRequest::POSTCB RecordPost() {
        return [this](const std::string& url, const HttpRequest::TextDictionary& data, const std::string& error,
                      const std::string& reply, const engine::LuaValue&) {
            outcome = Outcome{url, error, reply, std::to_string(data.Count())};
        };
    }
    bool RunUntilCalledBack() {
        return qotest::WaitFor([&] {
            engine::Player::RunFrame();
            return outcome.has_value();
        }, std::chrono::seconds(20));
    }

    qotest::TempDir dir;
    std::string captureDir = dir.File("captured");
    HttpRequest* request = nullptr;
    std::optional<Outcome> outcome;
};

TEST_F(HttpRequestTest, OneInstanceServesAndASecondIsRefused) {
    engine::testing::LogRecorder log;
    HttpRequest::SetupInstance(engine::GameObject::Create("other")->AddComponent<HttpRequest>());
    EXPECT_EQ(HttpRequest::getInstance(), request);
    EXPECT_EQ(log.Texts(engine::LogType::Error), std::vector<std::string>{"App Error ==> ins is setup already !"});
    engine::Object::DestroyImmediate(request->gameObject());
    EXPECT_EQ(HttpRequest::getInstance(), nullptr);
    EXPECT_EQ(log.Texts(engine::LogType::Error).back(),
              "App Error ==> HttpRequest instance is not setup ! please setup first !");
}

TEST_F(HttpRequestTest, GetCallsBackWithTheReplyOrTheError) {
    CaptureServer server(captureDir, {"--body", "got it"});
    request->GET(server.Url("/a?b=1"), RecordGet(), std::string("mine"));
    ASSERT_TRUE(RunUntilCalledBack());
    EXPECT_EQ(outcome->error, "");
    EXPECT_EQ(outcome->reply, "got it");
    EXPECT_EQ(outcome->userData, "mine");
    EXPECT_EQ(server.Request(1)->path, "/a?b=1");

    CaptureServer failing(dir.File("captured"), {"--status", "500", "--body", "no"});
    outcome.reset();
    request->GET(failing.Url("/x"), RecordGet());
    ASSERT_TRUE(RunUntilCalledBack());
    EXPECT_EQ(outcome->error, "HTTP/1.1 500 Internal Server Error");
    EXPECT_EQ(outcome->reply, "") << "an error comes with an empty reply";
}

TEST_F(HttpRequestTest, TheLogNamesAddressFieldsAndLengthsButNoTokenOfQueryFieldOrReply) {
    const std::string token = "tok-7f3a9c";
    CaptureServer server(captureDir, {"--body", "session=" + token});
    engine::testing::LogRecorder log;
    request->GET(server.Url("/g?token=" + token), RecordGet());
    ASSERT_TRUE(RunUntilCalledBack());
    EXPECT_EQ(outcome->reply, "session=" + token) << "the caller still gets the whole reply";
    outcome.reset();
    HttpRequest::TextDictionary fields;
    fields["uid"] = "42";
    fields["token"] = token;
    request->POST(server.Url("/p?sign=" + token), fields, RecordPost());
    ASSERT_TRUE(RunUntilCalledBack());

    for (const std::string& line : log.AllTexts()) EXPECT_EQ(line.find(token), std::string::npos) << line;
    const std::string reply = ", reply length: " + std::to_string(token.size() + 8);
    EXPECT_EQ(log.Texts(engine::LogType::Log),
              (std::vector<std::string>{"App Info ==> HttpRequest Get, url: " + server.Url("/g"),
                                        "App Info ==> HttpRequest Get callback, url: " + server.Url("/g") + reply,
                                        "App Info ==> HttpRequest Post, url: " + server.Url("/p") + ", fields: uid,token",
                                        "App Info ==> HttpRequest Post callback, url: " + server.Url("/p") + reply}));
}

TEST_F(HttpRequestTest, APostWithoutFieldsCarriesTheFieldA) {
    CaptureServer server(captureDir);
    request->POST(server.Url("/p"), HttpRequest::TextDictionary{}, RecordPost());
    ASSERT_TRUE(RunUntilCalledBack());
    EXPECT_EQ(outcome->error, "");
    EXPECT_EQ(outcome->userData, "0") << "the callback gets the caller's own, empty, dictionary";
    EXPECT_EQ(server.Request(1)->body, "a=a");
}

TEST_F(HttpRequestTest, ScriptTablesBecomeFieldsAndFilePartsAndMissingFilesAreSkipped) {
    CaptureServer server(captureDir);
    dir.Write("notes.txt", "file bytes");
    engine::LuaEnv env;
    env.DoString("values = {name = 'n1'}\nfiles = {doc = '" + dir.File("notes.txt") + "', gone = '" +
                     dir.File("missing.txt") + "'}",
                 "tables");
    engine::testing::LogRecorder log;
    request->POST(server.Url("/f"), env.Global().Get<engine::LuaTable>("values"),
                  env.Global().Get<engine::LuaTable>("files"), RecordPost());
    ASSERT_TRUE(RunUntilCalledBack());
    EXPECT_EQ(outcome->error, "");
    const auto captured = server.Request(1);
    ASSERT_TRUE(captured);
    EXPECT_NE(captured->Header("Content-Type")->find("multipart/form-data"), std::string::npos);
    EXPECT_NE(captured->body.find("name=\"name\"\r\n\r\nn1"), std::string::npos) << captured->body;
    EXPECT_NE(captured->body.find("name=\"doc\"; filename=\"notes.txt\""), std::string::npos) << captured->body;
    EXPECT_NE(captured->body.find("file bytes"), std::string::npos);
    EXPECT_EQ(captured->body.find("gone"), std::string::npos);
    bool logged = false;
    for (const auto& line : log.Texts(engine::LogType::Log)) logged |= line.find("Unexpect path:" + dir.File("missing.txt")) != std::string::npos;
    EXPECT_TRUE(logged);
}

}  // namespace
