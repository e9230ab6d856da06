#include "net/socket/SocketConnector.h"

#include <arpa/inet.h>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <system_error>
#include <unistd.h>

#include "core/errors/ArgumentOutOfRangeException.h"
#include "core/config/AssetSetting.h"
#include "core/log/Debuger.h"
#include "core/crypto/EncryptUtil.h"
#include "engine/text/FormatException.h"
#include "core/config/Settings.h"

namespace Qolibs {
namespace {

// Keep-alive traffic is too frequent to log.
constexpr std::int32_t kHeartbeatSendID = 10000;
constexpr std::int32_t kHeartbeatReplyID = 10001;
// A read of exactly this size is a keep-alive reply; not worth a log line.
constexpr int kHeartbeatReadLength = 8;
// Pacing of delivery to the main thread.
constexpr auto kAfterMessagePause = std::chrono::milliseconds(5);
constexpr auto kAfterReadPause = std::chrono::milliseconds(10);

std::string ErrorText(int error) { return std::system_category().message(error); }

}  // namespace

// One connection's socket and what its thread shares with the main thread. The descriptor is
// closed only when the last owner lets go, so a stopped thread can never reach a later socket
// that reused its number.
struct SocketConnector::Connection {
    Connection(int socketFd, int wakeFd, sockaddr_in to, std::function<void()> connectedCB,
               std::function<void(const std::string&)> disconnectCB)
        : fd(socketFd), wake(wakeFd), address(to), onConnected(std::move(connectedCB)),
          onDisconnect(std::move(disconnectCB)) {}
    ~Connection() {
        if (::close(fd) != 0) Debuger::Warning("Socket Close:" + ErrorText(errno));
        ::close(wake);
    }

    void Wake() const {
        const std::uint64_t one = 1;
        [[maybe_unused]] const auto written = ::write(wake, &one, sizeof one);
    }
    void DrainWake() const {
        std::uint64_t count = 0;
        [[maybe_unused]] const auto read = ::read(wake, &count, sizeof count);
    }

    const int fd;
    const int wake;
    const sockaddr_in address;
    const std::function<void()> onConnected;
    const std::function<void(const std::string&)> onDisconnect;
    // Set under the connector's gate by CloseSocket: the thread then posts and appends nothing.
    std::atomic<bool> stopped{false};
    std::atomic<bool> connected{false};
    std::atomic<bool> finished{false};
    std::mutex sendMutex;
    std::string pending;
    std::uint8_t tempByte[TempByteLength] = {};
};

SocketConnector::SocketConnector(ProtocolMessageDecoder& decoder, SocketConnectorSink& sink)
    : mDecoder(decoder),
      mSink(sink),
      mWpeIndex(Settings::Instance().WpeKeyStartNum()),
      mWpeStart(Settings::Instance().WpeKeyStartNum()),
      mWpeEnd(Settings::Instance().WpeKeyEndNum()),
      mWpeStep(Settings::Instance().WpeKeyStep()) {}

SocketConnector::~SocketConnector() {
    CloseSocket();
    JoinClosed();
}

void SocketConnector::Connect(const std::string& cusIP, int cusPort, std::function<void()> cusConnectedCB,
                              std::function<void(const std::string&)> cusDisconnectCB) {
    CloseSocket();
    {
        // The stopped thread checks its flag under the gate, so it appends nothing after this.
        std::lock_guard gate(mGate);
        mDecoder.ClearDataBuffer();
    }
    sockaddr_in address{};
    address.sin_family = AF_INET;
    if (::inet_pton(AF_INET, cusIP.c_str(), &address.sin_addr) != 1) {
        throw engine::FormatException("An invalid IP address was specified.");
    }
    if (cusPort < 0 || cusPort > 65535) {
        throw ArgumentOutOfRangeException("port " + std::to_string(cusPort) + " is outside 0 to 65535");
    }
    address.sin_port = htons(static_cast<std::uint16_t>(cusPort));

    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, IPPROTO_TCP);
    if (fd < 0) throw std::system_error(errno, std::system_category(), "socket");
    const int on = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_KEEPALIVE, &on, sizeof on);
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    const int wake = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    if (wake < 0) {
        const int error = errno;
        ::close(fd);
        throw std::system_error(error, std::system_category(), "eventfd");
    }
    // Each connection keeps its own callbacks, so a later Connect cannot change what an older
    // thread would call.
    mSocket = std::make_shared<Connection>(fd, wake, address, std::move(cusConnectedCB), std::move(cusDisconnectCB));
    mThreads.emplace_back(std::thread([this, connection = mSocket] { Run(connection); }), mSocket);
}

