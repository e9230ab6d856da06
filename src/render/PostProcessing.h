#pragma once
// The scene camera's post-process chain. On the camera's finished image it switches one keyword
// of the uber material ("Hidden/VornekFX/PostProcess") per active feature, prepares each active
// feature's inputs (outline edges, bloom pyramid, depth-of-field blur, tone curve, colour matrix,
// lookup table, aberration, radial blur, distortion), runs FXAA and the noise overlay as passes of
// their own, and composites everything in pass 3 into the destination. Before the camera draws it
// asks for the depth texture the active features need.
// Every target it takes lives one frame and is at least 1 x 1: bloom levels and the outline come
// from its own pool, the rest from the engine's temporaries, and all go back before the frame's
// image is done; disabling empties the pool. Without the uber material the image is copied
// through; a missing FXAA or noise shader skips that pass. Each missing shader is logged once
// until it turns up. The noise camera is a hidden, unsaved, disabled child that renders only when
// the overlay asks. Main thread only (the render phase's callbacks).
#include <array>
#include <memory>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/render/Camera.h"
#include "engine/render/ImageEffect.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/Transform.h"
#include "engine/scene/Weak.h"
#include "render/ColorMatrix.h"
#include "render/KernelSize.h"
#include "render/PostProcessToneMapper.h"
#include "render/RenderTextureManager.h"

namespace engine {
template <class>
class FieldTable;
}  // namespace engine

namespace Qolibs {

class PostProcessing final : public engine::ImageEffect {
public:
    using KernelSize = Qolibs::KernelSize;

    static constexpr const char* kUberShader = "Hidden/VornekFX/PostProcess";
    static constexpr const char* kFXAAShader = "Hidden/FXAA3";
    static constexpr const char* kNoiseComposeShader = "Hidden/NoiseCompose";
    static constexpr const char* kNoiseShader = "Hidden/ShaderNoise_RT";
    static constexpr const char* kNoiseCameraName = "ShaderIndependentNoiseCamera";
    // Uber material passes.
    static constexpr int kPassBloomPrefilter = 0;
    static constexpr int kPassBloomDown = 1;
    static constexpr int kPassBloomUp = 2;
    static constexpr int kPassComposite = 3;
    static constexpr int kPassCoC = 8;
    static constexpr int kPassDofPrefilter = 10;
    static constexpr int kPassBokeh = 11;
    static constexpr int kPassDofPostfilter = 15;
    static constexpr int kPassOcclusionEdges = 16;

    // The fields templates set, write back and copy: art's starting values.
    static const engine::FieldTable<PostProcessing>& Fields();

    PostProcessing();
    ~PostProcessing() override;

    engine::Weak<engine::Camera> CurCamera;
    engine::DepthTextureMode depthTextureMode = engine::DepthTextureMode::None;
    std::shared_ptr<engine::Material> mUberMaterial;
    std::unique_ptr<RenderTextureManager> mRenderTextureFactory;

    bool PostProcessToggle = false;

    bool BloomToggle = true;
    static constexpr int mMaxBlurLevel = 8;
    std::array<std::shared_ptr<engine::RenderTexture>, mMaxBlurLevel> mBlurBuffer1;
    std::array<std::shared_ptr<engine::RenderTexture>, mMaxBlurLevel> mBlurBuffer2;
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
    KernelSize U_kernelSize = KernelSize::Medium;
    static constexpr float k_FilmHeight = 0.024f;
    // Kept for the scripts and effect components; the chain reads none of these.
    float Dof_Dis = 33.62f;
    float _Dof_tarnsitionRange = 0.085f;
    int iterations = 2;
    float blurSpread = 0.5f;
    int downSample = 2;
    engine::Weak<engine::Transform> DOFTransform;

    bool ToneMapToggle = false;
    std::unique_ptr<PostProcessToneMapper> mToneMapper;
    float ToeLength = 0.2f;
    float ToeStrength = 0.088f;
    float ShoulderAngle = 0.2f;
    float ShoulderLength = 0.15f;
    float ShoulderStrength = 3.2f;

    bool LUTToggle = false;
    std::shared_ptr<engine::Texture> LUTTex;
    float LUTContribute = 1;

    bool ChromaticAberrationToggle = false;
    bool QualityChromaticAberrationToggle = true;
    float ChromaticAberrationAmount = 0.1f;
    float ChromaticAberrationStep = 1;

    bool RadialBlurToggle = false;
    bool QualityRadialBlurToggle = true;
    engine::Vector2 RadialCenter{0.5f, 0.5f};
    float RadialAmount = 0.1f;

