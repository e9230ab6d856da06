// The small interface behaviours: TotggleUtil with its registered member, and every public member
// of EffectBtn, EffectScript, DebugRaycastTarget, RaycastEmptyEvent and GyroscopeTool by name.

#include "engine/anim/Animator.h"
#include "engine/ui/Toggle.h"
#include "ui/behaviour/DebugRaycastTarget.h"
#include "ui/behaviour/EffectBtn.h"
#include "ui/behaviour/EffectScript.h"
#include "ui/behaviour/GyroscopeTool.h"
#include "ui/behaviour/RaycastEmptyEvent.h"
#include "ui/behaviour/RichLabelLink.h"
#include "ui/behaviour/TotggleUtil.h"
#include "ui/lua/LuaMembers.h"
#include "ui/lua/wrap_ui.h"

namespace Qolibs {
namespace {

using namespace lua_members;

// Pairs the image, which may be null, with the type entry registered under the name "Image"; the
// entry is looked up again on each call.
engine::LuaFoundComponent ImageOf(engine::Image* image) { return {engine::LuaComponentTypes::Find("Image"), image}; }

void RegisterEffects() {
    using EB = Ref<EffectBtn>;
    auto button = Component<EffectBtn>("Qolibs.EffectBtn", "EffectBtn");
    // onDown goes out as the address of the component's own event, not as a copy, so what a script
    // does to it acts on the component.
    button.Method("OnClick", [](EB* r) { r->get()->OnClick(); })
        .Property("onDown", [](EB* r) { return &r->get()->onDown(); })
        .Method("setChildSceneObject",
                [](EB* r, engine::LuaGameObject* clickTemplate, engine::LuaGameObject* shown) {
                    r->get()->setChildSceneObject(Of(clickTemplate), Of(shown));
                })
        .StaticFunction("GetAnimatorLength", [](engine::LuaValue animator, std::string clip) {
            // HeldBy turns a value that is not a live animator's wrapper into null, and that null
            // is passed on with the clip name.
            return EffectBtn::GetAnimatorLength(HeldBy<engine::Animator>(animator), clip);
        });
    Field(button, "curIndex", &EffectBtn::curIndex);
    // Reading an object field makes a new wrapper each time, or none once the object is gone;
    // writing a null wrapper empties the field.
    ObjectField(button, "curShowEffect", &EffectBtn::curShowEffect);
    ObjectField(button, "childCilkObject", &EffectBtn::childCilkObject);

    using ES = Ref<EffectScript>;
    auto script = Component<EffectScript>("Qolibs.EffectScript", "EffectScript");
    script
        .Property(
            "ReferenceImage", [](ES* r) { return ImageOf(r->get()->ReferenceImage.get()); },
            [](ES* r, engine::LuaValue image) { r->get()->ReferenceImage = HeldBy<engine::Image>(image); })
        .Property(
            "ImageList", [](ES* r) { return ObjectsOf(r->get()->ImageList); },
            [](ES* r, std::vector<engine::LuaValue> images) {
                r->get()->ImageList.clear();
                // A value that is not a live image still takes a slot, as an empty entry, so
                // positions match the script's array. Reading skips empty entries: of three values
                // written with the second one dead, the list holds three and reads back as two.
                for (const engine::LuaValue& image : images) r->get()->ImageList.emplace_back(HeldBy<engine::Image>(image));
            });
    Field(script, "isSeted", &EffectScript::isSeted);
    Field(script, "setNum", &EffectScript::setNum);

    auto debug = Component<DebugRaycastTarget>("Qolibs.DebugRaycastTarget", "DebugRaycastTarget");
    Field(debug, "mSwitch", &DebugRaycastTarget::mSwitch);
    // Called for the registration alone: the returned builder is dropped because no member is
    // added to it.
    Component<RaycastEmptyEvent>("Qolibs.RaycastEmptyEvent", "RaycastEmptyEvent");

    using RL = Ref<RichLabelLink>;
    auto link = Component<RichLabelLink>("Qolibs.RichLabelLink", "RichLabelLink");
    link.Method("SetEventCall", [](RL* r, engine::LuaValue call) {
        const auto* function = std::get_if<engine::LuaFunction>(&call);
        // Anything but a function, nil included, clears the handler.
        if (function == nullptr) return r->get()->SetEventCall(nullptr);
        // The closure keeps its own copy of the function, as `call` ends with this registration
        // call while the handler stays with the component. The two points go to the script as
        // copies, so it may keep them after the event.
        r->get()->SetEventCall([function = *function](const engine::Vector2& screen, const engine::Vector2& local,
                                                      const std::string& id, const std::string& text) {
            function.Invoke(engine::LuaCopyArg<engine::Vector2>{screen}, engine::LuaCopyArg<engine::Vector2>{local}, id, text);
        });
    });

    using GT = Ref<GyroscopeTool>;
    auto gyro = Component<GyroscopeTool>("Qolibs.GyroscopeTool", "GyroscopeTool");
    gyro.Method("SetSpeed", [](GT* r, float speed) { r->get()->SetSpeed(speed); });
    // The braced list compiles only while all these member pointers have one type. A field of
    // another type needs its own line, as isStop has below.
    for (auto [name, field] : {std::pair{"Speed", &GyroscopeTool::Speed}, std::pair{"XScope", &GyroscopeTool::XScope},
                               std::pair{"YScope", &GyroscopeTool::YScope}, std::pair{"locationX", &GyroscopeTool::locationX},
                               std::pair{"locationY", &GyroscopeTool::locationY}, std::pair{"time", &GyroscopeTool::time},
                               std::pair{"maxMoveX", &GyroscopeTool::maxMoveX}, std::pair{"maxMoveY", &GyroscopeTool::maxMoveY}})
        Field(gyro, name, field);
    Field(gyro, "isStop", &GyroscopeTool::isStop);
    RectField(gyro, "rect", &GyroscopeTool::rect);

    // Registered as a plain class, not through Component, because scripts reach it by a static
    // function and hold no instance.
    engine::LuaRegistry::Instance().Class<TotggleUtil>("Qolibs.TotggleUtil").StaticFunction(
        "ReOnValueChange", [](engine::LuaValue toggle, std::string selected, std::string unselected, bool native) {
            TotggleUtil::ReOnValueChange(HeldBy<engine::Toggle>(toggle), selected, unselected, native);
        });
}

}  // namespace

void RegisterBehavioursLua() {
    const engine::LuaModuleScope scope("qo_ui");
    // RegisterEffects is handed over as a callback, not called here, so nothing may count on these
    // classes being registered when this function returns. The callback captures nothing and
    // cannot use `scope`.
    engine::LuaRegistry::Instance().OnDemand([] { RegisterEffects(); });
}

}  // namespace Qolibs
