#pragma once
// The lua_CFunctions generated for bound members. Each reads its callable from upvalue 1 (or
// from LuaSoleCallable, where that keeps it) and its qualified name (for errors) from upvalue 2,
// converts the arguments straight off the stack, calls and pushes the result; its Direct form does
// the same with the callable's bytes given, for an overload dispatcher whose own upvalue 2 holds
// the shared name. A std::exception from a conversion or the call becomes a Lua error carrying
// what(), raised only after the catch block has closed.
#include <cstddef>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <variant>

#include "engine/lua/LuaBox.h"
#include "engine/lua/LuaClassInfo.h"
#include "engine/lua/LuaFnTraits.h"
#include "engine/lua/LuaSoleCallable.h"
#include "engine/lua/LuaStack.h"
#include "lua.h"

namespace engine {

// "bad argument #n to 'Name' (<expected> expected, got <type>)"; n counts from the first argument
// after `shift` leading values (self, the class table).
[[noreturn]] void LuaArgError(lua_State* L, int index, int shift, const char* expected);
// Keeps the message of a call's failure (on this thread) until LuaRaisePending raises it, so
// that a call that works builds no string of its own.
void LuaKeepPending(const char* message);
[[noreturn]] void LuaRaisePending(lua_State* L);
// The object at index 1 as a `type` pointer; raises a Lua error when it is not one or when it
// was destroyed.
void* LuaCheckSelf(lua_State* L, const LuaClassInfo& type);
// The same, inline for the common case: an object of exactly class T, without a liveness check.
template <class T>
[[gnu::always_inline]] inline T* LuaSelf(lua_State* L) {
    const LuaBox* box = LuaBox::From(L, 1);
    if (box && box->type->cppType == &typeid(T) && box->object && !box->type->checksAlive && !box->lifeline) [[likely]]
        return static_cast<T*>(box->object);
    return static_cast<T*>(LuaCheckSelf(L, LuaClassOf<T>()));
}

template <class T>
using LuaParam = std::remove_cvref_t<T>;

template <class... A>
constexpr bool LuaIsVariadic() {
    if constexpr (sizeof...(A) == 0)
        return false;
    else
        return std::is_same_v<LuaParam<std::tuple_element_t<sizeof...(A) - 1, std::tuple<A...>>>, LuaArgs>;
}

template <class... A>
constexpr int LuaArity(LuaTypes<A...>) {
    return static_cast<int>(sizeof...(A)) - (LuaIsVariadic<A...>() ? 1 : 0);
}
template <class... A>
constexpr bool LuaVariadic(LuaTypes<A...>) {
    return LuaIsVariadic<A...>();
}

// Converts each argument into a scratch value and keeps nothing: overloads of one argument count
// are told apart by this before one of them is called.
template <class... A, std::size_t... I>
bool LuaAcceptsImpl([[maybe_unused]] lua_State* L, [[maybe_unused]] int first, std::index_sequence<I...>) {
    [[maybe_unused]] const auto accepts = [L](int index, auto type) {
        using D = typename decltype(type)::type;
        if constexpr (std::is_same_v<D, LuaArgs>) {
            return true;
        } else {
            D value{};
            return LuaStack<D>::Get(L, index, value);
        }
    };
    return (accepts(first + static_cast<int>(I), std::type_identity<LuaParam<A>>{}) && ...);
}
template <class... A>
bool LuaAcceptsArgs(lua_State* L, int first) {
    return LuaAcceptsImpl<A...>(L, first, std::index_sequence_for<A...>{});
}
template <class... A>
constexpr LuaCallable::Accepts LuaAccepts(LuaTypes<A...>) {
    return &LuaAcceptsArgs<A...>;
}

// Inline in every thunk: a call per argument would cost about what the conversion does.
template <class D>
[[gnu::always_inline]] inline D LuaCheckArg(lua_State* L, int index, int shift) {
    D value{};
    if (!LuaStack<D>::Get(L, index, value)) LuaArgError(L, index, shift, LuaStack<D>::Expected());
    return value;
}

template <class T>
void LuaDelete(void* object) {
    delete static_cast<T*>(object);
}

template <class V>
int LuaPushResult(lua_State* L, const V& result) {
    return LuaPush(L, result);
}
// Lua owns what a constructor (or a factory returning unique_ptr) made; no object is nil.
template <class T>
int LuaPushResult(lua_State* L, std::unique_ptr<T>&& result) {
    if (!result) {
        lua_pushnil(L);
        return 1;
    }
    LuaBox::Push(L, result.get(), LuaClassOf<T>(), &LuaDelete<T>);
    result.release();
    return 1;
}

// The arguments convert inside the try too: a conversion that throws (an allocation, a handle's
// shared state) must leave as a Lua error like the call's own failures. Argument errors are Lua
// errors already and pass the catch.
template <class R, class... A, std::size_t... I, class Fn>
int LuaCallImpl(lua_State* L, [[maybe_unused]] int first, [[maybe_unused]] int shift, const Fn& fn,
                std::index_sequence<I...>) {
    using Result = std::conditional_t<std::is_void_v<R>, std::monostate, std::remove_cvref_t<R>>;
    std::optional<Result> result;
    bool failed = false;
    try {
        std::tuple<LuaParam<A>...> args{LuaCheckArg<LuaParam<A>>(L, first + static_cast<int>(I), shift)...};
        if constexpr (std::is_void_v<R>) {
            std::apply(fn, std::move(args));
        } else {
            result.emplace(std::apply(fn, std::move(args)));
        }
    } catch (const std::exception& e) {
        failed = true;
        LuaKeepPending(e.what());
    }
    if (failed) [[unlikely]]
        LuaRaisePending(L);
    if constexpr (std::is_void_v<R>) {
        return 0;
    } else {
        return LuaPushResult(L, std::move(*result));
    }
}

template <class R, class... A, class Fn>
int LuaCall(lua_State* L, int first, int shift, const Fn& fn, LuaTypes<A...>) {
    return LuaCallImpl<R, A...>(L, first, shift, fn, std::index_sequence_for<A...>{});
}

// The callable's bytes of this closure: upvalue 1, unless the type keeps its only callable.
template <class Owner, class F>
const void* LuaPayload(lua_State* L) {
    if (const F* sole = LuaSoleCallable<Owner, F>::Get()) [[likely]]
        return sole;
    return lua_touserdata(L, lua_upvalueindex(1));
}

// Each Direct form is inlined into its thunk, which a script runs on every call: a call between
// the two would cost about as much as the thunk's own checks. Dispatchers call the Direct form.

// Static functions and static property accessors: arguments from index 1.
template <class F>
[[gnu::always_inline]] inline int LuaStaticDirect(lua_State* L, const void* payload) {
    using Traits = LuaFnTraits<F>;
    return LuaCall<typename Traits::Result>(L, 1, 0, *static_cast<const F*>(payload), typename Traits::Args{});
}
template <class F>
int LuaStaticThunk(lua_State* L) {
    return LuaStaticDirect<F>(L, LuaPayload<void, F>(L));
}

// Methods and property accessors: the object at index 1, arguments from index 2.
template <class T, class M>
[[gnu::always_inline]] inline int LuaMethodDirect(lua_State* L, const void* payload) {
    using Traits = LuaMethodTraits<M>;
    const M& method = *static_cast<const M*>(payload);
    T* self = LuaSelf<T>(L);
    const auto call = [self, &method](auto&&... args) -> decltype(auto) {
        return std::invoke(method, self, std::forward<decltype(args)>(args)...);
    };
    return LuaCall<typename Traits::Result>(L, 2, 1, call, typename Traits::Args{});
}
template <class T, class M>
int LuaMethodThunk(lua_State* L) {
    return LuaMethodDirect<T, M>(L, LuaPayload<T, M>(L));
}

// Constructors, reached through the class table's __call: arguments from index 2.
template <class T, class... A>
int LuaConstructorDirect(lua_State* L, const void*) {
    // Plain aggregates (colours, rectangles) take their members in braces: not every compiler the
    // project builds with (clang 14) initialises an aggregate from parentheses.
    const auto make = [](auto&&... args) {
        if constexpr (std::is_constructible_v<T, decltype(args)...>)
            return std::make_unique<T>(std::forward<decltype(args)>(args)...);
        else
            return std::unique_ptr<T>(new T{std::forward<decltype(args)>(args)...});
    };
    return LuaCall<std::unique_ptr<T>>(L, 2, 1, make, LuaTypes<A...>{});
}
template <class T, class... A>
int LuaConstructorThunk(lua_State* L) {
    return LuaConstructorDirect<T, A...>(L, nullptr);
}

}  // namespace engine
