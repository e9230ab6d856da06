#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <variant>
#include <vector>

#include "core/runtime/CodeTimeChecker.h"
#include "engine/lua/LuaFunction.h"
#include "engine/scene/MonoBehaviour.h"
#include "net/socket/ProtocolMessage.h"
#include "net/socket/SocketConnectorSink.h"

namespace Qolibs {

// Hands connection events and received messages to the scripts on the main thread, once per
// frame after the frame's updates, within a time budget. Events and messages wait in one queue
// and run in the order they were handed on: a connect reaches the scripts before the messages
// that follow it and a disconnect after every message received before it, whichever frame they
// land in. Every access to the queue takes its lock, which is never held while a handler or an
// event runs. The installed instance is read and changed under one lock, so a connection's thread
// hands on to it in one step against its OnDestroy.
class SocketMessageCenter : public engine::MonoBehaviour, public SocketConnectorSink {
public:
    static void SetupInstance(SocketMessageCenter* ins);
    static SocketMessageCenter* getInstance();
    // The installed dispatcher without the "not setup" log (main thread).
    static SocketMessageCenter* Installed();
    // For the connection's thread: hand on to the installed dispatcher, dropped when none is.
    static void PostToInstalled(std::function<void()> action);
    static void EnqueueToInstalled(ProtocolMessage message);

    void AddMessageHandler(std::int32_t protocalType, const engine::LuaFunction& handler);
    void RemoveMessageHandler(std::int32_t protocolType, const engine::LuaFunction& handler);
    void ClearAllMessageHandlers();

    void PostExecOnceAction(std::function<void()> action) override;
    void EnqueueMessage(ProtocolMessage message) override;

    void LateUpdate() override;
    void OnDestroy() override;

private:
    // A connection event or a received message, in the order the connection handed them on.
    using Entry = std::variant<std::function<void()>, ProtocolMessage>;

    void Push(Entry entry);
    // Runs the event or hands the message to its handlers; false when nothing ran.
    bool Run(Entry& entry);
    bool Dispatch(ProtocolMessage& message);
    // The whole queue, taken under one lock into the (empty) drain; false when nothing was queued.
    bool TakeAll();

    static std::mutex gInstanceLock;
    static SocketMessageCenter* gInstance;
    // Each chain is replaced, never changed in place, so a drain holds the chain as it was when
    // the message came up without copying it, whatever its handlers add or remove.
    using HandlerChain = std::shared_ptr<const std::vector<engine::LuaFunction>>;
    std::map<std::int32_t, HandlerChain> mHandlers;
    std::mutex mQueueLock;
    std::deque<Entry> mQueue;
    // The entries taken for the drain, and what a frame's drain left, ahead of the queue; main
    // thread only. It trades storage with the queue, so a frame with nothing queued allocates
    // nothing (a new deque allocates at once).
    std::deque<Entry> mDraining;
    CodeTimeChecker mMessageLoopTimeChecker;
};

}  // namespace Qolibs
