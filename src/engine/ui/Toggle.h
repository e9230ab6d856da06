#pragma once
// An on/off switch. A left click flips it while it takes input (see Selectable); every change of
// isOn raises onValueChanged with the new value, once; SetIsOnWithoutNotify changes it silently.
// Its graphic (the check mark) is shown, enabled, exactly while it is on. In a group, turning on
// turns the group's other toggles off, and a click does not turn it off while the group does not
// allow switching off. The graphic and the group are held weakly. Main thread only.
#include "engine/scene/Weak.h"
#include "engine/ui/IPointerClickHandler.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

template <class>
class FieldTable;

class Graphic;
class ToggleGroup;

class Toggle final : public Selectable, public IPointerClickHandler {
public:
    // The fields templates set, write back and copy.
    static const FieldTable<Toggle>& Fields();

    bool isOn() const { return mIsOn; }
    void SetIsOn(bool on) { Set(on, true); }
    void SetIsOnWithoutNotify(bool on) { Set(on, false); }
    UIEvent<bool>& onValueChanged() { return mOnValueChanged; }

    Graphic* graphic() const;
    void SetGraphic(Graphic* graphic);
    ToggleGroup* group() const;
    // Leaves the old group and joins the new one.
    void SetGroup(ToggleGroup* group);

    void OnPointerClick(PointerEventData& eventData) override;

protected:
    void OnDestroy() override;

private:
    void Set(bool on, bool notify);
    void ShowGraphic();

    bool mIsOn = true;
    // Held as components so that users of the toggle need not see the graphic or the group.
    Weak<Component> mGraphic;
    Weak<Component> mGroup;
    UIEvent<bool> mOnValueChanged;
};

}  // namespace engine
