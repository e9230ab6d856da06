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
#include "engine/lua/LuaSoleCallable.h"
#include "engine/lua/LuaThunks.h"
#include "engine/lua/LuaValue.h"

namespace engine {

// What a registration's run adds (see LuaRegistry::OnDemand): all of it; what environments need
// at once (names, bases, constructors, liveness checks, enums); or, run again, the members left.
enum class LuaRegistrationPass { Whole, NamesOnly, Completing };

template <class T>
class LuaClassBuilder {
public:
    explicit LuaClassBuilder(LuaClassInfo& info, LuaRegistrationPass pass = LuaRegistrationPass::Whole)
        : mInfo(info), mPass(pass) {}

    // Any callable without state: a function pointer or a captureless lambda.
    template <class F>
    LuaClassBuilder& StaticFunction(std::string_view name, F function) {
        if (!ChangeStatics()) return *this;
        LuaClassInfo::AddOverload(mInfo.mStatics, name, Static(function));
        return *this;
    }
    // Read only: `getter` takes no arguments.
    template <class G>
    LuaClassBuilder& StaticProperty(std::string_view name, G getter) {
        if (!ChangeStatics()) return *this;
        LuaClassInfo::SetProperty(mInfo.mStaticProperties, name, Static(getter), nullptr);
        return *this;
    }
    template <class G, class S>
    LuaClassBuilder& StaticProperty(std::string_view name, G getter, S setter) {
        if (!ChangeStatics()) return *this;
        const LuaCallable set = Static(setter);
        LuaClassInfo::SetProperty(mInfo.mStaticProperties, name, Static(getter), &set);
        return *this;
    }
    // A member function pointer (of T or a base), or a callable taking the object first.
    template <class M>
    LuaClassBuilder& Method(std::string_view name, M method) {
        if (mPass == LuaRegistrationPass::NamesOnly) return *this;
        LuaClassInfo::AddOverload(mInfo.mMethods, name, Member(':', method));
        return *this;
    }
    template <class G>
    LuaClassBuilder& Property(std::string_view name, G getter) {
        if (mPass == LuaRegistrationPass::NamesOnly) return *this;
        LuaClassInfo::SetProperty(mInfo.mProperties, name, Member('.', getter), nullptr);
        return *this;
    }
    template <class G, class S>
    LuaClassBuilder& Property(std::string_view name, G getter, S setter) {
        if (mPass == LuaRegistrationPass::NamesOnly) return *this;
        // The setter's errors name the property as the getter's do.
        const LuaCallable set = Member('.', setter);
        LuaClassInfo::SetProperty(mInfo.mProperties, name, Member('.', getter), &set);
        return *this;
    }
    // Called as the class table: Qolibs.AsyncMgr(20). The object belongs to Lua.
    template <class... A>
    LuaClassBuilder& Constructor() {
        if (mPass == LuaRegistrationPass::Completing) return *this;  // added with the names
        mInfo.KeepTableContents();
        constexpr LuaTypes<A...> args{};
        LuaClassInfo::AddOverload(mInfo.mConstructors, mInfo.name,
                                  Callable(&LuaConstructorThunk<T, A...>, &LuaConstructorDirect<T, A...>, nullptr,
                                           Empty{}, mInfo.NameForMembers(), '\0', args));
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

    // Whether statics are added now. Adding them changes the class table, so the contents that
    // environments made before were made with are kept first; a completing run adds what those
    // environments were always to see.
    bool ChangeStatics() {
        if (mPass == LuaRegistrationPass::NamesOnly) return false;
        if (mPass == LuaRegistrationPass::Whole) mInfo.KeepTableContents();
        return true;
    }

    static bool CallAlive(LuaClassInfo::AnyFunction check, const void* object) {
        return reinterpret_cast<bool (*)(const T*)>(check)(static_cast<const T*>(object));
    }

    template <class F>
    LuaCallable Static(F function) const {
        LuaSoleCallable<void, F>::Record(function);
        return Callable(&LuaStaticThunk<F>, &LuaStaticDirect<F>, LuaStaticInvokerOf<F>(), function,
                        mInfo.NameForMembers(), '.', typename LuaFnTraits<F>::Args{});
    }
    template <class M>
    LuaCallable Member(char separator, M method) const {
        LuaSoleCallable<T, M>::Record(method);
        return Callable(&LuaMethodThunk<T, M>, &LuaMethodDirect<T, M>, LuaMethodInvokerOf<T, M>(), method,
                        mInfo.NameForMembers(), separator, typename LuaMethodTraits<M>::Args{});
    }
    // The registry names the member (memberName) as it adds the callable.
    template <class F, class Args>
    static LuaCallable Callable(lua_CFunction thunk, LuaCallable::Direct direct, LuaCallable::Invoke invoke,
                                const F& callable, const char* className, char separator, Args args) {
        static_assert(std::is_trivially_copyable_v<F> && std::is_trivially_destructible_v<F>,
                      "bind function pointers, member function pointers or captureless lambdas");
        static_assert(sizeof(F) <= LuaCallable::kMaxPayload && alignof(F) <= 8,
                      "a callable larger than a member pointer");
        LuaCallable result{};
        result.thunk = thunk;
        std::memcpy(result.payload.bytes, &callable, sizeof(F));
        result.payload.length = sizeof(F);
        result.className = className;
        result.separator = separator;
        result.arity = LuaArity(args);
        result.variadic = LuaVariadic(args);
        result.accepts = LuaAccepts(args);
        result.invoke = invoke;
        result.direct = direct;
        return result;
    }

    LuaClassInfo& mInfo;
    LuaRegistrationPass mPass;
};

}  // namespace engine