    bool ColorPaletteToggle = false;
    float Hue = 0;
    // Applied truncated toward zero.
    float Contrast = 0;
    float Brightness = 0;
    float Saturation = 0;
    ColorMatrix mColorMatrix;

    // Asks only for the depth texture.
    bool HeightFogToggle = false;

    bool DistortToggle = false;
    std::shared_ptr<engine::Texture> DistortTex;
    float DistortIntensity = 0.01f;
    float DistortSpeed = 1;

    bool RoleOcclusionOutlineToggle = false;
    float EdgeWidth = 1.28f;
    engine::Color EdgeColor{1, 1, 1, 1};

    // Reported by IsBlurActive only.
    bool BlurToggle = false;

    int mSourceWidth = 0;
    int mSourceHeight = 0;

    bool NoiseToggle = true;
    static constexpr int LAYER_NOISE = 29;
    std::shared_ptr<engine::Shader> mNoiseShaderRT;
    std::shared_ptr<engine::Material> mNoiseComposeMaterial;
    engine::Weak<engine::Camera> mNoiseCamera;
    std::shared_ptr<engine::RenderTexture> mNoiseRT;

    bool FXAA3Toggle = false;
    std::shared_ptr<engine::Material> mFXAA3Material;
    engine::RenderTextureFormat RTFormat = engine::RenderTextureFormat::ARGB32;

    // Takes the own camera when none is set, makes the noise camera once, the pool and the tone
    // curve builder when missing.
    void Init();
    // Records and applies the mode; nothing without a camera.
    void SetCameraRenderMode(engine::DepthTextureMode mode);

    bool IsBloomActive() const { return BloomToggle && PostProcessToggle; }
    bool IsDofActive() const { return PostProcessToggle && DOFToggle; }
    bool IsToneMappingActive() const { return ToneMapToggle && PostProcessToggle; }
    bool IsColorPaletteToggleActive() const { return PostProcessToggle && ColorPaletteToggle; }
    bool IsLutActive() const;
    bool IsChromaticAberrationActive() const {
        return PostProcessToggle && QualityChromaticAberrationToggle && ChromaticAberrationToggle &&
               ChromaticAberrationAmount > 0;
    }
    bool IsRadialBlurActive() const {
        return PostProcessToggle && QualityRadialBlurToggle && RadialBlurToggle && RadialAmount > 0;
    }
    bool IsDistortActive() const;
    bool IsRoleOcclusionOutlineActive() const { return RoleOcclusionOutlineToggle && PostProcessToggle; }
    bool IsFXAA3Active() const { return FXAA3Toggle && PostProcessToggle; }
    bool IsNoiseActive() const { return NoiseToggle && PostProcessToggle; }
    bool IsBlurActive() const { return BlurToggle && PostProcessToggle; }

    void OnRenderImage(const std::shared_ptr<engine::RenderTexture>& source,
                       const std::shared_ptr<engine::RenderTexture>& destination) override;
    // Nothing happens after the camera's render.
    void OnPostRender() override {}

protected:
    void OnEnable() override { Init(); }
    void OnDisable() override;
    void OnPreRender() override;

private:
    // The material of `shader` (made once, not saved), or nullptr with one error until the
    // shader turns up.
    std::shared_ptr<engine::Material> MaterialOf(std::shared_ptr<engine::Material>& slot, const char* shader,
                                                 bool& missingLogged);
    void MakeNoiseCamera();
    std::shared_ptr<engine::RenderTexture> PoolTarget(int width, int height, engine::RenderTextureFormat format);

    void PrepareOutline(const std::shared_ptr<engine::RenderTexture>& source);
    void PrepareBloom(const std::shared_ptr<engine::RenderTexture>& source);
    void PrepareDof(const std::shared_ptr<engine::RenderTexture>& source);
    void PrepareToneMapping();
    void PrepareColorPalette();
    void PrepareLut();
    // Runs the overlay from input into output; false (nothing drawn) while a noise shader is missing.
    bool RenderNoise(const std::shared_ptr<engine::RenderTexture>& input,
                     const std::shared_ptr<engine::RenderTexture>& output);
    void ReleaseFrameTargets();

    std::shared_ptr<engine::RenderTexture> mOutlineRT;
    std::array<std::shared_ptr<engine::RenderTexture>, 3> mDofRTs;
    bool mUberMissingLogged = false;
    bool mFXAAMissingLogged = false;
    bool mNoiseComposeMissingLogged = false;
    bool mNoiseShaderMissingLogged = false;
};

}  // namespace Qolibs
