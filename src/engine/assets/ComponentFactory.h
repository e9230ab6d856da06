#pragma once
// Makes components by type name, for object templates, GoUtil.AddComponent and copies. Each
// registered type adds its component to a scene object, reads its fields from the template's JSON,
// writes them back when a scene object is captured, and points a copy's references into the copy,
// all from the type's one field table: the static member `Fields()` when the class has one (it may
// be a base class's), none otherwise. Every behaviour also keeps its "enabled" flag. Registration
// happens at start-up; lookups take the lock, so any thread may ask, but components are made on
// the main thread only. A registration is only recorded: the first lookup after it files
// every recorded registration in the order made, so a run that never looks a type up (most of
// the hundreds registered at start-up) never indexes them.
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/assets/FieldTable.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/MonoBehaviour.h"

namespace engine {

class ComponentFactory {
public:
    // What Register<T> makes for T: plain functions, as no type carries state of its own.
    struct Type {
        std::string name;
        Component* (*add)(GameObject&) = nullptr;
        void (*read)(Component&, const nlohmann::json& fields, TemplateReading&) = nullptr;
        nlohmann::json (*write)(Component&, const TemplateWriting&) = nullptr;
        void (*copyReferences)(const Component& original, Component& copy, const ObjectMap&) = nullptr;
    };

    static ComponentFactory& Instance();

    // T under typeName. A second registration of a name replaces the first; a class registered
    // under several names is written under the first.
    template <class T>
    void Register(const std::string& typeName) {
        static_assert(std::is_base_of_v<Component, T> && !std::is_base_of_v<Transform, T> && !std::is_abstract_v<T>);
        Type type;
        type.name = typeName;
        type.add = [](GameObject& target) -> Component* { return target.AddComponent<T>(); };
        type.read = [](Component& c, const nlohmann::json& fields, TemplateReading& reading) {
            T& t = static_cast<T&>(c);
            if constexpr (std::is_base_of_v<MonoBehaviour, T>) ReadEnabled(t, fields, reading);
            if constexpr (HasFields<T>) T::Fields().Read(t, fields, reading);
        };
        type.write = [](Component& c, const TemplateWriting& writing) {
            T& t = static_cast<T&>(c);
            nlohmann::json fields = nlohmann::json::object();
            if constexpr (HasFields<T>) fields = T::Fields().Write(t, writing);
            if constexpr (std::is_base_of_v<MonoBehaviour, T>) fields["enabled"] = t.enabled();
            return fields;
        };
        type.copyReferences = [](const Component& original, Component& copy, const ObjectMap& map) {
            if constexpr (HasFields<T>) T::Fields().CopyReferences(static_cast<const T&>(original), static_cast<T&>(copy), map);
        };
        Add(std::type_index(typeid(T)), std::move(type));
    }

    // A type whose adder makes the component and reads its fields itself, and whose writer answers
    // nullopt for a component of another type: the road of types not yet described by a table.
    using Adder = std::function<void(GameObject& target, const nlohmann::json& fields)>;
    using Writer = std::function<std::optional<nlohmann::json>(Component& component)>;
    void Register(const std::string& typeName, Adder adder, Writer writer = nullptr);

    bool Has(std::string_view typeName) const;
    std::shared_ptr<const Type> Find(std::string_view typeName) const;
    // The type of exactly this component's class; nullptr when it is not registered.
    std::shared_ptr<const Type> TypeOf(const Component& component) const;

    // Adds typeName's component to target with its fields (the references are resolved and the
    // after-load hooks run by reading.Resolve). False for an unregistered type; nullptr-safe when
    // the object refuses the component.
    bool Add(GameObject& target, std::string_view typeName, const nlohmann::json& fields, TemplateReading& reading) const;
    // The same for one component alone: its references are paths from target.
    bool Add(GameObject& target, std::string_view typeName, const nlohmann::json& fields) const;
    // Adds typeName's component with its own defaults, as a script does; the component made, or
    // nullptr for an unregistered type or an object that refuses it.
    Component* Add(GameObject& target, std::string_view typeName) const;
    // {"type": name, "fields": {...}} of a registered type.
    std::optional<nlohmann::json> Write(Component& component, const TemplateWriting& writing) const;
    std::optional<nlohmann::json> Write(Component& component) const;

private:
    template <class T>
    static constexpr bool HasFields = requires { T::Fields(); };

    static void ReadEnabled(MonoBehaviour& behaviour, const nlohmann::json& fields, TemplateReading& reading);
    struct Untabled {
        Adder adder;
        Writer writer;
    };
    // A typed registration (with its class) or an untabled one (under type.name).
    struct Recorded {
        std::optional<std::type_index> cls;
        Type type;
        Untabled untabled;
    };

    void Add(std::type_index cls, Type type);
    // Files the recorded registrations; under mMutex.
    void FileRecorded() const;
    void FileTyped(std::type_index cls, Type type) const;
    void FileUntabled(const std::string& typeName, Untabled untabled) const;
    bool AddUntabled(GameObject& target, std::string_view typeName, const nlohmann::json& fields) const;
    std::optional<nlohmann::json> WriteUntabled(Component& component) const;

    mutable std::mutex mMutex;
    // What the maps say once every recorded registration is filed; lookups file them first.
    mutable std::vector<Recorded> mRecorded;
    mutable std::map<std::string, std::shared_ptr<const Type>, std::less<>> mTypes;
    mutable std::unordered_map<std::type_index, std::shared_ptr<const Type>> mByClass;
    mutable std::map<std::string, Untabled, std::less<>> mUntabled;
};

}  // namespace engine
