/*
 * Reads a body field by field in template order and builds the matching Lua tables on the stack.
 * PushEntries makes one table, PushEntry adds a field's value or list to the stack, and PushItem
 * reads one value or goes back into PushEntries for a structure. They share one reader, so each
 * read starts where the last one ended. Field names are cached as a Lua array in the template and
 * made again for another Lua environment.
 */
#include "net/socket/ProtocolTemplateDecoder.h"

#include <cstdint>
#include <stdexcept>
#include <string>

#include "engine/lua/LuaStackGuard.h"
#include "lua.h"

namespace Qolibs {

engine::LuaTable ProtocolTemplateDecoder::DecodeProtocolTemplate(std::string_view body,
                                                                 const LuaProtocolTemplate& protocolTemplate) const {
    lua_State* L = PushProtocolTemplate(body, protocolTemplate);
    // The handle must be taken before the pop, since afterwards nothing on the stack keeps the
    // table alive.
    engine::LuaTable table(engine::LuaHandle::FromStack(L, -1));
    lua_pop(L, 1);
    return table;
}

lua_State* ProtocolTemplateDecoder::PushProtocolTemplate(std::string_view body,
                                                         const LuaProtocolTemplate& protocolTemplate) const {
    engine::LuaEnv* env = mEnv();
    lua_State* L = env ? env->State() : nullptr;
    if (!L) throw std::runtime_error("no Lua environment");
    // Should a read throw halfway, the guard drops the half-built tables from the stack; Keep lets
    // the finished one stay.
    engine::LuaStackGuard guard(L, lua_gettop(L));
    ProtocolByteBuffer reader(body);
    PushEntries(L, reader, protocolTemplate);
    guard.Keep();
    return L;
}

void ProtocolTemplateDecoder::PushEntries(lua_State* L, ProtocolByteBuffer& reader,
                                          const LuaProtocolTemplate& protocolTemplate) const {
    // Room for this table, its names, a field's name, list and item, nested structures going
    // deeper on their own.
    if (!lua_checkstack(L, 5)) throw std::runtime_error("Protocol message nests too deep");
    const auto& entries = protocolTemplate.Entries();
    lua_createtable(L, 0, static_cast<int>(entries.size()));
    // Each field's name comes from the template's array of Lua strings: a set by a C string would
    // look the name up in the string cache, and compare it, for every field of every message. The
    // table is new and has no metatable, so a raw set is what a set would do.
    PushEntryNames(L, protocolTemplate);
    lua_Integer index = 0;
    for (const LuaProtocolTemplateEntry& entry : entries) {
        lua_rawgeti(L, -1, ++index);
        PushEntry(L, reader, entry);
        // The stack holds table, names, name and value from the bottom up, so the table is at -4.
        // The raw set pops name and value, leaving the names array on top for the next round.
        lua_rawset(L, -4);
    }
    // Drops the names array and leaves the finished table on top.
    lua_pop(L, 1);
}

void ProtocolTemplateDecoder::PushEntryNames(lua_State* L, const LuaProtocolTemplate& protocolTemplate) {
    engine::LuaHandle& names = protocolTemplate.EntryNames();
    // The cached array is usable only in the Lua environment it was made in; otherwise it is built
    // again below.
    if (names.BelongsTo(L)) {
        names.Push(L);
        return;
    }
    const auto& entries = protocolTemplate.Entries();
    lua_createtable(L, static_cast<int>(entries.size()), 0);
    lua_Integer index = 0;
    for (const LuaProtocolTemplateEntry& entry : entries) {
        lua_pushlstring(L, entry.mName.data(), entry.mName.size());
        lua_rawseti(L, -2, ++index);
    }
    // The array also stays on the stack, so both paths leave the caller one value.
    names = engine::LuaHandle::FromStack(L, -1);
}

void ProtocolTemplateDecoder::PushEntry(lua_State* L, ProtocolByteBuffer& reader,
                                        const LuaProtocolTemplateEntry& entry) const {
    // Looked up once per field, so a list of 100 structures costs one search. An unregistered
    // structure fails even when its list is empty.
    const LuaProtocolTemplate* structure = StructureOf(entry);
    if (!entry.mIsRepeated) {
        PushItem(L, reader, entry, structure);
        return;
    }
    const std::int16_t count = reader.ReadShort();
    // A count of 0 gives the field an empty table, not nil.
    lua_createtable(L, count > 0 ? count : 0, 0);
    for (int i = 1; i <= count; ++i) {
        PushItem(L, reader, entry, structure);
        lua_rawseti(L, -2, i);
    }
}

void ProtocolTemplateDecoder::PushItem(lua_State* L, ProtocolByteBuffer& reader, const LuaProtocolTemplateEntry& entry,
                                       const LuaProtocolTemplate* structure) const {
    switch (entry.mWireType) {
        case ProtocolWireType::Int8:
            lua_pushinteger(L, reader.ReadByte());
            return;
        case ProtocolWireType::Int16:
            lua_pushinteger(L, reader.ReadShort());
            return;
        case ProtocolWireType::Int32:
            lua_pushinteger(L, reader.ReadInt());
            return;
        case ProtocolWireType::Int64Str: {
            // The 64-bit value becomes decimal text, which the encoder accepts back for the same
            // type.
            const std::string text = std::to_string(reader.ReadLong());
            lua_pushlstring(L, text.data(), text.size());
            return;
        }
        case ProtocolWireType::String: {
            const std::string_view text = reader.ReadUTF8String();
            // Lua makes its own copy with an explicit length, so zero bytes survive and the string
            // does not depend on the body.
            lua_pushlstring(L, text.data(), text.size());
            return;
        }
        case ProtocolWireType::Structure:
            // The pointer is never null here, since StructureOf throws when the lookup fails.
            PushEntries(L, reader, *structure);
            return;
        default:
            // Takes no bytes from the body, and a nil set into the table leaves the field absent.
            lua_pushnil(L);
            return;
    }
}

const LuaProtocolTemplate* ProtocolTemplateDecoder::StructureOf(const LuaProtocolTemplateEntry& entry) const {
    if (entry.mWireType != ProtocolWireType::Structure) return nullptr;
    // The type string is set here because ParseEntries fills it in whenever it sets the structure
    // type.
    const LuaProtocolTemplate* structure = mProtocolTemplates.TryGetStructedTemplate(*entry.mTypeStr);
    if (!structure) throw std::runtime_error("Protocol subtype not registered : " + entry.mName);
    return structure;
}

}  // namespace Qolibs
