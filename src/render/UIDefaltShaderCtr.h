#pragma once
// Keeps an interface material of the default effect shader in step with its fields. When enabled
// it takes the image's material unless m_mat is set and, for each effect switched on in the
// component (program wipe, vignette), loads that effect's settings from the material; from then
// on it writes the fields back every frame, switching "_USE_PROGRAM_WIPE" and "_VIGNETTE" with
// them, so that animating the fields animates the material. Without a material it does nothing.
// Main thread only.
#include <memory>

#include "engine/math/Color.h"
#include "engine/render/Material.h"
#include "engine/scene/MonoBehaviour.h"

namespace engine {
template <class>
class FieldTable;
}

namespace Qolibs {

class UIDefaltShaderCtr final : public engine::MonoBehaviour {
public:
    static constexpr const char* kWipeKeyword = "_USE_PROGRAM_WIPE";
    static constexpr const char* kVignetteKeyword = "_VIGNETTE";

    std::shared_ptr<engine::Material> m_mat;
    float _WipePos_1 = 0;
    float _WipesTilt = 0;
    engine::Color _WipesColor{0, 0, 0, 0};
    float _glow = 0;
    bool _UseProgramWipe = false;
    bool _Vignette = false;
    float _VignetteOffset = 0;
    engine::Color _VignetteColor{0, 0, 0, 0};

    static const engine::FieldTable<UIDefaltShaderCtr>& Fields();

    void RefreshSelf();
    // Writes into m_mat, whatever it is given.
    void RefreshMat(const std::shared_ptr<engine::Material>& material);

protected:
    void OnEnable() override;
    void Update() override { RefreshSelf(); }
};

}  // namespace Qolibs
