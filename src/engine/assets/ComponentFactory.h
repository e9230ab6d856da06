#pragma once
// Makes components by type name, for object templates: each registered type adds its component
// to a scene object and sets its fields from the template's JSON. A type whose component keeps
// storable dictionaries rebuilds them after its fields are set (the after-load hook).
#include <functional>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>

namespace engine {

class GameObject;

class ComponentFactory {
public:
    using Adder = std::function<void(GameObject& target, const nlohmann::json& fields)>;

    static ComponentFactory& Instance();

    // A second registration of a name replaces the first.
    void Register(const std::string& typeName, Adder adder);
    bool Has(const std::string& typeName) const;
    // False for an unregistered type; the adder's own errors propagate.
    bool Add(GameObject& target, const std::string& typeName, const nlohmann::json& fields) const;

private:
    mutable std::mutex mMutex;
    std::map<std::string, Adder, std::less<>> mAdders;
};

}  // namespace engine
