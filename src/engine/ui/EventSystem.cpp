/*
 * Picks the event system that handles input and ranks what lies under a pointer. Enabling and
 * disabling maintain a shared list whose front is the current system, and only that one runs its
 * input module in Update. RaycastAll gathers hits from the active raycasters into one list and
 * orders them with Compare, which SortsBefore also exposes.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <cassert>

#include "engine/render/Camera.h"
#include "engine/runtime/MainThread.h"
#include "engine/ui/BaseRaycaster.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/RaycastResult.h"
#include "engine/ui/StableSortHits.h"
#include "engine/ui/StandaloneInputModule.h"

namespace engine {
namespace {

// Shared by all event systems and kept in the order they were enabled; OnEnable and OnDisable are
// what change it.
std::vector<EventSystem*>& Enabled() {
    assert(MainThread::IsMainThread());
    static std::vector<EventSystem*> systems;
    return systems;
}

// -1, 0 or 1 as the first value sorts before, with or after the second when higher goes first.
template <class T>
int HigherFirst(T lhs, T rhs) {
    // Equal values give 0, which is false in the comparisons below, so the next criterion decides.
    return lhs > rhs ? -1 : lhs < rhs ? 1 : 0;
}

// Front first: the order in which what the player sees was drawn, last drawn first.
int Compare(const RaycastResult& lhs, const RaycastResult& rhs) {
    BaseRaycaster* left = lhs.module.get();
    BaseRaycaster* right = rhs.module.get();
    // Hits of one raycaster, or with a raycaster gone, skip the camera and priority rules and
    // start at the sorting layer.
    const bool twoRaycasters = left != right && left != nullptr && right != nullptr;
    if (twoRaycasters) {
        const Camera* leftCamera = left->eventCamera();
        const Camera* rightCamera = right->eventCamera();
        if (leftCamera != rightCamera && leftCamera != nullptr && rightCamera != nullptr) {
            if (int order = HigherFirst(leftCamera->depth(), rightCamera->depth())) return order;
        }
        if (int order = HigherFirst(left->sortOrderPriority(), right->sortOrderPriority())) return order;
        if (int order = HigherFirst(left->renderOrderPriority(), right->renderOrderPriority())) return order;
    }
    if (int order = HigherFirst(lhs.sortingLayer, rhs.sortingLayer)) return order;
    if (int order = HigherFirst(lhs.sortingOrder, rhs.sortingOrder)) return order;
    if (lhs.rootCanvas == rhs.rootCanvas) {
        if (int order = HigherFirst(lhs.depth, rhs.depth)) return order;
    }
    // The minus sign turns the rule round so that lower goes first: distances 2 and 5 give 1,
    // negated to -1, and the hit at 2 leads. The index below works the same way.
    if (int order = -HigherFirst(lhs.distance, rhs.distance)) return order;
    return -HigherFirst(lhs.index, rhs.index);
}

}  // namespace

EventSystem* EventSystem::current() { return Enabled().empty() ? nullptr : Enabled().front(); }

void EventSystem::OnEnable() {
    // The check keeps a system from being listed twice, which leaves its place in the order as it
    // was.
    if (std::ranges::find(Enabled(), this) == Enabled().end()) Enabled().push_back(this);
}

// If this was the front, the next enabled system becomes current.
void EventSystem::OnDisable() { std::erase(Enabled(), this); }

void EventSystem::Update() {
    // Other enabled systems stay idle, so the same input is not processed once per system.
    if (current() != this) return;
    auto* module = mModule.Get(*gameObject());
    if (module != nullptr && module->isActiveAndEnabled()) module->Process();
}

bool EventSystem::SortsBefore(const RaycastResult& lhs, const RaycastResult& rhs) { return Compare(lhs, rhs) < 0; }

void EventSystem::RaycastAll(const PointerEventData& eventData, std::vector<RaycastResult>& results) const {
    results.clear();
    // A raycaster's answer may enable or disable others; the list is fixed first, into the list
    // kept for it (a cast made while another holds it makes its own).
    std::vector<BaseRaycaster*> raycasters = std::move(mRaycasters);
    // Assigning into the moved vector reuses its storage, so repeated casts need not allocate;
    // line-up changes made during the loop do not disturb this copy.
    raycasters = BaseRaycaster::activeRaycasters();
    for (BaseRaycaster* raycaster : raycasters) {
        // Checked again at its turn, since an earlier raycaster may have disabled this one.
        if (raycaster->isActiveAndEnabled()) raycaster->Raycast(eventData, results);
    }
    mRaycasters = std::move(raycasters);
    StableSortHits(results.begin(), results.end(), &EventSystem::SortsBefore);
}

// Sends the click notification alone, without the press and release a pointer would bring. A null
// or destroyed target has no receivers, so the result is false.
bool EventSystem::ExecutePointerClick(GameObject* target) {
    PointerEventData eventData;
    eventData.eligibleForClick = true;
    eventData.clickCount = 1;
    eventData.SetPointerPress(target);
    return ExecuteEvents::Execute(target, eventData, ExecuteEvents::pointerClickHandler);
}

}  // namespace engine
