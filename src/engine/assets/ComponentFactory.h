#pragma once
// Makes components by type name, for object templates: each registered type adds its component
// to a scene object and sets its fields from the template's JSON, and can write those fields
// back when a scene object is captured as a template. A component that keeps storable
// dictionaries rebuilds them after its fields are set (the after-load hook) and mirrors them
// into its lists before they are written (the before-save hook).
#include <functional>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace engine {

class Component;
class GameObject;

class ComponentFactory {
public:
    using Adder = std::function<void(GameObject& target, const nlohmann::json& fields)>;
    // The fields of the component when it is of the registered type; nullopt otherwise.
    using Writer = std::function<std::optional<nlohmann::json>(Component& component)>;

    static ComponentFactory& Instance();

    // A second registration of a name replaces the first.
    void Register(const std::string& typeName, Adder adder, Writer writer = nullptr);
    bool Has(const std::string& typeName) const;
    // False for an unregistered type; the adder's own errors propagate.
    bool Add(GameObject& target, const std::string& typeName, const nlohmann::json& fields) const;
    // {"type": name, "fields": {...}} of a registered type that can write the component.
    std::optional<nlohmann::json> Write(Component& component) const;

private:
    mutable std::mutex mMutex;
    struct Type {
        Adder adder;
        Writer writer;
    };
    std::map<std::string, Type, std::less<>> mTypes;
};

}  // namespace engine
