/*
 * Produces fading copies of a scene model at timed intervals. Start launches the AutoToCopy
 * coroutine, which calls ToCopyObject for each entry; that clones the model, strips and places the
 * clone, has ToChangeMat give it a rim material and its faders, and then sets its animation pose.
 * Each copy's end is driven by a callback handed to its faders. The controller keeps only weak
 * references to the rim materials, so that OnDestroy can destroy those still in use. The codec at
 * the top converts the list entries to and from JSON.
 */
#include "effects/rim/AutoRimController.h"

#include <algorithm>

#include "core/log/Debuger.h"
#include "effects/rim/EffectUnitTool.h"
#include "effects/rim/SingleRimController.h"
#include "engine/anim/Animator.h"
#include "engine/assets/FieldTable.h"
#include "engine/assets/TemplateAssets.h"
#include "engine/runtime/Debug.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "scene/AnimatCtrl.h"

namespace engine {

// An afterimage entry as an object of its named values; a missing name keeps its default.
template <>
struct FieldCodec<Qolibs::RimFadeData> {
    using D = Qolibs::RimFadeData;
    static nlohmann::json Write(const D& d) {
        return {{"AutoTime", d.AutoTime},
                {"FadeTime", d.FadeTime},
                {"alphaVal", d.alphaVal},
                {"OffsetPost", FieldCodec<Vector3>::Write(d.OffsetPost)},
                {"RimColor", FieldCodec<Color>::Write(d.RimColor)},
                {"RimScale", d.RimScale},
                {"AnimtaionDelate", d.AnimtaionDelate}};
    }
    // Reads all or nothing: a value that is present but cannot be read rejects the whole entry, as
    // does JSON that is not an object.
    static std::optional<D> Read(const nlohmann::json& j) {
        if (!j.is_object()) return std::nullopt;
        D d;
        const bool read = Take(j, "AutoTime", d.AutoTime) && Take(j, "FadeTime", d.FadeTime) && Take(j, "alphaVal", d.alphaVal) &&
                          Take(j, "OffsetPost", d.OffsetPost) && Take(j, "RimColor", d.RimColor) &&
                          Take(j, "RimScale", d.RimScale) && Take(j, "AnimtaionDelate", d.AnimtaionDelate);
        return read ? std::optional<D>(d) : std::nullopt;
    }

private:
    template <class M>
    static bool Take(const nlohmann::json& j, const char* name, M& member) {
        const auto found = j.find(name);
        if (found == j.end()) return true;
        const auto v = FieldCodec<M>::Read(*found);
        // The member is written only after a successful read, so a bad value never replaces the
        // default.
        if (v) member = *v;
        return v.has_value();
    }
};

}  // namespace engine

namespace Qolibs {
namespace {

// Drops the copy's "_node" subtrees, last found first, keeping "Root_node" without its first
// "(Clone)" child.
void Strip(engine::GameObject& copy) {
    // The search is by substring through all levels, so it also finds "Root_node" itself and
    // marked nodes nested inside other marked nodes.
    const auto nodes = EffectUnitTool::FindNodes(copy.transform(), AutoRimController::kNodeMark, true);
    // The list has parents before their descendants. Going backwards handles a nested node before
    // its ancestor is destroyed with its whole subtree; forwards, later pointers in the list could
    // refer to objects already gone.
    for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) {
        engine::GameObject* node = *it;
        if (node->name() != AutoRimController::kRootNode) {
            engine::Object::DestroyImmediate(node);
            continue;
        }
        // Looks at direct children only and matches part of the name, since the mark is normally a
        // suffix. Marked nodes inside that child come later in the list and have already been
        // handled.
        if (engine::Transform* clone = EffectUnitTool::FindNode(node->transform(), AutoRimController::kCloneMark, false, true)) {
            engine::Object::DestroyImmediate(clone->gameObject());
        }
    }
}

}  // namespace

void AutoRimController::Start() {
    if (RimDataList.empty()) {
        Debuger::Error(kEmptyList, gameObject()->name());
        return;
    }
    StartCoroutine(AutoToCopy());
}

engine::Routine AutoRimController::AutoToCopy() {
    // The first copy is therefore made no earlier than the frame after Start, even with an
    // AutoTime of 0.
    co_await engine::NextFrame{};
    // Replaces whatever TargetModel was set to, so the clone source and the pose source are the
    // same object from here on.
    TargetModel = TargetInSence;
    for (size_t i = 0; i < RimDataList.size(); ++i) {
        // The waits add up: entries with AutoTime 0.5 and 0.3 give copies at about 0.5 s and 0.8 s
        // after the first frame's wait.
        co_await engine::WaitForSeconds{RimDataList[i].AutoTime};
        ToCopyObject(static_cast<int>(i));
    }
}

