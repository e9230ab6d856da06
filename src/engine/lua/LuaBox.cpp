#include "engine/lua/LuaBox.h"

#include "engine/lua/LuaInstaller.h"
#include "engine/scene/Object.h"

namespace engine {

void LuaBox::Push(lua_State* L, void* object, const LuaClassInfo& type, Destroy destroy,
                  std::shared_ptr<const Lifeline> lifeline) {
    auto* box = static_cast<LuaBox*>(lua_newuserdatauv(L, sizeof(LuaBox), 0));
    *box = LuaBox{kMagic, object, &type, destroy, nullptr};
    // A class that was never registered has no metatable: the box still converts and tests for
    // IsNull, but offers no members. The lifeline goes only where the metatable's __gc frees it.
    if (LuaInstaller::PushMetatable(L, type)) {
        lua_setmetatable(L, -2);
        if (lifeline) box->lifeline = new std::shared_ptr<const Lifeline>(std::move(lifeline));
    }
}

bool LuaBox::LifelineHolds() const { return lifeline == nullptr || (*lifeline)->holds(); }

}  // namespace engine
