#pragma once
#include <cstdint>
#include <functional>

#include "engine/lua/LuaTable.h"

namespace Qolibs {

// A hook through which a network profiler can watch game-server messages; nothing in the
// framework sets the handlers. The heartbeat ids are left out, as the connection's own debug
// logging leaves them out.
class NetworkProfilerNotifier {
public:
    using MessageHandler = std::function<void(std::int32_t id, const engine::LuaTable& message)>;
    using IdHandler = std::function<void(std::int32_t id)>;

    static NetworkProfilerNotifier* getInstance();

    MessageHandler mReceiveStartHandler;
    IdHandler mReceiveEndHandler;
    MessageHandler mSendStartHandler;
    IdHandler mSendEndHandler;

    void NotifyReceiveStart(std::int32_t id, const engine::LuaTable& message);
    void NotifyReceiveEnd(std::int32_t id);
    void NotifySendStart(std::int32_t id, const engine::LuaTable& message);
    void NotifySendEnd(std::int32_t id);
};

}  // namespace Qolibs
