/*
 * Builds up one class's description during registration and answers queries about it afterwards:
 * casts, liveness, member lists and class table contents. Casts, liveness and member lists recurse
 * through the bases. Names, overload arrays and setters go into the arena, so pointers to them
 * survive growth of the vectors here. A change to what a class table shows must come after
 * KeepTableContents, or environments already made would fill their tables with the new contents.
 */
#include "engine/lua/LuaClassInfo.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <utility>

#include "engine/lua/LuaRegistrationArena.h"
#include "engine/lua/LuaRegistry.h"

namespace engine {
namespace {

template <class Member>
void Collect(const LuaClassInfo& info, const std::vector<Member>& (LuaClassInfo::*members)() const,
             std::vector<const Member*>& out) {
    // `out` doubles as the record of names already taken. With Load here and Load and Save in a
    // base, the result is this Load, then the base's Save; a base reached by two paths adds
    // nothing the second time. The pointers lead into the classes' own vectors, so they hold only
    // until a registration changes those.
    for (const Member& member : (info.*members)()) {
        bool hidden = false;
        for (const Member* known : out) hidden = hidden || known->name == member.name;
        if (!hidden) out.push_back(&member);
    }
    for (const LuaClassInfo::Base& base : info.bases) Collect(*base.info, members, out);
}

// Most members of a class differ in length or first letter: only those alike are compared whole.
bool SameName(std::string_view a, std::string_view b) {
    // The empty test comes before front(), which is undefined on an empty view.
    return a.size() == b.size() && (a.empty() || (a.front() == b.front() && a == b));
}

}  // namespace

void* LuaClassInfo::CastToBase(void* object, const LuaClassInfo& target) const {
    for (const Base& base : bases) {
        // The pointer is adjusted at each level before going deeper, since a base may sit at
        // another address inside the object. The search is depth first and the first path to the
        // target wins.
        if (void* adjusted = base.info->CastTo(base.cast(object), target)) return adjusted;
    }
    return nullptr;
}

bool LuaClassInfo::BasesAlive(const void* object) const {
    for (const Base& base : bases) {
        // Each base's check gets the pointer to that base, not to the whole object. The const_cast
        // only fits Cast's signature.
        if (!base.info->IsAlive(base.cast(const_cast<void*>(object)))) return false;
    }
    return true;
}

bool LuaClassInfo::HasAliveCheck() const {
    return alive || std::any_of(bases.begin(), bases.end(), [](const Base& b) { return b.info->HasAliveCheck(); });
}

std::vector<const LuaOverloadSet*> LuaClassInfo::AllMethods() const {
    std::vector<const LuaOverloadSet*> methods;
    Collect(*this, &LuaClassInfo::Methods, methods);
    return methods;
}

std::vector<const LuaProperty*> LuaClassInfo::AllProperties() const {
    std::vector<const LuaProperty*> properties;
    Collect(*this, &LuaClassInfo::Properties, properties);
    return properties;
}

void LuaClassInfo::KeepTableContents() {
    const std::uint64_t keptUpTo = mKept.empty() ? 0 : mKept.back().lastEnvironment;
    // With environments 1 and 2 placed, the first change keeps a copy marked 2; further changes
    // before a third is placed find 2 already covered and keep nothing.
    if (mLastEnvironment > keptUpTo) {
        // Pending members must be described first, or the copy would lack them for good.
        Completed();
        mKept.push_back({mLastEnvironment, name, mStatics, mStaticProperties, mConstructors});
    }
}

LuaClassInfo::TableContents LuaClassInfo::TableContentsFor(std::uint64_t environment) const {
    Completed();
    for (const KeptContents& kept : mKept) {
        // Entries ascend, so the first one reaching `environment` is right: with copies marked 2
        // and 5, environment 4 gets the second and 6 the current members. The result holds
        // references, so use it before the class changes again.
        if (environment <= kept.lastEnvironment)
            return {kept.name, kept.statics, kept.staticProperties, kept.constructors};
    }
    return {name, mStatics, mStaticProperties, mConstructors};
}

void LuaClassInfo::AwaitRegistration(LuaPendingRegistration& registration) {
    if (std::find(mPending.begin(), mPending.end(), &registration) == mPending.end()) mPending.push_back(&registration);
}

void LuaClassInfo::DescribePending() const {
    // Taken first: describing runs each registration again, which names this class again.
    const std::vector<LuaPendingRegistration*> pending = std::exchange(mPending, {});
    // With mPending already empty, a nested Completed() returns at once instead of recursing.
    for (LuaPendingRegistration* registration : pending) LuaRegistry::Instance().Describe(*registration);
}

void LuaClassInfo::AddBase(LuaClassInfo& base, Cast cast) {
    const bool known = std::any_of(bases.begin(), bases.end(), [&](const Base& b) { return b.info == &base; });
    // A base added again keeps its first cast and is not searched or checked twice.
    if (!known) bases.push_back({&base, cast});
}

void LuaClassInfo::AddOverload(std::vector<LuaOverloadSet>& sets, std::string_view name, LuaCallable callable) {
    auto set = std::find_if(sets.begin(), sets.end(), [&](const LuaOverloadSet& s) { return SameName(s.name, name); });
    if (set == sets.end()) set = sets.insert(sets.end(), LuaOverloadSet{LuaRegistrationArena::Join({name}), {}});
    callable.memberName = set->name.data();
    // The same name with the same parameter list again replaces the earlier registration.
    const auto same = std::find_if(set->overloads.begin(), set->overloads.end(), [&](const LuaCallable& c) {
        return c.arity == callable.arity && c.variadic == callable.variadic && c.accepts == callable.accepts;
    });
    const bool replaces = same != set->overloads.end();
    const std::span<LuaCallable> overloads = LuaRegistrationArena::Copy(set->overloads, replaces ? 0 : 1);
    // `same` still points into the old array, so its offset gives the slot in the copy: replacing
    // the first of two writes slot 0 of two, adding a third writes slot 2 of three.
    overloads[replaces ? static_cast<std::size_t>(same - set->overloads.begin()) : overloads.size() - 1] = callable;
    set->overloads = overloads;
}

void LuaClassInfo::SetProperty(std::vector<LuaProperty>& properties, std::string_view name, LuaCallable getter,
                               const LuaCallable* setter) {
    auto same = std::find_if(properties.begin(), properties.end(),
                             [&](const LuaProperty& p) { return SameName(p.name, name); });
    const std::string_view stored = same != properties.end() ? same->name : LuaRegistrationArena::Join({name});
    getter.memberName = stored.data();
    if (setter) {
        // The property stores a pointer, so the caller's setter is copied to outlive this call.
        LuaCallable* kept = LuaRegistrationArena::Copy(std::span(setter, 1), 0).data();
        kept->memberName = stored.data();
        setter = kept;
    }
    if (same != properties.end())
        *same = {stored, getter, setter};
    else
        properties.push_back({stored, getter, setter});
}

void LuaClassInfo::Rename(std::string_view newName) {
    if (name == newName) return;
    KeepTableContents();
    name = newName;
    // Callables registered earlier keep pointing at the old name; clearing this makes the next
    // NameForMembers() store the new one.
    mNameForMembers = {};
}

const char* LuaClassInfo::NameForMembers() {
    if (mNameForMembers.data() == nullptr) mNameForMembers = LuaRegistrationArena::Join({name});
    return mNameForMembers.data();
}

std::string LuaCallable::QualifiedName() const {
    std::string qualified(className);
    if (separator != '\0') qualified.append(1, separator).append(memberName);
    return qualified;
}

std::string LuaClassInfo::DisplayName(const std::type_info& type) {
    int status = 0;
    // __cxa_demangle allocates with malloc, hence std::free. When it fails, the mangled name is
    // returned.
    std::unique_ptr<char, decltype(&std::free)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                          &std::free);
    return status == 0 && demangled ? demangled.get() : type.name();
}

}  // namespace engine
