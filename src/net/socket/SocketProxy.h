#pragma once
#include <cstdint>
#include <string>

#include "engine/lua/LuaFunction.h"
#include "engine/lua/LuaTable.h"

namespace Qolibs {

// The scripts' side of the single game-server connection.
class SocketProxy {
public:
    static void Connect(const std::string& cusIP, int cusPort, const engine::LuaFunction& cusConnectedCB,
                        const engine::LuaFunction& cusDisconnectCB);
    static void CloseSocket();
    static void AddMsgListener(const engine::LuaTable& cusTemplate, const engine::LuaFunction& cusCB);
    // 0 when not connected, -1 without a template for the id, 1 when the frame was handed on.
    static int SendCmdID(std::int32_t msgID, const engine::LuaTable& cusData);
    static bool SendCmd(const engine::LuaTable& cusTemplate, const engine::LuaTable& cusData);
    static void SetSocketDebug(bool beDebug);

    // Not for the scripts: the quit teardown waits here, after CloseSocket and outside any
    // handler, until the closed connection's thread has ended, before the dispatcher goes.
    static void JoinClosedSocket();

    // Body buffers go back to the frame decoder's pool once decoded.
    static void ReturnBytesToPool(std::string buffer);
};

}  // namespace Qolibs
