/*
 * Runs form uploads against a capture server on the loopback address and checks both ends: what
 * the callback received and what the server recorded. The fixture sets up the coroutine manager,
 * Record stores the callback's arguments in outcome, and RunUntilCalledBack drives frames until
 * outcome is filled. A test therefore starts its server, begins an upload with Record(), runs
 * frames and only then reads outcome and the server's first request. The cases cover body
 * encoding, failures, certificates, refused input and stopping.
 */
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <netinet/in.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "LogCapture.h"
#include "support/CaptureServer.h"
#include "support/TestCertificate.h"
#include "TempDir.h"
#include "WaitFor.h"
#include "core/crypto/Base64.h"
#include "core/runtime/CoroutineMgr.h"
#include "core/io/FileUtil.h"
#include "engine/net/FormUpload.h"
#include "engine/net/TlsSettings.h"
#include "engine/player/Player.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Qolibs::FileUtil;

using qotest::CaptureServer;

struct Outcome {
    bool success = false;
    std::string code;
    std::string text;
};

class FormUploadTest : public ::testing::Test {
protected:
    // The uploads run as coroutines, so the manager needs its scene object before a test starts
    // one.
    void SetUp() override {
        engine::Player::SetFixedStep(true);
        Qolibs::CoroutineMgr::Instance().Init(engine::GameObject::Create("[LAUNCH]"));
        fs::create_directory(captureDir);
    }
    // The CA file is a static setting and would outlast the HTTPS test. Destroying the scene also
    // removes the object SetUp created.
    void TearDown() override {
        engine::TlsSettings::SetCaFile("");
        engine::Scene::DestroyAll();
    }

    // The callback writes through this, so the fixture must outlive the upload. A second call
    // would overwrite the first outcome.
    FileUtil::UploadCallback Record() {
        return [this](bool success, const std::string& code, const std::string& text) {
            outcome = Outcome{success, code, text};
        };
    }

    // Frames until the callback came, within a bounded time.
    bool RunUntilCalledBack() {
        // Each poll runs one frame before it looks, so the upload advances on this thread. False
        // means that no callback came in 20 seconds; a failed upload still gives true, as its
        // outcome is set.
        return qotest::WaitFor([&] {
            engine::Player::RunFrame();
            return outcome.has_value();
        }, std::chrono::seconds(20));
    }

    static std::string Url(int port, const char* scheme = "http") {
        return std::string(scheme) + "://127.0.0.1:" + std::to_string(port) + "/upload";
    }

    // Must stay ahead of captureDir, whose initializer calls dir.File; members are initialized in
    // the order they are declared.
    qotest::TempDir dir;
    std::string captureDir = dir.File("capture");
    qotest::LogCapture logs;
    std::optional<Outcome> outcome;
};

struct Part {
    std::string headers;
    std::string content;
};

// Splits a multipart body into headers and content, in body order. With boundary "B" and body
// "--B\r\nH\r\n\r\nC\r\n--B--", the delimiter is at 0, start is 3 and next is 11, so the part is
// the six characters "H\r\n\r\nC", giving headers "H" and content "C". The search goes on at 13,
// where "--" after the delimiter ends it. Each part needs the blank line between headers and
// content.
std::vector<Part> SplitMultipart(const std::string& body, const std::string& boundary) {
    std::vector<Part> parts;
    const std::string delimiter = "--" + boundary;
    std::size_t at = body.find(delimiter);
    while (at != std::string::npos) {
        const std::size_t start = at + delimiter.size();
        if (body.compare(start, 2, "--") == 0) break;
        const std::size_t next = body.find("\r\n" + delimiter, start);
        // A body cut off before its next delimiter yields just the parts completed so far.
        if (next == std::string::npos) break;
        const std::string part = body.substr(start + 2, next - start - 2);
        const std::size_t split = part.find("\r\n\r\n");
        parts.push_back({part.substr(0, split), part.substr(split + 4)});
        // Steps over the line break but not the delimiter, which the next round expects at this
        // position.
        at = next + 2;
    }
    return parts;
}

