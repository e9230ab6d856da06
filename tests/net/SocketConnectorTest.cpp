#include "net/socket/SocketConnector.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "LoopbackPeer.h"
#include "core/errors/ArgumentOutOfRangeException.h"
#include "core/config/AssetSetting.h"
#include "core/crypto/EncryptUtil.h"
#include "engine/text/FormatException.h"
#include "core/config/Settings.h"
#include "engine/runtime/Debug.h"

namespace {

using Qolibs::ProtocolMessage;
using Qolibs::ProtocolMessageDecoder;
using Qolibs::SocketConnector;
using qotest::LoopbackPeer;

constexpr auto kWait = std::chrono::seconds(10);

// Stands in for the dispatcher: keeps what the connector posts, and lets the test run the
// posted actions as the main thread would.
class RecordingSink : public Qolibs::SocketConnectorSink {
public:
    void PostExecOnceAction(std::function<void()> action) override {
        std::lock_guard lock(mMutex);
        mActions.push_back(std::move(action));
        mChanged.notify_all();
    }
    void EnqueueMessage(ProtocolMessage message) override {
        std::lock_guard lock(mMutex);
        mMessages.push_back(std::move(message));
        mChanged.notify_all();
    }

    bool WaitForActions(std::size_t count) {
        std::unique_lock lock(mMutex);
        return mChanged.wait_for(lock, kWait, [&] { return mActions.size() >= count; });
    }
    bool WaitForMessages(std::size_t count) {
        std::unique_lock lock(mMutex);
        return mChanged.wait_for(lock, kWait, [&] { return mMessages.size() >= count; });
    }
    // Runs the action posted at `index`.
    void RunAction(std::size_t index) {
        std::function<void()> action;
        {
            std::lock_guard lock(mMutex);
            action = mActions.at(index);
        }
        action();
    }
    std::size_t ActionCount() {
        std::lock_guard lock(mMutex);
        return mActions.size();
    }
    std::vector<ProtocolMessage> Messages() {
        std::lock_guard lock(mMutex);
        return mMessages;
    }

private:
    std::mutex mMutex;
    std::condition_variable mChanged;
    std::vector<std::function<void()>> mActions;
    std::vector<ProtocolMessage> mMessages;
};

// Waits for a log line containing `text`.
class LogWatch {
public:
    explicit LogWatch(std::string text) : mText(std::move(text)) {
        mToken = engine::Debug::logMessageReceivedThreaded().Subscribe(
            [this](const std::string& line, const std::string&, engine::LogType) {
                if (line.find(mText) == std::string::npos) return;
                std::lock_guard lock(mMutex);
                ++mSeen;
                mChanged.notify_all();
            });
    }
    ~LogWatch() { engine::Debug::logMessageReceivedThreaded().Unsubscribe(mToken); }
    int Seen() {
        std::lock_guard lock(mMutex);
        return mSeen;
    }
    bool WaitFor(int count) {
        std::unique_lock lock(mMutex);
        return mChanged.wait_for(lock, kWait, [&] { return mSeen >= count; });
    }

private:
    std::string mText;
    engine::Debug::LogEvent::Token mToken;
    std::mutex mMutex;
    std::condition_variable mChanged;
    int mSeen = 0;
};

class SocketConnectorTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Debug::SetConsoleEnabled(false); }
    void TearDown() override {
        engine::Debug::SetConsoleEnabled(true);
        Qolibs::Settings::Instance().Reset();
    }

    // Connects to the peer and waits until the connector has posted its connected callback.
    void ConnectTo(SocketConnector& connector, LoopbackPeer& peer) {
        const std::size_t before = sink.ActionCount();
        connector.Connect("127.0.0.1", peer.Port(), [this] { ++connectedCalls; },
                          [this](const std::string& text) { disconnects.push_back(text); });
        ASSERT_TRUE(peer.Accept());
        ASSERT_TRUE(sink.WaitForActions(before + 1));
        sink.RunAction(before);
        ASSERT_TRUE(connector.IsConnected());
    }

    // One client frame from the peer's side: length, sequence byte, id and the deciphered body.
    struct ClientFrame {
        int length = -1;
        int sequence = -1;
        std::int32_t id = 0;
        std::string body;
    };
    static ClientFrame ReadClientFrame(LoopbackPeer& peer) {
        ClientFrame frame;
        const std::string head = peer.Read(ProtocolMessageDecoder::SendMessageHeadBytes);
        if (head.size() != 7) return frame;
        const auto byte = [&head](int i) { return static_cast<std::uint8_t>(head[static_cast<std::size_t>(i)]); };
        frame.length = (byte(0) << 8) | byte(1);
        frame.sequence = byte(2);
        frame.id = static_cast<std::int32_t>((std::uint32_t{byte(3)} << 24) | (std::uint32_t{byte(4)} << 16) |
                                             (std::uint32_t{byte(5)} << 8) | byte(6));
        const std::string enciphered = peer.Read(static_cast<std::size_t>(frame.length));
        frame.body = Qolibs::EncryptUtil::DecryptBytes(enciphered, Qolibs::AssetSetting::ProtocolKey());
        return frame;
    }

    ProtocolMessageDecoder decoder{65536};
    RecordingSink sink;
    int connectedCalls = 0;
    std::vector<std::string> disconnects;
};

