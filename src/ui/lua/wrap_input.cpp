// The click, long-press and drag input components: EventClick and LongPressOrClickEventTrigger
// with the members the scripts use, LongTimeComponent and DragUI with every public member.
#include <memory>

#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "ui/image/AutoRefImage.h"
#include "ui/input/DragUI.h"
#include "ui/input/EventClick.h"
#include "ui/input/LongPressOrClickEventTrigger.h"
#include "ui/input/LongTimeComponent.h"
#include "ui/lua/LuaMembers.h"
#include "ui/lua/wrap_ui.h"

namespace Qolibs {
namespace {

using namespace lua_members;
using Event = engine::UIEvent<>;

// Binds the click, long-press, hold and drag components to Lua classes under Qolibs, mostly
// through lambdas that unwrap a Ref and forward to the component behind it. RegisterInputLua opens
// the qo_ui module scope and hands over one callback, which runs the four registration functions
// here and three defined elsewhere. Within these, pointer handlers go through PointerMethod and
// event members through EventField, so null arguments are dealt with in one place per kind. The
// pass-through graphic of EventClick needs a conversion in each direction: GraphicOf unwraps what
// a script assigns, and FoundGraphic works out the type to report back.
template <class T>
engine::Graphic* Held(const engine::LuaRef& ref) {
    const Ref<T>* held = ref.As<Ref<T>>();
    return held != nullptr ? held->get() : nullptr;
}

// A script's graphic: an image, a key-loaded image, a raw image or a text; nullptr otherwise.
engine::Graphic* GraphicOf(const engine::LuaValue& value) {
    // A script value is a variant, so a nil, number or string fails this test and ends as a null
    // graphic instead of an error.
    const auto* ref = std::get_if<engine::LuaRef>(&value);
    if (ref == nullptr) return nullptr;
    // The braces evaluate all four lookups before the loop starts, and the loop then takes the
    // first that is not null. A new graphic type needs an entry both here and in the name list of
    // FoundGraphic, or scripts could set it but not read it back.
    for (engine::Graphic* graphic : {Held<engine::Image>(*ref), Held<AutoRefImage>(*ref), Held<engine::RawImage>(*ref),
                                     Held<engine::Text>(*ref)}) {
        if (graphic != nullptr) return graphic;
    }
    return nullptr;
}

// Finds the type to report by asking the types named here to look on the graphic's own game
// object. The result is empty for a null graphic, and also when no lookup gives back this very
// graphic.
engine::LuaFoundComponent FoundGraphic(engine::Graphic* graphic) {
    if (graphic == nullptr) return {};
    // Order matters: AutoRefImage is asked before Image, so a graphic that both lookups would
    // return is reported under the first name.
    for (const char* type : {"AutoRefImage", "Image", "RawImage", "Text"}) {
        const engine::LuaComponentTypes::Type* found = engine::LuaComponentTypes::Find(type);
        // Comparing pointers, not just testing for a hit, keeps a different graphic on the same
        // object from being reported in place of this one.
        if (found != nullptr && found->find(*graphic->gameObject()) == graphic) return {found, graphic};
    }
    return {};
}

// A readable and writable event field: writing copies the given event's listeners in.
template <class T>
void EventField(engine::LuaClassBuilder<Ref<T>>& builder, const char* name, Event T::*field) {
    // The getter hands out the address of the member itself, so a listener added through it lands
    // on the component. The setter assigns by value, and a null event becomes a fresh Event, which
    // drops the listeners held before.
    builder.Property(
        name, [field](Ref<T>* r) { return &(r->get()->*field); },
        [field](Ref<T>* r, Event* event) { r->get()->*field = event != nullptr ? *event : Event{}; });
}

// Adapts a handler that takes its event by reference to a script call that passes a pointer.
// WithEvent stands between the two, so the handler is written without a null case.
template <class T>
void PointerMethod(engine::LuaClassBuilder<Ref<T>>& builder, const char* name,
                   void (T::*handler)(engine::PointerEventData&)) {
    builder.Method(name, [handler](Ref<T>* r, engine::PointerEventData* d) {
        WithEvent(d, [r, handler](engine::PointerEventData& e) { (r->get()->*handler)(e); });
    });
}

void RegisterEventClick() {
    using R = Ref<EventClick>;
    auto click = Component<EventClick>("Qolibs.EventClick", "EventClick");
    // m_passGraphic takes a raw LuaValue because a script may hold any of four wrapper types.
    // Assigning a value that is none of them stores null and so clears the graphic.
    click.Method("SetOnlyPenetrateEvent", [](R* r, bool only) { r->get()->SetOnlyPenetrateEvent(only); })
        .Method("AddClick", [](R* r, std::function<void()> call) { r->get()->AddClick(std::move(call)); })
        .Method("RemoveClick", [](R* r) { r->get()->RemoveClick(); })
        .Method("SetPierce", [](R* r, bool pierce) { r->get()->SetPierce(pierce); })
        .Property(
            "m_passGraphic", [](R* r) { return FoundGraphic(r->get()->m_passGraphic.get()); },
            [](R* r, engine::LuaValue graphic) { r->get()->m_passGraphic = GraphicOf(graphic); });
    PointerMethod(click, "OnPointerClick", &EventClick::OnPointerClick);
    Field(click, "m_bePierce", &EventClick::m_bePierce);
    Field(click, "m_isOnlyPenetrateEventClick", &EventClick::m_isOnlyPenetrateEventClick);
}

void RegisterLongPressTrigger() {
    using T = LongPressOrClickEventTrigger;
    using R = Ref<T>;
    auto trigger = Component<T>("Qolibs.LongPressOrClickEventTrigger", "LongPressOrClickEventTrigger");
    trigger.Method("SetIsPassEvent", [](R* r, bool pass) { r->get()->SetIsPassEvent(pass); })
        .Method("SetPassTriggerLayerNum", [](R* r, int count) { r->get()->SetPassTriggerLayerNum(count); })
        // Copied both ways: a script may keep the record past the handler and drop the one it set.
        .Property(
            "EventData",
            [](R* r) -> std::unique_ptr<engine::PointerEventData> {
                // EventData() is typed more broadly than PointerEventData, hence the cast; a null
                // record or one of another kind gives null.
                const auto* data = dynamic_cast<const engine::PointerEventData*>(r->get()->EventData());
                // The script owns this copy, so changing it has no effect on the component until
                // it is assigned back to EventData.
                return data != nullptr ? std::make_unique<engine::PointerEventData>(*data) : nullptr;
            },
            [](R* r, engine::PointerEventData* data) { r->get()->SetEventData(data); });
    PointerMethod(trigger, "OnPointerDown", &T::OnPointerDown);
    PointerMethod(trigger, "OnPointerUp", &T::OnPointerUp);
    PointerMethod(trigger, "OnPointerExit", &T::OnPointerExit);
    PointerMethod(trigger, "OnPointerClick", &T::OnPointerClick);
    Field(trigger, "durationThreshold", &T::durationThreshold);
    // The braced list compiles only while all its pairs have one type, so a member added here must
    // be an Event of this same class.
    for (auto [name, field] : {std::pair{"onLongPress", &T::onLongPress}, std::pair{"onClick", &T::onClick},
                               std::pair{"onPointerDown", &T::onPointerDown}, std::pair{"onPointerUp", &T::onPointerUp},
                               std::pair{"onPointerExit", &T::onPointerExit}, std::pair{"onMove", &T::onMove},
                               std::pair{"onDrag", &T::onDrag}, std::pair{"onBeginDrag", &T::onBeginDrag},
                               std::pair{"onEndDrag", &T::onEndDrag}, std::pair{"onScroll", &T::onScroll}})
        EventField(trigger, name, field);
}

void RegisterLongTime() {
    using T = LongTimeComponent;
    using R = Ref<T>;
    auto timer = Component<T>("Qolibs.LongTimeComponent", "LongTimeComponent");
    // SetMaxDis and SetEndTime are methods of the component, while mMaxDistance and mEndTime below
    // expose members directly, without a call to those methods.
    timer.Method("SetMaxDis", [](R* r, float distance) { r->get()->SetMaxDis(distance); })
        .Method("SetEndTime", [](R* r, float seconds) { r->get()->SetEndTime(seconds); });
    PointerMethod(timer, "OnPointerUp", &T::OnPointerUp);
    PointerMethod(timer, "OnPointerDown", &T::OnPointerDown);
    EventField(timer, "onClick", &T::onClick);
    EventField(timer, "onLongClick", &T::onLongClick);
    Field(timer, "mDistance", &T::mDistance);
    Field(timer, "mMaxDistance", &T::mMaxDistance);
    Field(timer, "mEndTime", &T::mEndTime);
    VectorField(timer, "mStartV2", &T::mStartV2);
    VectorField(timer, "mCurrentV2", &T::mCurrentV2);
    Field(timer, "mIsDown", &T::mIsDown);
    Field(timer, "mIsLongClick", &T::mIsLongClick);
    Field(timer, "mDownTime", &T::mDownTime);
}

void RegisterDragUI() {
    using R = Ref<DragUI>;
    auto drag = Component<DragUI>("Qolibs.DragUI", "DragUI");
    // mLazyDragcall is not symmetric: it is written as a function but read as a bool, true once a
    // callable is set and false while it is empty. A script therefore cannot read the function,
    // keep it and restore it later. Writing the property replaces the callable alone, whereas
    // SetLazyDragCall also passes a time in seconds.
    drag.Method("SetLazyDragCall",
                [](R* r, std::function<void()> call, float seconds) { r->get()->SetLazyDragCall(std::move(call), seconds); })
        .Method("CheckIsLimit", [](R* r) { return r->get()->CheckIsLimit(); })
        .Property(
            "mLazyDragcall", [](R* r) { return static_cast<bool>(r->get()->mLazyDragcall); },
            [](R* r, std::function<void()> call) { r->get()->mLazyDragcall = std::move(call); });
    PointerMethod(drag, "OnDrag", &DragUI::OnDrag);
    PointerMethod(drag, "OnPointerDown", &DragUI::OnPointerDown);
    PointerMethod(drag, "OnPointerUp", &DragUI::OnPointerUp);
    VectorField(drag, "offsetPos", &DragUI::offsetPos);
    VectorField(drag, "tempPos", &DragUI::tempPos);
    Field(drag, "isHasLimit", &DragUI::isHasLimit);
    Field(drag, "mIsLazying", &DragUI::mIsLazying);
    Field(drag, "mLazyTime", &DragUI::mLazyTime);
}

}  // namespace

void RegisterInputLua() {
    // Declared first so that it is alive during the OnDemand call; it ends when this function
    // returns.
    const engine::LuaModuleScope scope("qo_ui");
    // The lambda captures nothing, because the functions it calls obtain the registry themselves,
    // so it does not depend on locals of this function.
    engine::LuaRegistry::Instance().OnDemand([] {
        RegisterEventClick();
        RegisterLongPressTrigger();
        RegisterLongTime();
        RegisterDragUI();
        RegisterSteppersLua();
        RegisterRaycastLua();
        RegisterBehavioursLua();
    });
}

}  // namespace Qolibs
