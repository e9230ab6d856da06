/*
 * Turns the component's fields into shader properties and blits, once per camera frame. Enabling
 * builds the helpers, OnPreRender picks the depth mode, and OnRenderImage does the rest. The
 * Prepare methods share mUberMaterial: each writes its own properties there and leaves its targets
 * in members, so the material must exist before they run and the targets must survive until the
 * composite. ReleaseFrameTargets then empties those members. FXAA and noise form a separate line
 * from source to the composite's input, so bloom and depth of field are computed from the image
 * before either is applied.
 */
#include "render/PostProcessing.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/FieldTable.h"
#include "engine/assets/TemplateAssets.h"
#include "engine/render/Graphics.h"
#include "engine/render/Shader.h"
#include "engine/runtime/Debug.h"
#include "engine/scene/GameObject.h"
#include "render/GetDepthTex.h"
#include "render/LensCoefficient.h"

namespace Qolibs {
namespace {
using engine::RenderTexture;
using engine::RenderTextureFormat;
using TexturePtr = std::shared_ptr<RenderTexture>;

// Halves and quarters of small images still make usable targets.
int AtLeastOne(int size) { return std::max(size, 1); }

// The flag belongs to the caller, one per shader. It stays set while the shader is missing, so a
// lookup repeated every frame logs a single error; the caller clears it once the lookup succeeds.
void LogMissingOnce(bool& logged, const char* what) {
    if (!logged) engine::Debug::LogError(std::string("PostProcessing: shader not found: ").append(what));
    logged = true;
}
}  // namespace

PostProcessing::PostProcessing() = default;
PostProcessing::~PostProcessing() = default;

// The texture test also guards PrepareLut, which reads the size of LUTTex without checking it. A
// contribution of zero or less turns the feature off.
bool PostProcessing::IsLutActive() const {
    return PostProcessToggle && LUTToggle && LUTContribute > 0 && engine::IsAlive(LUTTex);
}

// A speed of zero counts as off, while a negative speed stays on. DistortIntensity is not tested
// here.
bool PostProcessing::IsDistortActive() const {
    return PostProcessToggle && DistortToggle && DistortSpeed != 0 && engine::IsAlive(DistortTex);
}

// Runs on every enable and fills only what is missing, so camera, pool and curve builder survive a
// disable. The camera comes first because MakeNoiseCamera copies its settings.
void PostProcessing::Init() {
    if (CurCamera.get() == nullptr) CurCamera = gameObject()->GetComponent<engine::Camera>();
    if (mNoiseCamera.get() == nullptr) MakeNoiseCamera();
    if (mRenderTextureFactory == nullptr) mRenderTextureFactory = std::make_unique<RenderTextureManager>();
    if (mToneMapper == nullptr) mToneMapper = std::make_unique<PostProcessToneMapper>();
}

void PostProcessing::MakeNoiseCamera() {
    // An early lookup that may fail; RenderNoise tries again while this is null.
    mNoiseShaderRT = engine::Shader::Find(kNoiseShader);
    engine::GameObject* object = engine::GameObject::Create(kNoiseCameraName);
    object->SetHideFlags(engine::HideFlags::HideAndDontSave);
    engine::Transform& own = transform();
    object->transform().SetPosition(own.position());
    object->transform().SetRotation(own.rotation());
    object->transform().SetParent(&own, true);
    auto* camera = object->AddComponent<engine::Camera>();
    // Copying comes before the settings below, which would otherwise be overwritten by the source
    // camera's values.
    if (engine::Camera* source = CurCamera.get()) camera->CopyFrom(*source);
    camera->SetAllowHDR(false);
    // A mask with one bit set: 1 << 29 selects the noise layer alone.
    camera->SetCullingMask(1 << LAYER_NOISE);
    camera->SetTargetTexture(mNoiseRT);
    camera->SetEnabled(false);
    mNoiseCamera = camera;
}

// The field changes only together with a real camera. As OnPreRender calls this every frame, a
// mode set from elsewhere lasts only until the next pre-render.
void PostProcessing::SetCameraRenderMode(engine::DepthTextureMode mode) {
    engine::Camera* camera = CurCamera.get();
    if (camera == nullptr) return;
    depthTextureMode = mode;
    camera->SetDepthTextureMode(mode);
}

void PostProcessing::OnDisable() {
    // The pool is null if Init has not run yet. Materials and the noise camera are kept for the
    // next enable.
    if (mRenderTextureFactory != nullptr) mRenderTextureFactory->ReleaseAll();
    SetCameraRenderMode(engine::DepthTextureMode::None);
}

void PostProcessing::OnPreRender() {
    using engine::DepthTextureMode;
    // Starts from None each frame, so switching off the last feature that needs depth, or the
    // whole chain, also drops the request.
    DepthTextureMode mode = DepthTextureMode::None;
    if (PostProcessToggle && (DOFToggle || HeightFogToggle || RoleOcclusionOutlineToggle))
        mode = DepthTextureMode::Depth;
    SetCameraRenderMode(mode);
}

// The slot is the cache: once it holds a material, no shader lookup takes place. While it is empty
// each call searches again, so a shader that turns up later is picked up without a restart.
std::shared_ptr<engine::Material> PostProcessing::MaterialOf(std::shared_ptr<engine::Material>& slot,
                                                             const char* shaderName, bool& missingLogged) {
    if (slot != nullptr) return slot;
    auto shader = engine::Shader::Find(shaderName);
    if (shader == nullptr) {
        LogMissingOnce(missingLogged, shaderName);
        return nullptr;
    }
    // Rearms the log, so that if the slot is emptied and the shader is then missing, the error
    // appears again.
    missingLogged = false;
    slot = std::make_shared<engine::Material>(shader);
    slot->SetHideFlags(engine::HideFlags::DontSave);
    return slot;
}

// Sizes are clamped here, so callers may halve freely: a 1-pixel side halves to 0 and becomes 1
// again. The targets have no depth buffer. The pool must already exist, which Init sees to.
TexturePtr PostProcessing::PoolTarget(int width, int height, RenderTextureFormat format) {
    return mRenderTextureFactory->Get(AtLeastOne(width), AtLeastOne(height), 0, format,
                                      engine::RenderTextureReadWrite::Default, engine::FilterMode::Bilinear,
                                      engine::TextureWrapMode::Clamp, RenderTextureManager::kTextureName);
}

void PostProcessing::OnRenderImage(const TexturePtr& source, const TexturePtr& destination) {
    // Recorded before the early exits, so the size is current even on frames that are only copied
    // through.
    mSourceWidth = source->width();
    mSourceHeight = source->height();
    // The camera test is needed later: PrepareDof and RenderNoise dereference CurCamera without
    // testing it. Both early exits happen before a target is taken, so they have nothing to
    // release.
    if (!PostProcessToggle || CurCamera.get() == nullptr) {
        engine::Graphics::Blit(source, destination);
        return;
    }
    const auto uber = MaterialOf(mUberMaterial, kUberShader, mUberMissingLogged);
    if (uber == nullptr) {
        engine::Graphics::Blit(source, destination);
        return;
    }
    // Every keyword is written each frame, on or off, because the material persists and would
    // otherwise keep a feature that has since been switched off.
    uber->SetKeyword("_BLOOM", IsBloomActive());
    uber->SetKeyword("_TONEMAPPING", IsToneMappingActive());
    uber->SetKeyword("_COLOR_PALETTE", IsColorPaletteToggleActive());
    uber->SetKeyword("_LUT", IsLutActive());
    uber->SetKeyword("_CHROMATIC_ABERRATION", IsChromaticAberrationActive());
    uber->SetKeyword("_RADIAL_BLUR", IsRadialBlurActive());
    uber->SetKeyword("_DOF", IsDofActive());
    uber->SetKeyword("_ROLE_OCCLUSION_OUTLINE", IsRoleOcclusionOutlineActive());
    uber->SetKeyword("_DISTORT", IsDistortActive());

    // Each step uses the same test as its keyword. These run after the material check because they
    // dereference mUberMaterial directly.
    if (IsRoleOcclusionOutlineActive()) PrepareOutline(source);
    if (IsBloomActive()) PrepareBloom(source);
    if (IsDofActive()) PrepareDof(source);
    if (IsToneMappingActive()) PrepareToneMapping();
    if (IsColorPaletteToggleActive()) PrepareColorPalette();
    if (IsLutActive()) PrepareLut();
    // This effect, radial blur and distortion need only parameters, no targets of their own.
    if (IsChromaticAberrationActive()) {
        uber->SetFloat("_ChromaticAberration_Amount", ChromaticAberrationAmount);
        uber->SetFloat("_ChromaticAberration_Step", ChromaticAberrationStep);
    }
    if (IsRadialBlurActive()) {
        uber->SetFloat("_RadialAmount", RadialAmount);
        uber->SetVector("_RadialCenter", {RadialCenter.x, RadialCenter.y, 0, 0});
    }
    if (IsDistortActive()) {
        uber->SetTexture("_DistortTex", DistortTex);
        uber->SetFloat("_DistortIntensity", DistortIntensity);
        uber->SetFloat("_DistortSpeed", DistortSpeed);
    }

    TexturePtr antiAliased;
    if (IsFXAA3Active()) {
        // The material is fetched before the target, so a missing shader takes no temporary and
        // antiAliased stays null.
        if (const auto fxaa = MaterialOf(mFXAA3Material, kFXAAShader, mFXAAMissingLogged)) {
            antiAliased = RenderTexture::GetTemporary(source->width(), source->height(), 0, RTFormat);
            engine::Graphics::Blit(source, antiAliased, fxaa, 0);
        }
    }
    // The noise pass reads the antialiased image when there is one. Without noise, this same image
    // goes straight to the composite.
    const TexturePtr& noiseInput = antiAliased != nullptr ? antiAliased : source;
    TexturePtr noised;
    if (IsNoiseActive()) {
        noised = RenderTexture::GetTemporary(source->width(), source->height(), 0, RTFormat);
        if (!RenderNoise(noiseInput, noised)) {
            // A false result means the target was never drawn. Clearing the pointer makes the
            // composite fall back to noiseInput and keeps the same target from being given back
            // twice below.
            RenderTexture::ReleaseTemporary(noised);
            noised = nullptr;
        }
    }
    engine::Graphics::Blit(noised != nullptr ? noised : noiseInput, destination, uber, kPassComposite);

    // Must follow the composite, which still samples the bloom, blur and outline textures bound to
    // the material.
    ReleaseFrameTargets();
    // Either pointer is null here when its pass did not run.
    RenderTexture::ReleaseTemporary(antiAliased);
    RenderTexture::ReleaseTemporary(noised);
}

void PostProcessing::PrepareOutline(const TexturePtr& source) {
    if (GetDepthTex::DepthBufferTex() == nullptr) return;
    mOutlineRT = mRenderTextureFactory->Get(source->width(), source->height(), 0, RenderTextureFormat::R16,
                                            engine::RenderTextureReadWrite::Default, engine::FilterMode::Bilinear,
                                            engine::TextureWrapMode::Clamp, RenderTextureManager::kTextureName);
    mUberMaterial->SetTexture("_RoleDepthTex", GetDepthTex::DepthTex());
    mUberMaterial->SetFloat("_EdgeWidth", EdgeWidth);
    mUberMaterial->SetColor("_EdgeColor", EdgeColor);
    // The edges are drawn into the one-channel target first and only then bound as an input, so
    // the pass does not read the texture it writes.
    engine::Graphics::Blit(source, mOutlineRT, mUberMaterial, kPassOcclusionEdges);
    mUberMaterial->SetTexture("_RoleOcclusionTex", mOutlineRT);
}

// Builds a chain of ever smaller images, then walks back up, combining each level with the next
// larger one. The result is left in _BaseTex for the composite.
void PostProcessing::PrepareBloom(const TexturePtr& source) {
    engine::Material& uber = *mUberMaterial;
    const int halfWidth = AtLeastOne(source->width() / 2);
    const int halfHeight = AtLeastOne(source->height() / 2);
    uber.SetFloat("_BloomGamma", BloomGamma);
    uber.SetFloat("_Threshold", BloomThreshold);
    // With the default threshold 1.1 and soft knee 0.3, knee is 0.33001, giving about 0.77, 0.66
    // and 0.758 for the three curve values. The small addend keeps the division for _CurveZ finite
    // when threshold or soft knee is 0.
    const float knee = BloomThreshold * BloomSoftKnee + 0.00001f;
    uber.SetFloat("_CurveX", BloomThreshold - knee);
    uber.SetFloat("_CurveY", knee * 2);
    uber.SetFloat("_CurveZ", 0.25f / knee);
    uber.SetFloat("_BloomIntensity", BloomIntensity);
    uber.SetColor("_BloomColor", BloomColor);
    uber.SetFloat("_SampleScale", BloomSampleScale);

    const TexturePtr prefiltered = PoolTarget(halfWidth, halfHeight, RenderTextureFormat::ARGB32);
    engine::Graphics::Blit(source, prefiltered, mUberMaterial, kPassBloomPrefilter);
    // The level count grows with image size, so the glow covers a similar share of the picture. A
    // 1920 x 1080 source has a longer half side of 960, whose log2 is about 9.91; with radius 4
    // that gives 5.91, floored to 5. The clamp keeps at least one level and never more than the
    // buffers hold.
    const float levels = std::floor(BloomRadius + std::log2(static_cast<float>(std::max(halfWidth, halfHeight))) - 8);
    const int count = static_cast<int>(std::clamp(levels, 1.0f, static_cast<float>(mMaxBlurLevel)));

    TexturePtr last = prefiltered;
    for (int i = 0; i < count; ++i) {
        auto& level = mBlurBuffer1[static_cast<std::size_t>(i)];
        // The first level is already half the prefiltered image: 480 x 270 for a 1920 x 1080
        // source.
        level = PoolTarget(last->width() / 2, last->height() / 2, RenderTextureFormat::ARGB32);
        engine::Graphics::Blit(last, level, mUberMaterial, kPassBloomDown);
        last = level;
    }
    // Starts one below the smallest level, which is already in last. With 5 levels i runs from 3
    // to 0; with 1 level the loop is skipped and the single downsampled image is the result.
    for (int i = count - 2; i >= 0; --i) {
        const auto& base = mBlurBuffer1[static_cast<std::size_t>(i)];
        uber.SetTexture("_BaseTex", base);
        auto& level = mBlurBuffer2[static_cast<std::size_t>(i)];
        level = PoolTarget(base->width(), base->height(), RenderTextureFormat::ARGB32);
        engine::Graphics::Blit(last, level, mUberMaterial, kPassBloomUp);
        last = level;
    }
    // Replaces the loop's last binding, so the composite reads the finished bloom instead of a
    // pyramid level.
    uber.SetTexture("_BaseTex", last);
    // Only this local holds the prefiltered image, and the composite does not need it. The levels
    // stay in the member arrays until ReleaseFrameTargets.
    mRenderTextureFactory->Release(prefiltered);
}

// Computes a circle-of-confusion map at camera size, then blurs at half that size. Sizes come from
// the camera, not from source.
void PostProcessing::PrepareDof(const TexturePtr& source) {
    engine::Camera& camera = *CurCamera.get();
    const int width = AtLeastOne(camera.pixelWidth());
    const int height = AtLeastOne(camera.pixelHeight());
    const float focal = FocalLength / 1000;
    // FocalLength 50 becomes 0.05. Focus is never nearer than that: a FocusDistance of 0.01 is
    // raised to 0.05.
    const float focus = std::max(FocusDistance, focal);
    const int kernel = static_cast<int>(U_kernelSize);
    // Kernel value 1 at height 1080 gives 10 / 1080, about 0.0093. At height 100 it would be 0.1,
    // so the cap of 0.05 applies. The result is always positive, which the reciprocal below relies
    // on.
    const float maxCoC = std::min(static_cast<float>(kernel * 4 + 6) / static_cast<float>(height), 0.05f);
    engine::Material& uber = *mUberMaterial;
    uber.SetFloat("_Dof_dis", focus);
    // The last argument scales with resolution: 1 at a height of 1080, 2 at 2160.
    uber.SetFloat("_LensCoeff", LensCoefficient(focal, focus, Aperture, static_cast<float>(height) / 1080));
    uber.SetFloat("_MaxCoC", maxCoC);
    uber.SetFloat("_RcpMaxCoC", 1 / maxCoC);
    uber.SetFloat("_RcpAspect", static_cast<float>(height) / static_cast<float>(width));

    // These names refer to the array's own elements, so assigning to them is what lets
    // ReleaseFrameTargets find and return the targets.
    auto& [coc, blurred, bokeh] = mDofRTs;
    coc = RenderTexture::GetTemporary(width, height, 0, RenderTextureFormat::RHalf);
    coc->SetFilterMode(engine::FilterMode::Bilinear);
    engine::Graphics::Blit(source, coc, mUberMaterial, kPassCoC);
    uber.SetTexture("_CoCTex", coc);
    for (TexturePtr* half : {&blurred, &bokeh}) {
        *half =
            RenderTexture::GetTemporary(AtLeastOne(width / 2), AtLeastOne(height / 2), 0, RenderTextureFormat::ARGB32);
        (*half)->SetFilterMode(engine::FilterMode::Bilinear);
    }
    engine::Graphics::Blit(source, blurred, mUberMaterial, kPassDofPrefilter);
    // The kernel value selects the pass, starting at 11. It must stay within 0 to 3, since 4 would
    // land on the postfilter pass, 15.
    engine::Graphics::Blit(blurred, bokeh, mUberMaterial, kPassBokeh + kernel);
    // The two half-size targets swap roles, as each pass reads one and writes the other. The final
    // image therefore ends in blurred, not in bokeh.
    engine::Graphics::Blit(bokeh, blurred, mUberMaterial, kPassDofPostfilter);
    uber.SetTexture("_DOFBlurTex", blurred);
}

void PostProcessing::PrepareToneMapping() {
    PostProcessToneMapper& curve = *mToneMapper;
    // The curve is rebuilt each frame, before the getters below are read. Strength goes before
    // length here, although the fields are declared the other way round; all five are floats, so
    // the compiler would not catch a swap.
    curve.CreateCurveFromUser(ToeStrength, ToeLength, ShoulderStrength, ShoulderLength, ShoulderAngle);
    engine::Material& uber = *mUberMaterial;
    uber.SetVector("_ToneSplitParam", curve.ToneSplitParam());
    uber.SetVector("_ToneToeScaleOffset", curve.ToeScaleOffset());
    uber.SetVector("_ToneLinearScaleOffset", curve.LinearScaleOffset());
    uber.SetVector("_ToneShoulderScaleOffset", curve.ShoulderScaleOffset());
    uber.SetFloat("_ToneToelnA", curve.ToeLnA());
    uber.SetFloat("_ToneToeB", curve.ToeB());
    uber.SetFloat("_ToneLinearlnA", curve.LinearLnA());
    uber.SetFloat("_ToneLinearB", curve.LinearB());
    uber.SetFloat("_ToneShoulderlnA", curve.ShoulderLnA());
    uber.SetFloat("_ToneShoulderB", curve.ShoulderB());
}

void PostProcessing::PrepareColorPalette() {
    ColorMatrix& matrix = mColorMatrix;
    // Compares the requested values with those the matrix holds, so an unchanged palette skips the
    // rebuild. The packed matrix is uploaded either way.
    if (Hue != matrix.Hue() || Contrast != matrix.Contrast() || Brightness != matrix.Brightness() ||
        Saturation != matrix.Saturation()) {
        matrix.Reset();
        matrix.SetHue(Hue);
        matrix.SetContrast(static_cast<int>(Contrast));
        matrix.SetBrightness(Brightness);
        matrix.SetSaturation(Saturation);
    }
    engine::Matrix4x4 packed;
    matrix.ColorMatrix2Matrix4x4(packed);
    mUberMaterial->SetMatrix("_PalletColorMatrix", packed);
}

void PostProcessing::PrepareLut() {
    mUberMaterial->SetTexture("_UserLut", LUTTex);
    const auto width = static_cast<float>(LUTTex->width());
    const auto height = static_cast<float>(LUTTex->height());
    // For a 1024 x 32 texture the first three values are 1/1024, 1/32 and 31. They are recomputed
    // each frame, so a texture of another size can be swapped in.
    mUberMaterial->SetVector("_UserLut_Params", {1 / width, 1 / height, height - 1, LUTContribute});
}

bool PostProcessing::RenderNoise(const TexturePtr& input, const TexturePtr& output) {
    // Both lookups finish before the exit below, so when both shaders are missing each gets its
    // own log entry in the same frame.
    const auto compose = MaterialOf(mNoiseComposeMaterial, kNoiseComposeShader, mNoiseComposeMissingLogged);
    if (mNoiseShaderRT == nullptr) mNoiseShaderRT = engine::Shader::Find(kNoiseShader);
    if (mNoiseShaderRT == nullptr)
        LogMissingOnce(mNoiseShaderMissingLogged, kNoiseShader);
    else
        mNoiseShaderMissingLogged = false;
    engine::Camera* camera = mNoiseCamera.get();
    // Leaves before the camera or output is touched; the caller then drops output.
    if (compose == nullptr || mNoiseShaderRT == nullptr || camera == nullptr) return false;

    // Copied anew every frame so the mask follows changes to the main camera. The overrides must
    // come after the copy.
    camera->CopyFrom(*CurCamera.get());
    camera->SetAllowHDR(false);
    // The mask fills its whole target even if the main camera draws to only part of the screen.
    camera->SetRect({0, 0, 1, 1});
    camera->SetCullingMask(1 << LAYER_NOISE);
    // Pixels the noise layer does not cover stay zero in all channels, alpha included.
    camera->SetBackgroundColor({0, 0, 0, 0});
    camera->SetClearFlags(engine::CameraClearFlags::SolidColor);
    camera->SetDepthTextureMode(engine::DepthTextureMode::None);
    camera->SetRenderingPath(engine::RenderingPath::Forward);
    // A quarter of each side is enough for the mask: 480 x 270 for a 1920 x 1080 input. Unlike the
    // other targets it has a 24-bit depth buffer, because a camera renders into it.
    mNoiseRT = RenderTexture::GetTemporary(AtLeastOne(input->width() / 4), AtLeastOne(input->height() / 4), 24,
                                           RenderTextureFormat::ARGB32);
    mNoiseRT->SetFilterMode(engine::FilterMode::Bilinear);
    mNoiseRT->SetWrapMode(engine::TextureWrapMode::Repeat);
    camera->SetTargetTexture(mNoiseRT);
    camera->RenderWithShader(mNoiseShaderRT, "RenderType");
    compose->SetTexture("_NoiseMask", mNoiseRT);
    engine::Graphics::Blit(input, output, compose, 0);
    // The camera keeps no target that went back to the pool.
    camera->SetTargetTexture(nullptr);
    RenderTexture::ReleaseTemporary(mNoiseRT);
    mNoiseRT = nullptr;
    return true;
}

// Each target goes back to where it came from: the outline and bloom levels to the pool, the
// depth-of-field targets to the engine's temporaries. Clearing the members keeps a later frame
// from releasing them again.
void PostProcessing::ReleaseFrameTargets() {
    if (mOutlineRT != nullptr) mRenderTextureFactory->Release(mOutlineRT);
    mOutlineRT = nullptr;
    for (auto& target : mDofRTs) {
        RenderTexture::ReleaseTemporary(target);
        target = nullptr;
    }
    for (auto* levels : {&mBlurBuffer1, &mBlurBuffer2}) {
        for (auto& level : *levels) {
            // Slots above this frame's level count are null, and the second buffer has one level
            // fewer than the first.
            if (level != nullptr) mRenderTextureFactory->Release(level);
            level = nullptr;
        }
    }
    mRenderTextureFactory->ReleaseAll();
}

const engine::FieldTable<PostProcessing>& PostProcessing::Fields() {
    using P = PostProcessing;
    // Built once, on the first call. The strings are the keys templates use, so an odd spelling
    // must stay as it is, and a new tunable field needs an entry here to be set from a template.
    // Weak links go in as references, all else as values. Materials, targets and other runtime
    // state are left out.
    static const auto table = engine::FieldTable<P>()
                                  .Reference("CurCamera", &P::CurCamera)
                                  .Value("PostProcessToggle", &P::PostProcessToggle)
                                  .Value("BloomToggle", &P::BloomToggle)
                                  .Value("BloomColor", &P::BloomColor)
                                  .Value("BloomIntensity", &P::BloomIntensity)
                                  .Value("BloomRadius", &P::BloomRadius)
                                  .Value("BloomGamma", &P::BloomGamma)
                                  .Value("BloomThreshold", &P::BloomThreshold)
                                  .Value("BloomSoftKnee", &P::BloomSoftKnee)
                                  .Value("BloomSampleScale", &P::BloomSampleScale)
                                  .Value("DOFToggle", &P::DOFToggle)
                                  .Value("FocusDistance", &P::FocusDistance)
                                  .Value("Aperture", &P::Aperture)
                                  .Value("FocalLength", &P::FocalLength)
                                  .Value("U_kernelSize", &P::U_kernelSize)
                                  .Value("Dof_Dis", &P::Dof_Dis)
                                  .Value("_Dof_tarnsitionRange", &P::_Dof_tarnsitionRange)
                                  .Value("iterations", &P::iterations)
                                  .Value("blurSpread", &P::blurSpread)
                                  .Value("downSample", &P::downSample)
                                  .Reference("DOFTransform", &P::DOFTransform)
                                  .Value("ToneMapToggle", &P::ToneMapToggle)
                                  .Value("ToeLength", &P::ToeLength)
                                  .Value("ToeStrength", &P::ToeStrength)
                                  .Value("ShoulderAngle", &P::ShoulderAngle)
                                  .Value("ShoulderLength", &P::ShoulderLength)
                                  .Value("ShoulderStrength", &P::ShoulderStrength)
                                  .Value("LUTToggle", &P::LUTToggle)
                                  .Value("LUTTex", &P::LUTTex)
                                  .Value("LUTContribute", &P::LUTContribute)
                                  .Value("ChromaticAberrationToggle", &P::ChromaticAberrationToggle)
                                  .Value("QualityChromaticAberrationToggle", &P::QualityChromaticAberrationToggle)
                                  .Value("ChromaticAberrationAmount", &P::ChromaticAberrationAmount)
                                  .Value("ChromaticAberrationStep", &P::ChromaticAberrationStep)
                                  .Value("RadialBlurToggle", &P::RadialBlurToggle)
                                  .Value("QualityRadialBlurToggle", &P::QualityRadialBlurToggle)
                                  .Value("RadialCenter", &P::RadialCenter)
                                  .Value("RadialAmount", &P::RadialAmount)
                                  .Value("ColorPaletteToggle", &P::ColorPaletteToggle)
                                  .Value("Hue", &P::Hue)
                                  .Value("Contrast", &P::Contrast)
                                  .Value("Brightness", &P::Brightness)
                                  .Value("Saturation", &P::Saturation)
                                  .Value("HeightFogToggle", &P::HeightFogToggle)
                                  .Value("DistortToggle", &P::DistortToggle)
                                  .Value("DistortTex", &P::DistortTex)
                                  .Value("DistortIntensity", &P::DistortIntensity)
                                  .Value("DistortSpeed", &P::DistortSpeed)
                                  .Value("RoleOcclusionOutlineToggle", &P::RoleOcclusionOutlineToggle)
                                  .Value("EdgeWidth", &P::EdgeWidth)
                                  .Value("EdgeColor", &P::EdgeColor)
                                  .Value("BlurToggle", &P::BlurToggle)
                                  .Value("NoiseToggle", &P::NoiseToggle)
                                  .Value("FXAA3Toggle", &P::FXAA3Toggle)
                                  .Value("RTFormat", &P::RTFormat);
    return table;
}

}  // namespace Qolibs
