/*
 * A test starts the server, points its client at `Url`, and then asks `Request` for what arrived.
 * The two processes meet in the capture directory, where request n is the file "request_n.json",
 * and the port comes from the first line the child prints.
 */
#pragma once
// The loopback capture server (tests/fixtures/capture_server.py), run as a child process for
// the length of one test: it records each request to a JSON file and answers as told.
#include <strings.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "core/crypto/Base64.h"
#include "core/TempDir.h"
#include "core/WaitFor.h"
#include "support/PythonServer.h"

namespace qotest {

// Built from this header's own path, two folders up and then into "fixtures", so the source tree
// must be present when the tests run.
inline const std::filesystem::path kFixtures =
    std::filesystem::path(__FILE__).parent_path().parent_path() / "fixtures";

// One request as the capture server saw it.
struct Captured {
    std::string method;
    std::string path;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;

    // Names match without regard to case, and the first of several equal headers wins.
    std::optional<std::string> Header(const std::string& name) const {
        for (const auto& [key, value] : headers) {
            if (strcasecmp(key.c_str(), name.c_str()) == 0) return value;
        }
        return std::nullopt;
    }
};

class CaptureServer {
public:
    // `mServer` must stay declared before `mPort`, which is read from its first line. If the
    // server printed nothing, the port is 0.
    explicit CaptureServer(const std::string& captureDir, std::vector<std::string> extra = {})
        : mDir(captureDir), mServer(Args(captureDir, std::move(extra))), mPort(std::atoi(mServer.FirstLine().c_str())) {}
    CaptureServer(const CaptureServer&) = delete;
    CaptureServer& operator=(const CaptureServer&) = delete;

    int Port() const { return mPort; }
    std::string Url(const std::string& path = "/") const {
        return "http://127.0.0.1:" + std::to_string(mPort) + path;
    }

    // The n-th request (from 1), once it has been written.
    std::optional<Captured> Request(int n, std::chrono::milliseconds limit = std::chrono::seconds(10)) const {
        const std::string path = mDir + "/request_" + std::to_string(n) + ".json";
        // Running out of time gives an empty result rather than a failure, so the caller has to
        // check it.
        if (!WaitFor([&] { return std::filesystem::exists(path); }, limit)) return std::nullopt;
        const auto record = nlohmann::json::parse(TempDir::Read(path));
        Captured captured;
        captured.method = record.value("method", "");
        captured.path = record.value("path", "");
        for (const auto& header : record["headers"]) captured.headers.emplace_back(header[0], header[1]);
        // The body travels as Base64, so arbitrary bytes survive the JSON file.
        captured.body = Qolibs::Base64::Decode(record["body"].get<std::string>());
        return captured;
    }

private:
    static std::vector<std::string> Args(const std::string& captureDir, std::vector<std::string> extra) {
        std::vector<std::string> args{(kFixtures / "capture_server.py").string(), "--capture-dir", captureDir};
        args.insert(args.end(), extra.begin(), extra.end());
        return args;
    }

    std::string mDir;
    PythonServer mServer;
    int mPort = 0;
};

}  // namespace qotest
