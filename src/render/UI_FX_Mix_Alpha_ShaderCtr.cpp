/*
 * Drives the copying between fields and material from one table, Entries, instead of a line per
 * property. OnEnable walks it to seed and then load, RefreshMat walks it to write, and Fields
 * walks it to register the same members by name. Load and Write pick the material call from the
 * member's type, so a new property of a supported type needs only a field and a table row.
 */
#include "render/UI_FX_Mix_Alpha_ShaderCtr.h"

#include "engine/assets/FieldTable.h"
#include "engine/assets/TemplateAssets.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"

namespace Qolibs {
namespace {
// Merges several lambdas into one callable for std::visit, which picks the overload by the exact
// member-pointer type. The visitor must accept each alternative of Entry's variant, so a type
// added there without a matching lambda in Load and Write does not compile.
template <class... F>
struct Overload : F... {
    using F::operator()...;
};
}  // namespace

std::span<const UI_FX_Mix_Alpha_ShaderCtr::Entry> UI_FX_Mix_Alpha_ShaderCtr::Entries() {
    // After name and member come the keyword, the integer switch and the component-keeps flag.
    // Rows that set only the last spell out nullptr and false to reach it. The array is static
    // because the returned span does not own it.
    static const Entry entries[] = {
        {"_FinalMaskSwitch", &C::_FinalMaskSwitch, "FX_FINAL_MASK", true},
        {"_MaskTexFinal", &C::_MaskTexFinal},
        {"_MaskTexFinal_ST", &C::_MaskTexFinal_ST},
        {"_TintColor", &C::_TintColor},
        {"_Texture", &C::_Texture},
        {"_Texture_ST", &C::_Texture_ST},
        {"_glow", &C::_glow},
        {"_UIClip", &C::_UIClip, "ENABLE_UICLIP"},
        {"_ClipRange0", &C::_ClipRange0},
        {"_UseCustomData1xy", &C::_UseCustomData1xy},
        {"_UseChannel", &C::_UseChannel},
        {"_UseAlpha", &C::_UseAlpha},
        {"_UseFresnel", &C::_UseFresnel, "FX_FRESNEL_RIMLIGHT"},
        {"_FresnelStr", &C::_FresnelStr},
        {"_UseUVTran", &C::_UseUVTran, "FX_UVTRANSFORM"},
        {"_U", &C::_U},
        {"_V", &C::_V},
        {"_UseDistort", &C::_UseDistort, "FX_DISTORT"},
        {"_DistortTex", &C::_DistortTex, nullptr, false, true},
        {"_DistortTex_ST", &C::_DistortTex_ST},
        {"_DistortStr", &C::_DistortStr, nullptr, false, true},
        {"_U_twi", &C::_U_twi, nullptr, false, true},
        {"_V_twi", &C::_V_twi, nullptr, false, true},
        {"_UseDissolve", &C::_UseDissolve, "FX_DISSOLVE"},
        {"_DissolveRangeUseCustomData", &C::_DissolveRangeUseCustomData},
        {"_DissolveTex", &C::_DissolveTex},
        {"_DissolveTex_ST", &C::_DissolveTex_ST},
        {"_DissolveStr", &C::_DissolveStr},
        {"_DissolveRange", &C::_DissolveRange},
        {"_DissolveRimStr", &C::_DissolveRimStr},
        {"_DissolveTotal", &C::_DissolveTotal},
        {"_UseDissolveUVTran", &C::_UseDissolveUVTran, "FX_DISSOLVEUVTRANSFORM"},
        {"_DissolveU", &C::_DissolveU},
        {"_DissolveV", &C::_DissolveV},
        {"_UseMask", &C::_UseMask, "FX_MASK"},
        {"_MaskTex", &C::_MaskTex},
        {"_MaskTex_ST", &C::_MaskTex_ST},
        {"_U_Mask", &C::_U_Mask},
        {"_V_Mask", &C::_V_Mask},
        {"_ColorMask", &C::_ColorMask},
    };
    return entries;
}

void UI_FX_Mix_Alpha_ShaderCtr::OnEnable() {
    if (m_mat == nullptr) {
        if (const auto* image = gameObject()->GetComponent<engine::Image>()) m_mat = image->material();
    }
    if (!engine::IsAlive(m_mat)) return;
    // The kept fields must reach the material before the load pass, which reads all entries back.
    // With _DistortStr at 0.05 here and 0.3 in the material, this pass writes 0.05 and the load
    // returns 0.05; in the other order the field would become 0.3.
    for (const Entry& entry : Entries()) {
        if (entry.componentKeeps) Write(entry, *m_mat);
    }
    for (const Entry& entry : Entries()) Load(entry, *m_mat);
}

void UI_FX_Mix_Alpha_ShaderCtr::Load(const Entry& entry, const engine::Material& material) {
    const std::string property = entry.name;
    std::visit(Overload{
                   [&](bool C::*m) {
                       // Any non-zero value counts as on, whichever of the two property kinds is
                       // read.
                       this->*m = entry.integerSwitch ? material.GetInt(property) != 0 : material.GetFloat(property) != 0;
                   },
                   [&](float C::*m) { this->*m = material.GetFloat(property); },
                   [&](engine::Vector4 C::*m) { this->*m = material.GetVector(property).value_or(this->*m); },
                   [&](engine::Color C::*m) { this->*m = material.GetColor(property).value_or(this->*m); },
                   [&](TexturePtr C::*m) { this->*m = material.GetTexture(property); },
               },
               entry.member);
}

void UI_FX_Mix_Alpha_ShaderCtr::Write(const Entry& entry, engine::Material& material) const {
    const std::string property = entry.name;
    std::visit(Overload{
                   [&](bool C::*m) {
                       // A flag with a keyword changes the keyword alone. Load reads the property,
                       // not the keyword, so a switch changed at run time is replaced by the
                       // property's value at the next OnEnable.
                       if (entry.keyword != nullptr) material.SetKeyword(entry.keyword, this->*m);
                       else material.SetFloat(property, this->*m ? 1.0f : 0.0f);
                   },
                   [&](float C::*m) { material.SetFloat(property, this->*m); },
                   [&](engine::Vector4 C::*m) { material.SetVector(property, this->*m); },
                   [&](engine::Color C::*m) { material.SetColor(property, this->*m); },
                   [&](TexturePtr C::*m) { material.SetTexture(property, this->*m); },
               },
               entry.member);
}

// Writes to the material it is given, which need not be m_mat; a dead one is skipped.
void UI_FX_Mix_Alpha_ShaderCtr::RefreshMat(const std::shared_ptr<engine::Material>& material) {
    if (!engine::IsAlive(material)) return;
    for (const Entry& entry : Entries()) Write(entry, *material);
}

const engine::FieldTable<UI_FX_Mix_Alpha_ShaderCtr>& UI_FX_Mix_Alpha_ShaderCtr::Fields() {
    static const auto table = [] {
        // m_mat is registered by hand because it has no row in Entries: it is the material itself,
        // not one of its properties.
        auto fields = engine::FieldTable<C>().Value("m_mat", &C::m_mat);
        for (const Entry& entry : Entries()) std::visit([&](auto member) { fields.Value(entry.name, member); }, entry.member);
        return fields;
    }();
    return table;
}

}  // namespace Qolibs
