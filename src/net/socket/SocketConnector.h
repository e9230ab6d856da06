#pragma once
// The single game-server connection: TCP over IPv4 to a numeric address. Each connection has one
// thread that finishes the connect, then reads into the shared decoder, cuts frames and queues
// them, and writes the frames Send handed it, in order. Results reach the main thread only
// through the sink. Everything public is called on the main thread.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "net/socket/ProtocolMessageDecoder.h"
#include "net/socket/SocketConnectorSink.h"

namespace Qolibs {

class SocketConnector {
public:
    static constexpr int TempByteLength = 1024;
    // The largest body the 16-bit length field can carry.
    static constexpr std::size_t MaxBodyLength = 65535;

    // Both must outlive the connector.
    SocketConnector(ProtocolMessageDecoder& decoder, SocketConnectorSink& sink);
    // Closes the connection, then joins every connection thread.
    ~SocketConnector();
    SocketConnector(const SocketConnector&) = delete;
    SocketConnector& operator=(const SocketConnector&) = delete;

    // Closes any previous connection, empties the decoder and starts connecting; the result
    // arrives through the sink. A non-numeric address throws FormatException, a port outside
    // 0..65535 ArgumentOutOfRangeException; neither posts a callback.
    void Connect(const std::string& cusIP, int cusPort, std::function<void()> cusConnectedCB,
                 std::function<void(const std::string&)> cusDisconnectCB);
    // Posts no callback, and does not wait for the connection's thread, only for a hand-over to
    // the sink under way: once it returns, nothing more of this connection reaches the sink, and
    // the peer sees the close even when the connect completes meanwhile.
    void CloseSocket();
    // Waits for the threads of closed connections to end; they end promptly, since every wait
    // they make wakes on the close. For a teardown that must see them gone before the sink goes.
    void JoinClosed();
    bool IsConnected() const;
    // Enciphers and frames one body; dropped silently when not connected. An enciphered body
    // longer than MaxBodyLength throws ArgumentOutOfRangeException and nothing is sent.
    void Send(std::int32_t cusCmdID, const std::string& cusData);
    void SetIsDebug(bool beDebug) { mIsDebuging = beDebug; }
    // Returns the sequence counter and advances it; it runs on across connections.
    int WpeIndex();

private:
    struct Connection;

    void Run(const std::shared_ptr<Connection>& connection);
    bool FinishConnect(Connection& connection);
    // One wait for bytes or room to send; false when the thread must end.
    bool ReceiveOnce(Connection& connection);
    void FlushPending(Connection& connection);
    // Posts unless the connection was closed locally; the gate makes that check and the post one
    // step with respect to CloseSocket.
    void PostUnlessStopped(Connection& connection, std::function<void()> action);
    void Fail(Connection& connection, const std::string& text);
    // Joins the threads that have ended.
    void Reap();
    // Joins the threads that have ended and, with `closedToo`, those of closed connections.
    void Join(bool closedToo);

    ProtocolMessageDecoder& mDecoder;
    SocketConnectorSink& mSink;
    std::shared_ptr<Connection> mSocket;
    std::vector<std::pair<std::thread, std::shared_ptr<Connection>>> mThreads;
    // Serialises a thread's use of the shared decoder and every call into the sink against
    // CloseSocket and Connect; never held while anything may block.
    std::mutex mGate;
    int mWpeIndex;
    const int mWpeStart;
    const int mWpeEnd;
    const int mWpeStep;
    std::atomic<bool> mIsDebuging{true};
};

}  // namespace Qolibs
