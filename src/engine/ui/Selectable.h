#pragma once
// The base of the widgets a player presses: whether it takes input, and the graphic that shows
// its state. A widget takes input while it is active and enabled, interactable, and every canvas
// group above it (up to one that ignores its parents) is interactable. Main thread only.
#include "engine/scene/MonoBehaviour.h"
#include "engine/scene/Weak.h"

namespace engine {

template <class>
class FieldTable;

class Graphic;

class Selectable : public MonoBehaviour {
public:
    // The fields templates set, write back and copy.
    static const FieldTable<Selectable>& Fields();
    bool interactable() const { return mInteractable; }
    void SetInteractable(bool interactable) { mInteractable = interactable; }
    // Held weakly: nullptr once the graphic is gone.
    Graphic* targetGraphic() const;
    void SetTargetGraphic(Graphic* graphic);

    bool IsInteractable() const;

protected:
    // A widget takes the first graphic of its own object as its target.
    void Awake() override;

private:
    bool mInteractable = true;
    // Held as a component so that users of the widgets need not see the graphic.
    Weak<Component> mTargetGraphic;
};

}  // namespace engine
