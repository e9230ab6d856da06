#pragma once
// The callable behind LuaFunction::As<Sig>(): calls the Lua function with typed arguments and
// converts its first result. Inert (one warning, default result) once the environment is gone.
#include <functional>
#include <type_traits>
#include <utility>

#include "engine/lua/LuaFunction.h"

namespace engine {

template <class R, class... A>
class LuaCallback<R(A...)> {
public:
    explicit LuaCallback(LuaFunction function) : mFunction(std::move(function)) {}

    static LuaCallback FromStack(lua_State* L, int index) {
        return LuaCallback(LuaFunction(LuaHandle::FromStack(L, index)));
    }

    R operator()(A... args) const {
        if constexpr (std::is_void_v<R>)
            mFunction.Invoke(args...);
        else
            return mFunction.template Evaluate<std::remove_cvref_t<R>>(args...);
    }

    const LuaFunction& Function() const { return mFunction; }

private:
    LuaFunction mFunction;
};

template <class Sig>
std::function<Sig> LuaFunction::As() const {
    if (!IsBound()) return {};
    return LuaCallback<Sig>(*this);
}

template <class Sig>
bool LuaFunction::IsCallbackAlive(const std::function<Sig>& callback) {
    if (!callback) return false;
    const auto* script = callback.template target<LuaCallback<Sig>>();
    return !script || script->Function().IsValid();
}

}  // namespace engine
