/*
 * Keeps the process's lists of class and enum descriptions and controls how much of a registration
 * takes effect on each run. OnDemand runs a registration function for names, and Describe runs the
 * same function again for members. Both go through Run, which sets the pass that Add and the
 * header's templates read. Lookups scan the lists in registration order, so the first match wins.
 */
#include "engine/lua/LuaRegistry.h"

#include <algorithm>
#include <cassert>
#include <utility>

#include "engine/lua/Boxing.h"
#include "engine/runtime/MainThread.h"

namespace engine {
namespace {

// "Name, module" as its name and module; a plain name has an empty module.
std::pair<std::string_view, std::string_view> SplitQualified(std::string_view fullName) {
    const auto trim = [](std::string_view text) {
        while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
        while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
        return text;
    };
    // Only the first comma splits, and spaces around both halves are dropped: "A.B , m" gives
    // "A.B" and "m".
    const std::size_t comma = fullName.find(',');
    if (comma == std::string_view::npos) return {trim(fullName), {}};
    return {trim(fullName.substr(0, comma)), trim(fullName.substr(comma + 1))};
}

template <class Info>
const Info* FindByName(const std::vector<Info*>& infos, std::string_view fullName) {
    const auto [name, module] = SplitQualified(fullName);
    // Tested on the text itself because an empty module is ambiguous: "A.B" matches that name in
    // any module, while "A.B," matches it only where the module is empty.
    const bool qualified = fullName.find(',') != std::string_view::npos;
    for (const Info* info : infos) {
        if (info->name == name && (!qualified || info->module == module)) return info;
    }
    return nullptr;
}

template <class Info>
const Info* FindByType(const std::vector<Info*>& infos, std::type_index type) {
    for (const Info* info : infos) {
        if (std::type_index(*info->cppType) == type) return info;
    }
    return nullptr;
}

}  // namespace

LuaRegistry& LuaRegistry::Instance() {
    // Never destroyed, as the descriptions it lists.
    static LuaRegistry& registry = *new LuaRegistry;
    return registry;
}

void LuaRegistry::Add(LuaClassInfo& info) {
    if (info.module.empty()) info.module = mModule;
    // The stored number is the 1-based place in mClasses, so 0 means not listed yet and a class
    // registered again gets no second entry.
    if (info.registered == 0) {
        mClasses.push_back(&info);
        info.registered = mClasses.size();
    }
    if (mPass == LuaRegistrationPass::NamesOnly)
        info.AwaitRegistration(*mNaming);
    else if (mPass == LuaRegistrationPass::Whole)
        info.Completed();  // what this registration adds or replaces comes after what the class awaits
}

void LuaRegistry::OnDemand(void (*registration)()) {
    assert(MainThread::IsMainThread());
    const auto known =
        std::find_if(mOnDemand.begin(), mOnDemand.end(),
                     [registration](const LuaPendingRegistration& r) { return r.registration == registration; });
    if (known != mOnDemand.end()) return;
    // Listed before it runs, so a registration that reaches itself through nested calls is found
    // above and returns. Nested calls may append here too; a deque keeps references to its
    // existing elements valid then.
    LuaPendingRegistration& pending = mOnDemand.emplace_back(LuaPendingRegistration{registration, mModule});
    Run(pending, LuaRegistrationPass::NamesOnly, &pending);
}

void LuaRegistry::Describe(LuaPendingRegistration& registration) {
    assert(MainThread::IsMainThread());
    if (registration.described) return;
    // Set before the run, so a nested request for the same registration returns instead of
    // recursing.
    registration.described = true;
    // The run may start while another module is current, so the one recorded by OnDemand is opened
    // again.
    const LuaModuleScope scope(registration.module);
    Run(registration, LuaRegistrationPass::Completing, nullptr);
}

void LuaRegistry::Run(LuaPendingRegistration& registration, LuaRegistrationPass pass, LuaPendingRegistration* naming) {
    // Registrations nest (a library's runs a lower library's), so the pass around it comes back.
    const LuaRegistrationPass outerPass = std::exchange(mPass, pass);
    LuaPendingRegistration* const outerNaming = std::exchange(mNaming, naming);
    registration.registration();
    mPass = outerPass;
    mNaming = outerNaming;
}

void LuaRegistry::Add(LuaEnumInfo& info) {
    if (info.module.empty()) info.module = mModule;
    if (std::find(mEnums.begin(), mEnums.end(), &info) == mEnums.end()) mEnums.push_back(&info);
}

const LuaClassInfo* LuaRegistry::FindClass(std::string_view fullName) const { return FindByName(mClasses, fullName); }
const LuaEnumInfo* LuaRegistry::FindEnum(std::string_view fullName) const { return FindByName(mEnums, fullName); }
const LuaClassInfo* LuaRegistry::FindClass(std::type_index type) const { return FindByType(mClasses, type); }
const LuaEnumInfo* LuaRegistry::FindEnum(std::type_index type) const { return FindByType(mEnums, type); }

const LuaClassInfo* FindRegisteredClass(const std::type_info& type) {
    return LuaRegistry::Instance().FindClass(std::type_index(type));
}

// The outer name is copied before the body overwrites it, so scopes must close in the reverse
// order of opening.
LuaModuleScope::LuaModuleScope(std::string_view module) : mOuter(LuaRegistry::Instance().mModule) {
    LuaRegistry::Instance().mModule = module;
}

LuaModuleScope::~LuaModuleScope() { LuaRegistry::Instance().mModule = std::move(mOuter); }

}  // namespace engine
