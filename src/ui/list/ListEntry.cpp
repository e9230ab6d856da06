#include "ui/list/ListEntry.h"

#include "engine/lua/LuaStack.h"
#include "engine/lua/LuaStackGuard.h"

namespace Qolibs {
namespace {

// The data table seen from inside its handle, to look at its metatable before reading.
class DataTable : public engine::LuaTable {
public:
    explicit DataTable(const engine::LuaTable& table) : LuaTable(table) {}

    engine::LuaValue At(std::int64_t key) const {
        lua_State* L = Acquire("LuaTable.Get");
        if (L == nullptr) return {};
        const engine::LuaStackGuard guard(L, lua_gettop(L));
        PushAcquired(L);
        if (lua_getmetatable(L, -1) != 0) return Get(key);
        lua_rawgeti(L, -1, key);
        engine::LuaValue value;
        if (!engine::LuaStack<engine::LuaValue>::Get(L, -1, value)) value = engine::LuaValue{};
        return value;
    }
};

}  // namespace

engine::LuaValue ListEntry(const engine::LuaTable& data, std::int64_t key) { return DataTable(data).At(key); }

}  // namespace Qolibs
