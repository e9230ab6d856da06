#pragma once
// Delivers one notification to the handlers on a scene object. A handler is a component of the
// object that implements the notification's interface; it receives the notification when the
// object is active in the hierarchy and, for a behaviour, when it is enabled. Handlers run in
// component order; the receivers are fixed before the first call and a receiver that an earlier
// handler destroyed or disabled is skipped. A handler's exception is logged and the next handler
// still runs, as an input boundary does. The delivery is a dispatch scope: what a handler destroys
// at once is freed after the last handler returned. Main thread only.
#include <exception>
#include <type_traits>
#include <vector>

#include "engine/runtime/Dispatch.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/MemoCast.h"
#include "engine/scene/Weak.h"
#include "engine/ui/AxisEventData.h"
#include "engine/ui/BaseEventData.h"
#include "engine/ui/IBeginDragHandler.h"
#include "engine/ui/IDragHandler.h"
#include "engine/ui/IDropHandler.h"
#include "engine/ui/IEndDragHandler.h"
#include "engine/ui/IInitializePotentialDragHandler.h"
#include "engine/ui/IMoveHandler.h"
#include "engine/ui/IPointerClickHandler.h"
#include "engine/ui/IPointerDownHandler.h"
#include "engine/ui/IPointerEnterHandler.h"
#include "engine/ui/IPointerExitHandler.h"
#include "engine/ui/IPointerUpHandler.h"
#include "engine/ui/IScrollHandler.h"
#include "engine/ui/ISubmitHandler.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

// One notification: the interface that receives it and how to call it with its record. The record
// given may be of a derived kind (a pointer record to a submit).
template <class Handler, class Data>
struct EventFunction {
    void (*invoke)(Handler& handler, Data& eventData);
};

class ExecuteEvents {
public:
    // Returns whether any handler ran.
    template <class Handler, class Data>
    static bool Execute(GameObject* target, std::type_identity_t<Data>& eventData,
                        EventFunction<Handler, Data> function);
    // Execute on the object, then on each parent in turn, until a handler runs; returns the
    // object whose handler ran, or nullptr (also when that handler destroyed its object).
    template <class Handler, class Data>
    static GameObject* ExecuteHierarchy(GameObject* root, std::type_identity_t<Data>& eventData,
                                        EventFunction<Handler, Data> function);
    // Whether the object has a handler that would receive the notification now.
    template <class Handler>
    static bool CanHandleEvent(GameObject* object);
    // The first of the object and its parents that can handle the notification, or nullptr.
    template <class Handler>
    static GameObject* GetEventHandler(GameObject* root);

    static constexpr EventFunction<IPointerEnterHandler, PointerEventData> pointerEnterHandler{
        [](IPointerEnterHandler& h, PointerEventData& d) { h.OnPointerEnter(d); }};
    static constexpr EventFunction<IPointerExitHandler, PointerEventData> pointerExitHandler{
        [](IPointerExitHandler& h, PointerEventData& d) { h.OnPointerExit(d); }};
    static constexpr EventFunction<IPointerDownHandler, PointerEventData> pointerDownHandler{
        [](IPointerDownHandler& h, PointerEventData& d) { h.OnPointerDown(d); }};
    static constexpr EventFunction<IPointerUpHandler, PointerEventData> pointerUpHandler{
        [](IPointerUpHandler& h, PointerEventData& d) { h.OnPointerUp(d); }};
    static constexpr EventFunction<IPointerClickHandler, PointerEventData> pointerClickHandler{
        [](IPointerClickHandler& h, PointerEventData& d) { h.OnPointerClick(d); }};
    static constexpr EventFunction<IInitializePotentialDragHandler, PointerEventData> initializePotentialDrag{
        [](IInitializePotentialDragHandler& h, PointerEventData& d) { h.OnInitializePotentialDrag(d); }};
    static constexpr EventFunction<IBeginDragHandler, PointerEventData> beginDragHandler{
        [](IBeginDragHandler& h, PointerEventData& d) { h.OnBeginDrag(d); }};
    static constexpr EventFunction<IDragHandler, PointerEventData> dragHandler{
        [](IDragHandler& h, PointerEventData& d) { h.OnDrag(d); }};
    static constexpr EventFunction<IEndDragHandler, PointerEventData> endDragHandler{
        [](IEndDragHandler& h, PointerEventData& d) { h.OnEndDrag(d); }};
    static constexpr EventFunction<IDropHandler, PointerEventData> dropHandler{
        [](IDropHandler& h, PointerEventData& d) { h.OnDrop(d); }};
    static constexpr EventFunction<IScrollHandler, PointerEventData> scrollHandler{
        [](IScrollHandler& h, PointerEventData& d) { h.OnScroll(d); }};
    static constexpr EventFunction<IMoveHandler, AxisEventData> moveHandler{
        [](IMoveHandler& h, AxisEventData& d) { h.OnMove(d); }};
    static constexpr EventFunction<ISubmitHandler, BaseEventData> submitHandler{
        [](ISubmitHandler& h, BaseEventData& d) { h.OnSubmit(d); }};

private:
    template <class Handler>
    static bool Implements(Component* component) {
        return MemoCast<Handler>(component) != nullptr;
    }
    // The components of the object that implement a handler and would receive now.
    static std::vector<Weak<Component>> Receivers(GameObject* target, bool (*implements)(Component*));
    static bool Receives(Component* component);
    static void Report(const std::exception& error);
};

template <class Handler, class Data>
bool ExecuteEvents::Execute(GameObject* target, std::type_identity_t<Data>& eventData,
                            EventFunction<Handler, Data> function) {
    // A handler may destroy its own component or the target itself.
    const DispatchScope scope;
    bool called = false;
    for (const Weak<Component>& receiver : Receivers(target, &Implements<Handler>)) {
        Component* component = receiver.get();
        if (component == nullptr || !Receives(component)) continue;
        called = true;
        try {
            function.invoke(*MemoCast<Handler>(component), eventData);
        } catch (const std::exception& error) {
            Report(error);
        }
    }
    return called;
}

template <class Handler, class Data>
GameObject* ExecuteEvents::ExecuteHierarchy(GameObject* root, std::type_identity_t<Data>& eventData,
                                            EventFunction<Handler, Data> function) {
    // The chain is fixed first: a handler may move or destroy objects above it.
    std::vector<Weak<GameObject>> chain;
    for (Transform* t = root != nullptr ? &root->transform() : nullptr; t != nullptr; t = t->parent())
        chain.emplace_back(t->gameObject());
    for (const Weak<GameObject>& link : chain) {
        GameObject* object = link.get();
        // A handler may have destroyed the very object it ran on.
        if (object != nullptr && Execute(object, eventData, function)) return link.get();
    }
    return nullptr;
}

template <class Handler>
bool ExecuteEvents::CanHandleEvent(GameObject* object) {
    return !Receivers(object, &Implements<Handler>).empty();
}

template <class Handler>
GameObject* ExecuteEvents::GetEventHandler(GameObject* root) {
    for (Transform* t = root != nullptr ? &root->transform() : nullptr; t != nullptr; t = t->parent()) {
        if (CanHandleEvent<Handler>(t->gameObject())) return t->gameObject();
    }
    return nullptr;
}

}  // namespace engine
