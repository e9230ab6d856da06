#pragma once
// The process-wide description of one C++ class as the scripts see it: its script name, its
// registered bases (with the pointer adjustment to each), its liveness check and its members.
// Environments build their class tables and metatables from it; reflection reads it too, through
// the Lua-free invoker beside each thunk. A class named by a registration run for names alone
// (LuaRegistry::OnDemand) has its members described on the first read of any of them, so they are
// read through the accessors only.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/lua/BoxedValue.h"
#include "lua.h"

namespace engine {

// One C++ callable made callable from Lua: a template-generated thunk plus the bytes of the
// callable (a function or member pointer, a captureless lambda) it reads from its upvalue, and
// the same call taking those bytes as a parameter, which an overload dispatcher calls in place.
struct LuaCallable {
    // Whether the Lua arguments from index `first` on convert to the callable's parameters.
    using Accepts = bool (*)(lua_State* L, int first);
    // The thunk's work with the callable's bytes given, on the stack the thunk would see.
    using Direct = int (*)(lua_State* L, const void* payload);
    // Calls the callable with boxed arguments on `self` (ignored by statics).
    using Invoke = BoxedValue (*)(const LuaCallable& callable, const BoxedObject* self,
                                  std::span<const BoxedValue> args);

    // The most bytes a callable has: a member function pointer's two words.
    static constexpr std::size_t kMaxPayload = 16;

    // The callable's bytes, kept in place.
    struct Payload {
        alignas(8) std::byte bytes[kMaxPayload];
        std::size_t length = 0;

        const std::byte* data() const { return bytes; }
        std::size_t size() const { return length; }
    };

    lua_CFunction thunk = nullptr;
    Payload payload;
    // The class and the member the callable is registered as, C strings kept in the
    // LuaRegistrationArena: "Qolibs.ResMgr" and "Load", joined by the separator ('\0' for a
    // constructor, named by its class alone). Held as two names, so that describing thousands of
    // members stores each class's name once; QualifiedName() joins them for errors.
    const char* className = "";
    const char* memberName = "";
    int arity = 0;              // Lua arguments, not counting self or a trailing LuaArgs
    bool variadic = false;      // ends with LuaArgs, which takes the remaining arguments
    char separator = '\0';      // ':' for a method, '.' for a static or a property
    Accepts accepts = nullptr;  // one per parameter list: tells overloads of one count apart
    Invoke invoke = nullptr;    // none when a parameter or the result has no boxed form
    Direct direct = nullptr;

    // "Qolibs.ResMgr:Load", as argument errors name the callable.
    std::string QualifiedName() const;
};

// Callables sharing one name, chosen by the number of arguments and, among those of one count,
// by the kinds of the arguments. The callables live in the LuaRegistrationArena: registering
// more gives the set a new array and leaves the old one in place.
struct LuaOverloadSet {
    std::string_view name;  // the callables' memberName: a C string in the LuaRegistrationArena
    std::span<const LuaCallable> overloads;
};

struct LuaProperty {
    std::string_view name;  // the getter's memberName: a C string in the LuaRegistrationArena
    LuaCallable getter;
    const LuaCallable* setter = nullptr;  // in the LuaRegistrationArena; none: read-only
};

// A registration run first for its classes' names alone, whose members it describes when it runs
// again (LuaRegistry::OnDemand).
struct LuaPendingRegistration {
    void (*registration)();
    std::string module;  // of the LuaModuleScope it was first run in
    bool described = false;
};

template <class T>
class LuaClassBuilder;

class LuaClassInfo {
public:
    using Cast = void* (*)(void*);
    using AnyFunction = void (*)();
    // Calls the registered check (stored as AnyFunction) with an object of this class.
    using AliveCheck = bool (*)(AnyFunction check, const void* object);

    struct Base {
        LuaClassInfo* info;
        Cast cast;  // this class's pointer to the base's pointer
    };

    // Named `scriptName`, or by its C++ name when that is empty.
    LuaClassInfo(const std::type_info& type, std::string_view scriptName)
        : cppType(&type), name(scriptName.empty() ? DisplayName(type) : std::string(scriptName)) {}
    LuaClassInfo(const LuaClassInfo&) = delete;
    LuaClassInfo& operator=(const LuaClassInfo&) = delete;

