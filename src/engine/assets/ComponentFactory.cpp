#include "engine/assets/ComponentFactory.h"

namespace engine {

ComponentFactory& ComponentFactory::Instance() {
    static ComponentFactory instance;
    return instance;
}

void ComponentFactory::Register(const std::string& typeName, Adder adder, Writer writer) {
    std::lock_guard lock(mMutex);
    mTypes[typeName] = {std::move(adder), std::move(writer)};
}

bool ComponentFactory::Has(const std::string& typeName) const {
    std::lock_guard lock(mMutex);
    return mTypes.contains(typeName);
}

bool ComponentFactory::Add(GameObject& target, const std::string& typeName, const nlohmann::json& fields) const {
    Adder adder;
    {
        std::lock_guard lock(mMutex);
        const auto found = mTypes.find(typeName);
        if (found == mTypes.end()) return false;
        adder = found->second.adder;
    }
    adder(target, fields);
    return true;
}

std::optional<nlohmann::json> ComponentFactory::Write(Component& component) const {
    std::map<std::string, Writer, std::less<>> writers;
    {
        std::lock_guard lock(mMutex);
        for (const auto& [name, type] : mTypes) {
            if (type.writer) writers.emplace(name, type.writer);
        }
    }
    for (const auto& [name, writer] : writers) {
        if (auto fields = writer(component)) return nlohmann::json{{"type", name}, {"fields", std::move(*fields)}};
    }
    return std::nullopt;
}

}  // namespace engine
