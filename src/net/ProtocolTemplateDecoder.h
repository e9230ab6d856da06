#pragma once
// Turns a received message body into a new Lua table by its template (main thread only). The
// reader stops at the body's end: a body shorter than its template fails instead of reading on.
#include <functional>
#include <string_view>
#include <utility>

#include "engine/lua/LuaValue.h"
#include "net/LuaProtocolTemplate.h"
#include "net/ProtocolByteBuffer.h"
#include "net/ProtocolTemplateRepository.h"

namespace Qolibs {

class ProtocolTemplateDecoder {
public:
    // Makes each new table; the framework passes LuaProxy::CreateLuaTable.
    using TableFactory = std::function<engine::LuaTable()>;

    ProtocolTemplateDecoder(const ProtocolTemplateRepository& templates, TableFactory newTable)
        : mProtocolTemplates(templates), mNewTable(std::move(newTable)) {}

    // Throws std::exception on a short body, a negative string count or a missing structure.
    engine::LuaTable DecodeProtocolTemplate(std::string_view body, const LuaProtocolTemplate& protocolTemplate) const;

private:
    engine::LuaTable DecodeEntries(ProtocolByteBuffer& reader, const LuaProtocolTemplate& protocolTemplate) const;
    engine::LuaValue DecodeProtocolTemplateEntry(ProtocolByteBuffer& reader, const LuaProtocolTemplateEntry& entry) const;
    engine::LuaValue DecodeItem(ProtocolByteBuffer& reader, const LuaProtocolTemplateEntry& entry) const;
    static engine::LuaValue DecodeBasicProperty(ProtocolByteBuffer& reader, const std::string& type);

    const ProtocolTemplateRepository& mProtocolTemplates;
    TableFactory mNewTable;
};

}  // namespace Qolibs