void SocketConnector::CloseSocket() {
    Reap();
    if (!mSocket) return;
    {
        std::lock_guard gate(mGate);
        mSocket->stopped = true;
    }
    mSocket->Wake();
    if (mSocket->connected.exchange(false) && ::shutdown(mSocket->fd, SHUT_RDWR) != 0) {
        Debuger::Warning("Socket Shutdown:" + ErrorText(errno));
    }
    mSocket.reset();
}

bool SocketConnector::IsConnected() const { return mSocket && mSocket->connected; }

void SocketConnector::Send(std::int32_t cusCmdID, const std::string& cusData) {
    if (!IsConnected()) return;
    const std::string body = EncryptUtil::EncryptBytes(cusData, AssetSetting::ProtocolKey());
    if (body.size() > MaxBodyLength) {
        throw ArgumentOutOfRangeException("an enciphered body of " + std::to_string(body.size()) +
                                          " bytes does not fit a frame");
    }
    const std::string frame =
        ProtocolMessageDecoder::MakeSendFrame(cusCmdID, static_cast<std::uint8_t>(WpeIndex() & 0xFF), body);
    if (mIsDebuging && cusCmdID != kHeartbeatSendID) {
        Debuger::Log("协议发送：{0} 长度 {1}", cusCmdID, static_cast<int>(frame.size()));
    }
    {
        std::lock_guard lock(mSocket->sendMutex);
        mSocket->pending += frame;
    }
    mSocket->Wake();
}

int SocketConnector::WpeIndex() {
    const int current = mWpeIndex;
    const std::int64_t next = std::int64_t{current} + mWpeStep;
    mWpeIndex = next > mWpeEnd ? mWpeStart : static_cast<int>(next);
    return current;
}

void SocketConnector::Run(const std::shared_ptr<Connection>& connection) {
    Connection& c = *connection;
    if (FinishConnect(c)) {
        while (!c.stopped) {
            if (!c.connected) {
                Fail(c, "Socket Offline By UnConnected");
                break;
            }
            if (!ReceiveOnce(c)) break;
        }
    }
    // A connect that completed while CloseSocket ran was never marked connected, so nothing else
    // shuts it down; the descriptor stays open until the connector lets go of the connection,
    // but the peer sees the close now. A socket that never connected answers ENOTCONN.
    ::shutdown(c.fd, SHUT_RDWR);
    c.finished = true;
}

bool SocketConnector::FinishConnect(Connection& c) {
    int error = 0;
    const char* step = "connect";
    if (::connect(c.fd, reinterpret_cast<const sockaddr*>(&c.address), sizeof c.address) != 0) {
        error = errno;
        if (error == EINPROGRESS || error == EINTR) {
            pollfd fds[2] = {{c.fd, POLLOUT, 0}, {c.wake, POLLIN, 0}};
            while (::poll(fds, 2, -1) < 0 && errno == EINTR) {}
            if (c.stopped) return false;
            socklen_t size = sizeof error;
            step = "connect completion";
            if (::getsockopt(c.fd, SOL_SOCKET, SO_ERROR, &error, &size) != 0) error = errno;
        }
    }
    if (error != 0) {
        char address[INET_ADDRSTRLEN] = {};
        ::inet_ntop(AF_INET, &c.address.sin_addr, address, sizeof address);
        Fail(c, "Socket Connect Fail By 消息：" + ErrorText(error) + "\n 堆栈：" + step + " to " + address + ":" +
                    std::to_string(ntohs(c.address.sin_port)));
        return false;
    }
    {
        // Decided under the gate after the stop check: a connection CloseSocket has stopped is
        // never marked connected afterwards.
        std::lock_guard gate(mGate);
        if (c.stopped) return false;
        c.connected = true;
        if (c.onConnected) mSink.PostExecOnceAction(c.onConnected);
    }
    Debuger::Log("连接成功");
    return true;
}

