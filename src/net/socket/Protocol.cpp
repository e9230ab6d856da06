/*
 * Looks up the template registered for a message id and passes it with the data to the encoder or
 * the decoder. Templates must therefore be registered before messages of that id can travel.
 */
#include "net/socket/Protocol.h"

#include <exception>

#include "core/log/Debuger.h"
#include "core/script/LuaModule.h"

namespace Qolibs {

Protocol& Protocol::Ins() {
    // Passes a function instead of the environment itself, so creating the instance does not touch
    // Lua.
    static Protocol instance([] { return LuaModule::Instance().Env(); });
    return instance;
}

Protocol::Protocol(ProtocolTemplateDecoder::EnvSource env)
    : mEncoder(mProtocolTemplates), mDecoder(mProtocolTemplates, std::move(env)) {}

void Protocol::RegisterProtocol(std::int32_t cusID, const engine::LuaTable& cusData) {
    mProtocolTemplates.RegisterProtocolTemplate(cusID, cusData);
}

const LuaProtocolTemplate* Protocol::TryGetProtocolTemplate(std::int32_t msgID) const {
    return mProtocolTemplates.TryGetProtocolTemplate(msgID);
}

std::optional<std::string> Protocol::EncodeSendMessage(std::int32_t messageID, const engine::LuaTable& messageData) {
    const LuaProtocolTemplate* found = mProtocolTemplates.TryGetProtocolTemplate(messageID);
    if (!found) return std::nullopt;
    return mEncoder.EncodeSendMessage(messageData, *found);
}

std::optional<engine::LuaTable> Protocol::DecodeMsgToLuaTable(std::int32_t messageID, std::string_view body) {
    lua_State* L = PushMsgToLuaTable(messageID, body);
    if (!L) return std::nullopt;
    // The handle is taken while the table is still on the stack; the pop then restores the stack's
    // height.
    engine::LuaTable table(engine::LuaHandle::FromStack(L, -1));
    lua_pop(L, 1);
    return table;
}

lua_State* Protocol::PushMsgToLuaTable(std::int32_t messageID, std::string_view body) {
    const LuaProtocolTemplate* found = mProtocolTemplates.TryGetProtocolTemplate(messageID);
    if (!found) return nullptr;
    try {
        return mDecoder.PushProtocolTemplate(body, *found);
    } catch (const std::exception& e) {
        Debuger::Log("msg [{0}] decode fail,{1}", messageID, std::string(e.what()));
    }
    return nullptr;
}

}  // namespace Qolibs
