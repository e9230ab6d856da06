#include "engine/assets/ComponentFactory.h"

namespace engine {

ComponentFactory& ComponentFactory::Instance() {
    static ComponentFactory instance;
    return instance;
}

void ComponentFactory::Register(const std::string& typeName, Adder adder) {
    std::lock_guard lock(mMutex);
    mAdders[typeName] = std::move(adder);
}

bool ComponentFactory::Has(const std::string& typeName) const {
    std::lock_guard lock(mMutex);
    return mAdders.contains(typeName);
}

bool ComponentFactory::Add(GameObject& target, const std::string& typeName, const nlohmann::json& fields) const {
    Adder adder;
    {
        std::lock_guard lock(mMutex);
        const auto found = mAdders.find(typeName);
        if (found == mAdders.end()) return false;
        adder = found->second;
    }
    adder(target, fields);
    return true;
}

}  // namespace engine
