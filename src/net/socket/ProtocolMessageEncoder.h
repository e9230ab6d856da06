#pragma once
// Turns a Lua table into a message body by its template. One writing buffer serves every
// message (main thread only); only the result is a new string.
#include <cstddef>
#include <string>

#include "engine/lua/LuaValue.h"
#include "net/socket/LuaProtocolTemplate.h"
#include "net/socket/ProtocolByteBuffer.h"
#include "net/socket/ProtocolTemplateRepository.h"

namespace Qolibs {

class ProtocolMessageEncoder {
public:
    // The frame's length field is 16 bits and carries the enciphered body: DES pads a body of n
    // bytes to the next multiple of 8 above n.
    static constexpr std::size_t kMaxEncipheredBodyBytes = 65535;
    // Counts on the wire are signed 16 bits.
    static constexpr std::size_t kMaxCount = 32767;

    explicit ProtocolMessageEncoder(const ProtocolTemplateRepository& templates) : mProtocolTemplates(templates) {}

    // Throws std::runtime_error when the data does not fit the template or the wire (a missing
    // value, a value of the wrong kind or out of range, a count or body too long, a missing
    // structure); a partly written body is never returned.
    std::string EncodeSendMessage(const engine::LuaTable& cusData, const LuaProtocolTemplate& protocolTemplate);

private:
    void EncodeProtocolTemplate(const engine::LuaTable& data, const LuaProtocolTemplate& protocolTemplate);
    void EncodeProtocolTemplateEntry(const engine::LuaValue& value, const LuaProtocolTemplateEntry& entry);
    void EncodeItem(const engine::LuaValue& value, const LuaProtocolTemplateEntry& entry);
    void EncodeBasicProperty(const engine::LuaValue& value, const LuaProtocolTemplateEntry& entry);

    ProtocolByteBuffer mEncoderBuffer{false};
    const ProtocolTemplateRepository& mProtocolTemplates;
};

}  // namespace Qolibs
