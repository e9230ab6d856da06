/*
 * Pushes a set of effect settings from this component into the camera's post-process through one
 * table of member pointers. Each row pairs a toggle here with its counterpart there, an applied
 * flag and an optional parameter copier, so Push, Update and OnDestroy can all work from the same
 * rows. The field of view and the culling mask act on the camera itself and are handled outside
 * the table. Start must find the camera and post-process before the first full push.
 */
#include "effects/object/EffectForPost.h"

#include <array>

#include "engine/assets/FieldTable.h"
#include "engine/assets/TemplateAssets.h"
#include "engine/physics/LayerMask.h"
#include "engine/runtime/Debug.h"
#include "render/PostProcessing.h"
#include "scene/CameraMgr.h"

namespace Qolibs {
namespace {

using E = EffectForPost;
using P = PostProcessing;

// One post-process effect an EffectForPost overrides: its toggle here and there, its applied
// flag, and how its parameters are pushed.
struct PostEffect {
    // Member pointers name a field without an instance, so one constant table serves every
    // component; Push and Update supply the actual objects.
    bool E::*toggle;
    bool P::*target;
    bool E::*applied;
    // Null for an effect that has only a toggle; both callers test for that before calling.
    void (*params)(const E&, P&);
};

// In the order SetAllEffects pushes them and the frame refreshes them.
const std::array<PostEffect, 12> kEffects{{
    {&E::ChromaticAberrationToggle, &P::ChromaticAberrationToggle, &E::IsCA,
     [](const E& e, P& p) {
         p.ChromaticAberrationAmount = e.ChromaticAberrationAmount;
         p.ChromaticAberrationStep = e.ChromaticAberrationStep;
     }},
    {&E::RadialBlurToggle, &P::RadialBlurToggle, &E::IsRBlur,
     [](const E& e, P& p) {
         p.RadialCenter = e.RadialCenter;
         p.RadialAmount = e.RadialAmount;
     }},
    {&E::BloomToggle, &P::BloomToggle, &E::IsBloom,
     [](const E& e, P& p) {
         p.BloomColor = e.BloomColor;
         p.BloomIntensity = e.BloomIntensity;
         p.BloomRadius = e.BloomRadius;
         p.BloomGamma = e.BloomGamma;
         p.BloomThreshold = e.BloomThreshold;
         p.BloomSoftKnee = e.BloomSoftKnee;
         p.BloomSampleScale = e.BloomSampleScale;
     }},
    {&E::DOFToggle, &P::DOFToggle, &E::IsDOF,
     [](const E& e, P& p) {
         p.FocusDistance = e.FocusDistance;
         p.Aperture = e.Aperture;
         p.FocalLength = e.FocalLength;
         // The two sides use different names for this setting, unlike the other parameters.
         p.U_kernelSize = e.DOFKernelSize;
     }},
    {&E::ToneMapToggle, &P::ToneMapToggle, &E::IsToneMap,
     [](const E& e, P& p) {
         p.ToeLength = e.ToeLength;
         p.ToeStrength = e.ToeStrength;
         p.ShoulderAngle = e.ShoulderAngle;
         p.ShoulderLength = e.ShoulderLength;
         p.ShoulderStrength = e.ShoulderStrength;
     }},
    {&E::LUTToggle, &P::LUTToggle, &E::IsLUT,
     [](const E& e, P& p) {
         p.LUTTex = e.LUTTex;
         p.LUTContribute = e.LUTContribute;
     }},
    {&E::ColorPaletteToggle, &P::ColorPaletteToggle, &E::IsColorPalette,
     [](const E& e, P& p) {
         p.Hue = e.Hue;
         p.Contrast = e.Contrast;
         p.Brightness = e.Brightness;
         p.Saturation = e.Saturation;
     }},
    {&E::DistortToggle, &P::DistortToggle, &E::IsDistort,
     [](const E& e, P& p) {
         p.DistortTex = e.DistortTex;
         p.DistortIntensity = e.DistortIntensity;
         p.DistortSpeed = e.DistortSpeed;
     }},
    {&E::RoleOcclusionOutlineToggle, &P::RoleOcclusionOutlineToggle, &E::IsRoleOutline,
     [](const E& e, P& p) {
         p.EdgeWidth = e.EdgeWidth;
         p.EdgeColor = e.EdgeColor;
     }},
    {&E::HeightFogToggle, &P::HeightFogToggle, &E::IsHeightFog, nullptr},
    {&E::NoiseToggle, &P::NoiseToggle, &E::IsNoise, nullptr},
    {&E::BlurToggle, &P::BlurToggle, &E::IsBlur, nullptr},
}};

// These values index kEffects, so both must keep the same order: kDOF is 3 and must stay the
// fourth row. A row added or moved in only one of them makes the named setters push the wrong
// effect.
enum Effect { kCA, kRBlur, kBloom, kDOF, kToneMap, kLUT, kColorPalette, kDistort, kRoleOutline, kHeightFog, kNoise, kBlur };

}  // namespace

void EffectForPost::Start() {
    // The post-process is looked up only together with the camera. When the camera is already
    // held, post must be held as well, or the next check logs and stops.
    if (!mainCamera) {
        engine::Camera* scene = CameraMgr::Ins()->GetSceneCamera();
        if (scene == nullptr) {
            engine::Debug::LogError(kNoCamera);
            return;
        }
        mainCamera = scene;
        post = scene->gameObject()->GetComponent<PostProcessing>();
    }
    // Returning here also skips the first field of view push, although mainCamera stays set and
    // later direct calls to SetFOVToggle still reach it.
    if (!post) {
        engine::Debug::LogError(kNoPost);
        return;
    }
    SetAllEffects();
}

// Copies the toggle, then the parameters, then records what was applied. Parameters are pushed
// even when the toggle is off, so the target already holds current values if the effect is
// switched on later.
void EffectForPost::Push(int effect) {
    PostProcessing* target = post.get();
    if (target == nullptr) return;
    const PostEffect& e = kEffects[static_cast<size_t>(effect)];
    target->*e.target = this->*e.toggle;
    if (e.params != nullptr) e.params(*this, *target);
    // Update follows this flag rather than the toggle. If BloomToggle is cleared after start,
    // bloom stays on and its parameters keep being refreshed until SetBloomToggle runs.
    this->*e.applied = this->*e.toggle;
}

void EffectForPost::SetCAToggle() { Push(kCA); }
void EffectForPost::SetRBlurToggle() { Push(kRBlur); }
void EffectForPost::SetBloomToggle() { Push(kBloom); }
void EffectForPost::SetDOFToggle() { Push(kDOF); }
void EffectForPost::SetToneMappingToggle() { Push(kToneMap); }
void EffectForPost::SetLUTToggle() { Push(kLUT); }
void EffectForPost::SetColorPaletteToggle() { Push(kColorPalette); }
void EffectForPost::SetDistortToggle() { Push(kDistort); }
void EffectForPost::SetRoleOcclusionOutlineToggle() { Push(kRoleOutline); }
void EffectForPost::SetHeightFogToggle() { Push(kHeightFog); }
void EffectForPost::SetNoiseToggle() { Push(kNoise); }
void EffectForPost::SetBlurToggle() { Push(kBlur); }

void EffectForPost::SetFOVToggle() {
    engine::Camera* camera = mainCamera.get();
    if (camera == nullptr) return;
    // With the toggle off the camera keeps its current field of view, and the cleared IsFOV stops
    // Update and OnDestroy from touching it.
    if (FOVToggle) camera->SetFieldOfView(FOVValue);
    IsFOV = FOVToggle;
}

void EffectForPost::SetAllEffects() {
    // The loop runs over the table's size, so a new row is included without a change here. The
    // field of view has no row and needs its own call.
    for (int effect = 0; effect < static_cast<int>(kEffects.size()); ++effect) Push(effect);
    SetFOVToggle();
}

void EffectForPost::Update() {
    PostProcessing* target = post.get();
    // This return also skips the field of view refresh below, even when the camera is still there.
    if (target == nullptr) return;
    for (const PostEffect& e : kEffects) {
        // Pushing every frame lets values that change during play, such as an animated
        // BloomIntensity, reach the post-process. Rows without parameters have nothing to refresh.
        if (this->*e.applied && e.params != nullptr) e.params(*this, *target);
    }
    // Rewritten each frame while applied, so a field of view set elsewhere lasts only until the
    // next Update.
    if (IsFOV && mainCamera) mainCamera->SetFieldOfView(FOVValue);
}

void EffectForPost::OnDestroy() {
    if (PostProcessing* target = post.get()) {
        // Switches off all the toggles, including those this component never turned on. The
        // parameters keep the values last pushed.
        for (const PostEffect& e : kEffects) target->*e.target = false;
    }
    engine::Camera* camera = mainCamera.get();
    if (camera == nullptr) return;
    if (IsFOV) camera->SetFieldOfView(kRestFieldOfView);
    // The guard matters because cullingMaskOrg starts at 0: restoring it without an earlier
    // narrowing would write an empty mask to the camera.
    if (mNarrowed) camera->SetCullingMask(cullingMaskOrg);
    mNarrowed = false;
}

bool EffectForPost::Tell(const char* what) {
    // No callback counts as success, so callers carry on as if it had run.
    if (!cullingMaskAction) return true;
    // The weak handle is a local taken before the call, so the check afterwards reads no member of
    // a component that may be gone.
    const engine::Weak<EffectForPost> self(this);
    const auto action = cullingMaskAction;  // the callback may replace itself
    action(what);
    return static_cast<bool>(self);
}

void EffectForPost::EffectShowSet() {
    if (engine::Camera* camera = mainCamera.get()) {
        // The mask has to be read before it is replaced. Saving again on a second call would
        // record the narrowed mask and lose the original.
        if (!mNarrowed) cullingMaskOrg = camera->cullingMask();
        mNarrowed = true;
        camera->SetCullingMask(engine::LayerMask::GetMask({"EffectShow", "Glow", "Noise"}));
    }
    // The result can be ignored because nothing after this call touches the component.
    Tell("EffectShow");
}

void EffectForPost::EffectShowSetCallBack() {
    // Here the callback runs before the mask is widened, the reverse of EffectShowSet. If it
    // destroyed the component, the members below must not be read, and OnDestroy deals with the
    // mask instead.
    if (!Tell("RealLight")) return;
    // Fetched after the callback, which may have destroyed the camera or changed mainCamera.
    engine::Camera* camera = mainCamera.get();
    if (camera == nullptr || !mNarrowed) return;
    camera->SetCullingMask(cullingMaskOrg);
    mNarrowed = false;
}

const engine::FieldTable<EffectForPost>& EffectForPost::Fields() {
    // The applied flags, the saved mask and the callback are not listed, so this table neither
    // loads nor saves them; Push, SetFOVToggle, EffectShowSet and InitActionForEffectShow fill
    // them at run time.
    static const auto table = engine::FieldTable<E>()
                                  .Reference("mainCamera", &E::mainCamera)
                                  .Reference("post", &E::post)
                                  .Value("ChromaticAberrationToggle", &E::ChromaticAberrationToggle)
                                  .Value("ChromaticAberrationAmount", &E::ChromaticAberrationAmount)
                                  .Value("ChromaticAberrationStep", &E::ChromaticAberrationStep)
                                  .Value("RadialBlurToggle", &E::RadialBlurToggle)
                                  .Value("RadialCenter", &E::RadialCenter)
                                  .Value("RadialAmount", &E::RadialAmount)
                                  .Value("BloomToggle", &E::BloomToggle)
                                  .Value("BloomColor", &E::BloomColor)
                                  .Value("BloomIntensity", &E::BloomIntensity)
                                  .Value("BloomRadius", &E::BloomRadius)
                                  .Value("BloomGamma", &E::BloomGamma)
                                  .Value("BloomThreshold", &E::BloomThreshold)
                                  .Value("BloomSoftKnee", &E::BloomSoftKnee)
                                  .Value("BloomSampleScale", &E::BloomSampleScale)
                                  .Value("DOFToggle", &E::DOFToggle)
                                  .Value("FocusDistance", &E::FocusDistance)
                                  .Value("Aperture", &E::Aperture)
                                  .Value("FocalLength", &E::FocalLength)
                                  .Value("DOFKernelSize", &E::DOFKernelSize)
                                  .Value("ToneMapToggle", &E::ToneMapToggle)
                                  .Value("ToeLength", &E::ToeLength)
                                  .Value("ToeStrength", &E::ToeStrength)
                                  .Value("ShoulderAngle", &E::ShoulderAngle)
                                  .Value("ShoulderLength", &E::ShoulderLength)
                                  .Value("ShoulderStrength", &E::ShoulderStrength)
                                  .Value("LUTToggle", &E::LUTToggle)
                                  .Value("LUTTex", &E::LUTTex)
                                  .Value("LUTContribute", &E::LUTContribute)
                                  .Value("ColorPaletteToggle", &E::ColorPaletteToggle)
                                  .Value("Hue", &E::Hue)
                                  .Value("Contrast", &E::Contrast)
                                  .Value("Brightness", &E::Brightness)
                                  .Value("Saturation", &E::Saturation)
                                  .Value("DistortToggle", &E::DistortToggle)
                                  .Value("DistortTex", &E::DistortTex)
                                  .Value("DistortIntensity", &E::DistortIntensity)
                                  .Value("DistortSpeed", &E::DistortSpeed)
                                  .Value("RoleOcclusionOutlineToggle", &E::RoleOcclusionOutlineToggle)
                                  .Value("EdgeWidth", &E::EdgeWidth)
                                  .Value("EdgeColor", &E::EdgeColor)
                                  .Value("HeightFogToggle", &E::HeightFogToggle)
                                  .Value("NoiseToggle", &E::NoiseToggle)
                                  .Value("BlurToggle", &E::BlurToggle)
                                  .Value("FOVToggle", &E::FOVToggle)
                                  .Value("FOVValue", &E::FOVValue);
    return table;
}

}  // namespace Qolibs
