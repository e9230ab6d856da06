/*
 * Carries network messages to the Lua handlers registered for their IDs. EnqueueMessage fills a
 * locked queue; LateUpdate runs a pending one-time action, then Drain decodes queued messages
 * through Protocol and calls their handlers until the queue is empty or the time check ends the
 * round. The first centre passed to SetupInstance stays the global one until its OnDestroy.
 */
#include "net/SocketMessageCenter.h"

#include <string_view>

#include "core/Debuger.h"
#include "net/Protocol.h"
#include "net/SocketProxy.h"

namespace Qolibs {

std::atomic<SocketMessageCenter*> SocketMessageCenter::gInstance{nullptr};

void SocketMessageCenter::SetupInstance(SocketMessageCenter* ins) {
    if (gInstance != nullptr) {
        Debuger::Error("ins is setup already !");
        return;
    }
    gInstance = ins;
}

SocketMessageCenter* SocketMessageCenter::getInstance() {
    SocketMessageCenter* ins = gInstance;
    if (ins == nullptr) Debuger::Error("SocketMessageCenter instance is not setup ! please setup first !");
    return ins;
}

SocketMessageCenter* SocketMessageCenter::Installed() { return gInstance; }

void SocketMessageCenter::OnDestroy() {
    SocketMessageCenter* self = this;
    // The exchange clears the pointer only if it still names this object, so destroying a centre
    // that SetupInstance refused leaves the installed one in place.
    gInstance.compare_exchange_strong(self, nullptr);
}

void SocketMessageCenter::AddMessageHandler(std::int32_t protocalType, const engine::LuaFunction& handler) {
    // There is no duplicate check: a handler added twice runs twice per message and needs two
    // removals.
    mHandlers[protocalType].push_back(handler);
}

void SocketMessageCenter::RemoveMessageHandler(std::int32_t protocolType, const engine::LuaFunction& handler) {
    auto chain = mHandlers.find(protocolType);
    if (chain == mHandlers.end()) return;
    auto& handlers = chain->second;
    // An invalid function stands for the whole chain; a valid one removes its first match only.
    if (!handler.IsValid()) {
        handlers.clear();
    } else {
        for (auto it = handlers.begin(); it != handlers.end(); ++it) {
            if (*it == handler) {
                handlers.erase(it);
                break;
            }
        }
    }
    // An empty chain is erased so that Drain skips the message without decoding it.
    if (handlers.empty()) mHandlers.erase(chain);
}

void SocketMessageCenter::ClearAllMessageHandlers() { mHandlers.clear(); }

void SocketMessageCenter::PostExecOnceAction(std::function<void()> action) {
    std::lock_guard lock(mActionLock);
    // There is one slot: an action posted before the last one ran replaces it.
    mExecOnceAction = std::move(action);
}

void SocketMessageCenter::EnqueueMessage(ProtocolMessage message) {
    std::lock_guard lock(mQueueLock);
    mMessageQueue.push_back(std::move(message));
    mHasMessages = true;
}

void SocketMessageCenter::LateUpdate() {
    std::function<void()> action;
    {
        std::lock_guard lock(mActionLock);
        // Swapped out under the lock and run after it, so the action can itself post a new one,
        // which waits for the next LateUpdate.
        action.swap(mExecOnceAction);
    }
    // A connect result reaches the scripts before any message of the same frame.
    if (action) action();
    if (mHasMessages) Drain();
}

void SocketMessageCenter::Drain() {
    std::lock_guard lock(mQueueLock);
    mMessageLoopTimeChecker.StartTime();
    while (!mMessageQueue.empty()) {
        ProtocolMessage message = std::move(mMessageQueue.front());
        mMessageQueue.pop_front();
        mHasMessages = !mMessageQueue.empty();
        auto chain = mHandlers.find(message.mMessageID);
        if (chain == mHandlers.end()) continue;
        const std::string_view body = message.mDataBuffer
                                          ? std::string_view(*message.mDataBuffer).substr(0, message.mDataLength)
                                          : std::string_view();
        const std::optional<engine::LuaTable> table = Protocol::Ins().DecodeMsgToLuaTable(message.mMessageID, body);
        // The decoder copied the strings out of the body, so the buffer can go back before the
        // handlers run.
        if (table && message.mDataBuffer) SocketProxy::ReturnBytesToPool(std::move(*message.mDataBuffer));
        // A handler may change the chain; the copy runs as it was when the message came up.
        const std::vector<engine::LuaFunction> handlers = chain->second;
        for (const engine::LuaFunction& handler : handlers) {
            if (table) {
                handler.Invoke(*table);
            } else {
                // A failed decode still calls the handlers, with nil, so they must expect it.
                handler.Invoke(engine::LuaValue{});
            }
        }
        // The remaining messages stay queued and mHasMessages stays true, so the next LateUpdate
        // goes on from there.
        if (mMessageLoopTimeChecker.CheckTime(0.02f)) break;
    }
}

}  // namespace Qolibs
