#include "ui/list/ItemRender.h"

#include <stdexcept>
#include <string>

#include "core/launch/Game.h"
#include "engine/lua/LuaCallFrame.h"
#include "engine/lua/LuaStack.h"
#include "engine/lua/LuaGameObject.h"
#include "engine/lua/LuaCopyArg.h"
#include "engine/scene/GameObject.h"

namespace Qolibs {
namespace {

// The cell's table seen from inside its handle, so that a method is looked up and called in one
// protected call without taking a registry reference for the function: a scroll makes these
// calls for every cell it shows or hides.
class CellTable : public engine::LuaTable {
public:
    explicit CellTable(const engine::LuaTable& table) : LuaTable(table) {}

    // False, with nothing called, when the field is not a function or the table is inert.
    template <class... A>
    bool InvokeMethod(engine::LuaName& name, const A&... args) const {
        lua_State* L = Acquire("LuaTable.Get");
        if (L == nullptr) return false;
        engine::LuaCallFrame frame(L, static_cast<int>(sizeof...(A)) + 5);
        lua_pushcfunction(L, &LookUpAndCall);
        name.Push(L);
        PushAcquired(L);
        frame.Call((2 + ... + engine::LuaPush(L, args)), 1);
        return lua_toboolean(L, -1) != 0;
    }

private:
    // (name, table, arguments...): reads the field through the metamethods, as every field read
    // of a table is, and calls it with the table first; false when it is not a function.
    static int LookUpAndCall(lua_State* L) {
        lua_pushvalue(L, 1);
        lua_gettable(L, 2);
        if (lua_type(L, -1) != LUA_TFUNCTION) {
            lua_pushboolean(L, 0);
            return 1;
        }
        lua_replace(L, 1);
        lua_call(L, lua_gettop(L) - 1, 0);
        lua_pushboolean(L, 1);
        return 1;
    }
};

// The cell's methods: a scroll calls them for every cell it shows or hides.
engine::LuaName onInitMethod{"onInit"};
engine::LuaName setDataMethod{"setData"};
engine::LuaName onStartMethod{"onStart"};
engine::LuaName activeMethod{"active"};
engine::LuaName deActiveMethod{"deActive"};
engine::LuaName onDeleteMethod{"onDelete"};

}  // namespace

template <class... A>
void ItemRender::CallCell(engine::LuaName& name, Need need, const A&... args) {
    if (need == Need::WhileRunning && !Game::IsRunning()) return;
    // Called straight from the table: a scroll calls these for every cell it shows or hides.
    if (CellTable(mLuaRender).InvokeMethod(name, args...)) return;
    // No table, or one whose environment is gone: nothing to call.
    if (!mLuaRender.IsValid() || need != Need::Required) return;
    throw std::runtime_error("子项lua渲染器缺少函数: " + std::string(name.view()));
}

void ItemRender::SetLuaRender(engine::LuaTable table) {
    mLuaRender = std::move(table);
    OnInit();
}

void ItemRender::OnInit() {
    CallCell(onInitMethod, Need::Optional,
             engine::LuaCopyArg<engine::LuaGameObject>{engine::LuaGameObject(gameObject())});
}

void ItemRender::SetData(const engine::LuaValue& value) {
    if (std::holds_alternative<std::monostate>(value)) throw std::runtime_error("传入数据为null，请检查绑定的数据是否为递增列表");
    mData = value;
    CallCell(setDataMethod, Need::Required, value);
}

void ItemRender::OnStart() { CallCell(onStartMethod, Need::Required); }
void ItemRender::Active() { CallCell(activeMethod, Need::WhileRunning); }
void ItemRender::DeActive() { CallCell(deActiveMethod, Need::WhileRunning); }
void ItemRender::OnDelete() { CallCell(onDeleteMethod, Need::WhileRunning); }

void ItemRender::Start() { OnStart(); }

}  // namespace Qolibs
