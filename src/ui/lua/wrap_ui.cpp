/*
 * Binds the UI helper classes for scripts and sets off the registration of the other UI groups.
 * Scripts pass loosely typed values, which small helpers turn into component, object, colour or
 * material pointers, mostly giving nullptr when the value does not fit. RegisterUiLua hands the
 * registry one callback that registers the word filter, the other groups, the proxies and
 * utilities, and the extended button. The tween registrars are called beside that callback because
 * they hand over callbacks of their own.
 */
#include "ui/lua/wrap_ui.h"

#include "engine/lua/LuaFunction.h"
#include "engine/lua/LuaRegistry.h"
#include "engine/lua/LuaValue.h"
#include "engine/lua/LuaAsset.h"
#include "engine/lua/LuaComponentRef.h"
#include "engine/lua/LuaComponentTypes.h"
#include "engine/lua/LuaGameObject.h"
#include "engine/lua/LuaRef.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "ui/BtnEx.h"
#include "ui/ColorUtil.h"
#include "ui/FilterWordMgr.h"
#include "ui/MatUtil.h"
#include "ui/UIComponentProxy.h"
#include "ui/UIDropdownUtil.h"
#include "ui/lua/LuaMembers.h"

namespace Qolibs {
namespace {

template <class T>
using Ref = engine::LuaComponentRef<T>;

// Unwraps a script reference to the component of type T. A reference that wraps something else
// gives nullptr, which lets callers try one type after another.
template <class T>
T* Held(const engine::LuaRef& ref) {
    const Ref<T>* held = ref.As<Ref<T>>();
    return held != nullptr ? held->get() : nullptr;
}

// A script's graphic: an image, a raw image or a text; nullptr for anything else.
engine::Graphic* GraphicOf(const engine::LuaValue& value) {
    // Nil, numbers and texts are not references, so they drop out here before any component type
    // is tried.
    const auto* ref = std::get_if<engine::LuaRef>(&value);
    if (ref == nullptr) return nullptr;
    // The types are tried one by one because the wrappers are unrelated classes, even though the
    // components inside share the base Graphic. Supporting another graphic takes another line
    // here.
    if (auto* image = Held<engine::Image>(*ref)) return image;
    if (auto* text = Held<engine::Text>(*ref)) return text;
    return Held<engine::RawImage>(*ref);
}

// A script's scene object: the object itself, or a component standing for it.
engine::GameObject* ObjectOf(const engine::LuaValue& value) {
    const auto* ref = std::get_if<engine::LuaRef>(&value);
    if (ref == nullptr) return nullptr;
    // An object wrapper settles the matter even if it is empty, and the component tests below are
    // then not reached.
    if (const auto* object = ref->As<engine::LuaGameObject>()) return object->get();
    // A button is not among the graphics that GraphicOf knows, so it needs its own test.
    if (auto* button = Held<engine::Button>(*ref)) return button->gameObject();
    if (auto* graphic = GraphicOf(value)) return graphic->gameObject();
    // A reference to another kind of component, a dropdown for one, ends here as nullptr.
    return nullptr;
}

// Lets the listener functions tell a button from other objects, since UIComponentProxy has
// separate overloads for the two.
engine::Button* ButtonOf(const engine::LuaValue& value) {
    const auto* ref = std::get_if<engine::LuaRef>(&value);
    return ref != nullptr ? Held<engine::Button>(*ref) : nullptr;
}

// A script's pointer record, or a fresh one when it passes none.
template <class F>
void Pointer(engine::PointerEventData* data, F step) {
    // The spare record lives on the stack until the step returns, so a handler can use the
    // reference it gets but must not keep it.
    engine::PointerEventData fresh;
    step(data != nullptr ? *data : fresh);
}

std::function<void()> Action(const engine::LuaFunction& call) {
    // An invalid function becomes an empty std::function, so the receiver can test for it instead
    // of holding a closure that cannot be invoked.
    if (!call.IsValid()) return nullptr;
    return [call] { call.Invoke(); };
}

// Scripts get a copy of the shared colour. Changing that copy has no effect on ColorUtil until it
// is assigned back to mTmp.
std::unique_ptr<engine::Color> Tmp() { return std::make_unique<engine::Color>(ColorUtil::mTmp); }

engine::Color ColorFrom(const engine::LuaValue& value) {
    // The type of the argument picks the reading: the number 255 is taken as a packed colour,
    // while the text "255" goes to the text version.
    if (const auto* packed = std::get_if<std::int64_t>(&value)) return ColorUtil::GetColor(*packed);
    if (const auto* text = std::get_if<std::string>(&value)) return ColorUtil::GetColor(*text);
    // Nil and other kinds of value raise an error, so a caller of this helper does not have to
    // handle a missing colour.
    throw std::invalid_argument("GetColor takes a packed integer or a colour text");
}

std::shared_ptr<engine::Material> MaterialOf(engine::LuaAsset* asset) {
    // A nil asset and an asset that is not a material both end as an empty pointer. The cast
    // shares ownership, so the material stays alive while it is in use.
    return asset != nullptr ? std::dynamic_pointer_cast<engine::Material>(asset->get()) : nullptr;
}

void RegisterProxiesAndUtilities() {
    using engine::LuaValue;
    engine::LuaRegistry::Instance()
        .Class<UIComponentProxy>("Qolibs.UIComponentProxy")
        .StaticFunction("Get",
                        [](LuaValue obj) {
                            engine::GameObject* object = ObjectOf(obj);
                            // A missing object is an error here, because the caller expects a
                            // proxy back. The test also catches values that ObjectOf cannot
                            // resolve, not just nil.
                            if (object == nullptr) throw std::invalid_argument("obj is nil");
                            return UIComponentProxy::Get(object);
                        })
        .StaticFunction("AddListener",
                        [](LuaValue obj, engine::LuaFunction call) {
                            // The button test has to come first. ObjectOf accepts a button too and
                            // would return its game object, so the overload for buttons would not
                            // be reached the other way round.
                            if (engine::Button* button = ButtonOf(obj)) {
                                UIComponentProxy::AddListener(button, Action(call));
                            } else {
                                UIComponentProxy::AddListener(ObjectOf(obj), Action(call));
                            }
                        })
        .StaticFunction("RemoveListener",
                        [](LuaValue obj) {
                            // The choice mirrors AddListener, so a listener added through a button
                            // is also removed through the button overload.
                            if (engine::Button* button = ButtonOf(obj)) {
                                UIComponentProxy::RemoveListener(button);
                            } else {
                                UIComponentProxy::RemoveListener(ObjectOf(obj));
                            }
                        })
        .StaticFunction("RemoveAllListeners", [] { UIComponentProxy::RemoveAllListeners(); })
        .Method("OnPointerClick", [](UIComponentProxy* proxy, engine::PointerEventData* data) {
            // The proxy is captured as a plain pointer, which is enough because Pointer runs the
            // step before it returns.
            Pointer(data, [proxy](auto& e) { proxy->OnPointerClick(e); });
        });

    engine::LuaRegistry::Instance()
        .Class<ColorUtil>("Qolibs.ColorUtil")
        .StaticProperty(
            "mTmp", [] { return Tmp(); },
            [](engine::Color* color) {
                // Assigning nil keeps the shared colour as it was.
                if (color) ColorUtil::mTmp = *color;
            })
        .StaticFunction("GetColor", [](LuaValue value) { return std::make_unique<engine::Color>(ColorFrom(value)); })
        .StaticFunction("SetColor", [](LuaValue value) { ColorFrom(value); })
        .StaticFunction("SetColor",
                        [](LuaValue graphic, engine::Color* color) {
                            // A nil colour is replaced by a default-built one and still applied,
                            // unlike in the mTmp setter, where nil changes nothing.
                            ColorUtil::SetColor(GraphicOf(graphic), color != nullptr ? *color : engine::Color{});
                        })
        .StaticFunction("SetColor",
                        [](LuaValue graphic, int r, int g, int b) { ColorUtil::SetColor(GraphicOf(graphic), r, g, b); })
        .StaticFunction(
            "SetColor", [](LuaValue graphic, int r, int g, int b, int a) { ColorUtil::SetColor(GraphicOf(graphic), r, g, b, a); })
        .StaticFunction("SetColor0X",
                        [](LuaValue graphic, std::int64_t packed) { ColorUtil::SetColor0X(GraphicOf(graphic), packed); })
        .StaticFunction("SetColorS",
                        [](LuaValue graphic, std::string text) { ColorUtil::SetColorS(GraphicOf(graphic), text); })
        .StaticFunction("SetColorR", [](LuaValue graphic, int v) { ColorUtil::SetColorR(GraphicOf(graphic), v); })
        .StaticFunction("SetColorG", [](LuaValue graphic, int v) { ColorUtil::SetColorG(GraphicOf(graphic), v); })
        .StaticFunction("SetColorB", [](LuaValue graphic, int v) { ColorUtil::SetColorB(GraphicOf(graphic), v); })
        .StaticFunction("SetColorA", [](LuaValue graphic, int v) { ColorUtil::SetColorA(GraphicOf(graphic), v); })
        .StaticFunction("SetUIColor", [](LuaValue image, std::string text) {
            // Only an image will do here, so a text or a raw image becomes nullptr although the
            // other colour functions accept them.
            const auto* ref = std::get_if<engine::LuaRef>(&image);
            ColorUtil::SetUIColor(ref != nullptr ? Held<engine::Image>(*ref) : nullptr, text);
        });

    engine::LuaRegistry::Instance()
        .Class<MatUtil>("Qolibs.MatUtil")
        .StaticProperty("mUiGrayMat",
                        [] {
                            // While no gray material is set, the result is null and not a wrapper
                            // around an empty pointer. Otherwise each read makes a new wrapper
                            // that shares the same material.
                            return MatUtil::mUiGrayMat ? std::make_unique<engine::LuaAsset>(MatUtil::mUiGrayMat) : nullptr;
                        })
        .StaticFunction("SetUIGrayMat", [](engine::LuaAsset* material) { MatUtil::SetUIGrayMat(MaterialOf(material)); })
        .StaticFunction("UISetMaterial",
                        [](LuaValue obj, engine::LuaAsset* material) {
                            // The short form leaves the treatment of children to MatUtil, so that
                            // choice is not repeated in the binding.
                            MatUtil::UISetMaterial(ObjectOf(obj), MaterialOf(material));
                        })
        .StaticFunction("UISetMaterial",
                        [](LuaValue obj, engine::LuaAsset* material, bool children) {
                            MatUtil::UISetMaterial(ObjectOf(obj), MaterialOf(material), children);
                        })
        .StaticFunction("UIToGray", [](LuaValue obj) { MatUtil::UIToGray(ObjectOf(obj)); })
        .StaticFunction("UIToGray", [](LuaValue obj, bool children) { MatUtil::UIToGray(ObjectOf(obj), children); })
        .StaticFunction("UIToEmptyMaterial", [](LuaValue obj) { MatUtil::UIToEmptyMaterial(ObjectOf(obj)); })
        .StaticFunction("UIToEmptyMaterial",
                        [](LuaValue obj, bool children) { MatUtil::UIToEmptyMaterial(ObjectOf(obj), children); });

    engine::LuaRegistry::Instance()
        .Class<UIDropdownUtil>("Qolibs.UIDropdownUtil")
        .StaticFunction("AddOptionsLua", [](Ref<engine::Dropdown>* dropdown, std::string text) {
            // A nil dropdown is passed on as null, because calling get() on the missing wrapper
            // would crash.
            UIDropdownUtil::AddOptionsLua(dropdown != nullptr ? dropdown->get() : nullptr, text);
        });
}

// Binds the extended button. The event properties return the address of what the accessors refer
// to, not a copy, so a listener added by a script lands on the button's own event.
void RegisterBtnEx() {
    using R = Ref<BtnEx>;
    auto& registry = engine::LuaRegistry::Instance();
    // tweenType crosses as an integer in this numbering, so the list has to follow the C++
    // enumeration: a script that writes 2 gets Darken.
    registry.Enum<BtnTweenType>("Qolibs.BtnTweenType", {{"None", 0}, {"Scale", 1}, {"Darken", 2}});
    auto builder = lua_members::Component<BtnEx>("Qolibs.BtnEx", "BtnEx");
    // The pointer handlers can be called without a record, which lets a script simulate a press.
    // When it does pass one, the handler works on that very record, and changes made to it are
    // visible to the script.
    builder.Method("OnPointerDown", [](R* r, engine::PointerEventData* d) { Pointer(d, [r](auto& e) { r->get()->OnPointerDown(e); }); })
        .Method("OnPointerUp", [](R* r, engine::PointerEventData* d) { Pointer(d, [r](auto& e) { r->get()->OnPointerUp(e); }); })
        .Method("OnPointerEnter", [](R* r, engine::PointerEventData* d) { Pointer(d, [r](auto& e) { r->get()->OnPointerEnter(e); }); })
        .Method("OnPointerExit", [](R* r, engine::PointerEventData* d) { Pointer(d, [r](auto& e) { r->get()->OnPointerExit(e); }); })
        .Method("SetBtnNormalToGrayed", [](R* r) { r->get()->SetBtnNormalToGrayed(); })
        .Method("SetBtnGrayedToNormal", [](R* r) { r->get()->SetBtnGrayedToNormal(); })
        .Method("ClearBtnGrayData", [](R* r) { r->get()->ClearBtnGrayData(); })
        .Property("onDown", [](R* r) { return &r->get()->onDown(); })
        .Property("OnUp", [](R* r) { return &r->get()->OnUp(); })
        .Property("OnEnter", [](R* r) { return &r->get()->OnEnter(); })
        .Property("OnExit", [](R* r) { return &r->get()->OnExit(); })
        .Property("OnClick", [](R* r) { return &r->get()->OnClick(); })
        .Property("OnLongPress", [](R* r) { return &r->get()->OnLongPress(); })
        .Property(
            "Grayed", [](R* r) { return r->get()->Grayed(); }, [](R* r, bool on) { r->get()->SetGrayed(on); })
        .Property(
            "tweenType", [](R* r) { return static_cast<int>(r->get()->tweenType); },
            [](R* r, int type) { r->get()->tweenType = static_cast<BtnTweenType>(type); })
        .Property(
            "TextGrayedColor", [](R* r) { return std::make_unique<engine::Color>(r->get()->TextGrayedColor); },
            [](R* r, engine::Color* c) {
                // Nil leaves the colour unchanged, and pressColor below follows the same rule.
                if (c) r->get()->TextGrayedColor = *c;
            })
        .Property(
            "pressColor", [](R* r) { return std::make_unique<engine::Color>(r->get()->pressColor); },
            [](R* r, engine::Color* c) {
                if (c) r->get()->pressColor = *c;
            });
    lua_members::Field(builder, "LongPressEnable", &BtnEx::LongPressEnable);
    lua_members::Field(builder, "LongPressStandardTime", &BtnEx::LongPressStandardTime);
    lua_members::Field(builder, "GrayedEnable", &BtnEx::GrayedEnable);
    // This binds the stored flag itself, while the Grayed property above goes through SetGrayed.
    // Use Grayed when the setter's work is wanted.
    lua_members::Field(builder, "IsGrayed", &BtnEx::IsGrayed);
    lua_members::Field(builder, "TweenEnable", &BtnEx::TweenEnable);
    lua_members::Field(builder, "scaleSize", &BtnEx::scaleSize);
    lua_members::Field(builder, "SoundEnable", &BtnEx::SoundEnable);
    lua_members::Field(builder, "soundID", &BtnEx::soundID);
    lua_members::Field(builder, "soundVolume", &BtnEx::soundVolume);
}

}  // namespace

void RegisterUiLua() {
    // The scope lasts to the end of the function, so it is still open when the two tween
    // registrars open theirs under the same module name.
    const engine::LuaModuleScope scope("qo_ui");
    engine::LuaRegistry::Instance().OnDemand([] {
        engine::LuaRegistry::Instance()
            .Class<FilterWordMgr>("Qolibs.FilterWordMgr")
            .StaticProperty("Instance", &FilterWordMgr::Instance)
            .Method("Init", [](FilterWordMgr* f, engine::LuaValue call) {
                const auto* fn = std::get_if<engine::LuaFunction>(&call);
                // The lambda is wrapped in std::function explicitly so that both arms of the
                // conditional have one type. Without a function from the script, Init gets an
                // empty callback.
                f->Init(fn ? std::function<void(bool)>([fn = *fn](bool ok) { fn.Invoke(ok); }) : nullptr);
            })
            .Method("HasIllegalWord", &FilterWordMgr::HasIllegalWord)
            .Method("HasFilterWord", &FilterWordMgr::HasFilterWord)
            .Method("GetAllSensitiveWords", &FilterWordMgr::GetAllSensitiveWords)
            .Method("Filter", &FilterWordMgr::Filter)
            .Method("HasReNameFilterWord", &FilterWordMgr::HasReNameFilterWord);
        // These run inside the callback, so the groups they register arrive together with the word
        // filter.
        RegisterMeshEffectsLua();
        RegisterImagesLua();
        RegisterListsLua();
        RegisterDecorLua();
        RegisterWordCheckLua();
        RegisterPanelsLua();
        RegisterProxiesAndUtilities();
        RegisterBtnEx();
        RegisterInputLua();
    });
    // These stay outside the lambda because each makes its own OnDemand call. Moving them in would
    // nest one registration inside another.
    RegisterTweenUiLua();
    RegisterTweenPlayerLua();
}

}  // namespace Qolibs
