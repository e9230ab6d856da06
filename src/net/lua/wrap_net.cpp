// The message codec as the scripts reach it.
#include <cstdint>

#include "engine/lua/LuaRegistry.h"
#include "net/socket/Protocol.h"
#include "net/socket/SocketProxy.h"
#include "net/lua/wrap_net_codec.h"

namespace Qolibs {

void RegisterNetCodecLua() {
    const engine::LuaModuleScope scope("qo_net");
    engine::LuaRegistry::Instance().OnDemand([] {
        // Ins exposes the existing singleton by pointer. TryGetProtocolTemplate is narrowed to a
        // bool: scripts can ask whether a template is registered for a message number, but never
        // receive the template pointer itself.
        engine::LuaRegistry::Instance()
            .Class<Protocol>("Qolibs.Protocol")
            .StaticProperty("Ins", [] { return &Protocol::Ins(); })
            .Method("RegisterProtocol", &Protocol::RegisterProtocol)
            .Method("TryGetProtocolTemplate",
                    [](Protocol* protocol, std::int32_t msgID) { return protocol->TryGetProtocolTemplate(msgID) != nullptr; })
            .Method("EncodeSendMessage", &Protocol::EncodeSendMessage);

        // Everything here is a static function, so scripts call it on the class and need no
        // instance, unlike Protocol, whose methods go through Ins.
        engine::LuaRegistry::Instance()
            .Class<SocketProxy>("Qolibs.SocketProxy")
            .StaticFunction("Connect", &SocketProxy::Connect)
            .StaticFunction("CloseSocket", &SocketProxy::CloseSocket)
            .StaticFunction("AddMsgListener", &SocketProxy::AddMsgListener)
            .StaticFunction("SendCmdID", &SocketProxy::SendCmdID)
            .StaticFunction("SendCmd", &SocketProxy::SendCmd)
            .StaticFunction("SetSocketDebug", &SocketProxy::SetSocketDebug);
    });
}

}  // namespace Qolibs
