// The one HTTP request type: how each request ends, byte ranges, cancellation from another
// thread, the proxy choice and the connection pool shared by many threads; each polled and
// blocking alike where both roads exist.
#include <gtest/gtest.h>

#include <sys/socket.h>
#include <netinet/in.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "core/WaitFor.h"
#include "engine/net/WebRequest.h"
#include "resources/support/HttpTestServer.h"
#include "../support/TempDir.h"

namespace {

using engine::WebFailure;
using engine::WebRequest;
using engine::WebRequestOptions;

// Selects how RunOn drives a request; the instantiation at the end of this file runs each TEST_P
// once per value, so both ways must end alike.
enum class Road { Polled, Blocking };

// Returns only once the request is done: Perform blocks until then, while Start comes back early
// and the loop polls isDone. The loop has no limit of its own, so the request must end through its
// answer, its options or a Cancel.
void RunOn(WebRequest& request, WebRequestOptions options, Road road) {
    if (road == Road::Blocking) return request.Perform(std::move(options));
    request.Start(std::move(options));
    while (!request.isDone()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

// A port on which nothing listens.
int ClosedPort() {
    const int probe = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    // sin_port is still zero from the braces above, which lets the system choose a free port;
    // getsockname then reads back which one it chose.
    bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address);
    getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length);
    // listen was never called, so once the socket is closed a connection to this port is refused.
    // That holds while nothing else takes the port before the test connects.
    close(probe);
    return ntohs(address.sin_port);
}

class WebRequestTest : public ::testing::TestWithParam<Road> {
protected:
    WebRequestOptions Get(const std::string& path) const {
        WebRequestOptions options;
        options.url = server.Url(path);
        return options;
    }

    // gtest builds a new fixture for each test, so each has its own server and request counts
    // start afresh.
    qotest::HttpTestServer server;
};

TEST_P(WebRequestTest, EachRequestEndsAsItsAnswerAndOptionsSay) {
    const struct {
        const char* name;
        const char* path;
        // Left empty by the cases that run on default options, hence the check before it is
        // called.
        std::function<void(WebRequestOptions&)> set;
        WebFailure failure;
        // Zero where the request ended before a status was noted, as with the refused progress and
        // the silent server. A failure after the head keeps the status: the 100-byte answer over
        // its limit of 10 still reports 200.
        long status;
        // What body() holds at the end. The time-out keeps the one byte that had come, while the
        // too-large, refused and HTTP-error cases leave it empty.
        const char* body;
    } cases[] = {
        {"answer", "/ok/5", {}, WebFailure::None, 200, "qqqqq"},
        {"error status kept", "/404", {}, WebFailure::None, 404, "no!"},
        {"error status fails", "/404", [](auto& o) { o.failOnHttpError = true; }, WebFailure::HttpError, 404, ""},
        {"head only", "/ok/7", [](auto& o) { o.headOnly = true; }, WebFailure::None, 200, ""},
        {"too large", "/ok/100", [](auto& o) { o.maxBodyBytes = 10; }, WebFailure::TooLarge, 200, ""},
        {"sink refuses", "/ok/100", [](auto& o) { o.bodySink = [](std::string_view) { return false; }; },
         WebFailure::Cancelled, 200, ""},
        {"progress refuses", "/ok/5", [](auto& o) { o.onProgress = [] { return false; }; }, WebFailure::Cancelled, 0, ""},
        {"no answer", "/silent", {}, WebFailure::ReceiveFailure, 0, ""},
        {"time-out", "/hold/10", [](auto& o) { o.timeoutMs = 200; }, WebFailure::Timeout, 200, "q"},
    };
    WebRequest request;  // one object for every case: each request starts clean
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WebRequestOptions options = Get(c.path);
        if (c.set) c.set(options);
        RunOn(request, std::move(options), GetParam());
        EXPECT_EQ(request.failure(), c.failure) << request.error();
        // The error text is empty exactly when there is no failure, so a 404 that is merely kept
        // carries none.
        EXPECT_EQ(request.error().empty(), c.failure == WebFailure::None);
        EXPECT_EQ(request.status(), c.status);
        EXPECT_EQ(request.body(), c.body);
    }
    server.Release();
}

TEST_P(WebRequestTest, TheAnswersHeadIsNotedOnce) {
    int heads = 0;
    WebRequestOptions options = Get("/ok/3");
    // Counts by reference; the counter is read after RunOn returns, when the request is done.
    options.onHead = [&] { ++heads; };
    WebRequest request;
    RunOn(request, std::move(options), GetParam());
    EXPECT_EQ(heads, 1);
    EXPECT_EQ(request.statusLine(), "HTTP/1.1 200 OK");
    EXPECT_EQ(request.contentLength(), 3);
}