void AutoRimController::ToCopyObject(int index) {
    engine::GameObject* target = TargetModel.get();
    engine::GameObject* scene = TargetInSence.get();
    // Both references are weak and the waits are long enough for the model to disappear. This
    // entry is then skipped, while the coroutine goes on to the next.
    if (target == nullptr || scene == nullptr) {
        engine::Debug::LogError(std::string("AutoRimController ").append(gameObject()->name()).append(": no model to copy"));
        return;
    }
    // The index must be a valid position in RimDataList; no range check is made here.
    const RimFadeData& data = RimDataList[static_cast<size_t>(index)];
    const auto* sourceAnimator = target->GetComponentInChildren<engine::Animator>();
    // Layer 0 supplies the state. Without an animator a default state stands in, and it is not
    // used because the method returns before playing anything.
    const engine::AnimatorStateInfo state = sourceAnimator != nullptr ? sourceAnimator->GetCurrentAnimatorStateInfo(0)
                                                                      : engine::AnimatorStateInfo{};
    engine::GameObject* copy = engine::Object::Instantiate(target);
    if (copy == nullptr) return;
    Strip(*copy);
    if (auto* control = copy->GetComponent<AnimatCtrl>()) control->SetEnabled(false);
    copy->transform().SetPosition(scene->transform().position());
    copy->transform().SetRotation(scene->transform().rotation());
    copy->transform().SetPosition(copy->transform().position() + data.OffsetPost);
    // Parenting comes after placement and keeps the world pose, so this object's own transform
    // does not shift the copy.
    copy->transform().SetParent(&transform(), true);
    // Done before the animator checks, so a copy without an animator still gets its rim material
    // and fade.
    ToChangeMat(*copy, index);
    auto* animator = copy->GetComponentInChildren<engine::Animator>();
    if (animator == nullptr || sourceAnimator == nullptr) return;
    // A controller made at run time (the animation control's override) has no asset path, so
    // the copy comes without one: it shares the scene model's.
    if (animator->runtimeAnimatorController() == nullptr) animator->SetRuntimeAnimatorController(sourceAnimator->controllerHandle());
    // Both values are in normalised time, where 1 is one full pass of the state, not in seconds:
    // 1.6 less a delay of 0.2 plays from 1.4, which is 40% into the second pass of a looping
    // state.
    const float time = state.normalizedTime - data.AnimtaionDelate;
    // The replacement animation needs both a controller and a state name; with either missing, the
    // recorded state is played.
    if (EffectAnimatorController && !EffectAnimationName.empty()) {
        animator->SetRuntimeAnimatorController(EffectAnimatorController);
        animator->Play(engine::Animator::StringToHash(EffectAnimationName), -1, time);
    } else {
        animator->Play(state.fullPathHash, -1, time);
    }
    // A zero-length step applies the pose at once without advancing time, so the copy is not drawn
    // in its default pose first.
    animator->Update(0.0f);
}

void AutoRimController::ToChangeMat(engine::GameObject& copy, int index) {
    const RimFadeData& data = RimDataList[static_cast<size_t>(index)];
    auto material = std::make_shared<engine::Material>(RimShader);
    // Entries of finished copies are dropped whenever a new one is made, which keeps the list from
    // growing with the number of copies.
    std::erase_if(mRimMaterials, [](const std::weak_ptr<engine::Material>& m) { return m.expired(); });
    mRimMaterials.push_back(material);
    // Shared by the copy's renderers; holding the material weakly leaves its life to them.
    auto destroyCopy = [copy = engine::Weak<engine::GameObject>(&copy), rim = std::weak_ptr<engine::Material>(material)] {
        if (const auto m = rim.lock()) m->Destroy();
        if (copy) engine::Object::Destroy(copy.get());
    };
    for (auto* renderer : copy.GetComponentsInChildren<engine::SkinnedMeshRenderer>()) {
        // Fills every material slot with the same rim material: three slots give three references
        // to it. A renderer with no slots still gets one.
        renderer->SetSharedMaterials(std::vector<engine::MaterialPtr>(std::max<size_t>(renderer->sharedMaterials().size(), 1), material));
        renderer->gameObject()->AddComponent<SingleRimController>()->OnCallFade(renderer, data.FadeTime, data.alphaVal, data.RimScale,
                                                                                 data.RimColor, destroyCopy);
    }
}

// Covers copies whose fade has not finished when the controller goes; materials already released
// fail the lock and are skipped.
void AutoRimController::OnDestroy() {
    for (const auto& weak : mRimMaterials) {
        if (const auto material = weak.lock()) material->Destroy();
    }
    mRimMaterials.clear();
}

const engine::FieldTable<AutoRimController>& AutoRimController::Fields() {
    using T = AutoRimController;
    static const auto table = engine::FieldTable<T>()
                                  .Value("RimDataList", &T::RimDataList)
                                  .Value("RimShader", &T::RimShader)
                                  .Value("TargePath", &T::TargePath)
                                  .Reference("TargetModel", &T::TargetModel)
                                  .Reference("TargetInSence", &T::TargetInSence)
                                  .Value("EffectAnimatorController", &T::EffectAnimatorController)
                                  .Value("EffectAnimationName", &T::EffectAnimationName);
    return table;
}

}  // namespace Qolibs