TEST_F(SocketConnectorTest, QueuesEveryFrameThePeerSendsInOrder) {
    LoopbackPeer peer;
    SocketConnector connector(decoder, sink);
    ConnectTo(connector, peer);
    EXPECT_EQ(connectedCalls, 1);

    // Several frames in one write, then one split over writes, with a body longer than a read.
    const std::string big(3000, 'B');
    peer.Write(LoopbackPeer::ServerFrame(1, "one") + LoopbackPeer::ServerFrame(2, "") +
               LoopbackPeer::ServerFrame(3, "three"));
    const std::string split = LoopbackPeer::ServerFrame(4, big);
    peer.Write(split.substr(0, 4));
    peer.Write(split.substr(4));
    ASSERT_TRUE(sink.WaitForMessages(4));

    const auto messages = sink.Messages();
    ASSERT_EQ(messages.size(), 4u);
    const std::vector<std::pair<std::int32_t, std::string>> expected{{1, "one"}, {2, ""}, {3, "three"}, {4, big}};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(messages[i].mMessageID, expected[i].first);
        const std::string body =
            messages[i].mDataBuffer ? messages[i].mDataBuffer->substr(0, static_cast<std::size_t>(messages[i].mDataLength)) : "";
        EXPECT_EQ(body, expected[i].second) << i;
    }
}

// A dispatcher slow to take the first message: long enough for a close to overtake a hand-over
// that is not one step with its stop check.
class SlowSink : public RecordingSink {
public:
    std::atomic<bool> closed{false};
    std::atomic<int> lateArrivals{0};
    void EnqueueMessage(ProtocolMessage message) override {
        {
            std::lock_guard lock(mEnteredMutex);
            mEntered = true;
            mEnteredChanged.notify_all();
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        if (closed) ++lateArrivals;
        RecordingSink::EnqueueMessage(std::move(message));
    }
    bool WaitUntilEntered() {
        std::unique_lock lock(mEnteredMutex);
        return mEnteredChanged.wait_for(lock, kWait, [&] { return mEntered; });
    }

private:
    std::mutex mEnteredMutex;
    std::condition_variable mEnteredChanged;
    bool mEntered = false;
};

TEST_F(SocketConnectorTest, NothingReachesTheSinkOnceCloseSocketHasReturned) {
    LoopbackPeer peer;
    SlowSink slowSink;
    SocketConnector connector(decoder, slowSink);
    connector.Connect("127.0.0.1", peer.Port(), nullptr,
                      [this](const std::string& text) { disconnects.push_back(text); });
    ASSERT_TRUE(peer.Accept());
    peer.Write(LoopbackPeer::ServerFrame(20, "a") + LoopbackPeer::ServerFrame(21, "b"));
    ASSERT_TRUE(slowSink.WaitUntilEntered());
    connector.CloseSocket();  // waits for the hand-over under way, never for the thread
    slowSink.closed = true;
    EXPECT_FALSE(connector.IsConnected());
    EXPECT_TRUE(peer.SeesClose());
    connector.JoinClosed();
    EXPECT_EQ(slowSink.lateArrivals, 0) << "a message arrived after the close had returned";
    EXPECT_EQ(slowSink.Messages().size(), 1u) << "the message behind the close stays behind";
    EXPECT_EQ(slowSink.ActionCount(), 0u);
}

TEST_F(SocketConnectorTest, AConnectThatCompletesWhileClosingIsClosedForThePeer) {
    LoopbackPeer peer;
    SocketConnector connector(decoder, sink);
    // The close comes before the connection's thread has finished connecting: the peer accepts
    // a connection the connector has given up on, and must see it end without a later Connect.
    for (int round = 0; round < 5; ++round) {
        connector.Connect("127.0.0.1", peer.Port(), [this] { ++connectedCalls; },
                          [this](const std::string& text) { disconnects.push_back(text); });
        connector.CloseSocket();
        ASSERT_TRUE(peer.Accept());
        EXPECT_TRUE(peer.SeesClose(2000)) << "round " << round;
        EXPECT_FALSE(connector.IsConnected());
    }
}

TEST_F(SocketConnectorTest, APeerClosingMidFrameIsReportedOnce) {
    LoopbackPeer peer;
    SocketConnector connector(decoder, sink);
    ConnectTo(connector, peer);

    peer.Write(LoopbackPeer::ServerFrame(9, "complete") + LoopbackPeer::ServerFrame(10, "cut short").substr(0, 8));
    peer.CloseClient();
    ASSERT_TRUE(sink.WaitForActions(2));
    sink.RunAction(1);
    EXPECT_EQ(disconnects, std::vector<std::string>{"Socket Offline By Zero Receive"});
    EXPECT_FALSE(connector.IsConnected());
    ASSERT_TRUE(sink.WaitForMessages(1));

    connector.CloseSocket();
    EXPECT_EQ(sink.ActionCount(), 2u);
    EXPECT_EQ(sink.Messages().size(), 1u);
}

TEST_F(SocketConnectorTest, AReconnectStartsFromAnEmptyDecoderAndTheOldConnectionStaysQuiet) {
    LoopbackPeer first;
    LoopbackPeer second;
    SocketConnector connector(decoder, sink);
    ConnectTo(connector, first);

    LogWatch received("收到信息");
    first.Write(LoopbackPeer::ServerFrame(50, std::string(100, 'x')).substr(0, 20));
    ASSERT_TRUE(received.WaitFor(1));  // the half frame sits in the decoder

    ConnectTo(connector, second);  // closes the first connection locally
    EXPECT_TRUE(first.SeesClose());
    second.Write(LoopbackPeer::ServerFrame(51, "fresh"));
    ASSERT_TRUE(sink.WaitForMessages(1));
    const auto messages = sink.Messages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].mMessageID, 51);
    EXPECT_EQ(messages[0].mDataBuffer->substr(0, 5), "fresh");

    connector.CloseSocket();
    EXPECT_TRUE(second.SeesClose());
    EXPECT_EQ(sink.ActionCount(), 2u);  // the two connects; no disconnect for either local close
    EXPECT_TRUE(disconnects.empty());
    EXPECT_FALSE(connector.IsConnected());
}

