#include "ui/list/ItemRender.h"

#include <stdexcept>
#include <string>

#include "core/launch/Game.h"
#include "engine/lua/LuaGameObject.h"
#include "engine/lua/LuaCopyArg.h"
#include "engine/scene/GameObject.h"

namespace Qolibs {

template <class... A>
void ItemRender::CallCell(std::string_view name, Need need, const A&... args) {
    if (need == Need::WhileRunning && !Game::IsRunning()) return;
    const engine::LuaFunction function = mLuaRender.GetFunction(name);
    if (!function.IsValid()) {
        // No table, or one whose environment is gone: nothing to call.
        if (!mLuaRender.IsValid() || need != Need::Required) return;
        throw std::runtime_error("子项lua渲染器缺少函数: " + std::string(name));
    }
    function.Invoke(mLuaRender, args...);
}

void ItemRender::SetLuaRender(engine::LuaTable table) {
    mLuaRender = std::move(table);
    OnInit();
}

void ItemRender::OnInit() { CallCell("onInit", Need::Optional, engine::LuaCopyArg<engine::LuaGameObject>{engine::LuaGameObject(gameObject())}); }

void ItemRender::SetData(const engine::LuaValue& value) {
    if (std::holds_alternative<std::monostate>(value)) throw std::runtime_error("传入数据为null，请检查绑定的数据是否为递增列表");
    mData = value;
    CallCell("setData", Need::Required, value);
}

void ItemRender::OnStart() { CallCell("onStart", Need::Required); }
void ItemRender::Active() { CallCell("active", Need::WhileRunning); }
void ItemRender::DeActive() { CallCell("deActive", Need::WhileRunning); }
void ItemRender::OnDelete() { CallCell("onDelete", Need::WhileRunning); }

void ItemRender::Start() { OnStart(); }

}  // namespace Qolibs
