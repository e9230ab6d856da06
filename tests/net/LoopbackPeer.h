#pragma once
// A game-server stand-in for tests: listens on 127.0.0.1 on a free port and talks to one client
// at a time. Driven by the test's own thread; every wait is bounded.
#include <cstdint>
#include <string>

namespace qotest {

class LoopbackPeer {
public:
    LoopbackPeer();
    ~LoopbackPeer();
    LoopbackPeer(const LoopbackPeer&) = delete;
    LoopbackPeer& operator=(const LoopbackPeer&) = delete;

    int Port() const { return mPort; }
    // Accepts the next client, closing any previous one; false when none came in time.
    bool Accept(int timeoutMs = 5000);
    // Writes all of `bytes` to the client.
    void Write(const std::string& bytes);
    // Exactly `count` bytes from the client, or fewer when it closed or the time ran out.
    std::string Read(std::size_t count, int timeoutMs = 10000);
    // True when the client closed its side (a read finds the end, or a reset of a connection it
    // gave up while connecting) within the time.
    bool SeesClose(int timeoutMs = 5000);
    void CloseClient();

    // A server frame: 16-bit body length, 32-bit id, body.
    static std::string ServerFrame(std::int32_t id, const std::string& body);

private:
    int mListener = -1;
    int mClient = -1;
    int mPort = 0;
};

}  // namespace qotest