    // `object` (of this class) as a pointer to `target`, or nullptr when target is not this class
    // or one of its registered bases. Inline, for what nearly every bound call asks: the class
    // the object was pushed as.
    void* CastTo(void* object, const LuaClassInfo& target) const {
        return this == &target ? object : CastToBase(object, target);
    }
    // False when a liveness check of this class or of a base says the object was destroyed.
    bool IsAlive(const void* object) const {
        return (!alive || alive(aliveCheck, object)) && (bases.empty() || BasesAlive(object));
    }
    // Whether this class or a base has a liveness check.
    bool HasAliveCheck() const;
    // Named with the class, so known before its members are described.
    bool HasConstructor() const { return !mConstructors.empty(); }
    // The members, as registered. A class named by a registration run for names alone gets them
    // here, on the first read of any of them (see LuaRegistry::OnDemand).
    const std::vector<LuaOverloadSet>& Statics() const { return Completed().mStatics; }
    const std::vector<LuaProperty>& StaticProperties() const { return Completed().mStaticProperties; }
    const std::vector<LuaOverloadSet>& Methods() const { return Completed().mMethods; }
    const std::vector<LuaProperty>& Properties() const { return Completed().mProperties; }
    const std::vector<LuaOverloadSet>& Constructors() const { return Completed().mConstructors; }  // one set at most
    // The class with the members that registrations run for names alone left for later.
    const LuaClassInfo& Completed() const {
        if (!mPending.empty()) DescribePending();
        return *this;
    }
    // The registration run for names alone that will describe members of this class.
    void AwaitRegistration(LuaPendingRegistration& registration);
    // The instance members objects of this class have: its own in registration order, then each
    // base's; an own member hides a base's member of the same name.
    std::vector<const LuaOverloadSet*> AllMethods() const;
    std::vector<const LuaProperty*> AllProperties() const;

    // What an environment fills the class table from: the class as it was when the environment
    // was made, though the table is filled later, on a script's first touch.
    struct TableContents {
        const std::string& name;
        const std::vector<LuaOverloadSet>& statics;
        const std::vector<LuaProperty>& staticProperties;
        const std::vector<LuaOverloadSet>& constructors;
    };
    // Environments are numbered from 1 as they are made; `environment` placed this class's table.
    void PlacedInEnvironment(std::uint64_t environment) { mLastEnvironment = environment; }
    // Call before changing the name, statics, static properties or constructors: keeps what they
    // are for the environments made since the last change, whose tables may not be filled yet.
    void KeepTableContents();
    TableContents TableContentsFor(std::uint64_t environment) const;

    void AddBase(LuaClassInfo& base, Cast cast);
    // The callable joins the set named `name` (a new set when there is none), and records the
    // set's name as its memberName.
    static void AddOverload(std::vector<LuaOverloadSet>& sets, std::string_view name, LuaCallable callable);
    // `setter` is null for a read-only property. Both record the property's name as memberName.
    static void SetProperty(std::vector<LuaProperty>& properties, std::string_view name, LuaCallable getter,
                            const LuaCallable* setter);
    // Gives the class a new name (nothing when it has it already); environments made before keep
    // the contents they were made with, and members registered after record the new name.
    void Rename(std::string_view newName);
    // The class's name as its members' callables record it, kept in the LuaRegistrationArena: one
    // copy per name the class is given.
    const char* NameForMembers();

    // The C++ name of a type, for classes and enums the scripts cannot name.
    static std::string DisplayName(const std::type_info& type);

    const std::type_info* cppType;  // lets bound calls recognise their class without a lookup
    std::string name;               // changed through Rename
    std::string module;             // the library that registered it ("qo_core"); see LuaModuleScope
    std::vector<Base> bases;
    AliveCheck alive = nullptr;
    AnyFunction aliveCheck = nullptr;
    std::size_t registered = 0;  // its place in the registry's list of classes, from 1; 0 before
    bool exposed = false;        // has a class table (Interface classes do not)
    bool checksAlive = true;     // HasAliveCheck(), settled when environments install

private:
    template <class T>
    friend class LuaClassBuilder;

    struct KeptContents {
        std::uint64_t lastEnvironment;  // the newest environment made with these contents
        std::string name;
        std::vector<LuaOverloadSet> statics;
        std::vector<LuaProperty> staticProperties;
        std::vector<LuaOverloadSet> constructors;
    };

    void DescribePending() const;
    void* CastToBase(void* object, const LuaClassInfo& target) const;
    bool BasesAlive(const void* object) const;

    std::vector<LuaOverloadSet> mStatics;
    std::vector<LuaProperty> mStaticProperties;
    std::vector<LuaOverloadSet> mMethods;
    std::vector<LuaProperty> mProperties;
    std::vector<LuaOverloadSet> mConstructors;  // named as the class
    // Describing is no change of what the class is, so a const reader may set it off.
    mutable std::vector<LuaPendingRegistration*> mPending;
    std::uint64_t mLastEnvironment = 0;
    std::vector<KeptContents> mKept;   // oldest first; only classes changed after environments exist
    std::string_view mNameForMembers;  // a C string in the LuaRegistrationArena
};

// The one description of T in the process. Never destroyed: it serves to the end of the process,
// and freeing every description at exit would be work nobody needs. The first call makes it:
// registration passes the script name, so that a class registered before anything asks for it
// never has its C++ name worked out (demangling is most of what describing a class costs).
template <class T>
LuaClassInfo& LuaClassOf(std::string_view scriptName = {}) {
    static LuaClassInfo& info = *new LuaClassInfo(typeid(T), scriptName);
    return info;
}

}  // namespace engine