bool SocketConnector::ReceiveOnce(Connection& c) {
    bool wantWrite = false;
    {
        std::lock_guard lock(c.sendMutex);
        wantWrite = !c.pending.empty();
    }
    pollfd fds[2] = {{c.fd, static_cast<short>(POLLIN | (wantWrite ? POLLOUT : 0)), 0}, {c.wake, POLLIN, 0}};
    if (::poll(fds, 2, -1) < 0) return true;
    if (fds[1].revents) c.DrainWake();
    if (c.stopped) return false;
    if (fds[0].revents & POLLOUT) FlushPending(c);
    if (!(fds[0].revents & (POLLIN | POLLHUP | POLLERR))) return true;

    const auto count = ::recv(c.fd, c.tempByte, TempByteLength, 0);
    if (count == 0) {
        c.connected = false;
        Fail(c, "Socket Offline By Zero Receive");
        return false;
    }
    if (count < 0) {
        if (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK) return true;
        // The loop's connection test then reports the drop.
        Debuger::Log("读取协议错误:{0}", ErrorText(errno));
        c.connected = false;
        return true;
    }
    const bool debug = mIsDebuging;
    if (debug && count != kHeartbeatReadLength) Debuger::Log("收到信息==》长度：{0}", static_cast<int>(count));

    std::vector<ProtocolMessage> messages;
    {
        std::lock_guard gate(mGate);
        if (c.stopped) return false;
        mDecoder.AppendDataBytes(c.tempByte, static_cast<int>(count));
        ProtocolMessage message;
        while (mDecoder.TryGetMessage(message, debug)) messages.push_back(std::move(message));
    }
    for (ProtocolMessage& message : messages) {
        if (debug && message.mMessageID != kHeartbeatReplyID) Debuger::Log("协议{0}解析完毕!!!", message.mMessageID);
        {
            // The check and the enqueue are one step against CloseSocket, so once it returns no
            // message reaches the dispatcher; the pacing pause stays outside.
            std::lock_guard gate(mGate);
            if (c.stopped) return false;
            mSink.EnqueueMessage(std::move(message));
        }
        std::this_thread::sleep_for(kAfterMessagePause);
    }
    std::this_thread::sleep_for(kAfterReadPause);
    return true;
}

void SocketConnector::FlushPending(Connection& c) {
    std::lock_guard lock(c.sendMutex);
    std::size_t sent = 0;
    while (sent < c.pending.size()) {
        const auto n = ::send(c.fd, c.pending.data() + sent, c.pending.size() - sent, MSG_NOSIGNAL);
        if (n > 0) {
            sent += static_cast<std::size_t>(n);
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            break;
        } else {
            Debuger::Log("发包出错:" + ErrorText(errno));
            c.connected = false;
            c.pending.clear();
            return;
        }
    }
    c.pending.erase(0, sent);
}

void SocketConnector::PostUnlessStopped(Connection& c, std::function<void()> action) {
    std::lock_guard gate(mGate);
    if (!c.stopped) mSink.PostExecOnceAction(std::move(action));
}

void SocketConnector::Fail(Connection& c, const std::string& text) {
    if (!c.onDisconnect) return;
    PostUnlessStopped(c, [callback = c.onDisconnect, text] { callback(text); });
}

void SocketConnector::JoinClosed() { Join(true); }

void SocketConnector::Reap() { Join(false); }

void SocketConnector::Join(bool closedToo) {
    std::erase_if(mThreads, [closedToo](auto& entry) {
        if (!entry.second->finished && !(closedToo && entry.second->stopped)) return false;
        entry.first.join();
        return true;
    });
}

}  // namespace Qolibs
