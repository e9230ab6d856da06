#pragma once
// One cell of a recycling scroller: the data last given to it and the Lua table that draws it
// (an instance of the scroller's item class). Calls into the table look its functions up on the
// table itself: "setData" and "onStart" are required, a missing one raises; "onInit" is optional;
// "active", "deActive" and "onDelete" are optional and called only while the game runs. A table
// from a closed or reset Lua environment is inert: nothing is called. Main thread only.
#include "engine/lua/LuaName.h"
#include "engine/lua/LuaValue.h"
#include "engine/scene/MonoBehaviour.h"

namespace Qolibs {

class ItemRender final : public engine::MonoBehaviour {
public:
    engine::LuaValue mData;
    engine::LuaTable mLuaRender;

    void SetLuaRender(engine::LuaTable table);
    const engine::LuaTable& GetLuaRender() const { return mLuaRender; }
    void OnInit();
    const engine::LuaValue& Data() const { return mData; }
    // Raises for a nil value: the bound data must be an array without holes.
    void SetData(const engine::LuaValue& value);
    void OnStart();
    void Active();
    void DeActive();
    void OnDelete();

protected:
    void Start() override;

private:
    enum class Need { Required, Optional, WhileRunning };
    // Looks the function up on the cell's table and calls it with the table first.
    template <class... A>
    void CallCell(engine::LuaName& name, Need need, const A&... args);
};

}  // namespace Qolibs
