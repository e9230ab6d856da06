#include "net/socket/SocketMessageCenter.h"

#include <algorithm>
#include <iterator>
#include <string_view>

#include "core/log/Debuger.h"
#include "engine/lua/LuaStackGuard.h"
#include "net/socket/Protocol.h"
#include "net/socket/SocketProxy.h"

namespace Qolibs {

std::mutex SocketMessageCenter::gInstanceLock;
SocketMessageCenter* SocketMessageCenter::gInstance = nullptr;

void SocketMessageCenter::SetupInstance(SocketMessageCenter* ins) {
    {
        std::lock_guard lock(gInstanceLock);
        if (gInstance == nullptr) {
            gInstance = ins;
            return;
        }
    }
    Debuger::Error("ins is setup already !");
}

SocketMessageCenter* SocketMessageCenter::getInstance() {
    SocketMessageCenter* ins = Installed();
    if (ins == nullptr) Debuger::Error("SocketMessageCenter instance is not setup ! please setup first !");
    return ins;
}

SocketMessageCenter* SocketMessageCenter::Installed() {
    std::lock_guard lock(gInstanceLock);
    return gInstance;
}

void SocketMessageCenter::PostToInstalled(std::function<void()> action) {
    std::lock_guard lock(gInstanceLock);
    if (gInstance) gInstance->PostExecOnceAction(std::move(action));
}

void SocketMessageCenter::EnqueueToInstalled(ProtocolMessage message) {
    std::lock_guard lock(gInstanceLock);
    if (gInstance) gInstance->EnqueueMessage(std::move(message));
}

void SocketMessageCenter::OnDestroy() {
    std::lock_guard lock(gInstanceLock);
    if (gInstance == this) gInstance = nullptr;
}

void SocketMessageCenter::AddMessageHandler(std::int32_t protocalType, const engine::LuaFunction& handler) {
    HandlerChain& chain = mHandlers[protocalType];
    auto handlers = chain ? std::make_shared<std::vector<engine::LuaFunction>>(*chain)
                          : std::make_shared<std::vector<engine::LuaFunction>>();
    handlers->push_back(handler);
    chain = std::move(handlers);
}

void SocketMessageCenter::RemoveMessageHandler(std::int32_t protocolType, const engine::LuaFunction& handler) {
    auto chain = mHandlers.find(protocolType);
    if (chain == mHandlers.end()) return;
    auto handlers = std::make_shared<std::vector<engine::LuaFunction>>(*chain->second);
    if (!handler.IsValid()) {
        handlers->clear();
    } else if (const auto it = std::find(handlers->begin(), handlers->end(), handler); it != handlers->end()) {
        handlers->erase(it);
    }
    if (handlers->empty()) {
        mHandlers.erase(chain);
    } else {
        chain->second = std::move(handlers);
    }
}

void SocketMessageCenter::ClearAllMessageHandlers() { mHandlers.clear(); }

void SocketMessageCenter::PostExecOnceAction(std::function<void()> action) { Push(std::move(action)); }

void SocketMessageCenter::EnqueueMessage(ProtocolMessage message) { Push(std::move(message)); }

void SocketMessageCenter::Push(Entry entry) {
    std::lock_guard lock(mQueueLock);
    mQueue.push_back(std::move(entry));
}

bool SocketMessageCenter::TakeAll() {
    std::lock_guard lock(mQueueLock);
    mDraining.swap(mQueue);
    return !mDraining.empty();
}

void SocketMessageCenter::LateUpdate() {
    mMessageLoopTimeChecker.StartTime();
    // The queue is taken in one step and no lock is held while a handler runs: a handler may close
    // the connection, whose thread hands on under the connector's gate. What the budget (or a
    // handler's exception) leaves stays in the drain and runs first in the next frame, so nothing
    // is lost or reordered; what arrives during the drain is taken once everything before it is done.
    while (!mDraining.empty() || TakeAll()) {
        Entry entry = std::move(mDraining.front());
        mDraining.pop_front();
        if (Run(entry) && mMessageLoopTimeChecker.CheckTime(0.02f)) break;
    }
}

bool SocketMessageCenter::Run(Entry& entry) {
    if (auto* action = std::get_if<std::function<void()>>(&entry)) {
        (*action)();
        return true;
    }
    return Dispatch(std::get<ProtocolMessage>(entry));
}

bool SocketMessageCenter::Dispatch(ProtocolMessage& message) {
    auto chain = mHandlers.find(message.mMessageID);
    if (chain == mHandlers.end()) return false;
    const std::string_view body = message.mDataBuffer
                                      ? std::string_view(*message.mDataBuffer).substr(0, message.mDataLength)
                                      : std::string_view();
    lua_State* L = Protocol::Ins().PushMsgToLuaTable(message.mMessageID, body);
    if (L && message.mDataBuffer) SocketProxy::ReturnBytesToPool(std::move(*message.mDataBuffer));
    // The decoded table stays on the stack for the handlers and goes once they are done or
    // one of them fails.
    const int slot = L ? lua_gettop(L) : 0;
    const engine::LuaStackGuard restore(L, slot - 1);
    const HandlerChain handlers = chain->second;
    for (const engine::LuaFunction& handler : *handlers) {
        if (L) {
            handler.Invoke(engine::LuaStackSlot{slot});
        } else {
            handler.Invoke(engine::LuaValue{});
        }
    }
    return true;
}

}  // namespace Qolibs
