#pragma once
// A material, recorded as data: a shader, named float, colour, vector and texture properties, and
// keywords. A material asset is JSON:
//   {"shader": "UI/Default", "floats": {"_Stencil": 0}, "colors": {"_Color": [1, 1, 1, 1]},
//    "vectors": {"_Offset": [0, 0, 0, 0]}, "keywords": ["CLIP_RECT"]}
// Main thread only.
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "engine/math/Color.h"
#include "engine/math/Vector4.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"

namespace engine {

class Material final : public Asset {
public:
    static constexpr AssetKind Kind = AssetKind::Material;

    // A shader that Find does not know leaves the material without one, logged.
    Material(std::string name, std::string bytes);
    explicit Material(std::shared_ptr<Shader> shader);
    // A copy with the same shader, properties and keywords, and its own name.
    static std::shared_ptr<Material> CopyOf(const Material& source);

    const std::shared_ptr<Shader>& shader() const { return mShader; }
    void SetShader(std::shared_ptr<Shader> shader) { mShader = std::move(shader); }
    const std::string& bytes() const { return mBytes; }

    void SetFloat(const std::string& property, float value) { mFloats[property] = value; }
    void SetInt(const std::string& property, int value) { SetFloat(property, static_cast<float>(value)); }
    // 0 for a property never set.
    float GetFloat(const std::string& property) const;
    int GetInt(const std::string& property) const { return static_cast<int>(GetFloat(property)); }
    void SetColor(const std::string& property, const Color& value) { mColors[property] = value; }
    std::optional<Color> GetColor(const std::string& property) const;
    void SetVector(const std::string& property, const Vector4& value) { mVectors[property] = value; }
    std::optional<Vector4> GetVector(const std::string& property) const;
    void SetTexture(const std::string& property, std::shared_ptr<Texture> texture) {
        mTextures[property] = std::move(texture);
    }
    std::shared_ptr<Texture> GetTexture(const std::string& property) const;
    bool HasProperty(const std::string& property) const;

    void EnableKeyword(const std::string& keyword) { mKeywords.insert(keyword); }
    void DisableKeyword(const std::string& keyword) { mKeywords.erase(keyword); }
    bool IsKeywordEnabled(const std::string& keyword) const { return mKeywords.contains(keyword); }
    const std::set<std::string>& shaderKeywords() const { return mKeywords; }

private:
    std::shared_ptr<Shader> mShader;
    std::string mBytes;
    std::map<std::string, float> mFloats;
    std::map<std::string, Color> mColors;
    std::map<std::string, Vector4> mVectors;
    std::map<std::string, std::shared_ptr<Texture>> mTextures;
    std::set<std::string> mKeywords;
};

}  // namespace engine
