#pragma once
// Fills the description of class T with what the scripts may reach: statics on the class table,
// methods and properties on instances, constructors, and a liveness check. Registering a name
// again with other parameters adds an overload (chosen by argument count, then by the kinds of
// the arguments); with the same parameters it replaces. Each callable gets its Lua thunk and, when
// its types all have a boxed form, its reflective invoker.
#include <cstring>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/lua/LuaCallback.h"
#include "engine/lua/LuaClassInfo.h"
#include "engine/lua/LuaFnTraits.h"
#include "engine/lua/LuaInvokers.h"
#include "engine/lua/LuaRegistrationArena.h"
#include "engine/lua/LuaSoleCallable.h"
#include "engine/lua/LuaThunks.h"
#include "engine/lua/LuaValue.h"

namespace engine {

template <class T>
class LuaClassBuilder {
public:
    explicit LuaClassBuilder(LuaClassInfo& info) : mInfo(info) {}

    // Any callable without state: a function pointer or a captureless lambda.
    template <class F>
    LuaClassBuilder& StaticFunction(std::string_view name, F function) {
        LuaClassInfo::AddOverload(mInfo.statics, name, Static(name, function));
        return *this;
    }
    // Read only: `getter` takes no arguments.
    template <class G>
    LuaClassBuilder& StaticProperty(std::string_view name, G getter) {
        LuaClassInfo::SetProperty(mInfo.staticProperties, name, Static(name, getter), nullptr);
        return *this;
    }
    template <class G, class S>
    LuaClassBuilder& StaticProperty(std::string_view name, G getter, S setter) {
        const LuaCallable set = Static(name, setter);
        LuaClassInfo::SetProperty(mInfo.staticProperties, name, Static(name, getter), &set);
        return *this;
    }
    // A member function pointer (of T or a base), or a callable taking the object first.
    template <class M>
    LuaClassBuilder& Method(std::string_view name, M method) {
        LuaClassInfo::AddOverload(mInfo.methods, name, Member(name, ":", method));
        return *this;
    }
    template <class G>
    LuaClassBuilder& Property(std::string_view name, G getter) {
        LuaClassInfo::SetProperty(mInfo.properties, name, Member(name, ".", getter), nullptr);
        return *this;
    }
    template <class G, class S>
    LuaClassBuilder& Property(std::string_view name, G getter, S setter) {
        const LuaCallable set = Member(name, ".", setter);
        LuaClassInfo::SetProperty(mInfo.properties, name, Member(name, ".", getter), &set);
        return *this;
    }
    // Called as the class table: Qolibs.AsyncMgr(20). The object belongs to Lua.
    template <class... A>
    LuaClassBuilder& Constructor() {
        constexpr LuaTypes<A...> args{};
        LuaClassInfo::AddOverload(mInfo.constructors, mInfo.name,
                                  Callable(&LuaConstructorThunk<T, A...>, &LuaConstructorDirect<T, A...>, nullptr, Empty{},
                                           LuaRegistrationArena::Join({mInfo.name}), args));
        return *this;
    }
    // Tells whether an object pushed earlier still exists; a destroyed one refuses method calls
    // and tests true for IsNull.
    LuaClassBuilder& Alive(bool (*check)(const T*)) {
        mInfo.alive = &CallAlive;
        mInfo.aliveCheck = reinterpret_cast<LuaClassInfo::AnyFunction>(check);
        return *this;
    }

private:
    struct Empty {};

    static bool CallAlive(LuaClassInfo::AnyFunction check, const void* object) {
        return reinterpret_cast<bool (*)(const T*)>(check)(static_cast<const T*>(object));
    }

    template <class F>
    LuaCallable Static(std::string_view name, F function) const {
        LuaSoleCallable<void, F>::Record(function);
        return Callable(&LuaStaticThunk<F>, &LuaStaticDirect<F>, LuaStaticInvokerOf<F>(), function,
                        LuaRegistrationArena::Join({mInfo.name, ".", name}), typename LuaFnTraits<F>::Args{});
    }
    template <class M>
    LuaCallable Member(std::string_view name, std::string_view separator, M method) const {
        LuaSoleCallable<T, M>::Record(method);
        return Callable(&LuaMethodThunk<T, M>, &LuaMethodDirect<T, M>, LuaMethodInvokerOf<T, M>(), method,
                        LuaRegistrationArena::Join({mInfo.name, separator, name}), typename LuaMethodTraits<M>::Args{});
    }
    template <class F, class Args>
    static LuaCallable Callable(lua_CFunction thunk, LuaCallable::Direct direct, LuaCallable::Invoke invoke,
                                const F& callable, std::string_view qualifiedName, Args args) {
        static_assert(std::is_trivially_copyable_v<F> && std::is_trivially_destructible_v<F>,
                      "bind function pointers, member function pointers or captureless lambdas");
        static_assert(sizeof(F) <= LuaCallable::kMaxPayload && alignof(F) <= 8, "a callable larger than a member pointer");
        LuaCallable result{thunk,           {},       qualifiedName, LuaArity(args), LuaVariadic(args), LuaAccepts(args),
                           invoke,          direct};
        std::memcpy(result.payload.bytes, &callable, sizeof(F));
        result.payload.length = sizeof(F);
        return result;
    }

    LuaClassInfo& mInfo;
};

}  // namespace engine
