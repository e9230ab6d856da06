#pragma once
// A push button. A left click raises onClick while the button takes input (see Selectable);
// Click presses it as a player would: the click reaches every click handler of the button's
// object, the button among them.
#include "engine/ui/IPointerClickHandler.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class Button final : public Selectable, public IPointerClickHandler {
public:
    UIEvent<>& onClick() { return mOnClick; }

    // Returns whether the click reached any handler.
    bool Click();

    // A button that does not take input swallows the click without raising onClick.
    void OnPointerClick(PointerEventData& eventData) override;

private:
    UIEvent<> mOnClick;
};

}  // namespace engine
