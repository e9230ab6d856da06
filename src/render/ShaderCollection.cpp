/*
 * Serves shaders by name from a list loaded with a template. Awake registers the collection and
 * builds its dictionary; the static Find goes to the registered collection's _Find, which tries
 * the dictionary and then the engine's lookup. OnDestroy drops the shaders and the registration.
 * The codec at the top converts list items to and from JSON.
 */
#include "render/ShaderCollection.h"

#include <exception>
#include <string>

#include "engine/assets/FieldTable.h"
#include "engine/assets/ShaderVariantCollection.h"
#include "engine/assets/TemplateAssets.h"
#include "engine/render/Shader.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Debug.h"

// An item as a template names it: {"name": "Role/Body", "shader": "shaders/role_body.shader"}.
template <>
struct engine::FieldCodec<Qolibs::ShaderItem> {
    using ShaderField = FieldCodec<std::shared_ptr<engine::Shader>>;
    static nlohmann::json Write(const Qolibs::ShaderItem& item) {
        return {{"name", item.name}, {"shader", ShaderField::Write(item.shader)}};
    }
    // A missing key keeps its default, while a key that is present but unreadable rejects the
    // whole item. {"name": "Role/Body"} alone therefore gives an item with a null shader, which
    // CheckInit passes over.
    static std::optional<Qolibs::ShaderItem> Read(const nlohmann::json& j) {
        if (!j.is_object()) return std::nullopt;
        Qolibs::ShaderItem item;
        if (const auto name = j.find("name"); name != j.end()) {
            auto read = FieldCodec<std::string>::Read(*name);
            if (!read) return std::nullopt;
            item.name = std::move(*read);
        }
        if (const auto shader = j.find("shader"); shader != j.end()) {
            auto read = ShaderField::Read(*shader);
            if (!read) return std::nullopt;
            item.shader = std::move(*read);
        }
        return item;
    }
};

namespace Qolibs {

// A weak handle, so being registered does not keep a collection alive.
engine::Weak<ShaderCollection>& ShaderCollection::Current() {
    static engine::Weak<ShaderCollection> current;
    return current;
}

void ShaderCollection::Awake() {
    engine::Debug::Log("ShaderCollection.OnInitialize");
    if (!Current()) Current() = this;
    CheckInit();
}

void ShaderCollection::OnDestroy() {
    engine::Debug::Log("ShaderCollection.OnUninitialize");
    m_shaderLut.reset();
    m_shaders.clear();
    // Only the registered collection clears the handle; destroying another one leaves Find
    // working.
    if (Current().get() == this) Current() = nullptr;
}

// An engaged optional means already built, even when the dictionary is empty. Items added to
// m_shaders after that are not picked up.
void ShaderCollection::CheckInit() {
    if (m_shaderLut) return;
    engine::Debug::Log(std::string("ShaderCollection Count: ").append(std::to_string(m_shaders.size())));
    // Engaged before the loop, so a build cut short by an exception is not tried again.
    auto& lut = m_shaderLut.emplace();
    try {
        for (const ShaderItem& item : m_shaders) {
            if (!engine::IsAlive(item.shader)) continue;
            const std::string& name = item.shader->shaderName();
            // emplace does not overwrite: the first shader of a name stays and the later one is
            // only reported.
            if (!lut.emplace(name, item.shader).second) {
                engine::Debug::LogError(std::string("Shader ").append(name).append(" already in cache."));
            }
        }
    } catch (const std::exception& error) {
        // What was added so far stays.
        engine::Debug::LogException(error);
    }
}

std::shared_ptr<engine::Shader> ShaderCollection::_Find(const std::string& name) {
    CheckInit();
    // Checked again here because a shader can be destroyed after the dictionary was built; the
    // engine's lookup then takes over.
    if (const auto found = m_shaderLut->find(name); found != m_shaderLut->end() && engine::IsAlive(found->second)) {
        return found->second;
    }
    return engine::Shader::Find(name);
}

std::shared_ptr<engine::Shader> ShaderCollection::Find(const std::string& name) {
    ShaderCollection* current = Current().get();
    if (current != nullptr && !current->IsDestroyed()) return current->_Find(name);
    if (engine::Application::isPlaying()) {
        engine::Debug::LogWarning("You should initialize ShaderCollection before use it.");
    }
    return engine::Shader::Find(name);
}

// Can be lower than totalCount: three items, one without a shader and two whose shaders share a
// name, give 1. Not const, since it may build the dictionary.
int ShaderCollection::loadedCount() {
    CheckInit();
    return static_cast<int>(m_shaderLut->size());
}

// Prints the items' own names, which can differ from the shader names that Find uses, and does not
// build the dictionary.
void ShaderCollection::Dump() const {
    std::string text("ShaderCollection dump:\n");
    text.append("Count: ").append(std::to_string(m_shaders.size())).append("\n");
    for (std::size_t i = 0; i < m_shaders.size(); ++i) {
        text.append("[").append(std::to_string(i)).append("]: ").append(m_shaders[i].name).append("\n");
    }
    text.append("ShaderCollection end.");
    engine::Debug::Log(text);
}

const engine::FieldTable<ShaderCollection>& ShaderCollection::Fields() {
    using S = ShaderCollection;
    static const auto table = engine::FieldTable<S>()
                                  .Value("m_shaders", &S::m_shaders)
                                  .Value("m_shaderVariantCollections", &S::m_shaderVariantCollections);
    return table;
}

}  // namespace Qolibs