TEST_P(WebRequestTest, ARangeAsksForTheRestOfTheFile) {
    engine::testing::TempDir dir;
    engine::testing::TempDir::Write(dir / "f.txt", "0123456789");
    server.ServeFolder(dir.path());
    // Start 0 is answered as a plain request with 200, not 206; start 9 is the last valid offset
    // of the ten bytes and yields one.
    const struct {
        std::int64_t start;
        long status;
        const char* body;
    } cases[] = {{0, 200, "0123456789"}, {4, 206, "456789"}, {9, 206, "9"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.start);
        WebRequestOptions options = Get("/files/f.txt");
        options.rangeStart = c.start;
        WebRequest request;
        RunOn(request, std::move(options), GetParam());
        EXPECT_EQ(request.failure(), WebFailure::None) << request.error();
        EXPECT_EQ(request.status(), c.status);
        EXPECT_EQ(request.body(), c.body);
    }
}

TEST_P(WebRequestTest, CancelFromAnotherThreadStopsATransferUnderWay) {
    WebRequest request;
    // Waits until the server holds the request, so the cancel meets a running transfer and not one
    // still to start. It needs its own thread because Perform blocks the test's.
    std::thread canceller([&] {
        qotest::WaitFor([&] { return server.Held() == 1; });
        request.Cancel();
    });
    RunOn(request, Get("/hold/100"), GetParam());
    canceller.join();
    server.Release();
    EXPECT_EQ(request.failure(), WebFailure::Cancelled);
    // The byte sent before the hold stays in the body after the cancel.
    EXPECT_EQ(request.body(), "q");
}

// The environment names a proxy that is not there: only a request told to go directly gets through.
TEST_P(WebRequestTest, NoProxyGoesAroundTheEnvironmentsProxy) {
    const std::string proxy = "http://127.0.0.1:" + std::to_string(ClosedPort());
    setenv("http_proxy", proxy.c_str(), 1);
    unsetenv("no_proxy");
    unsetenv("NO_PROXY");
    // Direct goes first on purpose: it brings the server's count to 1, and the proxied request
    // must leave it there.
    for (const bool direct : {true, false}) {
        SCOPED_TRACE(direct ? "direct" : "through the proxy");
        WebRequestOptions options = Get("/ok/2");
        options.noProxy = direct;
        WebRequest request;
        RunOn(request, std::move(options), GetParam());
        EXPECT_EQ(request.failure(), direct ? WebFailure::None : WebFailure::ConnectFailure) << request.error();
        EXPECT_EQ(server.Requests("/ok/2"), 1);
    }
    // The environment belongs to the whole process, so the setting would otherwise reach later
    // tests.
    unsetenv("http_proxy");
}

TEST_P(WebRequestTest, ThreadsShareTheConnectionPoolAtOnce) {
    constexpr int kThreads = 6;
    constexpr int kRequests = 15;
    // Sized before the threads start, and each thread writes only its own element, so no lock is
    // needed.
    std::vector<int> succeeded(kThreads, 0);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            WebRequest request;
            for (int i = 0; i < kRequests; ++i) {
                // Gives every request its own body length, from 1 to 90: thread 2 at i = 3 asks
                // for 2 * 15 + 3 + 1 = 34 bytes. An answer delivered to the wrong request shows as
                // a wrong size.
                WebRequestOptions options = Get("/ok/" + std::to_string(t * kRequests + i + 1));
                options.sharing = engine::WebSharing::Connections;
                RunOn(request, std::move(options), GetParam());
                const bool ok = request.failure() == WebFailure::None &&
                                request.body().size() == static_cast<std::size_t>(t * kRequests + i + 1);
                succeeded[t] += ok ? 1 : 0;
            }
        });
    }
    for (std::thread& thread : threads) thread.join();
    for (int t = 0; t < kThreads; ++t) EXPECT_EQ(succeeded[t], kRequests) << "thread " << t;
}

TEST(WebRequest, AnUnstartedRequestIsDoneUnsent) {
    WebRequest request;
    EXPECT_TRUE(request.isDone());
    // Unsent is a failure of its own, so it can't be mistaken for success though isDone is true.
    EXPECT_EQ(request.failure(), WebFailure::Other);
    EXPECT_EQ(request.error(), "request not sent");
}

TEST(WebRequest, NothingListeningIsAConnectFailure) {
    WebRequestOptions options;
    options.url = "http://127.0.0.1:" + std::to_string(ClosedPort()) + "/";
    WebRequest request;
    request.Perform(std::move(options));
    EXPECT_EQ(request.failure(), WebFailure::ConnectFailure) << request.error();
    EXPECT_EQ(request.status(), 0);
}

// The lambda names the instances, so a failure shows which road broke; gtest wants these names
// unique and alphanumeric.
INSTANTIATE_TEST_SUITE_P(Roads, WebRequestTest, ::testing::Values(Road::Polled, Road::Blocking),
                         [](const auto& info) { return info.param == Road::Polled ? "Polled" : "Blocking"; });

}  // namespace
