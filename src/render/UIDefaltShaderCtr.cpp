/*
 * Moves effect settings between this component's fields and one material. OnEnable reads material
 * into fields once, then the per-frame RefreshSelf has RefreshMat copy the other way, so later
 * changes made directly to a switched-on effect's properties are overwritten. The two flags gate
 * both directions: while one is off, its effect's settings are neither read nor written.
 */
#include "render/UIDefaltShaderCtr.h"

#include "engine/assets/FieldTable.h"
#include "engine/assets/TemplateAssets.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"

namespace Qolibs {

void UIDefaltShaderCtr::OnEnable() {
    if (m_mat == nullptr) {
        if (const auto* image = gameObject()->GetComponent<engine::Image>()) m_mat = image->material();
    }
    if (!engine::IsAlive(m_mat)) return;
    // A flag that is off stays off even if the material's property is 1. One that is on takes the
    // property's value: with 0 there it turns false, and the next RefreshMat disables the keyword.
    if (_UseProgramWipe) {
        _UseProgramWipe = m_mat->GetInt("_UseProgramWipe") != 0;
        _glow = m_mat->GetFloat("_glow");
        _WipePos_1 = m_mat->GetFloat("_WipePos_1");
        _WipesTilt = m_mat->GetFloat("_WipesTilt");
        // Where the material yields no colour, the component's own is kept.
        _WipesColor = m_mat->GetColor("_WipesColor").value_or(_WipesColor);
    }
    if (_Vignette) {
        _Vignette = m_mat->GetInt("_Vignette") != 0;
        _VignetteOffset = m_mat->GetFloat("_VignetteOffset");
        _VignetteColor = m_mat->GetColor("_VignetteColor").value_or(_VignetteColor);
    }
}

void UIDefaltShaderCtr::RefreshSelf() { RefreshMat(m_mat); }

void UIDefaltShaderCtr::RefreshMat(const std::shared_ptr<engine::Material>&) {
    if (!engine::IsAlive(m_mat)) return;
    // The keyword follows the flag both ways, but the properties are written only while it is on,
    // so switching off leaves their last values in the material.
    m_mat->SetKeyword(kWipeKeyword, _UseProgramWipe);
    if (_UseProgramWipe) {
        m_mat->SetInt("_UseProgramWipe", 1);
        m_mat->SetFloat("_glow", _glow);
        m_mat->SetFloat("_WipePos_1", _WipePos_1);
        m_mat->SetFloat("_WipesTilt", _WipesTilt);
        m_mat->SetColor("_WipesColor", _WipesColor);
    }
    m_mat->SetKeyword(kVignetteKeyword, _Vignette);
    if (_Vignette) {
        m_mat->SetInt("_Vignette", 1);
        m_mat->SetFloat("_VignetteOffset", _VignetteOffset);
        m_mat->SetColor("_VignetteColor", _VignetteColor);
    }
}

const engine::FieldTable<UIDefaltShaderCtr>& UIDefaltShaderCtr::Fields() {
    using U = UIDefaltShaderCtr;
    static const auto table = engine::FieldTable<U>()
                                  .Value("m_mat", &U::m_mat)
                                  .Value("_WipePos_1", &U::_WipePos_1)
                                  .Value("_WipesTilt", &U::_WipesTilt)
                                  .Value("_WipesColor", &U::_WipesColor)
                                  .Value("_glow", &U::_glow)
                                  .Value("_UseProgramWipe", &U::_UseProgramWipe)
                                  .Value("_Vignette", &U::_Vignette)
                                  .Value("_VignetteOffset", &U::_VignetteOffset)
                                  .Value("_VignetteColor", &U::_VignetteColor);
    return table;
}

}  // namespace Qolibs
