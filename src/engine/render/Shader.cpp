/*
 * Reads a shader's JSON description into its name, queue, properties, keywords and passes, and
 * keeps the process-wide tables behind the static calls: shaders by name, property ids, and global
 * values with keywords. Constructing a shader does not make it findable; Register or RegisterNamed
 * does. Global values are stored by name, and the overloads taking an id first turn it into a
 * name. Each table has its own mutex, which is not recursive, so the id overloads hold no lock
 * when they call the name overloads.
 */
#include "engine/render/Shader.h"

#include <atomic>
#include <limits>
#include <map>
#include <set>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/runtime/Debug.h"

namespace engine {
namespace {

// A name sits in at most one of the two maps, as each way of registering erases it from the other.
// Entries in loaded are weak: the registry does not keep those shaders alive.
struct Registry {
    std::mutex mutex;
    std::map<std::string, std::weak_ptr<Shader>, std::less<>> loaded;
    // Registered ones stay while the registry lives; the built-in one among them.
    std::map<std::string, std::shared_ptr<Shader>, std::less<>> kept;
};

Registry& registry() {
    static Registry r;
    return r;
}

struct Globals {
    std::mutex mutex;
    std::map<std::string, float, std::less<>> floats;
    std::map<std::string, Color, std::less<>> colors;
    std::map<std::string, Matrix4x4, std::less<>> matrices;
    std::map<std::string, std::shared_ptr<Texture>, std::less<>> textures;
    std::set<std::string, std::less<>> keywords;
};

Globals& globals() {
    static Globals g;
    return g;
}

// A single number needs no mutex; it stays at the largest int, which caps nothing, until it is
// set.
std::atomic<int> gMaximumLOD{std::numeric_limits<int>::max()};

// Owned by this static and not by the registry, so clearing the registry cannot drop it and each
// call gives the same object.
std::shared_ptr<Shader> BuiltIn() {
    static const auto shader = std::make_shared<Shader>(Shader::kUIDefault, std::string());
    return shader;
}

// A name given as text in the JSON wins; otherwise the asset name serves, less its extension, so
// Sky.shader becomes Sky. The parse is told not to throw: malformed bytes give a value that is no
// object and fall through to the asset name.
std::string NameOf(const std::string& assetName, const std::string& bytes) {
    const auto json = nlohmann::json::parse(bytes, nullptr, false);
    if (json.is_object() && json.contains("name") && json["name"].is_string()) return json["name"].get<std::string>();
    constexpr std::string_view kExtension = ".shader";
    if (assetName.ends_with(kExtension)) return assetName.substr(0, assetName.size() - kExtension.size());
    return assetName;
}

// The two containers are inverses: an id is its name's index in names. Nothing is ever removed, so
// an id stays valid for the whole run.
struct PropertyIds {
    std::mutex mutex;
    std::map<std::string, int, std::less<>> ids;
    std::vector<std::string> names;
};

PropertyIds& propertyIds() {
    static PropertyIds p;
    return p;
}

}  // namespace

std::vector<std::string> Shader::TexturePropertyNames() const {
    std::vector<std::string> names;
    for (const auto& [name, type] : mProperties) {
        if (type == ShaderPropertyType::Texture) names.push_back(name);
    }
    return names;
}

int Shader::PropertyToID(const std::string& name) {
    auto& p = propertyIds();
    std::lock_guard lock(p.mutex);
    // The candidate id is the next free index: the first name gets 0, the second 1. For a known
    // name try_emplace changes nothing and returns the old entry, so names must grow only when one
    // was added.
    const auto [found, added] = p.ids.try_emplace(name, static_cast<int>(p.names.size()));
    if (added) p.names.push_back(name);
    return found->second;
}

std::string Shader::IDToName(int id) {
    auto& p = propertyIds();
    std::lock_guard lock(p.mutex);
    if (id < 0 || id >= static_cast<int>(p.names.size())) return {};
    return p.names[static_cast<size_t>(id)];
}

namespace {

// The match is case-sensitive: color is known, Color is not.
std::optional<ShaderPropertyType> TypeNamed(const std::string& name) {
    static const std::map<std::string, ShaderPropertyType, std::less<>> kTypes{
        {"float", ShaderPropertyType::Float}, {"int", ShaderPropertyType::Int},
        {"color", ShaderPropertyType::Color}, {"vector", ShaderPropertyType::Vector},
        {"texture", ShaderPropertyType::Texture}};
    const auto found = kTypes.find(name);
    if (found == kTypes.end()) return std::nullopt;
    return found->second;
}

}  // namespace

// Members are initialised in the order the class declares them, so mShaderName must be declared
// before mBytes; otherwise NameOf would read bytes already moved away.
Shader::Shader(std::string assetName, std::string bytes)
    : Asset(assetName, Kind), mShaderName(NameOf(assetName, bytes)), mBytes(std::move(bytes)) {
    const auto json = nlohmann::json::parse(mBytes, nullptr, false);
    // Bytes that are not a JSON object are accepted without a warning; the shader then has its
    // name and the members' defaults.
    if (!json.is_object()) return;
    if (const auto queue = json.find("renderQueue"); queue != json.end() && queue->is_number_integer())
        mRenderQueue = queue->get<int>();
    // The copy needs a name of its own because items() only refers to it; called on a temporary,
    // it could leave the loop reading a destroyed object.
    const auto properties = json.value("properties", nlohmann::json::object());
    for (const auto& [property, type] : properties.items()) {
        // A type that is not text or not known costs only that property: it is logged and left
        // out, and the rest still load.
        const auto known = type.is_string() ? TypeNamed(type.get<std::string>()) : std::nullopt;
        if (known) mProperties[property] = *known;
        else Debug::LogWarning("shader " + mShaderName + ": property " + property + " has no known type");
    }
    const auto keywords = json.value("keywords", nlohmann::json::array());
    for (const auto& keyword : keywords) {
        if (keyword.is_string()) mKeywords.insert(keyword.get<std::string>());
        else Debug::LogWarning("shader " + mShaderName + ": a keyword that is no text: " + keyword.dump());
    }
    const auto passes = json.value("passes", nlohmann::json::array());
    for (const auto& pass : passes) {
        // A skipped entry takes no index: from "A", 3, "B" the passes are A at 0 and B at 1.
        if (pass.is_string()) mPasses.push_back(pass.get<std::string>());
        else Debug::LogWarning("shader " + mShaderName + ": a pass name that is no text: " + pass.dump());
    }
}

std::string Shader::passName(int pass) const {
    if (pass < 0 || pass >= passCount()) return {};
    return mPasses[static_cast<size_t>(pass)];
}

int Shader::globalMaximumLOD() { return gMaximumLOD.load(); }

void Shader::SetGlobalMaximumLOD(int lod) { gMaximumLOD.store(lod); }


// The built-in shader is answered first, so registering another under its name does not replace it
// here. A loaded shader that has been freed or destroyed counts as not found.
std::shared_ptr<Shader> Shader::Find(const std::string& name) {
    if (name == kUIDefault) return BuiltIn();
    auto& r = registry();
    std::lock_guard lock(r.mutex);
    if (const auto kept = r.kept.find(name); kept != r.kept.end()) return kept->second;
    if (const auto loaded = r.loaded.find(name); loaded != r.loaded.end()) {
        // lock() takes a strong reference first, so the shader cannot be freed between the IsAlive
        // check and the return.
        if (auto shader = loaded->second.lock(); IsAlive(shader)) return shader;
    }
    return nullptr;
}

void Shader::Register(const std::shared_ptr<Shader>& shader) {
    if (!shader) return;
    auto& r = registry();
    std::lock_guard lock(r.mutex);
    // Find looks in kept first, so an older entry left there would hide the shader being
    // registered.
    r.kept.erase(shader->shaderName());
    r.loaded[shader->shaderName()] = shader;
}

// Makes a shader with no description and has the registry own it, so Find returns it even when the
// caller drops the result. It replaces whatever was registered under the name.
std::shared_ptr<Shader> Shader::RegisterNamed(const std::string& name) {
    auto shader = std::make_shared<Shader>(name, std::string());
    auto& r = registry();
    std::lock_guard lock(r.mutex);
    r.loaded.erase(name);
    r.kept[name] = shader;
    return shader;
}

void Shader::ResetRegistry() {
    auto& r = registry();
    std::lock_guard lock(r.mutex);
    r.loaded.clear();
    r.kept.clear();
    // The built-in shader is in neither map and outlives the clearing, so its support flag has to
    // be put back separately.
    BuiltIn()->SetSupported(true);
}

void Shader::SetGlobalFloat(const std::string& name, float value) {
    std::lock_guard lock(globals().mutex);
    globals().floats[name] = value;
}

float Shader::GetGlobalFloat(const std::string& name) {
    std::lock_guard lock(globals().mutex);
    const auto found = globals().floats.find(name);
    return found == globals().floats.end() ? 0.0f : found->second;
}

namespace {

// The property an id names; empty, with the error logged, for an id never made.
std::string GlobalNamed(int id, const char* what) {
    std::string name = Shader::IDToName(id);
    // The text in what completes the setter's name in the message, as in Shader.SetGlobalFloat.
    if (name.empty()) Debug::LogError(std::string("Shader.SetGlobal").append(what).append(": no property has id ").append(std::to_string(id)));
    return name;
}

// Callers pass a map inside globals() without holding the lock. That only forms a reference; the
// contents are touched after the lock is taken here.
template <class V>
void Store(std::map<std::string, V, std::less<>>& values, const std::string& name, V value) {
    std::lock_guard lock(globals().mutex);
    values[name] = std::move(value);
}

// Returns a copy made under the lock, since a reference into the map could be changed by another
// thread once the lock is released.
template <class V>
V Read(const std::map<std::string, V, std::less<>>& values, const std::string& name, V unset) {
    std::lock_guard lock(globals().mutex);
    const auto found = values.find(name);
    return found == values.end() ? unset : found->second;
}

}  // namespace

void Shader::SetGlobalFloat(int id, float value) {
    if (const std::string name = GlobalNamed(id, "Float"); !name.empty()) SetGlobalFloat(name, value);
}

// Unlike the setter, a read with an id never made logs nothing: it looks up the empty name that
// IDToName returns.
float Shader::GetGlobalFloat(int id) { return GetGlobalFloat(IDToName(id)); }

void Shader::SetGlobalColor(const std::string& name, const Color& value) { Store(globals().colors, name, value); }

void Shader::SetGlobalColor(int id, const Color& value) {
    if (const std::string name = GlobalNamed(id, "Color"); !name.empty()) SetGlobalColor(name, value);
}

// A colour never set reads as black with zero alpha.
Color Shader::GetGlobalColor(const std::string& name) { return Read(globals().colors, name, Color{0, 0, 0, 0}); }

Color Shader::GetGlobalColor(int id) { return GetGlobalColor(IDToName(id)); }

void Shader::SetGlobalMatrix(const std::string& name, const Matrix4x4& value) { Store(globals().matrices, name, value); }

void Shader::SetGlobalMatrix(int id, const Matrix4x4& value) {
    if (const std::string name = GlobalNamed(id, "Matrix"); !name.empty()) SetGlobalMatrix(name, value);
}

Matrix4x4 Shader::GetGlobalMatrix(const std::string& name) { return Read(globals().matrices, name, Matrix4x4()); }

Matrix4x4 Shader::GetGlobalMatrix(int id) { return GetGlobalMatrix(IDToName(id)); }

// The table shares ownership, so a texture set here stays in memory until another value, or null,
// replaces it under the same name.
void Shader::SetGlobalTexture(const std::string& name, std::shared_ptr<Texture> texture) {
    Store(globals().textures, name, std::move(texture));
}

void Shader::SetGlobalTexture(int id, std::shared_ptr<Texture> texture) {
    if (const std::string name = GlobalNamed(id, "Texture"); !name.empty()) SetGlobalTexture(name, std::move(texture));
}

std::shared_ptr<Texture> Shader::GetGlobalTexture(const std::string& name) {
    return Read(globals().textures, name, std::shared_ptr<Texture>());
}

std::shared_ptr<Texture> Shader::GetGlobalTexture(int id) { return GetGlobalTexture(IDToName(id)); }

bool Shader::HasGlobal(const std::string& name) {
    std::lock_guard lock(globals().mutex);
    return globals().floats.contains(name);
}

// Keywords form a set and are not counted: after two enables, one DisableKeyword turns the keyword
// off.
void Shader::EnableKeyword(const std::string& keyword) {
    std::lock_guard lock(globals().mutex);
    globals().keywords.insert(keyword);
}

void Shader::DisableKeyword(const std::string& keyword) {
    std::lock_guard lock(globals().mutex);
    globals().keywords.erase(keyword);
}

bool Shader::IsKeywordEnabled(const std::string& keyword) {
    std::lock_guard lock(globals().mutex);
    return globals().keywords.contains(keyword);
}

}  // namespace engine
