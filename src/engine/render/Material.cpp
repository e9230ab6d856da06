/*
 * Loads a material from JSON and keeps its properties in copy-on-write maps. Reads go through
 * get(); writes go through edit(), which may clone a shared block, so the property setters first
 * look whether anything would change. The write counter goes up before that look, so it counts
 * calls, not changes. CopyOf hands the same blocks to a new material, and either one can then be
 * written without altering the other.
 */
#include "engine/render/Material.h"

#include <nlohmann/json.hpp>

#include "engine/runtime/Debug.h"

namespace engine {
namespace {

// Gives a copy of the value. A null texture or buffer stored under the key still counts as found,
// but through value_or its getter answers nullptr either way.
template <class Map>
auto Lookup(const Map& map, const std::string& key) -> std::optional<typename Map::mapped_type> {
    const auto found = map.find(key);
    if (found == map.end()) return std::nullopt;
    return found->second;
}

// Missing trailing numbers read as 0 and extra ones are ignored: [1, 0.5] gives (1, 0.5, 0, 0), so
// a colour written with three numbers gets alpha 0.
Vector4 Four(const nlohmann::json& array) {
    auto at = [&array](size_t i) { return i < array.size() ? array[i].get<float>() : 0.0f; };
    return {at(0), at(1), at(2), at(3)};
}

}  // namespace

Material::Material(std::string name, std::string bytes) : Asset(std::move(name), Kind), mBytes(std::move(bytes)) {
    // A failure part way keeps what was read before it: a string where a colour's array belongs
    // leaves the shader and floats set, and skips the vectors and keywords.
    try {
        const auto json = nlohmann::json::parse(mBytes);
        const std::string shader = json.value("shader", std::string(Shader::kUIDefault));
        mShader = Shader::Find(shader);
        if (!mShader) Debug::LogWarning("material " + this->name() + ": shader " + shader + " not found");
        // Each section is bound first: a range over items() of a temporary would dangle.
        const auto floats = json.value("floats", nlohmann::json::object());
        for (const auto& [key, value] : floats.items()) mFloats.edit()[key] = value.get<float>();
        const auto colors = json.value("colors", nlohmann::json::object());
        for (const auto& [key, value] : colors.items()) {
            const Vector4 c = Four(value);
            mColors.edit()[key] = {c.x, c.y, c.z, c.w};
        }
        const auto vectors = json.value("vectors", nlohmann::json::object());
        for (const auto& [key, value] : vectors.items()) mVectors.edit()[key] = Four(value);
        for (const auto& keyword : json.value("keywords", nlohmann::json::array()))
            mKeywords.edit().insert(keyword.get<std::string>());
    } catch (const nlohmann::json::exception& error) {
        Debug::LogError("material " + this->name() + ": not a material description: " + error.what());
    }
}

// The Asset base is built first, so the shader's name is read before the pointer is moved into
// mShader.
Material::Material(std::shared_ptr<Shader> shader)
    : Asset(shader ? shader->shaderName() : std::string(), Kind), mShader(std::move(shader)) {}

// A new property member has to be added here too. The JSON text and the write count are left out,
// so the copy starts with no bytes and zero writes.
std::shared_ptr<Material> Material::CopyOf(const Material& source) {
    auto copy = std::make_shared<Material>(source.mShader);
    copy->mFloats = source.mFloats;
    copy->mColors = source.mColors;
    copy->mVectors = source.mVectors;
    copy->mMatrices = source.mMatrices;
    copy->mTextures = source.mTextures;
    copy->mBuffers = source.mBuffers;
    copy->mKeywords = source.mKeywords;
    copy->mTags = source.mTags;
    copy->mDisabledPasses = source.mDisabledPasses;
    copy->mPlacements = source.mPlacements;
    copy->mRenderQueue = source.mRenderQueue;
    copy->mEnableInstancing = source.mEnableInstancing;
    return copy;
}

float Material::GetFloat(const std::string& property) const { return Lookup(mFloats.get(), property).value_or(0.0f); }
std::optional<Color> Material::GetColor(const std::string& property) const { return Lookup(mColors.get(), property); }
std::optional<Vector4> Material::GetVector(const std::string& property) const {
    return Lookup(mVectors.get(), property);
}

std::optional<Matrix4x4> Material::GetMatrix(const std::string& property) const {
    return Lookup(mMatrices.get(), property);
}

std::shared_ptr<ComputeBuffer> Material::GetBuffer(const std::string& property) const {
    return Lookup(mBuffers.get(), property).value_or(nullptr);
}

std::shared_ptr<Texture> Material::GetTexture(const std::string& property) const {
    return Lookup(mTextures.get(), property).value_or(nullptr);
}

void Material::SetTextureScale(const std::string& property, const Vector2& scale) {
    ++mWrites;
    const auto found = mPlacements.get().find(property);
    if (found != mPlacements.get().end() && Same(found->second.scale, scale)) return;
    // A first scale creates the whole placement with offset (0, 0), so GetTextureOffset still
    // answers its default.
    mPlacements.edit()[property].scale = scale;
}

Vector2 Material::GetTextureScale(const std::string& property) const {
    const auto found = mPlacements.get().find(property);
    return found == mPlacements.get().end() ? Vector2{1, 1} : found->second.scale;
}

void Material::SetTextureOffset(const std::string& property, const Vector2& offset) {
    ++mWrites;
    const auto found = mPlacements.get().find(property);
    if (found != mPlacements.get().end() && Same(found->second.offset, offset)) return;
    mPlacements.edit()[property].offset = offset;
}

Vector2 Material::GetTextureOffset(const std::string& property) const {
    const auto found = mPlacements.get().find(property);
    return found == mPlacements.get().end() ? Vector2{0, 0} : found->second.offset;
}

std::vector<std::string> Material::GetTexturePropertyNames() const {
    std::vector<std::string> names = mShader ? mShader->TexturePropertyNames() : std::vector<std::string>{};
    // Names the shader declares are skipped here; the others follow in key order.
    for (const auto& [name, texture] : mTextures.get()) {
        if (!mShader || !mShader->Declares(name)) names.push_back(name);
    }
    return names;
}

void Material::SetOverrideTag(const std::string& tag, const std::string& value) {
    ++mWrites;
    if (value.empty()) {
        // Looked up first so that clearing an absent tag does not clone a block shared with a
        // copy.
        if (mTags.get().contains(tag)) mTags.edit().erase(tag);
    } else {
        Assign(mTags, tag, value);
    }
}

std::string Material::GetTag(const std::string& tag, const std::string& defaultValue) const {
    return Lookup(mTags.get(), tag).value_or(defaultValue);
}

void Material::SetShaderPassEnabled(const std::string& pass, bool enabled) {
    ++mWrites;
    // The set holds the switched-off names, so enabling a pass never mentioned ends here.
    if (GetShaderPassEnabled(pass) == enabled) return;
    if (enabled)
        mDisabledPasses.edit().erase(pass);
    else
        mDisabledPasses.edit().insert(pass);
}

int Material::renderQueue() const {
    // Tests for presence, not value: a queue set to 0 still wins over the shader's.
    if (mRenderQueue) return *mRenderQueue;
    return mShader ? mShader->renderQueue() : Shader::kGeometryQueue;
}

// A texture set to nullptr still counts, since its key is in the map.
bool Material::HasProperty(const std::string& property) const {
    return (mShader && mShader->Declares(property)) || mFloats.get().contains(property) ||
           mColors.get().contains(property) || mVectors.get().contains(property) || mTextures.get().contains(property);
}

}  // namespace engine
