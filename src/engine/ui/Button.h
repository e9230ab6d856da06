#pragma once
// A push button. A left click raises onClick while the button takes input (see Selectable);
// Click presses it as a player would: the click reaches every click handler of the button's
// object, the button among them. Content names what a click does as pairs of a target object
// and a handler name: after onClick, each handler is sent to its target's message receivers
// (a target that is gone is passed over). Targets are held weakly.
#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Weak.h"
#include "engine/ui/IPointerClickHandler.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

template <class>
class FieldTable;

class Button final : public Selectable, public IPointerClickHandler {
public:
    // The fields templates set, write back and copy.
    static const FieldTable<Button>& Fields();

    UIEvent<>& onClick() { return mOnClick; }

    // Returns whether the click reached any handler.
    bool Click();

    // A button that does not take input swallows the click without raising onClick.
    void OnPointerClick(PointerEventData& eventData) override;

private:
    UIEvent<> mOnClick;
    // Pairs by position: the click sends mClickHandlers[i] to mClickTargets[i].
    std::vector<Weak<GameObject>> mClickTargets;
    std::vector<std::string> mClickHandlers;
};

}  // namespace engine
