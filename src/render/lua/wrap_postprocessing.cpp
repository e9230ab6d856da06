/*
 * Exposes the PostProcessing component and the depth of field calls of its effect manager to Lua.
 * RegisterPostProcessingLua creates one class builder and passes it by reference through the
 * functions that add references, fields and operations, so they all extend the same script class.
 * The Field template chooses how a member crosses to Lua from its C++ type. Property writes go
 * straight to the component's members, whereas the manager is reached through its singleton.
 */
#include "render/lua/wrap_postprocessing.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>

#include "engine/lua/LuaAsset.h"
#include "engine/lua/LuaComponentClass.h"
#include "engine/lua/LuaComponentTypes.h"
#include "engine/lua/LuaRegistry.h"
#include "render/PostProcessing.h"
#include "render/PostProcessingEffectManager.h"

namespace Qolibs {
namespace {
using P = PostProcessing;
using R = engine::LuaComponentRef<P>;
using Builder = engine::LuaClassBuilder<R>;

// One script property reading and writing a field: numbers, flags and enums as they are, colours
// and vectors as copies, textures as assets (nil clears them).
template <class V>
void Field(Builder& builder, const char* name, V P::*member) {
    // V is deduced from the member pointer, so the field's C++ type decides how scripts see it. If
    // a field changed from a number to a struct, scripts would start to receive a separate copy,
    // and assigning nil would throw.
    if constexpr (std::is_arithmetic_v<V> || std::is_enum_v<V>) {
        builder.Property(
            name, [member](R* r) { return r->get()->*member; }, [member](R* r, V value) { r->get()->*member = value; });
    } else if constexpr (std::is_same_v<V, std::shared_ptr<engine::Texture>>) {
        builder.Property(
            name,
            [member](R* r) {
                const auto& texture = r->get()->*member;
                // The script reads nil when IsAlive rejects the texture, even if the member still
                // holds a pointer.
                return engine::IsAlive(texture) ? std::make_unique<engine::LuaAsset>(texture) : nullptr;
            },
            [member, name](R* r, engine::LuaAsset* asset) {
                // Starts out empty, so a nil argument skips the check and clears the field.
                std::shared_ptr<engine::Texture> texture;
                if (asset != nullptr) {
                    // The asset may be of another kind, and the cast then gives null. The throw
                    // comes before the assignment below, so a wrong asset leaves the previous
                    // texture in place.
                    texture = std::dynamic_pointer_cast<engine::Texture>(asset->get());
                    if (texture == nullptr) throw std::invalid_argument(std::string(name).append(" takes a texture"));
                }
                r->get()->*member = std::move(texture);
            });
    } else {
        // Scripts get a heap copy, so editing it doesn't touch the component. If a colour's red is
        // 0.5 and a script sets red to 1 on the value it read, the field stays at 0.5 until the
        // script assigns the colour back. The setter captures name as a bare pointer, not a copy
        // of the text, so callers must pass strings that outlive the property, as the literals in
        // RegisterFields do.
        builder.Property(
            name, [member](R* r) { return std::make_unique<V>(r->get()->*member); },
            [member, name](R* r, V* value) {
                // A struct field has no empty state to stand for nil, so nil is rejected here and
                // the old value stays.
                if (value == nullptr) throw std::invalid_argument(std::string(name).append(" takes a value, not nil"));
                r->get()->*member = *value;
            });
    }
}

// The type is looked up even when the component is null, so an empty reference shows in the
// component pointer alone.
template <class T>
engine::LuaFoundComponent Found(T* component, const char* type) {
    return engine::LuaFoundComponent{engine::LuaComponentTypes::Find(type), component};
}

// These two members refer to other components, which Field has no branch for, so they are
// converted by hand. Assigning nil stores null in the member.
void RegisterReferences(Builder& builder) {
    builder
        .Property(
            "CurCamera", [](R* r) { return Found(r->get()->CurCamera.get(), "Camera"); },
            [](R* r, engine::LuaComponentRef<engine::Camera>* camera) {
                r->get()->CurCamera = camera != nullptr ? camera->get() : nullptr;
            })
        .Property(
            "DOFTransform", [](R* r) { return Found(r->get()->DOFTransform.get(), "Transform"); },
            [](R* r, engine::LuaComponentRef<engine::Transform>* target) {
                r->get()->DOFTransform = target != nullptr ? target->get() : nullptr;
            });
}

// Every name here is the key that scripts use and repeats the member's spelling, odd ones such as
// _Dof_tarnsitionRange included. Correcting one would break scripts that use it. A write sets the
// member and calls nothing on the component, so flipping a toggle doesn't run Init or
// SetCameraRenderMode.
void RegisterFields(Builder& b) {
    Field(b, "depthTextureMode", &P::depthTextureMode);
    Field(b, "PostProcessToggle", &P::PostProcessToggle);
    Field(b, "BloomToggle", &P::BloomToggle);
    Field(b, "BloomColor", &P::BloomColor);
    Field(b, "BloomIntensity", &P::BloomIntensity);
    Field(b, "BloomRadius", &P::BloomRadius);
    Field(b, "BloomGamma", &P::BloomGamma);
    Field(b, "BloomThreshold", &P::BloomThreshold);
    Field(b, "BloomSoftKnee", &P::BloomSoftKnee);
    Field(b, "BloomSampleScale", &P::BloomSampleScale);
    Field(b, "DOFToggle", &P::DOFToggle);
    Field(b, "FocusDistance", &P::FocusDistance);
    Field(b, "Aperture", &P::Aperture);
    Field(b, "FocalLength", &P::FocalLength);
    Field(b, "U_kernelSize", &P::U_kernelSize);
    Field(b, "Dof_Dis", &P::Dof_Dis);
    Field(b, "_Dof_tarnsitionRange", &P::_Dof_tarnsitionRange);
    Field(b, "iterations", &P::iterations);
    Field(b, "blurSpread", &P::blurSpread);
    Field(b, "downSample", &P::downSample);
    Field(b, "ToneMapToggle", &P::ToneMapToggle);
    Field(b, "ToeLength", &P::ToeLength);
    Field(b, "ToeStrength", &P::ToeStrength);
    Field(b, "ShoulderAngle", &P::ShoulderAngle);
    Field(b, "ShoulderLength", &P::ShoulderLength);
    Field(b, "ShoulderStrength", &P::ShoulderStrength);
    Field(b, "LUTToggle", &P::LUTToggle);
    Field(b, "LUTTex", &P::LUTTex);
    Field(b, "LUTContribute", &P::LUTContribute);
    Field(b, "ChromaticAberrationToggle", &P::ChromaticAberrationToggle);
    Field(b, "QualityChromaticAberrationToggle", &P::QualityChromaticAberrationToggle);
    Field(b, "ChromaticAberrationAmount", &P::ChromaticAberrationAmount);
    Field(b, "ChromaticAberrationStep", &P::ChromaticAberrationStep);
    Field(b, "RadialBlurToggle", &P::RadialBlurToggle);
    Field(b, "QualityRadialBlurToggle", &P::QualityRadialBlurToggle);
    Field(b, "RadialCenter", &P::RadialCenter);
    Field(b, "RadialAmount", &P::RadialAmount);
    Field(b, "ColorPaletteToggle", &P::ColorPaletteToggle);
    Field(b, "Hue", &P::Hue);
    Field(b, "Contrast", &P::Contrast);
    Field(b, "Brightness", &P::Brightness);
    Field(b, "Saturation", &P::Saturation);
    Field(b, "HeightFogToggle", &P::HeightFogToggle);
    Field(b, "DistortToggle", &P::DistortToggle);
    Field(b, "DistortTex", &P::DistortTex);
    Field(b, "DistortIntensity", &P::DistortIntensity);
    Field(b, "DistortSpeed", &P::DistortSpeed);
    Field(b, "RoleOcclusionOutlineToggle", &P::RoleOcclusionOutlineToggle);
    Field(b, "EdgeWidth", &P::EdgeWidth);
    Field(b, "EdgeColor", &P::EdgeColor);
    Field(b, "BlurToggle", &P::BlurToggle);
    Field(b, "NoiseToggle", &P::NoiseToggle);
    Field(b, "FXAA3Toggle", &P::FXAA3Toggle);
    Field(b, "RTFormat", &P::RTFormat);
}

// Lambdas are needed because the script holds a component reference, not a PostProcessing pointer,
// and each call has to unwrap it first. The Is...Active methods return the component's own answer,
// which is separate from reading the matching toggle field.
void RegisterOperations(Builder& b) {
    b.Method("Init", [](R* r) { r->get()->Init(); })
        .Method("SetCameraRenderMode", [](R* r, engine::DepthTextureMode mode) { r->get()->SetCameraRenderMode(mode); })
        .Method("OnPostRender", [](R* r) { r->get()->OnPostRender(); })
        .Method("IsBloomActive", [](R* r) { return r->get()->IsBloomActive(); })
        .Method("IsDofActive", [](R* r) { return r->get()->IsDofActive(); })
        .Method("IsToneMappingActive", [](R* r) { return r->get()->IsToneMappingActive(); })
        .Method("IsColorPaletteToggleActive", [](R* r) { return r->get()->IsColorPaletteToggleActive(); })
        .Method("IsLutActive", [](R* r) { return r->get()->IsLutActive(); })
        .Method("IsChromaticAberrationActive", [](R* r) { return r->get()->IsChromaticAberrationActive(); })
        .Method("IsRadialBlurActive", [](R* r) { return r->get()->IsRadialBlurActive(); })
        .Method("IsDistortActive", [](R* r) { return r->get()->IsDistortActive(); })
        .Method("IsRoleOcclusionOutlineActive", [](R* r) { return r->get()->IsRoleOcclusionOutlineActive(); })
        .Method("IsFXAA3Active", [](R* r) { return r->get()->IsFXAA3Active(); })
        .Method("IsNoiseActive", [](R* r) { return r->get()->IsNoiseActive(); })
        .Method("IsBlurActive", [](R* r) { return r->get()->IsBlurActive(); });
}

// The manager is a plain class and not a component, so its methods receive the object pointer
// directly. Instance returns the address of the shared object, so scripts act on the same manager
// as the C++ code.
void RegisterEffectManager() {
    using M = VornekFX::PostProcessingEffectManager;
    engine::LuaRegistry::Instance()
        .Class<M>("VornekFX.PostProcessingEffectManager")
        .StaticProperty("Instance", [] { return &M::Instance(); })
        .Method("EnableDOF",
                [](M* m, engine::LuaComponentRef<engine::Transform>* target) {
                    // A nil target is passed on as a null pointer; the wrapper neither rejects it
                    // nor turns it into DisableDOF.
                    m->EnableDOF(target != nullptr ? target->get() : nullptr);
                })
        .Method("DisableDOF", [](M* m) { m->DisableDOF(); });
}
}  // namespace

void RegisterPostProcessingLua() {
    // The builder must outlive the three calls below, which hold it by reference and add to it in
    // turn.
    auto builder = engine::LuaComponentClass<P>("PostProcessing", "PostProcessing");
    RegisterReferences(builder);
    RegisterFields(builder);
    RegisterOperations(builder);
    // The values are listed by hand and have to match P::KernelSize: a script that picks Large
    // sends 2.
    engine::LuaRegistry::Instance().Enum<P::KernelSize>("PostProcessing.KernelSize",
                                                        {{"Small", 0}, {"Medium", 1}, {"Large", 2}, {"VeryLarge", 3}});
    RegisterEffectManager();
}

}  // namespace Qolibs
