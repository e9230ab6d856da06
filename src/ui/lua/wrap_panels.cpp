// The panel stack, blur behind panels, toasts and progress bars as the scripts reach them.
#include <memory>
#include <stdexcept>

#include "engine/assets/ComponentFactory.h"
#include "engine/lua/LuaComponentRef.h"
#include "engine/lua/LuaComponentTypes.h"
#include "engine/lua/LuaFunction.h"
#include "engine/lua/LuaGameObject.h"
#include "engine/lua/LuaRegistry.h"
#include "engine/lua/LuaRef.h"
#include "engine/lua/LuaTween.h"
#include "engine/lua/LuaValue.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/TweenKit.h"
#include "ui/blur/UIBlurEffect.h"
#include "ui/blur/UIBlurManager.h"
#include "ui/lua/LuaMembers.h"
#include "ui/lua/wrap_ui.h"
#include "ui/panel/PopPanelManager.h"
#include "ui/progress/ProgressBar.h"
#include "ui/progress/ProgressBarHp.h"
#include "ui/progress/ProgressBarLayers.h"
#include "ui/progress/ProgressBarRole.h"
#include "ui/toast/MessageUtil.h"

namespace Qolibs {
namespace {

using engine::LuaValue;
// Binds the panel stack, the blur manager, toasts and progress bars to Lua. The helpers at the top
// turn loose script values into what the C++ side takes: tables, transforms, callbacks, component
// pointers and colours. The registration functions then use them in lambdas, and results go back
// as type and pointer pairs, as wrappers or as copies. PopPanelManager, UIBlurManager and
// MessageUtil are driven through static functions, so scripts need no instance for those calls,
// whereas the progress bars are components reached through a Ref. RegisterPanelsLua hands all four
// groups over in one callback under qo_ui.
template <class T>
using Ref = engine::LuaComponentRef<T>;

// Lets the panel functions take any script value: one that is not a table becomes a default
// LuaTable, so the decision about a missing panel is left to PopPanelManager.
engine::LuaTable TableOf(const LuaValue& value) {
    const auto* table = std::get_if<engine::LuaTable>(&value);
    return table != nullptr ? *table : engine::LuaTable{};
}

using lua_members::HeldBy;

// A script's transform, whichever wrapper (plain or rectangle) it came in.
engine::Transform* TransformOf(const LuaValue& value) {
    // The rectangle wrapper is tried first and its pointer converts to the base Transform. If
    // neither wrapper matches, the second lookup's null is what the caller gets.
    if (auto* rect = HeldBy<engine::RectTransform>(value)) return rect;
    return HeldBy<engine::Transform>(value);
}

// Turns an optional script callback into a std::function. A value that is not a function gives an
// empty one, so the receiver has to test it before calling.
std::function<void()> Action(const LuaValue& value) {
    const auto* call = std::get_if<engine::LuaFunction>(&value);
    if (call == nullptr) return nullptr;
    // The function is copied into the closure because the callback may run long after the script
    // value passed in is gone. It is invoked without arguments.
    return [call = *call] { call.Invoke(); };
}

// Pairs a component with its script type, so that the script receives it as that class. The name
// must be the one the component type is registered under, and it has to fit the pointer, as the
// compiler cannot check a string against T.
template <class T>
engine::LuaFoundComponent Found(T* component, const char* type) {
    // The type is looked up when a getter runs and not at registration, so the classes can be
    // registered in a different order from the one in which they refer to each other.
    return {engine::LuaComponentTypes::Find(type), component};
}

// Unwraps an optional reference. Setters built on it therefore treat a null wrapper as a request
// to empty the slot.
template <class T>
T* Of(Ref<T>* ref) {
    return ref != nullptr ? ref->get() : nullptr;
}

// Colours go to the scripts as {r, g, b, a} rows, and come back as rows or Engine.Color values.
std::vector<std::vector<float>> ColorRows(const std::vector<engine::Color>& colors) {
    std::vector<std::vector<float>> rows;
    // The order r, g, b, a must match the indices 1 to 4 read in ColorsOf, since a list read from
    // BarColors may be changed and assigned back. One opaque orange entry gives the row {1, 0.5,
    // 0, 1}.
    for (const engine::Color& c : colors) rows.push_back({c.r, c.g, c.b, c.a});
    return rows;
}

// Accepts both colour forms, even mixed in one list, and keeps the order of the entries. An empty
// list gives an empty vector.
std::vector<engine::Color> ColorsOf(const std::vector<LuaValue>& values) {
    std::vector<engine::Color> colors;
    for (const LuaValue& value : values) {
        if (const auto* ref = std::get_if<engine::LuaRef>(&value)) {
            if (const auto* color = ref->As<engine::Color>()) colors.push_back(*color);
        } else if (const auto* row = std::get_if<engine::LuaTable>(&value)) {
            // Lua rows count from 1, so {0.2, 0.4, 0.6, 1} gives red 0.2 from index 1 and alpha 1
            // from index 4.
            colors.push_back({row->Get<float>(1), row->Get<float>(2), row->Get<float>(3), row->Get<float>(4)});
        } else {
            // Thrown while the result is still a local, before the caller assigns it, so a list
            // with a bad entry leaves the bar's earlier colours untouched.
            throw std::invalid_argument("BarColors takes Engine.Color values or {r, g, b, a} rows");
        }
    }
    return colors;
}

void RegisterPanelStack() {
    using P = PopPanelManager;
    using C = PopPanelLuaCache;
    auto& registry = engine::LuaRegistry::Instance();
    // No constructor is bound, so scripts cannot create a cache entry themselves. luaPanel has a
    // getter only. panelCloseTime, destroyTime and isReShow are read and written through methods
    // of the entry, while the other writable names assign members directly; keep that split when
    // adding one, or the logic in a setter is bypassed.
    registry.Class<C>("Qolibs.PopPanelLuaCache")
        .Property("panelName", [](C* c) { return c->panelName; }, [](C* c, std::string v) { c->panelName = std::move(v); })
        .Property("luaPanel", [](C* c) { return c->luaPanel; })
        .Property("panelCloseTime", [](C* c) { return c->panelCloseTime(); }, [](C* c, float v) { c->SetPanelCloseTime(v); })
        .Property("panelOpenTime", [](C* c) { return c->panelOpenTime; }, [](C* c, float v) { c->panelOpenTime = v; })
        .Property("isPop", [](C* c) { return c->isPop; }, [](C* c, int v) { c->isPop = v; })
        .Property("panelType", [](C* c) { return c->panelType; }, [](C* c, int v) { c->panelType = v; })
        .Property("escapeClose", [](C* c) { return c->escapeClose; }, [](C* c, int v) { c->escapeClose = v; })
        .Property("destroyTime", [](C* c) { return c->destroyTime(); }, [](C* c, float v) { c->SetDestroyTime(v); })
        .Property("isReShow", [](C* c) { return c->isReShow(); }, [](C* c, int v) { c->SetIsReShow(v); })
        .Property("args", [](C* c) { return c->args; }, [](C* c, LuaValue v) { c->args = std::move(v); });
    // Open comes in three forms, with a panel, with arguments, and with a model name; the shorter
    // ones leave the rest to the C++ defaults. Panels pass through TableOf, whereas
    // GetLuaPanelCache and SetActiveArgs identify a panel by name. openUICode reads and writes the
    // static member itself, so its value is shared by all callers.
    registry.Class<P>("Qolibs.PopPanelManager")
        .StaticFunction("SetupInstance", [](Ref<P>* manager) { P::SetupInstance(Of(manager)); })
        .StaticFunction("Open", [](LuaValue panel) { return P::Open(TableOf(panel)); })
        .StaticFunction("Open", [](LuaValue panel, LuaValue args) { return P::Open(TableOf(panel), args); })
        .StaticFunction("Open", [](LuaValue panel, LuaValue args, std::string model) {
            return P::Open(TableOf(panel), args, model);
        })
        .StaticFunction("Close", [](LuaValue panel) { return P::Close(TableOf(panel)); })
        .StaticFunction("HideOnePanel", [](LuaValue panel) { return P::HideOnePanel(TableOf(panel)); })
        .StaticFunction("GetLuaPanelCache", [](std::string name) { return P::GetLuaPanelCache(name); })
        .StaticFunction("GetLuaPanelCache", [](std::string name, bool toTop) { return P::GetLuaPanelCache(name, toTop); })
        .StaticFunction("CloseAll", [] { P::CloseAll(); })
        .StaticFunction("CloseAll", [](bool force) { P::CloseAll(force); })
        .StaticFunction("AllPanelIsClose", &P::AllPanelIsClose)
        .StaticFunction("GetAllPanelCount", [] { return P::GetAllPanelCount(); })
        .StaticFunction("GetAllPanelCount", [](int type) { return P::GetAllPanelCount(type); })
        .StaticFunction("GetAllPanelCount", [](int type, bool isPop) { return P::GetAllPanelCount(type, isPop); })
        .StaticFunction("GetWillReShowCount", &P::GetWillReShowCount)
        .StaticFunction("DestroyAllPanel", &P::DestroyAllPanel)
        .StaticFunction("SetActiveArgs", [](std::string name, LuaValue args) { P::SetActiveArgs(name, args); })
        .StaticFunction("HasSubPopActive", &P::HasSubPopActive)
        .StaticFunction("SetPauseDestroyPanel", &P::SetPauseDestroyPanel)
        .StaticFunction("IsPauseDestroyPanel", &P::IsPauseDestroyPanel)
        .StaticProperty("openUICode", [] { return P::openUICode; }, [](int code) { P::openUICode = code; });
    // The same C++ class is registered a second time for the instance attached to a game object.
    // It has its own Lua name, because the name above belongs to the static interface, while the
    // component is still looked up as PopPanelManager.
    lua_members::Component<P>("Qolibs.PopPanelManagerComponent", "PopPanelManager");
}

void RegisterBlur() {
    // The camera's effect is placed by content; the scripts reach only the manager.
    engine::ComponentFactory::Instance().Register<UIBlurEffect>("UIBlurEffect");
    // Roots and panels go through TransformOf, so a script may pass either kind of transform, and
    // any other value reaches the manager as null. SetBlurEffect without a tween value leaves that
    // choice to the manager's default.
    engine::LuaRegistry::Instance()
        .Class<UIBlurManager>("Qolibs.UIBlurManager")
        .StaticFunction("RegisterNode1", [](std::string name, LuaValue root) { UIBlurManager::RegisterNode1(name, TransformOf(root)); })
        .StaticFunction("RegisterNode2", [](std::string name, LuaValue root) { UIBlurManager::RegisterNode2(name, TransformOf(root)); })
        .StaticFunction("SetBlurEffect",
                        [](bool on, LuaValue panel, std::string node) {
                            UIBlurManager::SetBlurEffect(on, TransformOf(panel), node);
                        })
        .StaticFunction("SetBlurEffect", [](bool on, LuaValue panel, std::string node, float tween) {
            UIBlurManager::SetBlurEffect(on, TransformOf(panel), node, tween);
        });
}

void RegisterToasts() {
    using M = MessageItem;
    auto& registry = engine::LuaRegistry::Instance();
    // The image and text slots have a getter only, so a script can use what a toast is made of but
    // not swap it. The two fly heights are writable. position is returned as a new vector, so
    // changing its x or y does not move the toast.
    lua_members::Component<M>("Qolibs.MessageItem", "MessageItem")
        .Property("ImgToucher", [](Ref<M>* r) { return Found(r->get()->ImgToucher.get(), "Image"); })
        .Property("text", [](Ref<M>* r) { return Found(r->get()->text.get(), "Text"); })
        .Property("image", [](Ref<M>* r) { return Found(r->get()->image.get(), "Image"); })
        .Property("firstFlyPosY", [](Ref<M>* r) { return r->get()->firstFlyPosY; }, [](Ref<M>* r, float v) { r->get()->firstFlyPosY = v; })
        .Property("lastFlyPosY", [](Ref<M>* r) { return r->get()->lastFlyPosY; }, [](Ref<M>* r, float v) { r->get()->lastFlyPosY = v; })
        .Property("rect", [](Ref<M>* r) { return Found(r->get()->rect(), "RectTransform"); })
        .Property("position", [](Ref<M>* r) { return std::make_unique<engine::Vector3>(r->get()->position()); });
    // The static properties read the shared state at the time of access and are not cached.
    // mFlyItemList, msg3List, mContent, cusMessageItem and tweenAlpha can only be read; the item
    // names, hero path, fly height and start position can also be set, and a change applies to the
    // one state all scripts share. mStartPos is read as a copy and must be assigned back to take
    // effect.
    registry.Class<MessageUtil>("Qolibs.MessageUtil")
        .StaticFunction("Show", [](std::string text) { MessageUtil::Show(text); })
        .StaticFunction("Show", [](std::string text, bool hero) { MessageUtil::Show(text, hero); })
        .StaticFunction("Show2", [](std::string text) { MessageUtil::Show2(text); })
        .StaticFunction("Show2", [](std::string text, float hold) { MessageUtil::Show2(text, hold); })
        .StaticFunction("Show3", [](std::string text) { MessageUtil::Show3(text); })
        .StaticFunction("UpdateMsg3Pos", &MessageUtil::UpdateMsg3Pos)
        .StaticFunction("TweenAlpha", [](Ref<M>* item) { MessageUtil::TweenAlpha(Of(item)); })
        .StaticProperty("mFlyHeight", [] { return MessageUtil::mFlyHeight; }, [](int v) { MessageUtil::mFlyHeight = v; })
        .StaticProperty("mItemName1", [] { return MessageUtil::mItemName1; }, [](std::string v) { MessageUtil::mItemName1 = std::move(v); })
        .StaticProperty("mItemName2", [] { return MessageUtil::mItemName2; }, [](std::string v) { MessageUtil::mItemName2 = std::move(v); })
        .StaticProperty("mItemName3", [] { return MessageUtil::mItemName3; }, [](std::string v) { MessageUtil::mItemName3 = std::move(v); })
        .StaticProperty("mHeroMsgPath", [] { return MessageUtil::mHeroMsgPath; }, [](std::string v) { MessageUtil::mHeroMsgPath = std::move(v); })
        .StaticProperty("cusMessageItem", [] { return Found(MessageUtil::cusMessageItem.get(), "MessageItem"); })
        .StaticProperty("mStartPos", [] { return std::make_unique<engine::Vector2>(MessageUtil::mStartPos); },
                        [](engine::Vector2* v) {
                            // A null vector keeps the present start position and does not reset it
                            // to zero.
                            if (v) MessageUtil::mStartPos = *v;
                        })
        .StaticProperty("mContent", [] { return Found(MessageUtil::mContent.get(), "Transform"); })
        .StaticProperty("mFlyItemList", [] { return lua_members::ObjectsOf(MessageUtil::mFlyItemList); })
        .StaticProperty("msg3List",
                        [] {
                            // A new list is built at each read, so adding to it or removing from
                            // it in a script leaves the toasts alone.
                            std::vector<engine::LuaFoundComponent> items;
                            for (const auto& item : MessageUtil::msg3List) {
                                // Entries that no longer point to an item are left out, so
                                // positions can shift: a list of A, an empty entry and B gives two
                                // results, with B second. Scripts should not use the position as
                                // an index into msg3List.
                                if (item) items.push_back(Found(item.get(), "MessageItem"));
                            }
                            return items;
                        })
        .StaticProperty("tweenAlpha", [] {
            // Without a tween the property gives null, so a script can test it before use.
            // Otherwise a new LuaTween is wrapped around the tween at each read.
            return MessageUtil::tweenAlpha ? std::make_unique<engine::LuaTween>(MessageUtil::tweenAlpha) : nullptr;
        });
}

// The image and text slots every bar shares, read-write from the scripts.
template <class B>
void BarSlots(engine::LuaClassBuilder<Ref<B>>& builder) {
    using R = Ref<B>;
    // Current and Total have a getter only, since a bar's numbers are changed through the SetValue
    // methods of the single classes. The three slots accept a null reference, which empties them.
    // The type names given to Found must agree with the member types, Image for barBg and bar,
    // Text for showTxt.
    builder.Property("Current", [](R* r) { return r->get()->Current(); })
        .Property("Total", [](R* r) { return r->get()->Total(); })
        .Method("SetWord", [](R* r, std::string word) { r->get()->SetWord(word); })
        .Property("barBg", [](R* r) { return Found(r->get()->barBg.get(), "Image"); },
                  [](R* r, Ref<engine::Image>* v) { r->get()->barBg = Of(v); })
        .Property("bar", [](R* r) { return Found(r->get()->bar.get(), "Image"); },
                  [](R* r, Ref<engine::Image>* v) { r->get()->bar = Of(v); })
        .Property("showTxt", [](R* r) { return Found(r->get()->showTxt.get(), "Text"); },
                  [](R* r, Ref<engine::Text>* v) { r->get()->showTxt = Of(v); });
}

// Kept apart from BarSlots because the plain ProgressBar is not given a barIng slot; only the hp
// and layered bars call this as well. As a template, it compiles for any bar class with a barIng
// image.
template <class B>
void TrailingSlot(engine::LuaClassBuilder<Ref<B>>& builder) {
    using R = Ref<B>;
    builder.Property("barIng", [](R* r) { return Found(r->get()->barIng.get(), "Image"); },
                     [](R* r, Ref<engine::Image>* v) { r->get()->barIng = Of(v); });
}

void RegisterProgressBars() {
    using PB = Ref<ProgressBar>;
    auto plain = lua_members::Component<ProgressBar>("Qolibs.ProgressBar", "ProgressBar");
    // Takes the builder by reference, so the shared slots and the members chained below end up on
    // the same class.
    BarSlots(plain);
    // SetValue0 lacks the total that SetValue takes and otherwise has the same parameters in the
    // same order. The callback of InitData passes through Action, so a script may leave it nil.
    plain.Method("InitData", [](PB* r, int type, LuaValue call) { r->get()->InitData(type, Action(call)); })
        .Method("getCurVal", [](PB* r) { return r->get()->getCurVal(); })
        .Method("SetValue0", [](PB* r, int current, bool need, bool back, bool full, float seconds) {
            r->get()->SetValue0(current, need, back, full, seconds);
        })
        .Method("SetValue", [](PB* r, int current, int total, bool need, bool back, bool full, float seconds) {
            r->get()->SetValue(current, total, need, back, full, seconds);
        })
        .Method("reset", [](PB* r) { r->get()->reset(); })
        .Method("DOProgress",
                [](PB* r, int end, float duration) {
                    // Wrapping the returned tween gives the script an object it owns and can keep
                    // to control the running animation.
                    return std::make_unique<engine::LuaTween>(TweenKit::DOProgress(r->get(), end, duration));
                })
        .Property("mask", [](PB* r) { return Found(r->get()->mask.get(), "Image"); },
                  [](PB* r, Ref<engine::Image>* v) { r->get()->mask = Of(v); });

    using HP = Ref<ProgressBarHp>;
    auto hp = lua_members::Component<ProgressBarHp>("Qolibs.ProgressBarHp", "ProgressBarHp");
    BarSlots(hp);
    TrailingSlot(hp);
    // This SetValue takes fewer flags than the one of the plain bar: after the total come just one
    // bool and the seconds, so the two calls are not interchangeable in scripts.
    hp.Method("InitData", [](HP* r, int type, LuaValue call) { r->get()->InitData(type, Action(call)); })
        .Method("SetValue", [](HP* r, int current, int total, bool need, float seconds) {
            r->get()->SetValue(current, total, need, seconds);
        });

    using LB = Ref<ProgressBarLayers>;
    auto layers = lua_members::Component<ProgressBarLayers>("Qolibs.ProgressBarLayers", "ProgressBarLayers");
    BarSlots(layers);
    TrailingSlot(layers);
    // InitData needs a third argument, layerHp, that the other bars do not have. BarColors is
    // converted on both ways, so editing a row read from it changes nothing until the whole list
    // is assigned again, and the new list replaces the old one.
    layers
        .Method("InitData", [](LB* r, int type, LuaValue call, int layerHp) { r->get()->InitData(type, Action(call), layerHp); })
        .Method("SetValue", [](LB* r, int current, int total, bool need, float seconds) {
            r->get()->SetValue(current, total, need, seconds);
        })
        .Property("BarColors", [](LB* r) { return ColorRows(r->get()->BarColors); },
                  [](LB* r, std::vector<LuaValue> colors) { r->get()->BarColors = ColorsOf(colors); });

    using RB = Ref<ProgressBarRole>;
    // Null is handled by meaning here: a null target is passed on as no target, and a null offset
    // becomes a default Vector2, where other vector setters in this code keep the old value. The
    // three inner bars have a getter only, and their type names differ: m_barHp is a
    // ProgressBarHp, while m_barMp and m_barShield are plain ProgressBars.
    lua_members::Component<ProgressBarRole>("Qolibs.ProgressBarRole", "ProgressBarRole")
        .Method("InitData", [](RB* r, int type) { r->get()->InitData(type); })
        .Method("SetTarget", [](RB* r, engine::LuaGameObject* target) { r->get()->SetTarget(target ? target->get() : nullptr); })
        .Method("SetOffset", [](RB* r, engine::Vector2* offset) { r->get()->SetOffset(offset ? *offset : engine::Vector2{}); })
        .Method("SetData", [](RB* r, int hp, int hpMax, int mp, int mpMax, int shield, int shieldMax, bool need) {
            // Six ints in a row, as pairs of current and maximum for hp, mp and shield; the
            // compiler would not notice two of them swapped.
            r->get()->SetData(hp, hpMax, mp, mpMax, shield, shieldMax, need);
        })
        .Method("SetHp", [](RB* r, int c, int t, bool need) { r->get()->SetHp(c, t, need); })
        .Method("SetMp", [](RB* r, int c, int t, bool need) { r->get()->SetMp(c, t, need); })
        .Method("SetShield", [](RB* r, int c, int t, bool need) { r->get()->SetShield(c, t, need); })
        .Property("m_barHp", [](RB* r) { return Found(r->get()->m_barHp.get(), "ProgressBarHp"); })
        .Property("m_barMp", [](RB* r) { return Found(r->get()->m_barMp.get(), "ProgressBar"); })
        .Property("m_barShield", [](RB* r) { return Found(r->get()->m_barShield.get(), "ProgressBar"); });
}

}  // namespace

void RegisterPanelsLua() {
    // Bound to a named variable on purpose: an unnamed temporary would end with its own statement,
    // before OnDemand is called.
    const engine::LuaModuleScope scope("qo_ui");
    // Any new group of panel classes must be called from inside this callback to be registered
    // along with the others.
    engine::LuaRegistry::Instance().OnDemand([] {
        RegisterPanelStack();
        RegisterBlur();
        RegisterToasts();
        RegisterProgressBars();
    });
}

}  // namespace Qolibs
