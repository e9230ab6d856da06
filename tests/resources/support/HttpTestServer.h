#pragma once
// A small HTTP server on 127.0.0.1 for downloader tests, one request per connection:
//   /ok/N      200 with N bytes of 'q'
//   /hold/N    announces N bytes, sends one, then waits until Release() (or the server stops)
//   /zero      200 with an empty body
//   /nolength  200 with a body but no Content-Length, ended by closing the connection
//   /silent    closes the connection without an answer
//   /files/P   the file P below the folder given to ServeFolder (query dropped), with HEAD and
//              "Range: bytes=N-" answered as a content server does; 404 when missing; a GET of a
//              path holding the text given to HoldFiles waits for the next Release
//   /404       404
// It counts the requests per path and the connections being held. Every wait is bounded.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace qotest {

class HttpTestServer {
public:
    HttpTestServer() {
        mListener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (bind(mListener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || listen(mListener, 64) != 0 ||
            getsockname(mListener, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
            throw std::runtime_error("test server cannot listen");
        }
        mPort = ntohs(address.sin_port);
        mAcceptor = std::thread([this] { AcceptLoop(); });
    }

    ~HttpTestServer() {
        mStopping = true;
        Release();
        mAcceptor.join();
        for (std::thread& connection : mConnections) connection.join();
        close(mListener);
    }

    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(mPort) + path; }

    int Requests(const std::string& path) {
        std::lock_guard lock(mMutex);
        return mRequests[path];
    }
    int MostHeldAtOnce() {
        std::lock_guard lock(mMutex);
        return mMostHeld;
    }
    int Held() {
        std::lock_guard lock(mMutex);
        return mHeld;
    }
    void Release() {
        std::lock_guard lock(mMutex);
        mReleased = true;
        ++mReleases;
        mRelease.notify_all();
    }
    // The root of /files/; set before the first request.
    void ServeFolder(std::filesystem::path root) { mFolder = std::move(root); }
    void HoldFiles(std::string pattern) {
        std::lock_guard lock(mMutex);
        mHoldPattern = std::move(pattern);
        mReleased = false;
    }

    // Later /hold requests hold again.
    void HoldAgain() {
        std::lock_guard lock(mMutex);
        mReleased = false;
    }

private:
    void AcceptLoop() {
        while (!mStopping) {
            pollfd waiting{mListener, POLLIN, 0};
            if (poll(&waiting, 1, 20) <= 0) continue;
            const int client = accept4(mListener, nullptr, nullptr, SOCK_CLOEXEC);
            if (client < 0) continue;
            mConnections.emplace_back([this, client] { Serve(client); });
        }
    }

    void Serve(int client) {
        std::string request;
        char buffer[4096];
        while (request.find("\r\n\r\n") == std::string::npos) {
            pollfd waiting{client, POLLIN, 0};
            if (poll(&waiting, 1, 5000) <= 0) break;
            const ssize_t n = read(client, buffer, sizeof buffer);
            if (n <= 0) break;
            request.append(buffer, static_cast<std::size_t>(n));
        }
        const std::size_t start = request.find(' ') + 1;
        const std::string path = request.substr(start, request.find(' ', start) - start);
        {
            std::lock_guard lock(mMutex);
            ++mRequests[path];
        }
        if (path.starts_with("/ok/")) {
            const std::size_t size = std::stoul(path.substr(4));
            Send(client, Head(200, size) + std::string(size, 'q'));
        } else if (path.starts_with("/hold/")) {
            const std::size_t size = std::stoul(path.substr(6));
            Send(client, Head(200, size) + "q");
            WaitForRelease();
            Send(client, std::string(size - 1, 'q'));
        } else if (path == "/zero") {
            Send(client, Head(200, 0));
        } else if (path == "/nolength") {
            Send(client, "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\nqq");
        } else if (path.starts_with("/files/") && !mFolder.empty()) {
            ServeFile(client, request, path.substr(7));
        } else if (path != "/silent") {
            Send(client, Head(404, 3) + "no!");
        }
        close(client);
    }

    // Held until the next release, even when holding starts again before this wakes.
    void WaitForRelease() {
        std::unique_lock lock(mMutex);
        mMostHeld = std::max(mMostHeld, ++mHeld);
        const int releases = mReleases;
        mRelease.wait_for(lock, std::chrono::seconds(20), [&] { return mReleased || mReleases != releases; });
        --mHeld;
    }

    bool Holds(const std::string& target) {
        std::lock_guard lock(mMutex);
        return !mHoldPattern.empty() && !mReleased && target.find(mHoldPattern) != std::string::npos;
    }

    static std::string Head(int status, std::size_t length) {
        const char* reason = status == 200 ? " OK" : status == 206 ? " Partial Content" : " Not Found";
        return "HTTP/1.1 " + std::to_string(status) + reason + "\r\nContent-Length: " + std::to_string(length) +
               "\r\nConnection: close\r\n\r\n";
    }

    void ServeFile(int client, const std::string& request, std::string target) {
        target = Decode(target.substr(0, target.find('?')));
        std::ifstream in(mFolder / target, std::ios::binary);
        if (target.find("..") != std::string::npos || !in) {
            Send(client, Head(404, 3) + "no!");
            return;
        }
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::size_t from = 0;
        const std::size_t range = request.find("Range: bytes=");
        if (range != std::string::npos) from = std::min(bytes.size(), std::stoul(request.substr(range + 13)));
        const std::string head = Head(range != std::string::npos ? 206 : 200, bytes.size() - from);
        if (request.starts_with("HEAD ")) return Send(client, head);
        if (Holds(target)) WaitForRelease();
        Send(client, head + bytes.substr(from));
    }

    static std::string Decode(const std::string& text) {
        std::string out;
        for (std::size_t i = 0; i < text.size(); ++i) {
            if (text[i] == '%' && i + 2 < text.size()) {
                out += static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16));
                i += 2;
            } else {
                out += text[i];
            }
        }
        return out;
    }

    static void Send(int client, const std::string& bytes) {
        for (std::size_t sent = 0; sent < bytes.size();) {
            const ssize_t n = send(client, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
            if (n <= 0) return;
            sent += static_cast<std::size_t>(n);
        }
    }

    std::filesystem::path mFolder;
    std::string mHoldPattern;
    int mListener = -1;
    int mPort = 0;
    std::atomic<bool> mStopping{false};
    std::thread mAcceptor;
    std::vector<std::thread> mConnections;  // touched by the acceptor only, joined at the end
    std::mutex mMutex;
    std::condition_variable mRelease;
    std::map<std::string, int> mRequests;
    int mHeld = 0;
    int mMostHeld = 0;
    bool mReleased = false;
    int mReleases = 0;
};

}  // namespace qotest