TEST_F(FormUploadTest, AFileMemberGoesAsATextPartAndOtherValuesAsFields) {
    CaptureServer server(captureDir);
    ASSERT_GT(server.Port(), 0);
    // The length is given because of the zero byte in the middle: 9 + 4 + 1 + 4 = 18 bytes.
    // Without it the string would end at "line".
    const std::string log = dir.Write("start.log", std::string("line one\nline\0two\n", 18));
    // An ordered object keeps the members as written; the default json type sorts its keys, which
    // would put "missing" before "uid" and break the indexes below.
    const nlohmann::ordered_json body{{"file", log}, {"uid", "42"}, {"missing", dir.File("none.log")}};
    const nlohmann::ordered_json head{{"X-Game", "qo"}, {"X-Empty", ""}};
    // Both kinds of slash in the name become dashes, as the log line and the part's filename show.
    FileUtil::UploadFile(head.dump(), body.dump(), Url(server.Port()), "2026/12\\start.log", Record());

    ASSERT_TRUE(RunUntilCalledBack());
    EXPECT_TRUE(outcome->success);
    EXPECT_EQ(outcome->code, "200");
    EXPECT_EQ(outcome->text, "ok");
    EXPECT_EQ(logs.Count(engine::LogType::Log, "开始上传文件：2026-12-start.log"), 1);

    const auto request = server.Request(1);
    ASSERT_TRUE(request);
    EXPECT_EQ(request->Header("X-Game"), "qo");
    // The header is an optional, so an absent one would not equal "". The empty header must really
    // be sent.
    EXPECT_EQ(request->Header("X-Empty"), "");
    EXPECT_EQ(request->Header("Transfer-Encoding"), "chunked");
    EXPECT_EQ(request->Header("Expect"), "100-continue") << "the 100-continue handshake is on";
    const std::string type = request->Header("Content-Type").value_or("");
    const std::string prefix = "multipart/form-data; boundary=";
    ASSERT_TRUE(type.starts_with(prefix)) << type;

    const std::vector<Part> parts = SplitMultipart(request->body, type.substr(prefix.size()));
    ASSERT_EQ(parts.size(), 3u) << request->body;
    // The filename comes from the name argument, not from the path of the file that is read.
    EXPECT_NE(parts[0].headers.find("Content-Disposition: form-data; name=\"file\"; filename=\"2026-12-start.log\""),
              std::string::npos) << parts[0].headers;
    EXPECT_NE(parts[0].headers.find("Content-Type: text/plain"), std::string::npos) << parts[0].headers;
    EXPECT_EQ(parts[0].content, std::string("line one\nline\0two\n", 18));
    EXPECT_EQ(parts[1].headers, "Content-Disposition: form-data; name=\"uid\"");
    EXPECT_EQ(parts[1].content, "42");
    // No file exists at this path, so the value goes as an ordinary field holding the path itself.
    EXPECT_EQ(parts[2].headers, "Content-Disposition: form-data; name=\"missing\"");
    EXPECT_EQ(parts[2].content, dir.File("none.log"));
}

TEST_F(FormUploadTest, FieldsAloneAreUrlEncodedInMemberOrder) {
    CaptureServer server(captureDir);
    ASSERT_GT(server.Port(), 0);
    FileUtil::UploadFile(FileUtil::Fields{}, FileUtil::Fields{{"z key", "1&2=3"}, {"a", "值"}}, Url(server.Port()),
                         "x.log", Record());

    ASSERT_TRUE(RunUntilCalledBack());
    EXPECT_TRUE(outcome->success) << outcome->text;
    const auto request = server.Request(1);
    ASSERT_TRUE(request);
    EXPECT_EQ(request->Header("Content-Type"), "application/x-www-form-urlencoded");
    EXPECT_EQ(request->Header("Transfer-Encoding"), "chunked");
    EXPECT_EQ(request->Header("Expect"), "100-continue");
    // A space becomes %20 and not a plus sign, "&" and "=" inside a value are escaped so they
    // cannot split it, and "值" is sent as its three UTF-8 bytes. "z key" stays first, so the
    // fields are not sorted.
    EXPECT_EQ(request->body, "z%20key=1%262%3D3&a=%E5%80%BC");
}

TEST_F(FormUploadTest, AnErrorStatusCallsBackFalseWithTheCodeAndStatusLine) {
    CaptureServer server(captureDir, {"--status", "500", "--body", "broken"});
    ASSERT_GT(server.Port(), 0);
    FileUtil::UploadFile(FileUtil::Fields{}, FileUtil::Fields{{"a", "b"}}, Url(server.Port()), "x.log", Record());

    ASSERT_TRUE(RunUntilCalledBack());
    EXPECT_FALSE(outcome->success);
    EXPECT_EQ(outcome->code, "500");
    // The text is the status line; the server's own body, "broken", is not passed on.
    EXPECT_EQ(outcome->text, "HTTP/1.1 500 Internal Server Error");
}

TEST_F(FormUploadTest, NoServerCallsBackFalseWithCodeZero) {
    // A port that was free a moment ago: nothing listens there.
    const int probe = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    // The zeroed address asks for port 0, which lets the system pick a free one; getsockname then
    // reads back the number. The socket never listens and is closed before the upload starts.
    ASSERT_EQ(bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length);
    close(probe);
    FileUtil::UploadFile(FileUtil::Fields{}, FileUtil::Fields{{"a", "b"}}, Url(ntohs(address.sin_port)), "x.log",
                         Record());

    ASSERT_TRUE(RunUntilCalledBack());
    EXPECT_FALSE(outcome->success);
    // No HTTP status ever arrived, so the code is "0". The text is checked only for being there,
    // not for its wording.
    EXPECT_EQ(outcome->code, "0");
    EXPECT_FALSE(outcome->text.empty());
}

