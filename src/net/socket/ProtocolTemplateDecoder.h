#pragma once
// Turns a received message body into a new Lua table by its template (main thread only). The
// tables are built directly on the Lua stack of a fresh, metatable-free tree, so no field write
// can run script code; only the finished message is held as a handle. The reader stops at the
// body's end: a body shorter than its template fails instead of reading on.
#include <functional>
#include <string_view>
#include <utility>

#include "engine/lua/LuaEnv.h"
#include "engine/lua/LuaTable.h"
#include "net/socket/LuaProtocolTemplate.h"
#include "net/socket/ProtocolByteBuffer.h"
#include "net/socket/ProtocolTemplateRepository.h"

namespace Qolibs {

class ProtocolTemplateDecoder {
public:
    // The environment the tables are made in; the framework passes its own, nullptr when none.
    using EnvSource = std::function<engine::LuaEnv*()>;

    ProtocolTemplateDecoder(const ProtocolTemplateRepository& templates, EnvSource env)
        : mProtocolTemplates(templates), mEnv(std::move(env)) {}

    // Throws std::exception on a short body, a negative count, a missing structure or no
    // environment; the Lua stack is left as it was.
    engine::LuaTable DecodeProtocolTemplate(std::string_view body, const LuaProtocolTemplate& protocolTemplate) const;
    // The same table left on top of the environment's stack, whose state it returns: the
    // dispatcher hands it to its handlers without a registry reference.
    lua_State* PushProtocolTemplate(std::string_view body, const LuaProtocolTemplate& protocolTemplate) const;

private:
    // Each Push leaves exactly one value on top of the stack.
    void PushEntries(lua_State* L, ProtocolByteBuffer& reader, const LuaProtocolTemplate& protocolTemplate) const;
    void PushEntry(lua_State* L, ProtocolByteBuffer& reader, const LuaProtocolTemplateEntry& entry) const;
    void PushItem(lua_State* L, ProtocolByteBuffer& reader, const LuaProtocolTemplateEntry& entry,
                  const LuaProtocolTemplate* structure) const;
    const LuaProtocolTemplate* StructureOf(const LuaProtocolTemplateEntry& entry) const;
    // Pushes the template's entry names, made in L's environment on first use there.
    static void PushEntryNames(lua_State* L, const LuaProtocolTemplate& protocolTemplate);

    const ProtocolTemplateRepository& mProtocolTemplates;
    EnvSource mEnv;
};

}  // namespace Qolibs
