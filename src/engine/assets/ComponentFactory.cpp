/*
 * Adds components to game objects by type name from JSON fields, and writes them back as a type
 * and its fields. Registrations are first queued, then filed into the lookup tables by the next
 * lookup, under the mutex. Typed entries are found by name or by class; untabled ones have just an
 * adder and perhaps a writer. Lookups return shared pointers or copies, so the callbacks run after
 * the lock is released.
 */
#include "engine/assets/ComponentFactory.h"

namespace engine {

ComponentFactory& ComponentFactory::Instance() {
    static ComponentFactory instance;
    return instance;
}

void ComponentFactory::Add(std::type_index cls, Type type) {
    std::lock_guard lock(mMutex);
    mRecorded.push_back({cls, std::move(type), {}});
}

void ComponentFactory::Register(const std::string& typeName, Adder adder, Writer writer) {
    Type named;
    named.name = typeName;
    std::lock_guard lock(mMutex);
    mRecorded.push_back({std::nullopt, std::move(named), {std::move(adder), std::move(writer)}});
}

// The caller must hold mMutex. Entries are filed in registration order, so a later one takes over
// a name from an earlier one.
void ComponentFactory::FileRecorded() const {
    for (Recorded& recorded : mRecorded) {
        if (recorded.cls) {
            FileTyped(*recorded.cls, std::move(recorded.type));
        } else {
            FileUntabled(recorded.type.name, std::move(recorded.untabled));
        }
    }
    mRecorded.clear();
}

void ComponentFactory::FileTyped(std::type_index cls, Type type) const {
    auto shared = std::make_shared<const Type>(std::move(type));
    mUntabled.erase(shared->name);
    // The first type filed for a class stays: a class registered as "A" and then "B" can be added
    // under both names but is written as "A".
    mByClass.try_emplace(cls, shared);
    mTypes[shared->name] = std::move(shared);
}

void ComponentFactory::FileUntabled(const std::string& typeName, Untabled untabled) const {
    mTypes.erase(typeName);
    // Without this, TypeOf would still find the typed entry whose name has just been taken over.
    std::erase_if(mByClass, [&typeName](const auto& entry) { return entry.second->name == typeName; });
    mUntabled[typeName] = std::move(untabled);
}

bool ComponentFactory::Has(std::string_view typeName) const {
    std::lock_guard lock(mMutex);
    FileRecorded();
    return mTypes.contains(typeName) || mUntabled.contains(typeName);
}

// The shared pointer keeps the type usable even if its name is registered again meanwhile.
std::shared_ptr<const ComponentFactory::Type> ComponentFactory::Find(std::string_view typeName) const {
    std::lock_guard lock(mMutex);
    FileRecorded();
    const auto found = mTypes.find(typeName);
    return found == mTypes.end() ? nullptr : found->second;
}

std::shared_ptr<const ComponentFactory::Type> ComponentFactory::TypeOf(const Component& component) const {
    std::lock_guard lock(mMutex);
    FileRecorded();
    // Matches the exact class; a class derived from a registered one is not found through its
    // base.
    const auto found = mByClass.find(std::type_index(typeid(component)));
    return found == mByClass.end() ? nullptr : found->second;
}

// A missing "enabled" leaves the state as it is. A value that is not a boolean, such as 1, is
// refused and changes nothing.
void ComponentFactory::ReadEnabled(MonoBehaviour& behaviour, const nlohmann::json& fields, TemplateReading& reading) {
    const auto found = fields.find("enabled");
    if (found == fields.end()) return;
    if (found->is_boolean()) {
        behaviour.SetEnabled(found->get<bool>());
    } else {
        TemplateReading::Refuse(reading.Where(), "enabled", "has a value of the wrong kind or range");
    }
}

// False means the type name is unknown. A known type whose add gives no component still returns
// true, with its fields unread.
bool ComponentFactory::Add(GameObject& target, std::string_view typeName, const nlohmann::json& fields,
                           TemplateReading& reading) const {
    const auto type = Find(typeName);
    if (!type) return AddUntabled(target, typeName, fields);
    if (Component* added = type->add(target)) {
        reading.SetReading(&target, type->name);
        type->read(*added, fields.is_object() ? fields : nlohmann::json::object(), reading);
    }
    return true;
}

// Makes a reading for this one component and resolves it at once; the overload that is passed a
// reading leaves Resolve to its caller.
bool ComponentFactory::Add(GameObject& target, std::string_view typeName, const nlohmann::json& fields) const {
    TemplateReading reading(target.name());
    if (!Add(target, typeName, fields, reading)) return false;
    reading.Resolve(target);
    return true;
}

std::optional<nlohmann::json> ComponentFactory::Write(Component& component) const {
    // The component must be on a game object, since the pointer is dereferenced.
    return Write(component, TemplateWriting(*component.gameObject()));
}

Component* ComponentFactory::Add(GameObject& target, std::string_view typeName) const {
    if (const auto type = Find(typeName)) return type->add(target);
    // An untabled adder returns no component, so the new one is detected by count: if 3 components
    // become 4, the last is returned, and if they stay at 3, nullptr.
    const size_t before = target.GetComponents<Component>().size();
    if (!AddUntabled(target, typeName, nlohmann::json::object())) return nullptr;
    const auto components = target.GetComponents<Component>();
    return components.size() > before ? components.back() : nullptr;
}

bool ComponentFactory::AddUntabled(GameObject& target, std::string_view typeName, const nlohmann::json& fields) const {
    Adder adder;
    {
        std::lock_guard lock(mMutex);
        FileRecorded();
        const auto found = mUntabled.find(typeName);
        if (found == mUntabled.end()) return false;
        // Copied so it can run unlocked; an adder may then call back into the factory without
        // locking mMutex twice.
        adder = found->second.adder;
    }
    adder(target, fields);
    return true;
}

std::optional<nlohmann::json> ComponentFactory::Write(Component& component, const TemplateWriting& writing) const {
    const auto type = TypeOf(component);
    if (!type) return WriteUntabled(component);
    return nlohmann::json{{"type", type->name}, {"fields", type->write(component, writing)}};
}

}  // namespace engine

namespace engine {

// With no class to look up, each writer is asked in name order until one returns fields. Types
// registered without a writer are skipped, so their components can be added but not written here.
std::optional<nlohmann::json> ComponentFactory::WriteUntabled(Component& component) const {
    std::map<std::string, Writer, std::less<>> writers;
    {
        std::lock_guard lock(mMutex);
        FileRecorded();
        for (const auto& [name, type] : mUntabled) {
            if (type.writer) writers.emplace(name, type.writer);
        }
    }
    for (const auto& [name, writer] : writers) {
        if (auto fields = writer(component)) return nlohmann::json{{"type", name}, {"fields", std::move(*fields)}};
    }
    return std::nullopt;
}

}  // namespace engine
