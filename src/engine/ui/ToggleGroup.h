#pragma once
// A set of toggles of which at most one is on: a toggle of the group that turns on turns the
// others off. While allowSwitchOff is off, a click does not turn off the group's toggle that is
// on. Toggles join and leave through Toggle::SetGroup; the group holds them weakly. Main thread
// only.
#include <vector>

#include "engine/scene/MonoBehaviour.h"
#include "engine/scene/Weak.h"

namespace engine {

template <class>
class FieldTable;

class Toggle;

class ToggleGroup final : public MonoBehaviour {
public:
    // The fields templates set, write back and copy.
    static const FieldTable<ToggleGroup>& Fields();

    bool allowSwitchOff() const { return mAllowSwitchOff; }
    void SetAllowSwitchOff(bool allow) { mAllowSwitchOff = allow; }

    void RegisterToggle(Toggle& toggle);
    void UnregisterToggle(const Toggle& toggle);
    // Turns every other live toggle of the group off, each raising its own change.
    void NotifyToggleOn(const Toggle& on);

private:
    bool mAllowSwitchOff = false;
    std::vector<Weak<Toggle>> mToggles;
};

}  // namespace engine
