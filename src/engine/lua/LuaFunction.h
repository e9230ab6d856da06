#pragma once
// A Lua function held from C++. Calls are protected with a traceback handler: a Lua error throws
// LuaException. An inert handle (its environment gone) calls nothing and returns empty results.
#include <functional>
#include <type_traits>
#include <utility>

#include "engine/lua/LuaCallFrame.h"
#include "engine/lua/LuaFwd.h"
#include "engine/lua/LuaHandle.h"
#include "engine/lua/LuaStack.h"

namespace engine {

class LuaFunction : public LuaHandle {
public:
    LuaFunction() = default;
    explicit LuaFunction(LuaHandle handle) : LuaHandle(std::move(handle)) {}

    // All results of the call.
    LuaArgs Call(const LuaArgs& args) const;

    // The fast path: pushes the arguments as they are and discards the results.
    template <class... A>
    void Invoke(const A&... args) const {
        if (lua_State* L = Acquire("LuaFunction.Invoke")) {
            LuaCallFrame frame(L, sizeof...(A) + 1);
            frame.Call(PushCall(L, args...), 0);
        }
    }

    // The first result converted to R (R{} when it is missing or of another type).
    template <class R, class... A>
    R Evaluate(const A&... args) const {
        static_assert(!std::is_same_v<R, std::string_view> && !std::is_same_v<R, const char*>,
                      "the text would not outlive the call");
        R result{};
        if (lua_State* L = Acquire("LuaFunction.Evaluate")) {
            LuaCallFrame frame(L, sizeof...(A) + 1);
            frame.Call(PushCall(L, args...), 1);
            if (!LuaStack<R>::Get(L, -1, result)) result = R{};
        }
        return result;
    }

    // A typed callback over this function; empty when this handle was never bound.
    template <class Sig>
    std::function<Sig> As() const;

    // Whether a callback can still reach its code: a plain C++ callback always can, a callback
    // over a Lua function while that function's environment lives; an empty one cannot.
    template <class Sig>
    static bool IsCallbackAlive(const std::function<Sig>& callback);

private:
    // Pushes the function and the arguments; returns the number of argument values.
    template <class... A>
    int PushCall(lua_State* L, const A&... args) const {
        PushAcquired(L);
        return (0 + ... + PushArgument(L, args));
    }
    template <class A>
    int PushArgument(lua_State* L, const A& arg) const {
        if constexpr (std::is_base_of_v<LuaHandle, A>) {
            PushAlongside(L, arg);
            return 1;
        } else {
            return LuaPush(L, arg);
        }
    }
};

}  // namespace engine

// As<Sig>() hands out this callback type.
#include "engine/lua/LuaCallback.h"
