#pragma once
// Spawns a short click effect under its button on every press: an instance of the click-effect
// template, destroyed once the "fx_ui_button_click_Enter" clip of its animator has played (at
// the end of the frame when there is no such clip, animator or controller). Without a template
// the press is logged and spawns nothing. The press event is made on first read. Main thread only.
#include <memory>
#include <string>

#include "engine/scene/GameObject.h"
#include "engine/scene/MonoBehaviour.h"
#include "engine/scene/Weak.h"
#include "engine/ui/IPointerDownHandler.h"
#include "engine/ui/UIEvent.h"

namespace engine {
class Animator;
}

namespace engine {
template <class>
class FieldTable;
}

namespace Qolibs {

class EffectBtn final : public engine::MonoBehaviour, public engine::IPointerDownHandler {
public:
    // The fields templates set, write back and copy.
    static const engine::FieldTable<EffectBtn>& Fields();
    using Event = engine::UIEvent<>;
    static constexpr const char* kEnterClip = "fx_ui_button_click_Enter";

    void OnClick();
    Event& onDown() {
        if (!mPointerDownEvent) mPointerDownEvent = std::make_unique<Event>();
        return *mPointerDownEvent;
    }
    // Each is stored only when none is stored yet.
    void setChildSceneObject(engine::GameObject* clickTemplate, engine::GameObject* shownEffect);
    // Seconds of the first clip of that name in the animator's controller; 0 when there is none.
    static float GetAnimatorLength(engine::Animator* animator, const std::string& clipName);
    void OnPointerDown(engine::PointerEventData& eventData) override;

    int curIndex = 0;
    engine::Weak<engine::GameObject> curShowEffect;
    engine::Weak<engine::GameObject> childCilkObject;

protected:
    void Start() override;

private:
    std::unique_ptr<Event> mPointerDownEvent;
};

}  // namespace Qolibs
