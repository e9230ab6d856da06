#pragma once
// Keeps an interface material of the mixed-alpha effect shader in step with its fields, one
// field per material property and a switch per feature keyword. When enabled it takes the
// image's material unless m_mat is set, writes its own distortion texture, strength and twist
// into it (for these the component's values win), then loads every field from the material in
// Entries' order; from then on it writes the fields back every frame: switches as keywords (their
// own properties untouched), flags that are values as 1 or 0. Without a material it does nothing.
// Main thread only.
#include <memory>
#include <span>
#include <variant>

#include "engine/math/Color.h"
#include "engine/math/Vector4.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "engine/scene/MonoBehaviour.h"

namespace engine {
template <class>
class FieldTable;
}

namespace Qolibs {

class UI_FX_Mix_Alpha_ShaderCtr final : public engine::MonoBehaviour {
public:
    using C = UI_FX_Mix_Alpha_ShaderCtr;
    using TexturePtr = std::shared_ptr<engine::Texture>;

    std::shared_ptr<engine::Material> m_mat;
    bool _FinalMaskSwitch = false;
    TexturePtr _MaskTexFinal;
    engine::Vector4 _MaskTexFinal_ST;
    engine::Color _TintColor{0, 0, 0, 0};
    TexturePtr _Texture;
    engine::Vector4 _Texture_ST;
    float _glow = 0;
    bool _UIClip = false;
    engine::Vector4 _ClipRange0;
    bool _UseCustomData1xy = false;
    bool _UseChannel = false;
    engine::Vector4 _UseAlpha;
    bool _UseFresnel = false;
    float _FresnelStr = 0;
    bool _UseUVTran = false;
    float _U = 0;
    float _V = 0;
    bool _UseDistort = false;
    TexturePtr _DistortTex;
    engine::Vector4 _DistortTex_ST;
    float _DistortStr = 0.05f;
    float _U_twi = 0;
    float _V_twi = 0;
    bool _UseDissolve = false;
    bool _DissolveRangeUseCustomData = false;
    TexturePtr _DissolveTex;
    engine::Vector4 _DissolveTex_ST;
    float _DissolveStr = 0;
    float _DissolveRange = 0;
    float _DissolveRimStr = 0;
    float _DissolveTotal = 0;
    bool _UseDissolveUVTran = false;
    float _DissolveU = 0;
    float _DissolveV = 0;
    bool _UseMask = false;
    TexturePtr _MaskTex;
    engine::Vector4 _MaskTex_ST;
    float _U_Mask = 0;
    float _V_Mask = 0;
    float _ColorMask = 15;

    // A field and the property of its name. A switch names its keyword; an integer switch loads
    // from the integer property, the others from the float; a field the component keeps is
    // written into the material before the fields are loaded.
    struct Entry {
        const char* name;
        std::variant<bool C::*, float C::*, engine::Vector4 C::*, engine::Color C::*, TexturePtr C::*> member;
        const char* keyword = nullptr;
        bool integerSwitch = false;
        bool componentKeeps = false;
    };
    static std::span<const Entry> Entries();

    static const engine::FieldTable<UI_FX_Mix_Alpha_ShaderCtr>& Fields();

    void RefreshSelf() { RefreshMat(m_mat); }
    void RefreshMat(const std::shared_ptr<engine::Material>& material);

protected:
    void OnEnable() override;
    void Update() override { RefreshSelf(); }

private:
    void Load(const Entry& entry, const engine::Material& material);
    void Write(const Entry& entry, engine::Material& material) const;
};

}  // namespace Qolibs
