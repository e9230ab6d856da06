#pragma once
// Shaders kept loaded by a template placed at start-up, found by name from that list before the
// engine's own lookup. The first collection made while none lives becomes the process-wide one
// that Find asks; its dictionary is built on first need, keyed by each shader's own name (not the
// item's), a second shader of a name already there logged and skipped. Find without a living
// collection warns while the game plays and asks the engine. Creation, destruction, the count and
// Dump log through the engine's log. Main thread only.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/MonoBehaviour.h"
#include "engine/scene/Weak.h"

namespace engine {
class Shader;
class ShaderVariantCollection;
template <class>
class FieldTable;
}  // namespace engine

namespace Qolibs {

struct ShaderItem {
    std::string name;
    std::shared_ptr<engine::Shader> shader;

    bool Equals(const std::string& otherName, const std::shared_ptr<engine::Shader>& otherShader) const {
        return shader == otherShader && name == otherName;
    }
};

class ShaderCollection final : public engine::MonoBehaviour {
public:
    // Where the authoring tools keep the template.
    static constexpr const char* AssetPath = "Assets/Res/Shader/ShaderCollection.prefab";

    std::vector<ShaderItem> m_shaders;
    std::vector<std::shared_ptr<engine::ShaderVariantCollection>> m_shaderVariantCollections;

    static const engine::FieldTable<ShaderCollection>& Fields();

    static std::shared_ptr<engine::Shader> Find(const std::string& name);
    std::shared_ptr<engine::Shader> _Find(const std::string& name);
    void CheckInit();
    void Dump() const;

    const std::vector<ShaderItem>& shaders() const { return m_shaders; }
    const std::vector<std::shared_ptr<engine::ShaderVariantCollection>>& shaderVariantCollections() const {
        return m_shaderVariantCollections;
    }
    int totalCount() const { return static_cast<int>(m_shaders.size()); }
    int loadedCount();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static engine::Weak<ShaderCollection>& Current();

    std::optional<std::map<std::string, std::shared_ptr<engine::Shader>>> m_shaderLut;
};

}  // namespace Qolibs
