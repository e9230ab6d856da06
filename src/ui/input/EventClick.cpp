/*
 * Runs the click callback and then, in pierce mode, raycasts again with the same record and
 * executes the click on one further object. Handling is a stack shared by all EventClick
 * components: a passed click that reaches another one nests inside the first, and the search skips
 * whatever is on the stack. The raycast flag of m_passGraphic is lowered for the search and the
 * passed click, not for the callback.
 */
#include "ui/input/EventClick.h"

#include <algorithm>
#include <vector>

#include "engine/assets/FieldTable.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/RaycastResult.h"
#include "ui/ScopeExit.h"

namespace Qolibs {
namespace {

// The objects whose EventClick is running its click right now, outermost first.
std::vector<engine::GameObject*>& Handling() {
    static std::vector<engine::GameObject*> handling;
    return handling;
}

}  // namespace

void EventClick::OnPointerClick(engine::PointerEventData& eventData) {
    Handling().push_back(gameObject());
    // Pops on return and on an exception alike; an entry left behind would keep its object out of
    // later searches.
    const ScopeExit handled([] { Handling().pop_back(); });
    if (mOnClick) mOnClick();
    if (!m_bePierce) return;
    // Both the switch-off and the restore use this local reference, so they act on the same
    // graphic even if the member is reassigned meanwhile.
    const engine::Weak<engine::Graphic> passGraphic = m_passGraphic;
    if (passGraphic) {
        mIsPassLastRaycastTarget = passGraphic->raycastTarget();
        passGraphic->SetRaycastTarget(false);
    }
    const ScopeExit restore([this, &passGraphic] {
        if (passGraphic) passGraphic->SetRaycastTarget(mIsPassLastRaycastTarget);
    });
    PassOn(eventData);
}

void EventClick::PassOn(engine::PointerEventData& eventData) {
    engine::EventSystem* events = engine::EventSystem::current();
    if (events == nullptr) return;
    std::vector<engine::RaycastResult> hits;
    events->RaycastAll(eventData, hits);
    engine::GameObject* top = eventData.pointerCurrentRaycast.gameObject.get();
    const std::vector<engine::GameObject*>& handling = Handling();
    for (const engine::RaycastResult& hit : hits) {
        engine::GameObject* object = hit.gameObject.get();
        // With pierce element A above pierce element B, a click on A is passed to B; B's own
        // search then skips A, which is still on the stack, and goes on below.
        if (object == nullptr || object == top || std::ranges::find(handling, object) != handling.end()) continue;
        if (m_isOnlyPenetrateEventClick && object->GetComponent<EventClick>() == nullptr) continue;
        engine::ExecuteEvents::Execute(object, eventData, engine::ExecuteEvents::pointerClickHandler);
        return;
    }
}

const engine::FieldTable<EventClick>& EventClick::Fields() {
    static const auto table = engine::FieldTable<EventClick>()
                                  .Value("m_bePierce", &EventClick::m_bePierce)
                                  .Value("m_isOnlyPenetrateEventClick", &EventClick::m_isOnlyPenetrateEventClick)
                                  .Reference("m_passGraphic", &EventClick::m_passGraphic);
    return table;
}

}  // namespace Qolibs