TEST_F(SocketConnectorTest, SendsWholeFramesInOrderThroughPartialWrites) {
    LoopbackPeer peer;
    SocketConnector connector(decoder, sink);
    ConnectTo(connector, peer);

    // More than the socket buffers hold while the peer is not reading, so writes come back
    // short and the rest waits for room.
    constexpr int kFrames = 256;
    const auto bodyOf = [](int i) { return std::string(60000 + i, static_cast<char>('a' + i % 26)); };
    connector.Send(7, "");
    for (int i = 0; i < kFrames; ++i) connector.Send(1000 + i, bodyOf(i));

    const ClientFrame empty = ReadClientFrame(peer);
    EXPECT_EQ(empty.length, 0);
    EXPECT_EQ(empty.id, 7);
    EXPECT_EQ(empty.sequence, 0);
    for (int i = 0; i < kFrames; ++i) {
        const ClientFrame frame = ReadClientFrame(peer);
        ASSERT_EQ(frame.id, 1000 + i);
        EXPECT_EQ(frame.length % 8, 0);
        EXPECT_EQ(frame.sequence, (i + 1) % 256);  // the default cycle is 0 to 255
        EXPECT_EQ(frame.body, bodyOf(i)) << i;
    }
}

TEST_F(SocketConnectorTest, RefusesABodyTooLongForTheLengthFieldAndSendsNothing) {
    LoopbackPeer peer;
    SocketConnector connector(decoder, sink);
    ConnectTo(connector, peer);

    // 65,528 bytes pad to 65,536 once enciphered: one too many.
    EXPECT_THROW(connector.Send(5, std::string(65528, 'L')), Qolibs::ArgumentOutOfRangeException);
    connector.Send(6, std::string(65527, 'M'));  // pads to 65,528
    const ClientFrame frame = ReadClientFrame(peer);
    EXPECT_EQ(frame.id, 6);
    EXPECT_EQ(frame.length, 65528);
    EXPECT_EQ(frame.sequence, 0);  // the refused body used no sequence value
}

