#pragma once
// The material-state component on the root of a character or scene model. At creation it
// collects the materials of the renderers below it, then works on that list by shader keyword
// and property name: eleven dissolve slots compared once a frame (only changes are written),
// screen-door transparency, frost and metal states, outline colours with a recorded normal state,
// a framed outline that pulses, a weak breathing glow, a render-queue lift, level-of-detail
// switching and material replacement.
//
// Ownership: the material instances its own collection made (`findMats`) are destroyed when it
// is destroyed, each once; shared materials it lists (`findSharedMats`, `ChangeMaterial`) are
// assets other models draw with and stay. Restores touch only the entries that were recorded.
// Main thread only.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/MonoBehaviour.h"
#include "scene/MaterialInstances.h"

class IALoader;

namespace engine {
template <class>
class FieldTable;
}  // namespace engine

namespace Qolibs {

class ModelMaterials : public engine::MonoBehaviour {
public:
    using MaterialPtr = engine::MaterialPtr;
    enum class ModelType : std::int32_t { role = 0, scene = 1 };

    static constexpr int kDissolveSlots = 11;
    // A slot at this value is off.
    static constexpr float kDissolveOff = 100;
    static const std::array<const char*, 2> ShaderKeyWords;
    static const std::array<const char*, 2> ShaderValues;
    static constexpr const char* OutLineColorPropertyName = "_Outline_Color";
    static constexpr const char* kFrostTexPath = "arts/character/public/frost/FrostTex.png";
    static constexpr const char* kMatcapTexPath = "arts/character/public/matcap/matcap_49.png";
    static constexpr const char* kNullMaterialError =
        "存在人物材质资源为空，请让美术修复对应的资源，出问题的资源为：";

    // The placeholder loader until the launch sets the resource cache.
    static IALoader* ResLoader;
    // Loaded through ResLoader on every read.
    static std::shared_ptr<engine::Texture2D> FrostTex();
    static std::shared_ptr<engine::Texture2D> MatcapTex();

    ModelType ModelTypeEnum = ModelType::role;
    int modelTypeIndex = 0;

    static const engine::FieldTable<ModelMaterials>& Fields();
    std::vector<MaterialPtr> MaterialList;
    int MatLength = 0;
    std::array<float, kDissolveSlots> DissolveValue = Filled(kDissolveOff);
    std::array<float, kDissolveSlots> LastDissolveValue = Filled(kDissolveOff);
    std::vector<engine::Color> m_AllOldOutLineColors;
    std::vector<std::shared_ptr<engine::Texture>> m_AllOldShaderTexs;
    engine::Color HighlightStateColor_outLine;
    std::optional<std::vector<int>> m_originalRenderQueue;
    float Frame_OutLineSwitch = 0;
    engine::Color FrameOutline_Color{1, 0.5f, 0.5f, 1};
    float FrameOutLineEnlargeFactor = 1.2f;
    float FrameOutLineMaxBrightness = 1;
    float FrameOutLineBreatheSpeed = 2;
    int m_frameOutLineBrightnessIsIncreasing = 1;
    float WeakBreathEffectGlobalIntensity = 1;
    engine::Color WeakBreathEffect_Color;
    float WeakBreathEffectMinBrightness = 1;
    float WeakBreathEffectMaxBrightness = 1.4f;
    float WeakBreathEffectSpeed = 0.5f;
    int m_WeakBreathEffectBrightnessIsIncreasing = 1;
    float m_increase_weakBreathe = 0;
    std::vector<float> m_originalEmission;

    void findMats();
    void findSharedMats();
    const std::vector<MaterialPtr>& getMatList() const { return MaterialList; }
    void SetModelLodEnable(bool enable);
    void CloseDissolve();
    void SetTranparency(float value);
    void SetIsFrostEnable(bool isEnable);
    void SetFrostIntensity(float intensity);
    void SetIsMetalEnable(bool isEnable);
    void SetMetalIntensity(float intensity);
    void OriginalNOMetaEffect();

    static void SetShaderValue(const MaterialPtr& m, const std::string& valueName, float value);
    static void SetShaderValue(const MaterialPtr& m, const std::string& valueName,
                               const std::shared_ptr<engine::Texture2D>& value);
    static void SetShaderValue(const MaterialPtr& m, const std::string& valueName, const engine::Color& value);
    static std::shared_ptr<engine::Texture> GetShaderValue(const MaterialPtr& m, const std::string& valueName);
    // Opaque black when the material lacks the property.
    static engine::Color GetShaderValue_color(const MaterialPtr& m, const std::string& valueName);

    void SetOutlineColor(const std::string& propertyName, const engine::Color& newOutLineColor);
    void RecordColorValue(const std::string& propertyName);
    void RestoreColorValue(const std::string& propertyName);
    void RecordColorValue_outline() { RecordColorValue(OutLineColorPropertyName); }
    void SetOutLineColor_normalState() { RestoreColorValue(OutLineColorPropertyName); }
    void SetOutLineColor_highlightState() { SetOutlineColor(OutLineColorPropertyName, HighlightStateColor_outLine); }
    void RecordShaderTexValue(const std::string& propertyName);
    void RestoreShaderTex(const std::string& propertyName);
    void DofPrepare();
    void RestoreRenderQueue();
    void SetFrameOutLine(bool isEnable);
    void OutLineBreatheEffectAnimation();
    void SetWeakBreatheEffect(bool isEnable);
    void WeakBreatheEffectAnimation();
    // Raises std::out_of_range for an index outside the list, the renderer's array or mats.
    void ChangeMaterial(const std::vector<int>& posList, const std::vector<MaterialPtr>& mats);

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    static constexpr std::array<float, kDissolveSlots> Filled(float value) {
        std::array<float, kDissolveSlots> values{};
        values.fill(value);
        return values;
    }
    static bool HasTexProperty(const engine::Material& material, const std::string& name);

    bool DissolveDue(int slot) const;
    // Out of line, so that the frame's scan stays a call-free leaf.
    [[gnu::noinline]] void ApplyDueDissolves(int first);
    void ApplyDissolve(int slot, float value);
    // Appends the live materials, logging each missing one.
    void Collect(const std::vector<MaterialPtr>& materials, bool owned);
    template <class Write>
    void ForEachLive(Write write) const;

    MaterialInstances mOwned;
};

}  // namespace Qolibs
