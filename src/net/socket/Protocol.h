#pragma once
// The message codec of the game-server connection: the templates the scripts registered, the
// encoder of the send path and the body decoder of the dispatcher. Main thread only, apart from
// Ins(), whose first use may come from the receive thread.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/lua/LuaValue.h"
#include "net/socket/ProtocolMessageEncoder.h"
#include "net/socket/ProtocolTemplateDecoder.h"
#include "net/socket/ProtocolTemplateRepository.h"

namespace Qolibs {

class Protocol {
public:
    // Tables are made in the framework's Lua environment.
    static Protocol& Ins();

    explicit Protocol(ProtocolTemplateDecoder::EnvSource env);
    Protocol(const Protocol&) = delete;
    Protocol& operator=(const Protocol&) = delete;

    // First wins; see ProtocolTemplateRepository::RegisterProtocolTemplate.
    void RegisterProtocol(std::int32_t cusID, const engine::LuaTable& cusData);
    const LuaProtocolTemplate* TryGetProtocolTemplate(std::int32_t msgID) const;

    // Nothing when no template is registered for the id; throws std::runtime_error when the data
    // does not encode.
    std::optional<std::string> EncodeSendMessage(std::int32_t messageID, const engine::LuaTable& messageData);

    // The body as a new table; nothing when the id has no template, or when the body does not
    // decode, which is logged as "msg [id] decode fail,reason".
    std::optional<engine::LuaTable> DecodeMsgToLuaTable(std::int32_t messageID, std::string_view body);
    // The same table left on top of the framework environment's stack, whose state it returns;
    // nullptr (the stack unchanged) when DecodeMsgToLuaTable would give nothing.
    lua_State* PushMsgToLuaTable(std::int32_t messageID, std::string_view body);

private:
    ProtocolTemplateRepository mProtocolTemplates;
    ProtocolMessageEncoder mEncoder;
    ProtocolTemplateDecoder mDecoder;
};

}  // namespace Qolibs