// Trust and host name are varied apart: the right address without trust fails, with trust it
// succeeds, and a trusted certificate made out to another host fails again. Both failures must
// mention the certificate, so a refused connection would not pass for one.
TEST_F(FormUploadTest, HttpsNeedsATrustedChainAndTheRightHostName) {
    const struct {
        const char* subjectAltName;
        bool trusted;
        bool succeeds;
    } cases[] = {
        {"IP:127.0.0.1", false, false},
        {"IP:127.0.0.1", true, true},
        {"DNS:elsewhere.test", true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.subjectAltName) + (c.trusted ? " trusted" : " untrusted"));
        const qotest::TestCertificate made = qotest::MakeTestCertificate(dir.File(""), c.subjectAltName);
        if (!made.made) GTEST_SKIP() << "openssl is not available";
        const std::string& cert = made.cert;
        const std::string& key = made.key;
        // A folder for each case keeps an earlier case's recorded request from being taken for
        // this one's.
        const std::string capture = dir.File(std::string("capture_") + (c.trusted ? "t" : "u") + c.subjectAltName);
        fs::create_directory(capture);
        CaptureServer server(capture, {"--cert", cert, "--key", key});
        ASSERT_GT(server.Port(), 0);
        // The generated certificate itself serves as the CA file, so trusting it needs no separate
        // authority.
        engine::TlsSettings::SetCaFile(c.trusted ? cert : "");
        // Without this the wait would end after one frame on the previous case's outcome.
        outcome.reset();
        FileUtil::UploadFile(FileUtil::Fields{}, FileUtil::Fields{{"a", "b"}}, Url(server.Port(), "https"), "x.log",
                             Record());
        ASSERT_TRUE(RunUntilCalledBack());
        EXPECT_EQ(outcome->success, c.succeeds) << outcome->text;
        if (c.succeeds) {
            EXPECT_EQ(outcome->code, "200");
            ASSERT_TRUE(server.Request(1));
            EXPECT_EQ(server.Request(1)->body, "a=b");
        } else {
            EXPECT_EQ(outcome->code, "0");
            EXPECT_NE(outcome->text.find("certificate"), std::string::npos) << outcome->text;
        }
    }
}

// The faults in turn: a number as a field value, a number as a header value, a line break that
// would smuggle in a second header, a space in a header name, and an array where the body must be
// an object.
TEST_F(FormUploadTest, BadMembersEndTheUploadWithoutCallbackOrRequest) {
    CaptureServer server(captureDir);
    ASSERT_GT(server.Port(), 0);
    const struct {
        const char* head;
        const char* body;
    } cases[] = {
        {"{}", R"({"count": 3})"},
        {R"({"X-A": 1})", R"({"a": "b"})"},
        {R"({"X-A": "one\r\nX-B: two"})", R"({"a": "b"})"},
        {R"({"Bad Name": "x"})", R"({"a": "b"})"},
        {"null", R"(["a", "b"])"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.head) + " " + c.body);
        FileUtil::UploadFile(std::string(c.head), std::string(c.body), Url(server.Port()), "x.log", Record());
        // Gives a wrongly accepted upload some frames in which to start and call back.
        for (int i = 0; i < 5; ++i) engine::Player::RunFrame();
    }
    EXPECT_FALSE(outcome.has_value());
    // One exception line for each of the five cases, so none of them ends silently.
    EXPECT_EQ(logs.Count(engine::LogType::Exception, ""), 5);

    // The next good upload is the first request the server sees.
    FileUtil::UploadFile(std::string("null"), std::string(R"({"ok": "1"})"), Url(server.Port()), "x.log", Record());
    ASSERT_TRUE(RunUntilCalledBack());
    ASSERT_TRUE(server.Request(1));
    EXPECT_EQ(server.Request(1)->body, "ok=1");
}

TEST_F(FormUploadTest, AStoppedUploadNeverCallsBack) {
    CaptureServer server(captureDir);
    ASSERT_GT(server.Port(), 0);
    auto& mgr = Qolibs::CoroutineMgr::Instance();
    // Started through the manager directly, as stopping needs the coroutine's handle.
    const auto handle = mgr.StartCoroutine(FileUtil::UploadFileAsync(nullptr, {{"a", "b"}}, Url(server.Port()),
                                                                     "x.log", Record()));
    // One frame lets the coroutine begin, so what is stopped is a running upload and not one still
    // waiting to start.
    engine::Player::RunFrame();
    mgr.StopCoroutine(handle);
    for (int i = 0; i < 20; ++i) engine::Player::RunFrame();
    EXPECT_FALSE(outcome.has_value());
}

}  // namespace
