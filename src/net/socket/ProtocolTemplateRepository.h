#pragma once
// Every template the scripts registered: message templates by id, nested structures by key.
// Templates are never replaced or removed; the first one registered for an id stays.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/lua/LuaValue.h"
#include "net/socket/LuaProtocolTemplate.h"

namespace Qolibs {

class ProtocolTemplateRepository {
public:
    // Does nothing for an invalid table or an id that has a template. A field type that is neither
    // text, a table nor nil, or a structure that contains itself, throws std::runtime_error and
    // stores nothing.
    void RegisterProtocolTemplate(std::int32_t msgID, const engine::LuaTable& templateTable);

    // nullptr when none.
    const LuaProtocolTemplate* TryGetProtocolTemplate(std::int32_t msgID) const;
    const LuaProtocolTemplate* TryGetStructedTemplate(const std::string& objname) const;

private:
    using StructMap = std::map<std::string, LuaProtocolTemplate>;

    // Registers a nested table under a new key into `parsed`; `ancestors` are the tables being
    // parsed around it, to refuse a template that contains itself.
    std::string ParseStructedTemplate(const engine::LuaTable& templateTable, std::vector<engine::LuaTable>& ancestors,
                                      StructMap& parsed);
    std::vector<LuaProtocolTemplateEntry> ParseEntries(const engine::LuaTable& templateTable,
                                                       std::vector<engine::LuaTable>& ancestors, StructMap& parsed);

    std::map<std::int32_t, LuaProtocolTemplate> mProtocolTemplates;
    std::map<std::string, LuaProtocolTemplate> mStructedTemplates;
    // Keys come from a counter rather than table addresses: an address is reused once its table
    // is collected or its environment reset, and would then name the wrong structure.
    std::uint64_t mNextStructKey = 0;
};

}  // namespace Qolibs
