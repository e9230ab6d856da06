/*
 * Wraps a callable kept as raw payload bytes in a function over boxed values. LuaStaticInvokerOf
 * and LuaMethodInvokerOf decide at compile time whether a signature can have such a wrapper and
 * give nullptr if not. The wrapper reads the payload back as the type it was instantiated with and
 * hands it to InvokeBoxed, which checks the count, unboxes, calls and boxes the result. Method
 * wrappers resolve self before that, so a bad self is reported ahead of bad arguments.
 */
#pragma once
// The Lua-free twins of the thunks: the same callable, read from the same payload, called with
// boxed arguments and giving a boxed result. Only members whose parameters and result all have a
// boxed form get one. Argument mismatches throw std::invalid_argument; what the call throws
// passes through.
#include <cstddef>
#include <functional>
#include <span>
#include <stdexcept>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>

#include "engine/lua/Boxing.h"
#include "engine/lua/LuaClassInfo.h"
#include "engine/lua/LuaFnTraits.h"

namespace engine {

template <class R>
constexpr bool LuaBoxedResult() {
    if constexpr (std::is_void_v<R>)
        return true;
    else
        return Boxing<std::remove_cvref_t<R>>::kBoxed;
}
// R is named by the caller and A is deduced from the empty tag value. With no parameters the fold
// is true, so the result alone decides.
template <class R, class... A>
constexpr bool LuaBoxedCall(LuaTypes<A...>) {
    return LuaBoxedResult<R>() && (Boxing<std::remove_cvref_t<A>>::kBoxed && ...);
}

[[noreturn]] void ThrowArgumentCount(const LuaCallable& callable, std::size_t expected, std::size_t given);
[[noreturn]] void ThrowArgumentType(const LuaCallable& callable, std::size_t position, const char* expected);
// `self` as a `type` pointer; throws when it is none, not a `type` or destroyed.
void* BoxedSelf(const LuaCallable& callable, const BoxedObject* self, const LuaClassInfo& type);

template <class D>
D UnboxArg(const LuaCallable& callable, const BoxedValue& value, std::size_t position) {
    // D has to be default constructible, since Unbox fills an existing value.
    D out{};
    if (!Boxing<D>::Unbox(value, out)) ThrowArgumentType(callable, position, Boxing<D>::Expected());
    return out;
}

template <class R, class... A, std::size_t... I, class Fn>
BoxedValue InvokeBoxed(const LuaCallable& callable, std::span<const BoxedValue> args, const Fn& fn,
                       std::index_sequence<I...>) {
    // Must come before the unboxing: indexing a span checks no bounds.
    if (args.size() != sizeof...(A)) ThrowArgumentCount(callable, sizeof...(A), args.size());
    // The braces make the arguments unbox from left to right, so with several bad ones the error
    // names the first.
    std::tuple<std::remove_cvref_t<A>...> values{UnboxArg<std::remove_cvref_t<A>>(callable, args[I], I)...};
    if constexpr (std::is_void_v<R>) {
        std::apply(fn, std::move(values));
        return std::monostate{};
    } else {
        // `values` outlives the Box call, so a result that refers into an argument can still be
        // read there.
        return Boxing<std::remove_cvref_t<R>>::Box(std::apply(fn, std::move(values)));
    }
}
template <class R, class... A, class Fn>
BoxedValue InvokeBoxed(const LuaCallable& callable, std::span<const BoxedValue> args, const Fn& fn, LuaTypes<A...>) {
    return InvokeBoxed<R, A...>(callable, args, fn, std::index_sequence_for<A...>{});
}

template <class F>
const F& PayloadCallable(const LuaCallable& callable) {
    // F must be the very type whose bytes were stored; the payload carries no tag to check it by.
    return *reinterpret_cast<const F*>(callable.payload.data());
}

template <class F>
BoxedValue LuaStaticInvoker(const LuaCallable& callable, const BoxedObject*, std::span<const BoxedValue> args) {
    using Traits = LuaFnTraits<F>;
    return InvokeBoxed<typename Traits::Result>(callable, args, PayloadCallable<F>(callable), typename Traits::Args{});
}

template <class T, class M>
BoxedValue LuaMethodInvoker(const LuaCallable& callable, const BoxedObject* self, std::span<const BoxedValue> args) {
    using Traits = LuaMethodTraits<M>;
    T* object = static_cast<T*>(BoxedSelf(callable, self, LuaClassOf<T>()));
    const M& method = PayloadCallable<M>(callable);
    // decltype(auto) keeps a returned reference a reference, so nothing is copied before Box sees
    // it. std::invoke takes member pointers as well as callables whose first parameter is the
    // object.
    const auto call = [object, &method](auto&&... values) -> decltype(auto) {
        return std::invoke(method, object, std::forward<decltype(values)>(values)...);
    };
    return InvokeBoxed<typename Traits::Result>(callable, args, call, typename Traits::Args{});
}

template <class F>
constexpr LuaCallable::Invoke LuaStaticInvokerOf() {
    using Traits = LuaFnTraits<F>;
    if constexpr (LuaBoxedCall<typename Traits::Result>(typename Traits::Args{}))
        return &LuaStaticInvoker<F>;
    else
        return nullptr;
}
template <class T, class M>
constexpr LuaCallable::Invoke LuaMethodInvokerOf() {
    using Traits = LuaMethodTraits<M>;
    if constexpr (LuaBoxedCall<typename Traits::Result>(typename Traits::Args{}))
        return &LuaMethodInvoker<T, M>;
    else
        return nullptr;
}

}  // namespace engine
