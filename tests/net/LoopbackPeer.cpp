/*
 * Plays the server end of a TCP connection on blocking sockets, with poll in front of the
 * accepting and reading calls. The constructor opens the listener, and Accept then provides the
 * client socket that Write, Read and SeesClose work on, so it must have succeeded before them. An
 * mClient of -1 means that no client is held.
 */
#include "LoopbackPeer.h"

#include <arpa/inet.h>
#include <cerrno>
#include <netinet/in.h>
#include <poll.h>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>

namespace qotest {

LoopbackPeer::LoopbackPeer() {
    mListener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system choose a free port, which getsockname reads back below.
    address.sin_port = 0;
    if (mListener < 0 || ::bind(mListener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(mListener, 4) != 0) {
        throw std::runtime_error("loopback peer cannot listen");
    }
    socklen_t size = sizeof address;
    ::getsockname(mListener, reinterpret_cast<sockaddr*>(&address), &size);
    mPort = ntohs(address.sin_port);
}

LoopbackPeer::~LoopbackPeer() {
    CloseClient();
    ::close(mListener);
}

bool LoopbackPeer::Accept(int timeoutMs) {
    // The old client goes first, so after a timeout none is held.
    CloseClient();
    pollfd fd{mListener, POLLIN, 0};
    if (::poll(&fd, 1, timeoutMs) <= 0) return false;
    mClient = ::accept4(mListener, nullptr, nullptr, SOCK_CLOEXEC);
    return mClient >= 0;
}

void LoopbackPeer::Write(const std::string& bytes) {
    std::size_t sent = 0;
    while (sent < bytes.size()) {
        // send may take only part of the bytes, hence the loop. MSG_NOSIGNAL turns a closed
        // connection into an error instead of a SIGPIPE that would end the process.
        const auto n = ::send(mClient, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) throw std::runtime_error("loopback peer cannot write");
        sent += static_cast<std::size_t>(n);
    }
}

std::string LoopbackPeer::Read(std::size_t count, int timeoutMs) {
    std::string bytes(count, '\0');
    std::size_t got = 0;
    while (got < count) {
        pollfd fd{mClient, POLLIN, 0};
        if (::poll(&fd, 1, timeoutMs) <= 0) break;
        const auto n = ::recv(mClient, bytes.data() + got, count - got, 0);
        if (n <= 0) break;
        got += static_cast<std::size_t>(n);
    }
    bytes.resize(got);
    return bytes;
}

bool LoopbackPeer::SeesClose(int timeoutMs) {
    pollfd fd{mClient, POLLIN, 0};
    if (::poll(&fd, 1, timeoutMs) <= 0) return false;
    char byte = 0;
    // Waiting data makes the answer false, and one byte of it is consumed.
    const auto count = ::recv(mClient, &byte, 1, 0);
    return count == 0 || (count < 0 && errno == ECONNRESET);
}

void LoopbackPeer::CloseClient() {
    if (mClient >= 0) ::close(mClient);
    mClient = -1;
}

// Big-endian, with the length counting the body alone: id 1 with body "ab" gives 00 02 00 00 00 01
// and then the two letters.
std::string LoopbackPeer::ServerFrame(std::int32_t id, const std::string& body) {
    const auto length = static_cast<std::uint16_t>(body.size());
    const auto raw = static_cast<std::uint32_t>(id);
    std::string frame{static_cast<char>(length >> 8), static_cast<char>(length & 0xFF)};
    for (int shift = 24; shift >= 0; shift -= 8) frame += static_cast<char>((raw >> shift) & 0xFF);
    return frame + body;
}

}  // namespace qotest
