#pragma once
// Result and parameter types of the callables the registry binds.
namespace engine {

template <class... A>
struct LuaTypes {};

// Free callables: function pointers and lambdas (through their call operator).
template <class F>
struct LuaFnTraits : LuaFnTraits<decltype(&F::operator())> {};
template <class R, class... A>
struct LuaFnTraits<R (*)(A...)> {
    using Result = R;
    using Args = LuaTypes<A...>;
};
template <class R, class... A>
struct LuaFnTraits<R (*)(A...) noexcept> : LuaFnTraits<R (*)(A...)> {};
template <class R, class C, class... A>
struct LuaFnTraits<R (C::*)(A...) const> : LuaFnTraits<R (*)(A...)> {};
template <class R, class C, class... A>
struct LuaFnTraits<R (C::*)(A...) const noexcept> : LuaFnTraits<R (*)(A...)> {};

template <class Types>
struct LuaTail;
template <class First, class... Rest>
struct LuaTail<LuaTypes<First, Rest...>> {
    using type = LuaTypes<Rest...>;
};

// Methods: member function pointers, or free callables that take the object first; Args are the
// parameters after the object.
template <class M>
struct LuaMethodTraits {
    using Result = typename LuaFnTraits<M>::Result;
    using Args = typename LuaTail<typename LuaFnTraits<M>::Args>::type;
};
template <class R, class C, class... A>
struct LuaMethodTraits<R (C::*)(A...)> {
    using Result = R;
    using Args = LuaTypes<A...>;
};
template <class R, class C, class... A>
struct LuaMethodTraits<R (C::*)(A...) const> : LuaMethodTraits<R (C::*)(A...)> {};
template <class R, class C, class... A>
struct LuaMethodTraits<R (C::*)(A...) noexcept> : LuaMethodTraits<R (C::*)(A...)> {};
template <class R, class C, class... A>
struct LuaMethodTraits<R (C::*)(A...) const noexcept> : LuaMethodTraits<R (C::*)(A...)> {};

}  // namespace engine