TEST_F(SocketConnectorTest, KeepsKeepAliveTrafficOutOfTheDebugLog) {
    LoopbackPeer peer;
    SocketConnector connector(decoder, sink);
    ConnectTo(connector, peer);
    LogWatch reads("收到信息");
    LogWatch parsed("解析完毕");
    LogWatch sent("协议发送");

    peer.Write(LoopbackPeer::ServerFrame(10001, "ok"));  // 8 bytes: the keep-alive reply
    ASSERT_TRUE(sink.WaitForMessages(1));
    connector.Send(10000, "ping");
    connector.Send(10002, "data");
    EXPECT_EQ(ReadClientFrame(peer).id, 10000);
    EXPECT_EQ(ReadClientFrame(peer).id, 10002);
    EXPECT_EQ(reads.Seen(), 0);
    EXPECT_EQ(parsed.Seen(), 0);
    EXPECT_EQ(sent.Seen(), 1);

    connector.SetIsDebug(false);
    peer.Write(LoopbackPeer::ServerFrame(12, "quiet please"));
    connector.Send(10002, "data");
    ASSERT_TRUE(sink.WaitForMessages(2));
    EXPECT_EQ(ReadClientFrame(peer).id, 10002);
    EXPECT_EQ(reads.Seen(), 0);
    EXPECT_EQ(parsed.Seen(), 0);
    EXPECT_EQ(sent.Seen(), 1);
}

TEST_F(SocketConnectorTest, DropsSendsWhileNotConnected) {
    LoopbackPeer peer;
    SocketConnector connector(decoder, sink);
    connector.Send(1, "nobody listens");  // never connected
    ConnectTo(connector, peer);
    connector.CloseSocket();
    connector.Send(2, "closed");
    EXPECT_TRUE(peer.SeesClose());  // the close came with no frame before it
    EXPECT_EQ(connector.WpeIndex(), 0);
}

TEST_F(SocketConnectorTest, AFailedConnectIsReportedWithTheFailureText) {
    // A port bound but not listening refuses connections, and stays ours for the whole test.
    const int holder = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    ASSERT_EQ(::bind(holder, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ::getsockname(holder, reinterpret_cast<sockaddr*>(&address), &size);
    const int port = ntohs(address.sin_port);

    SocketConnector connector(decoder, sink);
    connector.Connect("127.0.0.1", port, [this] { ++connectedCalls; },
                      [this](const std::string& text) { disconnects.push_back(text); });
    ASSERT_TRUE(sink.WaitForActions(1));
    sink.RunAction(0);
    ASSERT_EQ(disconnects.size(), 1u);
    EXPECT_EQ(disconnects[0].rfind("Socket Connect Fail By 消息：", 0), 0u) << disconnects[0];
    EXPECT_NE(disconnects[0].find("\n 堆栈："), std::string::npos);
    EXPECT_EQ(connectedCalls, 0);
    EXPECT_FALSE(connector.IsConnected());
    ::close(holder);
}

TEST_F(SocketConnectorTest, RejectsAddressesThatAreNotNumericIPv4AndPostsNothing) {
    SocketConnector connector(decoder, sink);
    const char* addresses[] = {"localhost", "", "127.0.0", "::1", "127.0.0.256"};
    for (const char* address : addresses) {
        EXPECT_THROW(connector.Connect(address, 1, nullptr, nullptr), engine::FormatException) << address;
    }
    EXPECT_THROW(connector.Connect("127.0.0.1", 70000, nullptr, nullptr), Qolibs::ArgumentOutOfRangeException);
    EXPECT_EQ(sink.ActionCount(), 0u);
}

TEST_F(SocketConnectorTest, TheSequenceCounterWrapsAndRunsOnAcrossConnections) {
    const auto path = std::filesystem::temp_directory_path() / ("qo_socket_settings_" + std::to_string(::getpid()) + ".toml");
    {
        std::ofstream file(path);
        file << "[socket]\nwpe_key_start_num = 250\nwpe_key_end_num = 260\nwpe_key_step = 3\n";
    }
    Qolibs::Settings::Instance().LoadFile(path.string());
    std::filesystem::remove(path);

    LoopbackPeer first;
    LoopbackPeer second;
    SocketConnector connector(decoder, sink);
    ConnectTo(connector, first);
    connector.Send(1, "");
    connector.Send(2, "");
    EXPECT_EQ(ReadClientFrame(first).sequence, 250);
    EXPECT_EQ(ReadClientFrame(first).sequence, 253);

    ConnectTo(connector, second);
    connector.Send(3, "");
    connector.Send(4, "");
    connector.Send(5, "");
    // 256 and 259 travel as their low 8 bits; 262 would pass the end, so the start comes back.
    EXPECT_EQ(ReadClientFrame(second).sequence, 0);
    EXPECT_EQ(ReadClientFrame(second).sequence, 3);
    EXPECT_EQ(ReadClientFrame(second).sequence, 250);
}

}  // namespace
