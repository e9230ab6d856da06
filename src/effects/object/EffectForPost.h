#pragma once
// Overrides chosen settings of the scene camera's post-process while the effect object lives.
// At start it takes the registry's scene camera (when none is held) and that camera's
// PostProcessing, then pushes every toggle with its parameters (SetAllEffects). Each frame the
// parameters of the effects it switched on are pushed again (toggles are not); destroyed, it
// switches the twelve post-process toggles off and, when it set the field of view, puts it back
// to 50. It can also narrow the camera to the effect layers ("EffectShow", "Glow", "Noise") and
// widen it back to the exact saved mask; a second narrowing keeps the first saved mask, and a
// destroy while narrowed widens it back without calling the callback. Without a camera the
// narrowing skips the mask and still calls the callback. Without a camera or a post-process it
// logs an error at start and leaves the post-process alone. Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture.h"
#include "engine/scene/MonoBehaviour.h"
#include "engine/scene/Weak.h"
#include "render/KernelSize.h"

namespace engine {
template <class>
class FieldTable;
}  // namespace engine

namespace Qolibs {

class PostProcessing;

class EffectForPost final : public engine::MonoBehaviour {
public:
    static constexpr const char* kNoCamera = " haven't mainCamera !! ";
    static constexpr const char* kNoPost = " haven't post processing !! ";
    static constexpr float kRestFieldOfView = 50;

    static const engine::FieldTable<EffectForPost>& Fields();

    engine::Weak<engine::Camera> mainCamera;
    engine::Weak<PostProcessing> post;

    bool ChromaticAberrationToggle = false;
    float ChromaticAberrationAmount = 0.1f;
    float ChromaticAberrationStep = 1;
    bool RadialBlurToggle = false;
    engine::Vector2 RadialCenter{0.5f, 0.5f};
    float RadialAmount = 0.1f;
    bool BloomToggle = true;
    engine::Color BloomColor{1, 1, 1, 1};
    float BloomIntensity = 1;
    float BloomRadius = 4;
    float BloomGamma = 2.4f;
    float BloomThreshold = 1.1f;
    float BloomSoftKnee = 0.3f;
    float BloomSampleScale = 0.5f;
    bool DOFToggle = false;
    float FocusDistance = 2;
    float Aperture = 5.6f;
    float FocalLength = 50;
    KernelSize DOFKernelSize = KernelSize::Medium;
    bool ToneMapToggle = false;
    float ToeLength = 0.2f;
    float ToeStrength = 0.088f;
    float ShoulderAngle = 0.2f;
    float ShoulderLength = 0.15f;
    float ShoulderStrength = 3.2f;
    bool LUTToggle = false;
    std::shared_ptr<engine::Texture> LUTTex;
    float LUTContribute = 1;
    bool ColorPaletteToggle = false;
    float Hue = 0;
    float Contrast = 0;
    float Brightness = 0;
    float Saturation = 0;
    bool DistortToggle = false;
    std::shared_ptr<engine::Texture> DistortTex;
    float DistortIntensity = 0.01f;
    float DistortSpeed = 1;
    bool RoleOcclusionOutlineToggle = false;
    float EdgeWidth = 1.28f;
    engine::Color EdgeColor{1, 1, 1, 1};
    bool HeightFogToggle = false;
    bool NoiseToggle = true;
    bool BlurToggle = false;
    bool FOVToggle = false;
    float FOVValue = 50;
    std::function<void(const std::string&)> cullingMaskAction;
    std::int32_t cullingMaskOrg = 0;

    // The applied flags: the toggle each set operation last pushed.
    bool IsCA = false, IsRBlur = false, IsBloom = false, IsDOF = false, IsToneMap = false, IsLUT = false,
         IsColorPalette = false, IsDistort = false, IsRoleOutline = false, IsHeightFog = false, IsNoise = false,
         IsBlur = false, IsFOV = false;

    void InitActionForEffectShow(std::function<void(const std::string&)> action) { cullingMaskAction = std::move(action); }
    void EffectShowSet();
    void EffectShowSetCallBack();

    // Each pushes its toggle and parameters (nothing without a post-process) and notes the toggle.
    void SetCAToggle();
    void SetRBlurToggle();
    void SetBloomToggle();
    void SetDOFToggle();
    void SetToneMappingToggle();
    void SetLUTToggle();
    void SetColorPaletteToggle();
    void SetDistortToggle();
    void SetRoleOcclusionOutlineToggle();
    void SetHeightFogToggle();
    void SetNoiseToggle();
    void SetBlurToggle();
    // The field of view when FOVToggle is on; nothing without a camera.
    void SetFOVToggle();
    void SetAllEffects();

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Push(int effect);
    // Calls the callback; false when it destroyed this component.
    bool Tell(const char* what);

    bool mNarrowed = false;
};

}  // namespace Qolibs
