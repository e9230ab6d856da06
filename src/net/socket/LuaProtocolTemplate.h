#pragma once
// The parsed layout of one message id, or of one nested structure. Main thread only: the decoder
// keeps the entries' names as Lua strings in the template it decodes with.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/lua/LuaHandle.h"
#include "net/socket/LuaProtocolTemplateEntry.h"

namespace Qolibs {

class LuaProtocolTemplate {
public:
    static LuaProtocolTemplate Message(std::int32_t messageID, std::vector<LuaProtocolTemplateEntry> entries) {
        return LuaProtocolTemplate(messageID, {}, std::move(entries));
    }
    static LuaProtocolTemplate Structure(std::string structName, std::vector<LuaProtocolTemplateEntry> entries) {
        return LuaProtocolTemplate(-1, std::move(structName), std::move(entries));
    }

    std::int32_t MessageID() const { return mMessageID; }
    const std::string& StructName() const { return mStructName; }
    const std::vector<LuaProtocolTemplateEntry>& Entries() const { return mEntries; }
    bool IsMessage() const { return mMessageID != -1; }
    bool IsStructed() const { return !mStructName.empty(); }
    // The entries' names, in order, as a Lua array the decoder made; unbound until it has.
    engine::LuaHandle& EntryNames() const { return mEntryNames; }

private:
    LuaProtocolTemplate(std::int32_t messageID, std::string structName, std::vector<LuaProtocolTemplateEntry> entries)
        : mMessageID(messageID), mStructName(std::move(structName)), mEntries(std::move(entries)) {}

    std::int32_t mMessageID;
    std::string mStructName;
    std::vector<LuaProtocolTemplateEntry> mEntries;
    mutable engine::LuaHandle mEntryNames;
};

}  // namespace Qolibs
