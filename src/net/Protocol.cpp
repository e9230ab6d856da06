/*
 * Joins the template store with the encoder and decoder that work from it: templates are
 * registered by message ID, and each encode or decode looks its template up first. Both directions
 * answer nullopt for an unregistered ID.
 */
#include "net/Protocol.h"

#include <exception>

#include "core/Debuger.h"
#include "core/LuaProxy.h"

namespace Qolibs {

Protocol& Protocol::Ins() {
    static Protocol instance(&LuaProxy::CreateLuaTable);
    return instance;
}

// The decoder keeps a reference to this repository, so it also finds templates registered later.
Protocol::Protocol(ProtocolTemplateDecoder::TableFactory newTable)
    : mEncoder(mProtocolTemplates), mDecoder(mProtocolTemplates, std::move(newTable)) {}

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
    const LuaProtocolTemplate* found = mProtocolTemplates.TryGetProtocolTemplate(messageID);
    if (!found) return std::nullopt;
    // A short body throws midway; the half-filled table is then dropped and the caller gets the
    // same nullopt as for an unknown ID, with only the log telling the two apart.
    try {
        return mDecoder.DecodeProtocolTemplate(body, *found);
    } catch (const std::exception& e) {
        Debuger::Log("msg [{0}] decode fail,{1}", messageID, std::string(e.what()));
    }
    return std::nullopt;
}

}  // namespace Qolibs
