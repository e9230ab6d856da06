#pragma once
// The loopback capture server (tests/fixtures/capture_server.py), run as a child process for
// the length of one test: it records each request to a JSON file and answers as told.
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <strings.h>
#include <sys/wait.h>
#include <unistd.h>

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

extern char** environ;

namespace qotest {

inline const std::filesystem::path kFixtures =
    std::filesystem::path(__FILE__).parent_path().parent_path() / "fixtures";

// One request as the capture server saw it.
struct Captured {
    std::string method;
    std::string path;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;

    std::optional<std::string> Header(const std::string& name) const {
        for (const auto& [key, value] : headers) {
            if (strcasecmp(key.c_str(), name.c_str()) == 0) return value;
        }
        return std::nullopt;
    }
};

class CaptureServer {
public:
    explicit CaptureServer(const std::string& captureDir, std::vector<std::string> extra = {}) : mDir(captureDir) {
        std::vector<std::string> args{"python3", (kFixtures / "capture_server.py").string(), "--capture-dir", captureDir};
        args.insert(args.end(), extra.begin(), extra.end());
        std::vector<char*> argv;
        for (std::string& arg : args) argv.push_back(arg.data());
        argv.push_back(nullptr);
        int out[2];
        if (pipe(out) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        const bool spawned = posix_spawnp(&mPid, "python3", &actions, nullptr, argv.data(), environ) == 0;
        posix_spawn_file_actions_destroy(&actions);
        close(out[1]);
        if (spawned) mPort = ReadPort(out[0]);
        close(out[0]);
    }
    ~CaptureServer() {
        if (mPid <= 0) return;
        kill(mPid, SIGTERM);
        waitpid(mPid, nullptr, 0);
    }
    CaptureServer(const CaptureServer&) = delete;
    CaptureServer& operator=(const CaptureServer&) = delete;

    int Port() const { return mPort; }
    std::string Url(const std::string& path = "/") const {
        return "http://127.0.0.1:" + std::to_string(mPort) + path;
    }

    // The n-th request (from 1), once it has been written.
    std::optional<Captured> Request(int n, std::chrono::milliseconds limit = std::chrono::seconds(10)) const {
        const std::string path = mDir + "/request_" + std::to_string(n) + ".json";
        if (!WaitFor([&] { return std::filesystem::exists(path); }, limit)) return std::nullopt;
        const auto record = nlohmann::json::parse(TempDir::Read(path));
        Captured captured;
        captured.method = record.value("method", "");
        captured.path = record.value("path", "");
        for (const auto& header : record["headers"]) captured.headers.emplace_back(header[0], header[1]);
        captured.body = Qolibs::Base64::Decode(record["body"].get<std::string>());
        return captured;
    }

private:
    static int ReadPort(int fd) {
        std::string line;
        pollfd wait{fd, POLLIN, 0};
        while (line.find('\n') == std::string::npos && poll(&wait, 1, 10000) > 0) {
            char buffer[64];
            const ssize_t read = ::read(fd, buffer, sizeof buffer);
            if (read <= 0) break;
            line.append(buffer, static_cast<std::size_t>(read));
        }
        return line.empty() ? 0 : std::atoi(line.c_str());
    }

    std::string mDir;
    pid_t mPid = 0;
    int mPort = 0;
};

}  // namespace qotest
