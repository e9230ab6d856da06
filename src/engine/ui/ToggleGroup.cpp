/*
 * Keeps weak links to the member toggles and, told by Toggle::Set that one turned on, turns the
 * other live ones off.
 */
#include "engine/ui/ToggleGroup.h"

#include <algorithm>

#include "engine/assets/FieldTable.h"
#include "engine/ui/Toggle.h"

namespace engine {

void ToggleGroup::RegisterToggle(Toggle& toggle) {
    // Joining twice leaves one entry, so a toggle is visited once per round.
    if (std::ranges::none_of(mToggles, [&](const Weak<Toggle>& t) { return t.get() == &toggle; })) {
        mToggles.emplace_back(&toggle);
    }
}

void ToggleGroup::UnregisterToggle(const Toggle& toggle) {
    // Links to toggles already gone are dropped here too, as no other method prunes the list.
    std::erase_if(mToggles, [&](const Weak<Toggle>& t) { return t.get() == nullptr || t.get() == &toggle; });
}

void ToggleGroup::NotifyToggleOn(const Toggle& on) {
    // A handler of one change may change the group: walk a snapshot.
    const std::vector<Weak<Toggle>> members = mToggles;
    // The copied links are still weak: a toggle destroyed by an earlier handler reads null and is
    // skipped.
    for (const Weak<Toggle>& member : members) {
        if (Toggle* other = member.get(); other != nullptr && other != &on) other->SetIsOn(false);
    }
}

const FieldTable<ToggleGroup>& ToggleGroup::Fields() {
    static const auto table =
        FieldTable<ToggleGroup>().Property("allowSwitchOff", &ToggleGroup::allowSwitchOff, &ToggleGroup::SetAllowSwitchOff);
    return table;
}

}  // namespace engine
