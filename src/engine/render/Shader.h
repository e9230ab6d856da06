#pragma once
// A shader, known by name. Find answers the shaders loaded from bundles (while they live), those a
// test registers, and the toolkit's built-in "UI/Default"; nothing for an unknown name. A shader
// asset is JSON {"name": "UI/Blur"}, or any bytes, its name then being the asset's without
// ".shader". The registry takes one lock, since bundles may load off the main thread.
#include <memory>
#include <string>

#include "engine/assets/Asset.h"

namespace engine {

class Shader final : public Asset {
public:
    static constexpr AssetKind Kind = AssetKind::Shader;
    static constexpr const char* kUIDefault = "UI/Default";

    Shader(std::string assetName, std::string bytes);

    // The name Find knows it by.
    const std::string& shaderName() const { return mShaderName; }
    const std::string& bytes() const { return mBytes; }
    // Whether this device can run it; tests clear it to take fallback paths.
    bool isSupported() const { return mSupported; }
    void SetSupported(bool supported) { mSupported = supported; }

    static std::shared_ptr<Shader> Find(const std::string& name);
    // Makes the shader findable by its name; a later one of the same name replaces it.
    static void Register(const std::shared_ptr<Shader>& shader);
    // Registers a shader made from a name alone.
    static std::shared_ptr<Shader> RegisterNamed(const std::string& name);
    // Forgets every registered shader but the built-in one, which becomes supported again.
    static void ResetRegistry();

    // Values every shader sees, by property name; any thread.
    static void SetGlobalFloat(const std::string& name, float value);
    // 0 for a name never set.
    static float GetGlobalFloat(const std::string& name);
    static bool HasGlobal(const std::string& name);
    // Keywords every shader sees; any thread.
    static void EnableKeyword(const std::string& keyword);
    static void DisableKeyword(const std::string& keyword);
    static bool IsKeywordEnabled(const std::string& keyword);

private:
    std::string mShaderName;
    std::string mBytes;
    bool mSupported = true;
};

}  // namespace engine
