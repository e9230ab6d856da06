/*
 * Exposes the interactive widgets, their typed events and the pointer event data to Lua. The
 * public function gives the registry a single callback, which registers the pointer data, then the
 * events, then the widgets. The Widget template sets up what the widgets share and returns the
 * builder, onto which each widget's own members are chained. Components are reached through Ref
 * wrappers, while a widget's events are handed out by address, so a script works on the live event
 * and not on a copy.
 */
#include "engine/ui/lua/wrap_ui_widgets.h"

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/lua/LuaComponentClass.h"
#include "engine/lua/LuaGameObject.h"
#include "engine/lua/LuaRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/lua/LuaUIEvent.h"

namespace engine {
namespace {

template <class T>
using Ref = LuaComponentRef<T>;

// A null object stays null instead of being wrapped, so a pointer event without a target does not
// give the script a wrapper around nothing. Each read with a target creates a new wrapper.
std::unique_ptr<LuaGameObject> ObjectOf(GameObject* object) {
    return object != nullptr ? std::make_unique<LuaGameObject>(object) : nullptr;
}

// A rectangle goes to the scripts as the wrapper of its registered class; nil when none.
LuaFoundComponent RectFound(RectTransform* rect) { return {LuaComponentTypes::Find("RectTransform"), rect}; }

// Wraps the label of an input field or dropdown in a new Ref on every read, and passes on null
// when the widget has no such label.
std::unique_ptr<Ref<Text>> TextOf(Text* text) {
    return text != nullptr ? std::make_unique<Ref<Text>>(text) : nullptr;
}

// What every widget shows the scripts.
template <class T>
LuaClassBuilder<Ref<T>> Widget(const char* name) {
    using R = Ref<T>;
    // One argument supplies both names: Widget<Slider>("Slider") passes "Engine.Slider" and plain
    // "Slider".
    auto builder = LuaComponentClass<T>(std::string("Engine.") + name, name);
    builder.Property(
            "enabled", [](R* r) { return r->get()->enabled(); }, [](R* r, bool on) { r->get()->SetEnabled(on); });
    // Decided at compile time. For a T that does not derive from Selectable the block is discarded
    // without being instantiated, so T need not have interactable() at all; an ordinary if would
    // fail to compile there.
    if constexpr (std::is_base_of_v<Selectable, T>) {
        builder
            .Property(
                "interactable", [](R* r) { return r->get()->interactable(); },
                [](R* r, bool on) { r->get()->SetInteractable(on); })
            .Method("IsInteractable", [](R* r) { return r->get()->IsInteractable(); });
    }
    // Handing the builder back lets the caller continue the chain, so a member meant for all
    // widgets belongs above this line and one for a single widget belongs in RegisterWidgets.
    return builder;
}

// Registered as the plain class with an empty constructor, so a script can create an event, fill
// it and pass it to the drag and scroll methods of ScrollRect. Only button and position can be
// written from Lua; the remaining properties have getters alone.
void RegisterPointerEventData() {
    using P = PointerEventData;
    // The getters capture this helper by value because they are called after this function has
    // returned, when a reference to the local would dangle.
    auto v2 = [](const Vector2& v) { return std::make_unique<Vector2>(v); };
    LuaRegistry::Instance()
        .Class<P>("Engine.PointerEventData")
        .Constructor<>()
        .Property("pointerId", [](P* p) { return p->pointerId; })
        .Property(
            "button", [](P* p) { return static_cast<int>(p->button); },
            [](P* p, int button) { p->button = static_cast<P::InputButton>(button); })
        .Property(
            "position", [v2](P* p) { return v2(p->position); },
            [](P* p, Vector2* v) {
                // A null vector leaves the stored position unchanged.
                if (v) p->position = *v;
            })
        .Property("delta", [v2](P* p) { return v2(p->delta); })
        .Property("pressPosition", [v2](P* p) { return v2(p->pressPosition); })
        .Property("scrollDelta", [v2](P* p) { return v2(p->scrollDelta); })
        .Property("clickCount", [](P* p) { return p->clickCount; })
        .Property("clickTime", [](P* p) { return p->clickTime; })
        .Property("eligibleForClick", [](P* p) { return p->eligibleForClick; })
        .Property("dragging", [](P* p) { return p->dragging; })
        .Property("pointerEnter", [](P* p) { return ObjectOf(p->pointerEnter()); })
        .Property("pointerPress", [](P* p) { return ObjectOf(p->pointerPress()); })
        .Property("rawPointerPress", [](P* p) { return ObjectOf(p->rawPointerPress()); })
        .Property("pointerDrag", [](P* p) { return ObjectOf(p->pointerDrag()); })
        .Property("lastPress", [](P* p) { return ObjectOf(p->lastPress()); });
}

void RegisterWidgets() {
    // RegisterLuaUIEvent is instantiated once per argument type, here bool, float, string and int.
    // The event without arguments is not among them, as RegisterUIEventLua takes care of it.
    RegisterLuaUIEvent<bool>("Engine.ToggleEvent");
    RegisterLuaUIEvent<float>("Engine.SliderEvent");
    RegisterLuaUIEvent<std::string>("Engine.InputFieldEvent");
    RegisterLuaUIEvent<int>("Engine.DropdownEvent");

    // The event is returned by address and remains owned on the C++ side. It has no setter, so a
    // script can use the event but cannot replace it.
    Widget<Button>("Button")
        .Property("onClick", [](Ref<Button>* r) { return &r->get()->onClick(); })
        .Method("Click", [](Ref<Button>* r) { return r->get()->Click(); });

    using TG = Ref<Toggle>;
    // The state can be changed in two ways: assigning isOn calls SetIsOn, while
    // SetIsOnWithoutNotify is a method of its own, so a script has to choose it explicitly.
    // Slider, InputField and Dropdown offer the same pair for their value or text.
    Widget<Toggle>("Toggle")
        .Property(
            "isOn", [](TG* r) { return r->get()->isOn(); }, [](TG* r, bool on) { r->get()->SetIsOn(on); })
        .Method("SetIsOnWithoutNotify", [](TG* r, bool on) { r->get()->SetIsOnWithoutNotify(on); })
        .Property("onValueChanged", [](TG* r) { return &r->get()->onValueChanged(); });

    using SL = Ref<Slider>;
    // The binding neither clamps nor rounds. Value, limits and wholeNumbers go straight to the
    // setters, so the rules about the range belong in Slider and not here.
    Widget<Slider>("Slider")
        .Property(
            "value", [](SL* r) { return r->get()->value(); }, [](SL* r, float v) { r->get()->SetValue(v); })
        .Property(
            "minValue", [](SL* r) { return r->get()->minValue(); }, [](SL* r, float v) { r->get()->SetMinValue(v); })
        .Property(
            "maxValue", [](SL* r) { return r->get()->maxValue(); }, [](SL* r, float v) { r->get()->SetMaxValue(v); })
        .Property(
            "wholeNumbers", [](SL* r) { return r->get()->wholeNumbers(); },
            [](SL* r, bool on) { r->get()->SetWholeNumbers(on); })
        .Property(
            "normalizedValue", [](SL* r) { return r->get()->normalizedValue(); },
            [](SL* r, float v) { r->get()->SetNormalizedValue(v); })
        .Method("SetValueWithoutNotify", [](SL* r, float v) { r->get()->SetValueWithoutNotify(v); })
        .Property("onValueChanged", [](SL* r) { return &r->get()->onValueChanged(); });

    using IF = Ref<InputField>;
    // Strings arrive by value, so each lambda owns its copy and can move it into the setter
    // without copying it again.
    Widget<InputField>("InputField")
        .Property(
            "text", [](IF* r) { return r->get()->text(); },
            [](IF* r, std::string t) { r->get()->SetText(std::move(t)); })
        .Method("SetTextWithoutNotify", [](IF* r, std::string t) { r->get()->SetTextWithoutNotify(std::move(t)); })
        .Property("isFocused", [](IF* r) { return r->get()->isFocused(); })
        .Property("textComponent", [](IF* r) { return TextOf(r->get()->textComponent()); })
        .Method("ActivateInputField", [](IF* r) { r->get()->ActivateInputField(); })
        .Method("DeactivateInputField", [](IF* r) { r->get()->DeactivateInputField(); })
        .Method("TypeText", [](IF* r, std::string typed) { r->get()->TypeText(typed); })
        .Property("onValueChanged", [](IF* r) { return &r->get()->onValueChanged(); })
        .Property("onEndEdit", [](IF* r) { return &r->get()->onEndEdit(); });

    using DD = Ref<Dropdown>;
    // AddOption takes one string and wraps it in a list of one, since AddOptions expects a vector;
    // a script adds several options by calling it repeatedly. The size is cast to int to match the
    // index type GetOptionText takes.
    Widget<Dropdown>("Dropdown")
        .Property(
            "value", [](DD* r) { return r->get()->value(); }, [](DD* r, int v) { r->get()->SetValue(v); })
        .Method("SetValueWithoutNotify", [](DD* r, int v) { r->get()->SetValueWithoutNotify(v); })
        .Property("optionCount", [](DD* r) { return static_cast<int>(r->get()->options().size()); })
        .Method("GetOptionText",
                [](DD* r, int index) {
                    // Bound by reference, so looking up one text does not copy the whole list.
                    const auto& options = r->get()->options();
                    // Indices start at 0, not at 1 as in Lua tables. With three options, 0 to 2
                    // return a text, while -1 and 3 return an empty string, which looks the same
                    // as an option whose text is empty. The empty result is spelled std::string()
                    // because both returns must deduce the same type.
                    if (index < 0 || index >= static_cast<int>(options.size())) return std::string();
                    return options[static_cast<size_t>(index)].text;
                })
        .Method("AddOption", [](DD* r, std::string text) { r->get()->AddOptions(std::vector<std::string>{text}); })
        .Method("ClearOptions", [](DD* r) { r->get()->ClearOptions(); })
        .Method("RefreshShownValue", [](DD* r) { r->get()->RefreshShownValue(); })
        .Property("captionText", [](DD* r) { return TextOf(r->get()->captionText()); })
        .Property("onValueChanged", [](DD* r) { return &r->get()->onValueChanged(); });

    using SR = Ref<ScrollRect>;
    auto v2 = [](const Vector2& v) { return std::make_unique<Vector2>(v); };
    // Reading content or viewport goes through RectFound, while assigning takes a
    // Ref<RectTransform>, and a null one clears the reference. The movement type crosses as an
    // integer, cast both ways.
    Widget<ScrollRect>("ScrollRect")
        .Property(
            "horizontal", [](SR* r) { return r->get()->horizontal(); },
            [](SR* r, bool on) { r->get()->SetHorizontal(on); })
        .Property(
            "vertical", [](SR* r) { return r->get()->vertical(); }, [](SR* r, bool on) { r->get()->SetVertical(on); })
        .Property(
            "movementType", [](SR* r) { return static_cast<int>(r->get()->movementType()); },
            [](SR* r, int type) { r->get()->SetMovementType(static_cast<ScrollRect::MovementType>(type)); })
        .Property(
            "inertia", [](SR* r) { return r->get()->inertia(); }, [](SR* r, bool on) { r->get()->SetInertia(on); })
        .Property(
            "elasticity", [](SR* r) { return r->get()->elasticity(); },
            [](SR* r, float v) { r->get()->SetElasticity(v); })
        .Property(
            "decelerationRate", [](SR* r) { return r->get()->decelerationRate(); },
            [](SR* r, float v) { r->get()->SetDecelerationRate(v); })
        .Property(
            "velocity", [v2](SR* r) { return v2(r->get()->velocity()); },
            [](SR* r, Vector2* v) {
                // Null is ignored here and for normalizedPosition, whereas for content and
                // viewport it is a meaningful value.
                if (v) r->get()->SetVelocity(*v);
            })
        .Property(
            "normalizedPosition", [v2](SR* r) { return v2(r->get()->normalizedPosition()); },
            [](SR* r, Vector2* v) {
                if (v) r->get()->SetNormalizedPosition(*v);
            })
        .Property(
            "horizontalNormalizedPosition", [](SR* r) { return r->get()->horizontalNormalizedPosition(); },
            [](SR* r, float v) { r->get()->SetHorizontalNormalizedPosition(v); })
        .Property(
            "verticalNormalizedPosition", [](SR* r) { return r->get()->verticalNormalizedPosition(); },
            [](SR* r, float v) { r->get()->SetVerticalNormalizedPosition(v); })
        .Property(
            "content", [](SR* r) { return RectFound(r->get()->content()); },
            [](SR* r, Ref<RectTransform>* rect) { r->get()->SetContent(rect ? rect->get() : nullptr); })
        .Property(
            "viewport", [](SR* r) { return RectFound(r->get()->viewport()); },
            [](SR* r, Ref<RectTransform>* rect) { r->get()->SetViewport(rect ? rect->get() : nullptr); })
        .Method("StopMovement", [](SR* r) { r->get()->StopMovement(); })
        .Method("OnBeginDrag",
                [](SR* r, PointerEventData* d) {
                    // The four event methods let a script feed pointer data to the scroll view
                    // itself, for instance to forward a drag from another object. A call without
                    // data does nothing.
                    if (d) r->get()->OnBeginDrag(*d);
                })
        .Method("OnDrag",
                [](SR* r, PointerEventData* d) {
                    if (d) r->get()->OnDrag(*d);
                })
        .Method("OnEndDrag",
                [](SR* r, PointerEventData* d) {
                    if (d) r->get()->OnEndDrag(*d);
                })
        .Method("OnScroll", [](SR* r, PointerEventData* d) {
            if (d) r->get()->OnScroll(*d);
        });
}

}  // namespace

void RegisterUIWidgetsLua() {
    const engine::LuaModuleScope scope("qo_engine");
    // The callback captures nothing, so it does not depend on any local of this function when the
    // registry runs it.
    engine::LuaRegistry::Instance().OnDemand([] {
        RegisterPointerEventData();
        RegisterWidgets();
    });
}

}  // namespace engine
