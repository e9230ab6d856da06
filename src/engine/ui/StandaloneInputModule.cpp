/*
 * Reads mouse and touch input and sends pointer events to scene objects. Process serves either the
 * touches or the mouse in a frame. For each pointer Locate finds the hit first, and the press,
 * hover, drag and scroll steps then work from that one record. Records stay in mPointers between
 * frames, which is how a press in one frame meets its release in a later one. Handlers may destroy
 * objects between steps, so targets are held weakly and looked up again.
 */
#include "engine/ui/StandaloneInputModule.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/runtime/Time.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ExecuteEvents.h"

namespace engine {
namespace {

constexpr int kMousePointer = -1;

float SquaredLength(const Vector2& v) { return v.x * v.x + v.y * v.y; }

bool IsAncestorOrSelf(GameObject* ancestor, GameObject* object) {
    for (Transform* t = &object->transform(); t != nullptr; t = t->parent()) {
        if (t->gameObject() == ancestor) return true;
    }
    return false;
}

// Climbs from a and stops at the first object that also holds b, which is their nearest common
// parent. When a itself holds b the answer is a. Separate trees, or a missing object, give
// nullptr, and ChainBelow then runs up to the top.
GameObject* CommonRoot(GameObject* a, GameObject* b) {
    if (a == nullptr || b == nullptr) return nullptr;
    for (Transform* t = &a->transform(); t != nullptr; t = t->parent()) {
        if (IsAncestorOrSelf(t->gameObject(), b)) return t->gameObject();
    }
    return nullptr;
}

// The object and its parents up to, not including, root; empty for no object.
std::vector<Weak<GameObject>> ChainBelow(GameObject* object, GameObject* root) {
    // Ordered from the object upwards, so children are told of an exit or an enter before their
    // parents.
    std::vector<Weak<GameObject>> chain;
    for (Transform* t = object != nullptr ? &object->transform() : nullptr; t != nullptr && t->gameObject() != root;
         t = t->parent())
        chain.emplace_back(t->gameObject());
    return chain;
}

}  // namespace

// The result points into the map's record, so it is good until that finger is lifted or the module
// is disabled.
const PointerEventData* StandaloneInputModule::GetPointerData(int pointerId) const {
    auto found = mPointers.find(pointerId);
    return found != mPointers.end() ? &found->second.data : nullptr;
}

void StandaloneInputModule::Process() {
    EventSystem* system = mSystem.Get(*gameObject());
    if (system == nullptr) return;
    // While there are touches the mouse is not read, and its record stays as the last mouse frame
    // left it.
    if (Input::touchCount() > 0) {
        ProcessTouches(*system);
    } else {
        ProcessMouse(*system);
    }
}

void StandaloneInputModule::OnDisable() {
    // A module that stops leaves what its pointers hovered, as a lifted finger does.
    for (auto& [id, pointer] : mPointers) HandlePointerExitAndEnter(pointer, nullptr);
    mPointers.clear();
}

void StandaloneInputModule::Locate(EventSystem& system, Pointer& pointer, const Vector2& position) {
    PointerEventData& data = pointer.data;
    // A pointer seen for the first time has no earlier position to measure from, so its delta is
    // zero. Later a move from (100, 50) to (104, 53) gives (4, 3).
    data.delta = pointer.seen ? position - data.position : Vector2{};
    data.position = position;
    pointer.seen = true;
    std::vector<RaycastResult> hits = std::move(mHits);
    system.RaycastAll(data, hits);
    // Hits whose object is gone are passed over; with none left the record gets an empty result.
    auto first = std::ranges::find_if(hits, [](const RaycastResult& hit) { return hit.gameObject.get() != nullptr; });
    data.pointerCurrentRaycast = first != hits.end() ? *first : RaycastResult{};
    // The list goes back empty, so the member keeps storage between calls and no old hits.
    hits.clear();
    mHits = std::move(hits);
}

void StandaloneInputModule::ProcessMouse(EventSystem& system) {
    // Made at the first mouse frame. A std::map does not move its entries, so the reference holds
    // even if others are added.
    Pointer& pointer = mPointers[kMousePointer];
    pointer.data.pointerId = kMousePointer;
    pointer.data.button = PointerEventData::InputButton::Left;
    const Vector3 mouse = Input::mousePosition();
    Locate(system, pointer, {mouse.x, mouse.y});
    pointer.data.scrollDelta = Input::mouseScrollDelta();
    // The press goes before the drag, because it sets the press position and drag target that
    // ProcessDrag reads. At a release it clears the drag target, so no further drag event follows
    // the end of the drag.
    ProcessPress(pointer, Input::GetMouseButtonDown(0), Input::GetMouseButtonUp(0));
    HandlePointerExitAndEnter(pointer, pointer.data.pointerCurrentRaycast.gameObject.get());
    ProcessDrag(pointer, system.pixelDragThreshold());
    ProcessScroll(pointer);
}

void StandaloneInputModule::ProcessTouches(EventSystem& system) {
    for (int i = 0; i < Input::touchCount(); ++i) {
        const Touch touch = Input::GetTouch(i);
        Pointer& pointer = mPointers[touch.fingerId];
        pointer.data.pointerId = touch.fingerId;
        Locate(system, pointer, touch.position);
        const bool released = touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled;
        ProcessPress(pointer, touch.phase == TouchPhase::Began, released);
        if (released) {
            // The list of hovered objects lives in the record, so the exits must be sent before
            // the erase. After it the reference is dead, hence the continue. A finger id used
            // again starts as unseen.
            HandlePointerExitAndEnter(pointer, nullptr);
            mPointers.erase(touch.fingerId);
            continue;
        }
        ProcessDrag(pointer, system.pixelDragThreshold());
    }
}

void StandaloneInputModule::ProcessPress(Pointer& pointer, bool pressed, bool released) {
    PointerEventData& data = pointer.data;
    // Every handler may destroy what the pointer is over, so the hit is read anew after each.
    const Weak<GameObject> hit = data.pointerCurrentRaycast.gameObject;
    if (pressed) {
        data.eligibleForClick = true;
        // With no delta, ProcessDrag does nothing in the frame of the press.
        data.delta = {};
        data.dragging = false;
        data.useDragThreshold = true;
        data.pressPosition = data.position;
        data.pointerPressRaycast = data.pointerCurrentRaycast;
        // A press over something new enters it first, as the pointer got there.
        if (data.pointerEnter() != hit.get()) HandlePointerExitAndEnter(pointer, hit.get());

        GameObject* pressedObject = ExecuteEvents::ExecuteHierarchy(hit.get(), data, ExecuteEvents::pointerDownHandler);
        if (pressedObject == nullptr) pressedObject = ExecuteEvents::GetEventHandler<IPointerClickHandler>(hit.get());
        const auto now = static_cast<float>(Time::unscaledTime());
        // The time runs from the previous press, not from the first. Presses on one object at 1.0,
        // 1.2 and 1.6 seconds count 1, 2 and then 1 again, as the last gap is 0.4.
        if (pressedObject != nullptr && pressedObject == data.lastPress() && now - data.clickTime < kMultiClickTime) {
            ++data.clickCount;
        } else {
            data.clickCount = 1;
        }
        data.clickTime = now;
        data.SetPointerPress(pressedObject);
        data.SetRawPointerPress(hit.get());
        data.SetPointerDrag(ExecuteEvents::GetEventHandler<IDragHandler>(hit.get()));
        if (data.pointerDrag() != nullptr)
            ExecuteEvents::Execute(data.pointerDrag(), data, ExecuteEvents::initializePotentialDrag);
    }
    if (released) {
        ExecuteEvents::Execute(data.pointerPress(), data, ExecuteEvents::pointerUpHandler);
        GameObject* clickHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(hit.get());
        // Pressing one button and letting go over another clicks neither, since the click handler
        // under the release must be the pressed object. A drop is tried only when there is no
        // click, so one release sends at most one of the two.
        if (data.pointerPress() != nullptr && data.pointerPress() == clickHandler && data.eligibleForClick) {
            ExecuteEvents::Execute(data.pointerPress(), data, ExecuteEvents::pointerClickHandler);
        } else if (data.pointerDrag() != nullptr && data.dragging) {
            ExecuteEvents::ExecuteHierarchy(hit.get(), data, ExecuteEvents::dropHandler);
        }
        data.eligibleForClick = false;
        data.SetPointerPress(nullptr);
        data.SetRawPointerPress(nullptr);
        // The end of the drag comes after the drop, and the drag state is cleared after both, so
        // the drop handler can still ask what is being dragged.
        if (data.pointerDrag() != nullptr && data.dragging)
            ExecuteEvents::Execute(data.pointerDrag(), data, ExecuteEvents::endDragHandler);
        data.dragging = false;
        data.SetPointerDrag(nullptr);
    }
}

void StandaloneInputModule::ProcessDrag(Pointer& pointer, int threshold) {
    PointerEventData& data = pointer.data;
    // A pointer that rests sends no drag events, even in the middle of a drag.
    if (data.pointerDrag() == nullptr || SquaredLength(data.delta) == 0) return;
    if (!data.dragging) {
        const float limit = static_cast<float>(threshold) * static_cast<float>(threshold);
        // Both sides are squared, so no root is needed. With a threshold of 10, a move of (6, 8)
        // from the press gives 100, which is not below 100, and the drag begins.
        if (data.useDragThreshold && SquaredLength(data.position - data.pressPosition) < limit) return;
        ExecuteEvents::Execute(data.pointerDrag(), data, ExecuteEvents::beginDragHandler);
        data.dragging = true;
    }
    // A drag ends the press on anything but the dragged object: no click comes of it.
    if (data.pointerPress() != data.pointerDrag()) {
        ExecuteEvents::Execute(data.pointerPress(), data, ExecuteEvents::pointerUpHandler);
        data.eligibleForClick = false;
        data.SetPointerPress(nullptr);
        data.SetRawPointerPress(nullptr);
    }
    ExecuteEvents::Execute(data.pointerDrag(), data, ExecuteEvents::dragHandler);
}

void StandaloneInputModule::ProcessScroll(Pointer& pointer) {
    PointerEventData& data = pointer.data;
    if (SquaredLength(data.scrollDelta) == 0) return;
    GameObject* handler = ExecuteEvents::GetEventHandler<IScrollHandler>(data.pointerCurrentRaycast.gameObject.get());
    ExecuteEvents::ExecuteHierarchy(handler, data, ExecuteEvents::scrollHandler);
}

void StandaloneInputModule::HandlePointerExitAndEnter(Pointer& pointer, GameObject* enteredObject) {
    PointerEventData& data = pointer.data;
    // Exit and enter handlers may destroy objects on either chain: both chains are fixed first
    // and each object is read anew before it is told.
    const Weak<GameObject> entered(enteredObject);
    if (enteredObject == nullptr || data.pointerEnter() == nullptr) {
        // Everything hovered is left, even objects destroyed meanwhile are dropped from the list.
        const std::vector<Weak<GameObject>> left = std::move(pointer.hovered);
        // Emptied before the handlers run, so a nested call does not tell the same objects twice.
        pointer.hovered.clear();
        for (const Weak<GameObject>& object : left)
            ExecuteEvents::Execute(object.get(), data, ExecuteEvents::pointerExitHandler);
        data.SetPointerEnter(nullptr);
        // Asked through the weak handle, because an exit handler may have destroyed the object
        // about to be entered.
        if (!entered) return;
    }
    if (data.pointerEnter() == entered.get()) return;

    // Between two buttons of one panel the root is the panel: the first button is left, the second
    // entered, and the panel hears nothing.
    GameObject* root = CommonRoot(data.pointerEnter(), entered.get());
    const std::vector<Weak<GameObject>> exits = ChainBelow(data.pointerEnter(), root);
    const std::vector<Weak<GameObject>> enters = ChainBelow(entered.get(), root);
    for (const Weak<GameObject>& object : exits) {
        std::erase(pointer.hovered, object);
        if (object) ExecuteEvents::Execute(object.get(), data, ExecuteEvents::pointerExitHandler);
    }
    // Changed between the two loops, so exit handlers still see the old object and enter handlers
    // the new one.
    data.SetPointerEnter(entered.get());
    for (const Weak<GameObject>& object : enters) {
        if (!object) continue;
        // This list is what a later full exit tells, so an object joins it before its enter
        // handler runs.
        pointer.hovered.push_back(object);
        ExecuteEvents::Execute(object.get(), data, ExecuteEvents::pointerEnterHandler);
    }
}

}  // namespace engine
