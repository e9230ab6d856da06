#pragma once
// A material, recorded as data: a shader, named float, colour, vector, matrix and texture
// properties, compute buffers by name (what instanced shaders read their instances from), and
// keywords, a render queue, override tags, per-pass enabled flags and per-texture scale and
// offset. Every write counts, so tests and benchmarks can see that an unchanged state writes
// nothing. A material asset is JSON:
//   {"shader": "UI/Default", "floats": {"_Stencil": 0}, "colors": {"_Color": [1, 1, 1, 1]},
//    "vectors": {"_Offset": [0, 0, 0, 0]}, "keywords": ["CLIP_RECT"]}
// Main thread only.
#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector4.h"
#include "engine/render/CopyOnWrite.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"

namespace engine {

class ComputeBuffer;

class Material final : public Asset {
public:
    static constexpr AssetKind Kind = AssetKind::Material;

    // A shader that Find does not know leaves the material without one, logged.
    Material(std::string name, std::string bytes);
    explicit Material(std::shared_ptr<Shader> shader);
    // A copy with the same shader, properties, buffers, keywords, tags, pass flags and instancing
    // flag, and its own name.
    static std::shared_ptr<Material> CopyOf(const Material& source);

    const std::shared_ptr<Shader>& shader() const { return mShader; }
    void SetShader(std::shared_ptr<Shader> shader) { mShader = std::move(shader); }
    const std::string& bytes() const { return mBytes; }

    void SetFloat(const std::string& property, float value) {
        ++mWrites;
        Assign(mFloats, property, value);
    }
    void SetInt(const std::string& property, int value) { SetFloat(property, static_cast<float>(value)); }
    // 0 for a property never set.
    float GetFloat(const std::string& property) const;
    int GetInt(const std::string& property) const { return static_cast<int>(GetFloat(property)); }
    void SetColor(const std::string& property, const Color& value) {
        ++mWrites;
        Assign(mColors, property, value);
    }
    std::optional<Color> GetColor(const std::string& property) const;
    void SetVector(const std::string& property, const Vector4& value) {
        ++mWrites;
        Assign(mVectors, property, value);
    }
    std::optional<Vector4> GetVector(const std::string& property) const;
    void SetMatrix(const std::string& property, const Matrix4x4& value) {
        ++mWrites;
        Assign(mMatrices, property, value);
    }
    std::optional<Matrix4x4> GetMatrix(const std::string& property) const;
    void SetTexture(const std::string& property, std::shared_ptr<Texture> texture) {
        ++mWrites;
        Assign(mTextures, property, std::move(texture));
    }
    std::shared_ptr<Texture> GetTexture(const std::string& property) const;
    // The material holds the buffer itself, not its contents: a table replaced by a bigger one is
    // set again.
    void SetBuffer(const std::string& property, std::shared_ptr<ComputeBuffer> buffer) {
        ++mWrites;
        Assign(mBuffers, property, std::move(buffer));
    }
    // nullptr for a buffer property never set.
    std::shared_ptr<ComputeBuffer> GetBuffer(const std::string& property) const;
    // (1, 1) and (0, 0) for a texture property never placed.
    void SetTextureScale(const std::string& property, const Vector2& scale);
    Vector2 GetTextureScale(const std::string& property) const;
    void SetTextureOffset(const std::string& property, const Vector2& offset);
    Vector2 GetTextureOffset(const std::string& property) const;
    // Declared by the shader or holding a value.
    bool HasProperty(const std::string& property) const;
    // The shader's declared texture properties, then those only set on this material.
    std::vector<std::string> GetTexturePropertyNames() const;

    // The shader's queue until one is set.
    int renderQueue() const;
    void SetRenderQueue(int queue) {
        ++mWrites;
        mRenderQueue = queue;
    }

    void EnableKeyword(const std::string& keyword) {
        ++mWrites;
        if (!IsKeywordEnabled(keyword)) mKeywords.edit().insert(keyword);
    }
    void DisableKeyword(const std::string& keyword) {
        ++mWrites;
        if (IsKeywordEnabled(keyword)) mKeywords.edit().erase(keyword);
    }
    void SetKeyword(const std::string& keyword, bool enabled) {
        if (enabled) EnableKeyword(keyword);
        else DisableKeyword(keyword);
    }
    bool IsKeywordEnabled(const std::string& keyword) const { return mKeywords.get().contains(keyword); }
    const std::set<std::string>& shaderKeywords() const { return mKeywords.get(); }

    // Tags the material answers in place of its shader's ("RenderType"); an empty value clears
    // the override.
    void SetOverrideTag(const std::string& tag, const std::string& value);
    // The override, or defaultValue for a tag without one.
    std::string GetTag(const std::string& tag, const std::string& defaultValue = "") const;

    // The shader's passes by index (none without a shader; empty for an index outside them).
    int passCount() const { return mShader ? mShader->passCount() : 0; }
    std::string GetPassName(int pass) const { return mShader ? mShader->passName(pass) : std::string(); }
    // A pass is drawn unless switched off by name.
    void SetShaderPassEnabled(const std::string& pass, bool enabled);
    bool GetShaderPassEnabled(const std::string& pass) const { return !mDisabledPasses.get().contains(pass); }

    // Whether the material may be drawn instanced; off until set.
    bool enableInstancing() const { return mEnableInstancing; }
    void SetEnableInstancing(bool enabled) {
        ++mWrites;
        mEnableInstancing = enabled;
    }

    // How many property, keyword and queue writes the material has taken.
    std::uint64_t writeCount() const { return mWrites; }

private:
    // Writes value under key unless the key already holds the same bytes (the same object, for a
    // texture or buffer): a copy taken for a recorded draw then keeps sharing what did not change.
    template <class Map, class Value>
    static void Assign(CopyOnWrite<Map>& map, const std::string& key, Value&& value) {
        const auto& current = map.get();
        const auto found = current.find(key);
        if (found != current.end() && Same<typename Map::mapped_type>(found->second, value)) return;
        map.edit()[key] = std::forward<Value>(value);
    }
    template <class Value>
    static bool Same(const Value& a, const Value& b) {
        // Bytes, not ==: setting -0 over 0 is still a change, and a NaN set again is not.
        if constexpr (std::is_trivially_copyable_v<Value>)
            return std::memcmp(&a, &b, sizeof(Value)) == 0;
        else
            return a == b;
    }

    std::shared_ptr<Shader> mShader;
    std::string mBytes;
    // Each kind of property is its own shared block, so a copy for a draw costs a reference count
    // per kind and a later write clones only the kind it touches.
    CopyOnWrite<std::map<std::string, float>> mFloats;
    CopyOnWrite<std::map<std::string, Color>> mColors;
    CopyOnWrite<std::map<std::string, Vector4>> mVectors;
    CopyOnWrite<std::map<std::string, Matrix4x4>> mMatrices;
    CopyOnWrite<std::map<std::string, std::shared_ptr<Texture>>> mTextures;
    CopyOnWrite<std::map<std::string, std::shared_ptr<ComputeBuffer>>> mBuffers;
    CopyOnWrite<std::set<std::string>> mKeywords;
    CopyOnWrite<std::map<std::string, std::string>> mTags;
    CopyOnWrite<std::set<std::string>> mDisabledPasses;
    struct Placement {
        Vector2 scale{1, 1};
        Vector2 offset{0, 0};
    };
    CopyOnWrite<std::map<std::string, Placement>> mPlacements;
    std::optional<int> mRenderQueue;
    bool mEnableInstancing = false;
    std::uint64_t mWrites = 0;
};

}  // namespace engine
