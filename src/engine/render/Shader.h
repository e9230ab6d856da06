#pragma once
// A shader, known by name. Find answers the shaders loaded from bundles (while they live), those a
// test registers, and the toolkit's built-in "UI/Default"; nothing for an unknown name. A shader
// asset is JSON {"name": "UI/Blur"}, or any bytes, its name then being the asset's without
// ".shader". The registry takes one lock, since bundles may load off the main thread.
// A shader may declare typed properties (what the art's shader code would expose), in its asset as
// {"properties": {"_EyeTex": "texture", "_Cutoff": "float"}, "renderQueue": 2450}; a material
// answers HasProperty for those even before a value was set. It may also list the keywords its
// variants are built for, {"keywords": ["Blend1", "Blend2"]}, and name its passes in drawing order,
// {"passes": ["FORWARD", "SHADOWCASTER"]}. Property ids are process-wide.
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/render/Texture.h"

namespace engine {

enum class ShaderPropertyType { Float, Int, Color, Vector, Texture };

class Shader final : public Asset {
public:
    static constexpr AssetKind Kind = AssetKind::Shader;
    static constexpr const char* kUIDefault = "UI/Default";
    static constexpr int kGeometryQueue = 2000;

    Shader(std::string assetName, std::string bytes);

    // The name Find knows it by.
    const std::string& shaderName() const { return mShaderName; }
    const std::string& bytes() const { return mBytes; }
    // Whether this device can run it; tests clear it to take fallback paths.
    bool isSupported() const { return mSupported; }
    void SetSupported(bool supported) { mSupported = supported; }

    // Declared once the shader is made, on the main thread, before materials read it.
    void DeclareProperty(const std::string& property, ShaderPropertyType type) { mProperties[property] = type; }
    bool Declares(const std::string& property) const { return mProperties.contains(property); }
    // The declared texture properties, in name order.
    std::vector<std::string> TexturePropertyNames() const;
    void DeclareKeyword(const std::string& keyword) { mKeywords.insert(keyword); }
    // The declared keywords, in name order.
    const std::set<std::string>& keywords() const { return mKeywords; }
    int renderQueue() const { return mRenderQueue; }
    void SetRenderQueue(int queue) { mRenderQueue = queue; }
    int passCount() const { return static_cast<int>(mPasses.size()); }
    // Empty for an index outside the passes.
    std::string passName(int pass) const;

    // The highest level of detail any shader may draw at; any thread. Unlimited (the int's
    // maximum) until set.
    static int globalMaximumLOD();
    static void SetGlobalMaximumLOD(int lod);

    // The same id for the same name, for the process's life; any thread.
    static int PropertyToID(const std::string& name);
    // The name an id was made from; empty for an id never made.
    static std::string IDToName(int id);

    static std::shared_ptr<Shader> Find(const std::string& name);
    // Makes the shader findable by its name; a later one of the same name replaces it.
    static void Register(const std::shared_ptr<Shader>& shader);
    // Registers a shader made from a name alone.
    static std::shared_ptr<Shader> RegisterNamed(const std::string& name);
    // Forgets every registered shader but the built-in one, which becomes supported again.
    static void ResetRegistry();

    // Values every shader sees, by property name or id; any thread. The id forms name the
    // property the id was made from; an id never made sets nothing (logged) and reads as unset.
    static void SetGlobalFloat(const std::string& name, float value);
    static void SetGlobalFloat(int id, float value);
    // 0 for a name never set.
    static float GetGlobalFloat(const std::string& name);
    static float GetGlobalFloat(int id);
    // Whether a global float of that name was set.
    static bool HasGlobal(const std::string& name);
    static void SetGlobalColor(const std::string& name, const Color& value);
    static void SetGlobalColor(int id, const Color& value);
    // Clear (0, 0, 0, 0) for a name never set.
    static Color GetGlobalColor(const std::string& name);
    static Color GetGlobalColor(int id);
    static void SetGlobalMatrix(const std::string& name, const Matrix4x4& value);
    static void SetGlobalMatrix(int id, const Matrix4x4& value);
    // The identity for a name never set.
    static Matrix4x4 GetGlobalMatrix(const std::string& name);
    static Matrix4x4 GetGlobalMatrix(int id);
    static void SetGlobalTexture(const std::string& name, std::shared_ptr<Texture> texture);
    static void SetGlobalTexture(int id, std::shared_ptr<Texture> texture);
    // nullptr for a name never set.
    static std::shared_ptr<Texture> GetGlobalTexture(const std::string& name);
    static std::shared_ptr<Texture> GetGlobalTexture(int id);
    // Keywords every shader sees; any thread.
    static void EnableKeyword(const std::string& keyword);
    static void DisableKeyword(const std::string& keyword);
    static bool IsKeywordEnabled(const std::string& keyword);

private:
    std::string mShaderName;
    std::string mBytes;
    bool mSupported = true;
    std::map<std::string, ShaderPropertyType> mProperties;
    std::set<std::string> mKeywords;
    std::vector<std::string> mPasses;
    int mRenderQueue = kGeometryQueue;
};

}  // namespace engine
