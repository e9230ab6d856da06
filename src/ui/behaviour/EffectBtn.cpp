/*
 * Turns a press into a short-lived effect instance. OnPointerDown first tells the listeners, then
 * OnClick clones the template under the button and takes the clone's lifetime from
 * GetAnimatorLength.
 */
#include "ui/behaviour/EffectBtn.h"

#include "core/log/Debuger.h"
#include "engine/anim/Animator.h"
#include "engine/anim/RuntimeAnimatorController.h"
#include "engine/assets/FieldTable.h"

namespace Qolibs {

void EffectBtn::Start() {
    if (curShowEffect) curShowEffect->transform().SetParent(&transform());
}

void EffectBtn::setChildSceneObject(engine::GameObject* clickTemplate, engine::GameObject* shownEffect) {
    // The first object stored wins. The references are weak, so a slot whose object has been
    // destroyed counts as empty and can be filled again.
    if (!childCilkObject) childCilkObject = clickTemplate;
    if (!curShowEffect) curShowEffect = shownEffect;
}

float EffectBtn::GetAnimatorLength(engine::Animator* animator, const std::string& clipName) {
    engine::RuntimeAnimatorController* controller = animator != nullptr ? animator->runtimeAnimatorController() : nullptr;
    if (controller == nullptr) return 0;
    for (const engine::AnimationClipPtr& clip : controller->animationClips()) {
        if (clip && clip->name() == clipName) return clip->length();
    }
    return 0;
}

void EffectBtn::OnPointerDown(engine::PointerEventData&) {
    // The event is null until somebody calls onDown, hence the check. Listeners run before the
    // spawn, so a template set by one of them is used for this same press.
    if (mPointerDownEvent) mPointerDownEvent->Invoke();
    OnClick();
}

void EffectBtn::OnClick() {
    if (!childCilkObject) {
        Debuger::Warning("EffectBtn {0} 没有点击特效模板", gameObject()->name());
        return;
    }
    engine::GameObject* effect = engine::Object::Instantiate(childCilkObject.get(), &transform());
    if (effect == nullptr) return;
    // GetComponent may find no animator; GetAnimatorLength accepts the null and answers 0.
    engine::Object::Destroy(effect, GetAnimatorLength(effect->GetComponent<engine::Animator>(), kEnterClip));
}

const engine::FieldTable<EffectBtn>& EffectBtn::Fields() {
    static const auto table = engine::FieldTable<EffectBtn>()
                                  .Value("curIndex", &EffectBtn::curIndex)
                                  .Reference("curShowEffect", &EffectBtn::curShowEffect)
                                  .Reference("childCilkObject", &EffectBtn::childCilkObject);
    return table;
}

}  // namespace Qolibs
