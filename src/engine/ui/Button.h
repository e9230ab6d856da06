#pragma once
// A push button. Click presses it as a player would: the click reaches every click handler of the
// button's object, the button's own onClick among them.
#include "engine/runtime/Event.h"
#include "engine/scene/MonoBehaviour.h"
#include "engine/ui/IPointerClickHandler.h"

namespace engine {

class Button final : public MonoBehaviour, public IPointerClickHandler {
public:
    Event<>& onClick() { return mOnClick; }
    bool interactable() const { return mInteractable; }
    void SetInteractable(bool interactable) { mInteractable = interactable; }

    // Returns whether the click reached any handler.
    bool Click();

    // A button that is not interactable swallows the click without raising onClick.
    void OnPointerClick(PointerEventData& eventData) override;

private:
    Event<> mOnClick;
    bool mInteractable = true;
};

}  // namespace engine
